#include "tools/junk/JunkCleanupCategoryResult.h"

#include "platform/foundation/StandardCompare.h"
#include "storage/SaturatingSum.h"
#include "tools/junk/JunkCleanupOrdering.h"

#include <QHash>

#include <algorithm>

namespace corvane {

JunkCleanupCategoryResult::JunkCleanupCategoryResult(JunkCleanupCategory resultCategory, QList<JunkCleanupItem> resultItems)
    : category(resultCategory)
    , items(std::move(resultItems))
{
    // Partition by key, each part and the parts themselves in the order first met.
    QStringList keys;
    QHash<QString, QList<JunkCleanupItem>> parts;
    for (const JunkCleanupItem& item : std::as_const(items)) {
        const QString key = junkGroupKey(item);
        auto part = parts.find(key);
        if (part == parts.end()) {
            keys.append(key);
            part = parts.insert(key, {});
        }
        part->append(item);
    }
    groups.reserve(keys.size());
    for (const QString& key : std::as_const(keys))
        groups.append(JunkCleanupGroup(key, category, parts.take(key)));
    std::stable_sort(groups.begin(), groups.end(), [](const JunkCleanupGroup& left, const JunkCleanupGroup& right) {
        if (left.reclaimableBytes != right.reclaimableBytes)
            return left.reclaimableBytes > right.reclaimableBytes;
        return standardCompare(left.displayName, right.displayName) < 0;
    });

    for (const JunkCleanupItem& item : std::as_const(items)) {
        itemCount = saturatingAdd(itemCount, item.fileCount);
        reclaimableBytes = saturatingAdd(reclaimableBytes, item.reclaimableBytes());
        if (item.isCleanable()) {
            cleanableItems.append(item);
            cleanableBytes = saturatingAdd(cleanableBytes, item.reclaimableBytes());
        }
    }
}

} // namespace corvane
