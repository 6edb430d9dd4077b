/*
 * Builds one group of a category: names come from the first item given, then the items are sorted
 * and a single pass sums them and copies out the cleanable ones, which so keep the sorted order.
 * An empty list leaves the category's title and zero totals.
 */
#include "tools/junk/JunkCleanupGroup.h"

#include "platform/foundation/SaturatingSum.h"
#include "tools/junk/JunkCleanupOrdering.h"

namespace corvane {

JunkCleanupGroup::JunkCleanupGroup(const QString& key, JunkCleanupCategory groupCategory,
                                   QList<JunkCleanupItem> groupItems)
    : id(toString(groupCategory) + QLatin1Char(':') + key)
    , category(groupCategory)
    , displayName(title(groupCategory))
{
    // Named by the first item as given, before sorting.
    if (!groupItems.isEmpty()) {
        const JunkCleanupItem& first = groupItems.constFirst();
        if (first.groupDisplayName)
            displayName = *first.groupDisplayName;
        subtitle = first.groupSubtitle;
        ownerBundleIdentifier = first.iconBundleIdentifier ? first.iconBundleIdentifier : first.ownerBundleIdentifier;
    }
    sortIntoItemOrder(groupItems);
    items = std::move(groupItems);
    for (const JunkCleanupItem& item : std::as_const(items)) {
        itemCount = saturatingAdd(itemCount, item.fileCount);
        // A folder group is a directory too, but it stands for the loose files in it, so it adds
        // to itemCount and not to folderCount.
        if (item.isDirectory && !item.isFolderGroup)
            folderCount = saturatingAdd(folderCount, item.fileCount);
        reclaimableBytes = saturatingAdd(reclaimableBytes, item.reclaimableBytes());
        if (item.isCleanable())
            cleanableItems.append(item);
    }
}

} // namespace corvane
