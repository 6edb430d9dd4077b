/*
 * Deals made-up items round robin into seven per-category lists, then wraps each list as one
 * category result, with paths that are only composed as text and never created on disk.
 */
#include "SyntheticJunkResult.h"

#include <QDateTime>
#include <QList>

#include <array>
#include <cstddef>
#include <utility>

namespace corvane::bench {

JunkCleanupScanResult syntheticJunkResult(const QString& home, int count, int perFolder)
{
    std::array<QList<JunkCleanupItem>, 7> byCategory;
    for (int index = 0; index < count; ++index) {
        JunkCleanupItem item;
        item.id = QStringLiteral("item-%1").arg(index);
        item.category = static_cast<JunkCleanupCategory>(index % byCategory.size());
        // With `perFolder` 4, item 9 lands in folder-2 as file-9; `perFolder` must not be zero.
        item.url = QStringLiteral("%1/Library/Caches/folder-%2/file-%3").arg(home).arg(index / perFolder).arg(index);
        item.displayName = item.url.section(QLatin1Char('/'), -1);
        item.displayPath = item.url;
        item.logicalSize = 1000 + index;
        item.allocatedSize = 4096;
        byCategory[static_cast<std::size_t>(item.category)].append(item);
    }
    QList<JunkCleanupCategoryResult> categories;
    for (QList<JunkCleanupItem>& items : byCategory) {
        // Read before the list is moved from; constFirst() needs a filled list, which a `count` of
        // 7 or more ensures.
        const JunkCleanupCategory category = items.constFirst().category;
        categories.append(JunkCleanupCategoryResult(category, std::move(items)));
    }
    return JunkCleanupScanResult(categories, count, 0, QDateTime::currentDateTimeUtc());
}

} // namespace corvane::bench
