/*
 * Walks a path from the root through descriptors, and uses that walk together with the label rule
 * to decide whether removing an item is refused. The label is checked first, so a refused label
 * touches no folder.
 */
#include "platform/ipc/BackgroundItemRemovability.h"

#include "platform/ipc/BackgroundItemLabel.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <fcntl.h>

namespace corvane {

namespace {

constexpr int folderFlags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;

} // namespace

UniqueDescriptor openFolderWithoutLinks(const QString& path)
{
    UniqueDescriptor current(::open("/", folderFlags));
    if (!current.isOpen())
        return current;
    for (const QString& component : QDir::cleanPath(path).split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        // O_NOFOLLOW guards just the last component of a path, so a single open of the whole path
        // would follow links higher up. The openat call finishes before reset closes the parent
        // descriptor it relies on.
        current.reset(::openat(current.get(), QFile::encodeName(component).constData(), folderFlags));
        if (!current.isOpen())
            break;
    }
    return current;
}

std::optional<QString> backgroundItemRemovalRefusal(const QString& label, const QString& itemPath)
{
    if (!isAllowedLabel(label))
        return QStringLiteral("Corvane does not remove items with this label.");
    if (!openFolderWithoutLinks(QFileInfo(itemPath).path()).isOpen())
        return QStringLiteral("Its folder is reached through a symbolic link, so Corvane leaves it in place.");
    return std::nullopt;
}

} // namespace corvane
