/*
 * Builds a junk scan result and derives changed copies of it, leaving the source result untouched.
 * The constructor computes the flat item list and the totals from the categories, so each derived
 * result goes through it to keep them in step. excludingItems and replacingItems sort items into
 * one list per category and rebuild through sortedCategories, while removingItems filters in place
 * and keeps the order. focusTarget only reads, matching item paths against a folder.
 */
#include "tools/junk/JunkCleanupScanResult.h"

#include "platform/foundation/SaturatingSum.h"
#include "tools/junk/JunkCleanupOrdering.h"
#include "tools/junk/JunkCleanupService.h"

#include <QDir>

#include <array>

namespace corvane {

namespace {

using ItemsByCategory = std::array<QList<JunkCleanupItem>, allJunkCleanupCategories.size()>;

QList<JunkCleanupItem>& listOf(ItemsByCategory& lists, JunkCleanupCategory category)
{
    // The enum value is used directly as the index, so the enumerators must run from 0 without
    // gaps and all be listed in allJunkCleanupCategories.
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
        // Moves the items out, so the lists are used up after this call.
        categories.append(JunkCleanupCategoryResult(category, std::move(items)));
    }
    return categories;
}

// The caches, logs and login items: what an application that was quit may have held.
bool mayBeHeldByApplication(JunkCleanupCategory category)
{
    // Relies on the order of the enum: a category declared before brokenLoginItems is included,
    // one declared after it is not.
    return category <= JunkCleanupCategory::brokenLoginItems;
}

} // namespace

// A negative excluded count is raised to 0, while the inspected count is taken as given. The sums
// stop at the limit instead of overflowing.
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
    // A set with just this one owner turns the running check into a test of whether an item
    // belongs to it.
    const QSet<QString> owner{ownedBy};
    ItemsByCategory lists;
    qint64 droppedBlockedFiles = 0;
    for (const JunkCleanupItem& item : items) {
        if (mayBeHeldByApplication(item.category)
            && JunkCleanupService::ownerIsRunning(item.ownerBundleIdentifier, owner)) {
            // Blocked findings are counted in files, so dropping one takes its fileCount, not 1,
            // off the excluded count.
            if (item.isBlockedByRunningApplication)
                droppedBlockedFiles = saturatingAdd(droppedBlockedFiles, item.fileCount);
            continue;
        }
        listOf(lists, item.category).append(item);
    }
    for (const JunkCleanupItem& item : fresh.items)
        listOf(lists, item.category).append(item);

    // With 5 excluded files, 3 of them dropped and 1 still excluded in the fresh result, the new
    // count is 5 - 3 + 1 = 3. The floor at 0 applies before the fresh count is added, so a surplus
    // of dropped files cannot eat into it.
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
        // What is left is filed under its own category. The rebuild then sorts again, since a
        // remainder can be smaller than the item it replaces, and leaves out categories that
        // became empty.
        for (const JunkCleanupItem& left : *remainder)
            listOf(lists, left.category).append(left);
    }
    return JunkCleanupScanResult(sortedCategories(lists), inspectedItemCount, excludedRunningApplicationCount,
                                 completedAt);
}

JunkCleanupScanResult JunkCleanupScanResult::removingItems(const QSet<QString>& withIdentifiers) const
{
    // Filters category by category without sortedCategories, which would sort again. A category
    // that loses its last item is left out.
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

namespace {

// At the folder, inside it, or the folder inside the item.
bool liesAtOrAround(const QString& itemPath, const QString& folder)
{
    if (itemPath == folder)
        return true;
    const auto under = [](const QString& path, const QString& parent) {
        // The length test comes first so that at() stays within the path. The separator test keeps
        // "/a/bc" from counting as inside "/a/b"; a parent that ends in a slash, such as "/",
        // needs no further separator.
        return path.size() > parent.size() && path.startsWith(parent)
            && (parent.endsWith(QLatin1Char('/')) || path.at(parent.size()) == QLatin1Char('/'));
    };
    return under(itemPath, folder) || under(folder, itemPath);
}

} // namespace

std::optional<JunkFocusTarget> JunkCleanupScanResult::focusTarget(const QString& folderPath) const
{
    if (folderPath.isEmpty())
        return std::nullopt;
    // The comparison is purely textual, so both sides are cleaned of trailing slashes and dot
    // segments first.
    const QString folder = QDir::cleanPath(folderPath);
    const JunkCleanupCategoryResult* best = nullptr;
    qint64 bestBytes = 0;
    QStringList bestGroups;
    for (const JunkCleanupCategoryResult& category : categories) {
        qint64 bytes = 0;
        bool matched = false;
        QStringList groups;
        for (const JunkCleanupGroup& group : category.groups) {
            bool groupMatched = false;
            for (const JunkCleanupItem& item : group.items) {
                if (!liesAtOrAround(QDir::cleanPath(item.url), folder))
                    continue;
                groupMatched = true;
                bytes = saturatingAdd(bytes, item.allocatedSize);
            }
            if (groupMatched)
                groups.append(group.id);
            matched = matched || groupMatched;
        }
        // The strict comparison keeps the earlier category on a tie, and the test for no best yet
        // lets a match of 0 bytes be chosen.
        if (matched && (!best || bytes > bestBytes)) {
            best = &category;
            bestBytes = bytes;
            bestGroups = groups;
        }
    }
    if (!best)
        return std::nullopt;
    JunkFocusTarget target{best->category, {}};
    const bool tooMany = bestGroups.size() > 3;
    // Groups are named only when that narrows the view: 4 matches, or 2 out of 2, leave the set
    // empty, while 3 out of 5 or a sole group are named.
    const bool everyGroup = bestGroups.size() >= 2 && bestGroups.size() == best->groups.size();
    if (!tooMany && !everyGroup)
        target.groupIDs = QSet<QString>(bestGroups.cbegin(), bestGroups.cend());
    return target;
}

} // namespace corvane
