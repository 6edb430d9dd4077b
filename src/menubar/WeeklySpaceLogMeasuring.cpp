#include "menubar/WeeklySpaceLog.h"

#include "disk/BulkMetadataTreeWalker.h"
#include "disk/BulkMetadataWalkEntry.h"
#include "disk/FallbackDirectoryReader.h"
#include "platform/foundation/SaturatingSum.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <exception>

namespace corvane {

namespace WeeklySpaceLog {

PlaceSizes measurePlaces(const QString& home, bool fullDiskAccess)
{
    PlaceSizes sizes;
    for (const WeekPlace place : allWeekPlaces()) {
        if (!fullDiskAccess && !isMeasuredWithoutFullDiskAccess(place))
            continue;
        if (const std::optional<qint64> bytes = allocatedSize(QDir(home).filePath(weekPlaceRelativePath(place))))
            sizes.insert(place, *bytes);
    }
    return sizes;
}

std::optional<qint64> allocatedSize(const QString& folder)
{
    return allocatedSize(folder, makeStandardDirectoryReader());
}

std::optional<qint64> allocatedSize(const QString& folder, std::shared_ptr<const VevirOduzDirectoryReading> reader)
{
    // The place itself may be a link to a folder; what lies below is never followed.
    const QFileInfo info(folder);
    if (!info.isDir() || !info.isReadable())
        return std::nullopt;
    const QByteArray root = QFile::encodeName(info.canonicalFilePath());
    if (root.isEmpty())
        return std::nullopt;
    try {
        // The walk counts a folder it cannot list as one failure among many; the place's own
        // listing has to succeed.
        reader->visitEntries(root, [](const VevirOduzDirectoryEntry&) {});
        qint64 total = 0;
        // Hidden entries and package insides count as well; a file with several links counts
        // once per link, as the folder's sum of its entries.
        BulkMetadataTreeWalker(std::move(reader))
            .walk(
                root, false, false, [](const BulkMetadataWalkEntry&) { return true; },
                [&total](const BulkMetadataWalkEntry& entry) {
                    total = saturatingAdd(total, entry.metadata.allocatedSize);
                });
        return total;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

} // namespace WeeklySpaceLog

} // namespace corvane
