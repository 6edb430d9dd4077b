#include "tools/largefiles/LargeOldRecordValues.h"

#include "storage/FileInventoryRecord.h"

#include <algorithm>

namespace corvane {

qint64 largeOldFileSize(const FileInventoryRecord& record)
{
    return std::max(record.logicalSize, record.allocatedSize);
}

std::optional<QDateTime> largeOldLastUsedDate(const FileInventoryRecord& record)
{
    if (record.lastAccessDate)
        return record.lastAccessDate;
    return record.modificationDate;
}

double largeOldAgeInSeconds(const QDateTime& lastUsed, const QDateTime& referenceDate)
{
    return static_cast<double>(referenceDate.toMSecsSinceEpoch() - lastUsed.toMSecsSinceEpoch()) / 1000.0;
}

} // namespace corvane
