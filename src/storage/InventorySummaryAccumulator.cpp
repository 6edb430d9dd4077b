/*
 * Adds up records per category in a hash and turns the hash into a sorted list on request. Reading
 * the list changes nothing, so more records can be added afterwards.
 */
#include "storage/InventorySummaryAccumulator.h"

#include "platform/foundation/SaturatingSum.h"
#include "platform/foundation/StandardCompare.h"

#include <algorithm>

namespace corvane {

void InventorySummaryAccumulator::add(const QString& category, qint64 allocatedSize, bool isCleanupCandidate)
{
    // A category seen for the first time starts with all sums at zero.
    Value& value = values_[category];
    value.count += 1;
    if (allocatedSize < 0)
        return;
    value.bytes = saturatingAdd(value.bytes, allocatedSize);
    if (isCleanupCandidate)
        value.cleanupBytes = saturatingAdd(value.cleanupBytes, allocatedSize);
}

QList<InventoryCategorySummary> InventorySummaryAccumulator::summaries() const
{
    QList<InventoryCategorySummary> result;
    result.reserve(values_.size());
    for (auto it = values_.cbegin(); it != values_.cend(); ++it)
        result.append({it.key(), it.value().bytes, it.value().count, it.value().cleanupBytes});
    // The hash has no fixed order, so the name decides between equal sizes: sizes 5, 9, 5 for b,
    // c, a give c, a, b.
    std::sort(result.begin(), result.end(), [](const InventoryCategorySummary& a, const InventoryCategorySummary& b) {
        if (a.allocatedBytes != b.allocatedBytes)
            return a.allocatedBytes > b.allocatedBytes;
        return standardCompare(a.category, b.category) < 0;
    });
    return result;
}

} // namespace corvane
