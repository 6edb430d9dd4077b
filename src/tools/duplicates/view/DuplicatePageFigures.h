#pragma once

#include "tools/duplicates/DuplicateCategory.h"
#include "tools/duplicates/DuplicateFolderPair.h"
#include "tools/duplicates/DuplicateGroup.h"

#include <QSet>
#include <QString>
#include <QStringList>

#include <vector>

namespace corvane {

// What the Duplicates page works out from the groups, the folder pairs and the ticks. Pure.

// The category a group is filed under: its first copy's, `other` without copies.
DuplicateCategory duplicateGroupCategory(const DuplicateGroup& group);

// One filter pill: a category and how many groups it holds.
struct DuplicateCategoryPill {
    DuplicateCategory category = DuplicateCategory::all;
    qint64 count = 0;

    bool operator==(const DuplicateCategoryPill&) const = default;
};
// "All" with every group, then each other category that holds a group, in category order.
std::vector<DuplicateCategoryPill> duplicateCategoryPills(const std::vector<DuplicateGroup>& groups);

// The pairs the folders mode lists (two or more removable copies), in order, and the number
// of removable copies of the others, which are reached only group by group.
struct DuplicateListedPairs {
    std::vector<DuplicateFolderPair> listed;
    qint64 singleCopies = 0;
};
DuplicateListedPairs listDuplicateFolderPairs(const std::vector<DuplicateFolderPair>& pairs);

// How much of a pair is ticked.
enum class DuplicatePairTicks { off, on, mixed };
DuplicatePairTicks duplicatePairTicks(const DuplicateFolderPair& pair, const QSet<QString>& ticked);

// The first group holding one of the pair's copies; null when none does.
const DuplicateGroup* firstDuplicateGroupOfPair(const DuplicateFolderPair& pair,
                                                const std::vector<DuplicateGroup>& groups);

// The extensions of the first `count` ticked copies, in group and copy order; a copy without
// one gives an empty text.
QStringList firstTickedDuplicateExtensions(const std::vector<DuplicateGroup>& groups, const QSet<QString>& ticked,
                                           int count);

} // namespace corvane
