/*
 * Derives the size, last-used time and cloud-only state of a record from its stored fields.
 */
#include "tools/largefiles/LargeOldRecordValues.h"

#include "storage/FileInventoryRecord.h"

#include <algorithm>

namespace corvane {

bool isCloudOnlyLargeOldFile(const FileInventoryRecord& record)
{
    return record.cloudState == QLatin1String("cloud");
}

qint64 largeOldFileSize(const FileInventoryRecord& record)
{
    // The larger figure counts, so 10 logical and 4096 allocated bytes give 4096.
    return std::max(record.logicalSize, record.allocatedSize);
}

std::optional<QDateTime> largeOldLastUsedDate(const FileInventoryRecord& record)
{
    if (record.lastAccessDate)
        return record.lastAccessDate;
    return record.modificationDate;
}

std::optional<qint64> largeOldLastUsedMilliseconds(const FileInventoryRecord& record)
{
    // The fallback order must match the date version above, or the two would disagree about one
    // record.
    if (record.lastAccessDate)
        return record.lastAccessDate->toMSecsSinceEpoch();
    if (record.modificationDate)
        return record.modificationDate->toMSecsSinceEpoch();
    return std::nullopt;
}

} // namespace corvane
