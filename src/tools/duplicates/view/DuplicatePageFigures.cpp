/*
 * Works out the page's figures from the groups, the folder pairs and the set of ticked ids, and
 * keeps no state between calls. Groups are filed by category for the filter pills, while pairs are
 * split into listed ones and single copies. Ticks, pairs and groups are matched through the item
 * ids they share.
 */
#include "DuplicatePageFigures.h"

#include "platform/foundation/FilePathExtension.h"
#include "platform/foundation/PathText.h"

#include <map>

namespace corvane {

DuplicateCategory duplicateGroupCategory(const DuplicateGroup& group)
{
    return group.items.empty() ? DuplicateCategory::other : group.items.front().duplicateCategory;
}

std::vector<DuplicateCategoryPill> duplicateCategoryPills(const std::vector<DuplicateGroup>& groups)
{
    std::map<DuplicateCategory, qint64> counts;
    for (const DuplicateGroup& group : groups)
        ++counts[duplicateGroupCategory(group)];
    // The first pill counts groups, not copies, and stands even when there are none.
    std::vector<DuplicateCategoryPill> pills{{DuplicateCategory::all, static_cast<qint64>(groups.size())}};
    for (const DuplicateCategory category : allDuplicateCategories) {
        const auto found = counts.find(category);
        // `all` is skipped because its pill is already first.
        if (category != DuplicateCategory::all && found != counts.end())
            pills.push_back({category, found->second});
    }
    return pills;
}

DuplicateListedPairs listDuplicateFolderPairs(const std::vector<DuplicateFolderPair>& pairs)
{
    DuplicateListedPairs result;
    for (const DuplicateFolderPair& pair : pairs) {
        // Pairs with 3, 1, 0 and 2 removable copies give two listed pairs and a singleCopies of 1.
        if (pair.removableItemIDs.size() >= 2)
            result.listed.push_back(pair);
        else
            result.singleCopies += pair.removableItemIDs.size();
    }
    return result;
}

DuplicatePairTicks duplicatePairTicks(const DuplicateFolderPair& pair, const QSet<QString>& ticked)
{
    qsizetype found = 0;
    for (const QString& id : pair.removableItemIDs)
        found += ticked.contains(id) ? 1 : 0;
    // Tested first, so a pair without removable copies is off, not on through 0 == 0.
    if (found == 0)
        return DuplicatePairTicks::off;
    return found == pair.removableItemIDs.size() ? DuplicatePairTicks::on : DuplicatePairTicks::mixed;
}

// The pointer leads into `groups`: it holds only while that vector lives and isn't changed.
const DuplicateGroup* firstDuplicateGroupOfPair(const DuplicateFolderPair& pair,
                                                const std::vector<DuplicateGroup>& groups)
{
    const QSet<QString> ids(pair.removableItemIDs.begin(), pair.removableItemIDs.end());
    for (const DuplicateGroup& group : groups) {
        for (const DuplicateFileItem& item : group.items) {
            if (ids.contains(item.id))
                return &group;
        }
    }
    return nullptr;
}

QStringList firstTickedDuplicateExtensions(const std::vector<DuplicateGroup>& groups, const QSet<QString>& ticked,
                                           int count)
{
    QStringList extensions;
    for (const DuplicateGroup& group : groups) {
        for (const DuplicateFileItem& item : group.items) {
            // Checked before each append, so a count of 0 gives an empty list.
            if (extensions.size() >= count)
                return extensions;
            if (ticked.contains(item.id))
                extensions.append(filePathExtension(pathText(item.url)));
        }
    }
    return extensions;
}

} // namespace corvane
