#include "tools/junk/JunkCleanupScanResult.h"

#include "storage/SaturatingSum.h"
#include "tools/junk/JunkCleanupOrdering.h"
#include "tools/junk/JunkCleanupService.h"

#include <array>

namespace corvane {

namespace {

using ItemsByCategory = std::array<QList<JunkCleanupItem>, allJunkCleanupCategories.size()>;

QList<JunkCleanupItem>& listOf(ItemsByCategory& lists, JunkCleanupCategory category)
{
    return lists[static_cast<std::size_t>(category)];
}

// Every non-empty list, in the fixed category order, sorted by size.
QList<JunkCleanupCategoryResult> sortedCategories(ItemsByCategory& lists)
{
    QList<JunkCleanupCategoryResult> categories;
    for (const JunkCleanupCategory category : allJunkCleanupCategories) {
        QList<JunkCleanupItem>& items = listOf(lists, category);
        if (items.isEmpty())
            continue;
        sortIntoCategoryItemOrder(items);
        categories.append(JunkCleanupCategoryResult(category, std::move(items)));
    }
    return categories;
}

// The caches, logs and login items: what an application that was quit may have held.
bool mayBeHeldByApplication(JunkCleanupCategory category)
{
    return category <= JunkCleanupCategory::brokenLoginItems;
}

} // namespace

JunkCleanupScanResult::JunkCleanupScanResult(QList<JunkCleanupCategoryResult> resultCategories, qint64 inspected,
                                             qint64 excludedRunning, QDateTime completed)
    : categories(std::move(resultCategories))
    , inspectedItemCount(inspected)
    , excludedRunningApplicationCount(std::max<qint64>(excludedRunning, 0))
    , completedAt(std::move(completed))
{
    for (const JunkCleanupCategoryResult& category : std::as_const(categories)) {
        items.append(category.items);
        itemCount = saturatingAdd(itemCount, category.itemCount);
        reclaimableBytes = saturatingAdd(reclaimableBytes, category.reclaimableBytes);
    }
}

JunkCleanupScanResult JunkCleanupScanResult::excludingItems(const QString& ownedBy,
                                                            const JunkCleanupScanResult& fresh) const
{
    const QSet<QString> owner{ownedBy};
    ItemsByCategory lists;
    qint64 droppedBlockedFiles = 0;
    for (const JunkCleanupItem& item : items) {
        if (mayBeHeldByApplication(item.category)
            && JunkCleanupService::ownerIsRunning(item.ownerBundleIdentifier, owner)) {
            if (item.isBlockedByRunningApplication)
                droppedBlockedFiles = saturatingAdd(droppedBlockedFiles, item.fileCount);
            continue;
        }
        listOf(lists, item.category).append(item);
    }
    for (const JunkCleanupItem& item : fresh.items)
        listOf(lists, item.category).append(item);

    const qint64 stillExcluded = std::max<qint64>(excludedRunningApplicationCount - droppedBlockedFiles, 0);
    return JunkCleanupScanResult(sortedCategories(lists), inspectedItemCount,
                                 saturatingAdd(stillExcluded, fresh.excludedRunningApplicationCount),
                                 fresh.completedAt);
}

JunkCleanupScanResult
JunkCleanupScanResult::replacingItems(const QHash<QString, QList<JunkCleanupItem>>& withRemainders) const
{
    if (withRemainders.isEmpty())
        return *this;
    ItemsByCategory lists;
    for (const JunkCleanupItem& item : items) {
        const auto remainder = withRemainders.constFind(item.id);
        if (remainder == withRemainders.constEnd()) {
            listOf(lists, item.category).append(item);
            continue;
        }
        for (const JunkCleanupItem& left : *remainder)
            listOf(lists, left.category).append(left);
    }
    return JunkCleanupScanResult(sortedCategories(lists), inspectedItemCount, excludedRunningApplicationCount,
                                 completedAt);
}

JunkCleanupScanResult JunkCleanupScanResult::removingItems(const QSet<QString>& withIdentifiers) const
{
    QList<JunkCleanupCategoryResult> kept;
    for (const JunkCleanupCategoryResult& category : categories) {
        QList<JunkCleanupItem> keptItems;
        for (const JunkCleanupItem& item : category.items) {
            if (!withIdentifiers.contains(item.id))
                keptItems.append(item);
        }
        if (!keptItems.isEmpty())
            kept.append(JunkCleanupCategoryResult(category.category, std::move(keptItems)));
    }
    return JunkCleanupScanResult(std::move(kept), inspectedItemCount, excludedRunningApplicationCount, completedAt);
}

} // namespace corvane
