/*
 * Adds each scanned file to its category's totals and to those of its place, creating the place
 * when its first file arrives.
 */
#include "tools/developercleanup/DeveloperCleanupAggregate.h"

#include "platform/foundation/SaturatingSum.h"

namespace corvane {

void BreakdownAggregate::add(qint64 allocatedSize, const std::optional<QDateTime>& modificationDate)
{
    bytes = saturatingAdd(bytes, allocatedSize);
    ++itemCount;
    // A file without a date still counts but leaves the newest date as it was.
    if (modificationDate && (!lastModifiedDate || *modificationDate > *lastModifiedDate))
        lastModifiedDate = modificationDate;
}

void Aggregate::add(const DeveloperCleanupBreakdownDescriptor& place, qint64 allocatedSize,
                    const std::optional<QDateTime>& modificationDate)
{
    bytes = saturatingAdd(bytes, allocatedSize);
    ++itemCount;
    auto found = breakdowns.find(place.id);
    // A new place starts at zero because the add below counts its first file too.
    if (found == breakdowns.end())
        found = breakdowns.insert(place.id, BreakdownAggregate{place, 0, 0, std::nullopt});
    found->add(allocatedSize, modificationDate);
}

} // namespace corvane
