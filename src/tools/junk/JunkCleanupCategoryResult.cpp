/*
 * Builds a category's groups and totals from its items once, at construction. Items are
 * partitioned by group key, each part becomes a group, and the groups are sorted; a separate pass
 * over the same items then fills the sums and the cleanable subset.
 */
#include "tools/junk/JunkCleanupCategoryResult.h"

#include "platform/foundation/SaturatingSum.h"
#include "platform/foundation/StandardCompare.h"
#include "tools/junk/JunkCleanupOrdering.h"

#include <QHash>

#include <algorithm>

namespace corvane {

JunkCleanupCategoryResult::JunkCleanupCategoryResult(JunkCleanupCategory resultCategory,
                                                     QList<JunkCleanupItem> resultItems)
    : category(resultCategory)
    , items(std::move(resultItems))
{
    KeyedJunkItems parts = partitionByKey(items, junkGroupKey);
    groups.reserve(parts.keys.size());
    for (const QString& key : std::as_const(parts.keys))
        groups.append(JunkCleanupGroup(key, category, parts.items.take(key)));
    // Largest first, equal sizes by name; groups equal in both keep the order of their keys.
    std::stable_sort(groups.begin(), groups.end(), [](const JunkCleanupGroup& left, const JunkCleanupGroup& right) {
        if (left.reclaimableBytes != right.reclaimableBytes)
            return left.reclaimableBytes > right.reclaimableBytes;
        return standardCompare(left.displayName, right.displayName) < 0;
    });

    for (const JunkCleanupItem& item : std::as_const(items)) {
        // Counts files, not entries: two items of 3 and 5 files give 8. The sums stop at the limit
        // instead of overflowing.
        itemCount = saturatingAdd(itemCount, item.fileCount);
        reclaimableBytes = saturatingAdd(reclaimableBytes, item.reclaimableBytes());
        if (item.isCleanable()) {
            cleanableItems.append(item);
            cleanableBytes = saturatingAdd(cleanableBytes, item.reclaimableBytes());
        }
    }
}

} // namespace corvane
