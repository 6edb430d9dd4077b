/*
 * Reads a property list whose root is a dictionary, along with the time its file was last
 * modified. Content and time are both taken from one open descriptor, so they belong to the same
 * file even if another replaces it at the path. A file that cannot be read, is too large or has
 * another root gives none, while an unreadable time leaves only the time empty.
 */
#include "tools/health/SystemPropertyListFile.h"

#include "platform/foundation/PropertyList.h"
#include "platform/foundation/UniqueDescriptor.h"
#include "platform/fs/ItemAttributes.h"
#include "platform/fs/RegularFileReading.h"

#include <QFile>

#include <string>

namespace corvane {

namespace {

// Bundle and preference lists of the system are a few kilobytes.
constexpr std::size_t systemPropertyListByteLimit = 4 * 1024 * 1024;

std::optional<QDateTime> systemPropertyListModified(int descriptor)
{
    ItemAttributes attributes;
    if (readItemAttributesAt(descriptor, "", &attributes) != 0)
        return std::nullopt;
    // The division cuts to whole milliseconds: 999,999,999 nanoseconds become 999, so the time
    // never slips into the next second.
    const QDateTime modified = QDateTime::fromSecsSinceEpoch(attributes.modificationSeconds, Qt::UTC)
                                   .addMSecs(attributes.modificationNanoseconds / 1'000'000);
    if (!modified.isValid())
        return std::nullopt;
    return modified;
}

} // namespace

std::optional<SystemPropertyListFile> readSystemPropertyListFile(const QString& path)
{
    int opened = -1;
    if (openRegularFileForReading(QFile::encodeName(path).constData(), &opened) != 0)
        return std::nullopt;
    const UniqueDescriptor descriptor(opened);
    std::string bytes;
    // Asking for one byte above the limit exposes a longer file: 4,194,304 bytes are accepted,
    // while 4,194,305 are refused and not parsed as a cut-off list.
    if (readOpenedFileStart(descriptor.get(), systemPropertyListByteLimit + 1, &bytes) != 0
        || bytes.size() > systemPropertyListByteLimit)
        return std::nullopt;
    const std::optional<QVariant> root = parsePropertyList(QByteArray::fromStdString(bytes));
    if (!root || root->typeId() != QMetaType::QVariantMap)
        return std::nullopt;
    return SystemPropertyListFile{root->toMap(), systemPropertyListModified(descriptor.get())};
}

} // namespace corvane
