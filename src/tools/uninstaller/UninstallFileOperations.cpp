#include "tools/uninstaller/UninstallFileOperations.h"

#include "platform/foundation/UniqueDescriptor.h"
#include "platform/fs/FreedesktopTrash.h"
#include "platform/fs/ItemAttributes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>

namespace corvane {

namespace {

std::string encoded(const QString& path)
{
    return QFile::encodeName(path).toStdString();
}

} // namespace

int HostUninstallFileOperations::readAttributes(const QString& path, ItemAttributes* attributes) const
{
    return readItemAttributes(encoded(path).c_str(), attributes);
}

bool HostUninstallFileOperations::exists(const QString& path) const
{
    struct stat status {};
    // Anything but a clear "nothing there" counts as occupied: a put-back must never replace.
    return ::lstat(encoded(path).c_str(), &status) == 0 || (errno != ENOENT && errno != ENOTDIR);
}

bool HostUninstallFileOperations::moveBack(const QString& trashedPath, const QString& originalPath)
{
    const QFileInfo trashed(trashedPath);
    const QFileInfo original(originalPath);
    // The item's own folders are opened without following a final link, so a folder replaced
    // by a link since the move does not send the item elsewhere.
    const UniqueDescriptor from(
        ::open(encoded(trashed.absolutePath()).c_str(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    const UniqueDescriptor to(
        ::open(encoded(original.absolutePath()).c_str(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (!from.isOpen() || !to.isOpen())
        return false;
    const std::string name = encoded(trashed.fileName());
    if (::renameat2(from.get(), name.c_str(), to.get(), encoded(original.fileName()).c_str(), RENAME_NOREPLACE) != 0)
        return false;
    if (trashed.absoluteDir().dirName() == QLatin1String("files")) {
        const QString trashFolder = QFileInfo(trashed.absolutePath()).absolutePath();
        FreedesktopTrash::removeInfoRecord(encoded(trashFolder), name);
    }
    return true;
}

} // namespace corvane
