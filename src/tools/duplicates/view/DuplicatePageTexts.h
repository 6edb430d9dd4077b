#pragma once

#include "tools/duplicates/DuplicateCategory.h"
#include "tools/duplicates/DuplicateSelectionPolicy.h"
#include "tools/duplicates/view/DuplicateViewMode.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace corvane {

// The texts of the Duplicates page that are built from counts and choices. Counts are written
// as plain decimal numbers in front of their words.

// The filter pill of a category: "All", "Applications", ….
QString duplicateCategoryTitle(DuplicateCategory category);
// The auto-select menu: the item of a policy, and the phrase its label shows once applied.
QString duplicatePolicyMenuTitle(DuplicateSelectionPolicy policy);
QString duplicatePolicyPhrase(DuplicateSelectionPolicy policy);

// "in 2 extra copies across 1 groups": both nouns stay plural.
QString duplicateFilesSummary(qint64 extraCopies, qint64 groupCount);

// The action bar's first line after the bytes while copies are ticked: " selected · 3 copies".
QString duplicateSelectedCountText(qint64 ticked);
// The first line while nothing is ticked, for the mode shown.
QString duplicateNothingTickedHint(DuplicateViewMode mode);
// "Remove 1 copy", "Remove 3 copies"; "Nothing selected" for none.
QString duplicateRemoveButtonTitle(qint64 ticked);
// The action bar's second line: what to do next, or, while a removal runs, how far it is.
QString duplicateActionNext(bool removing, const QString& progressLine);
// "Remove 1 copy?", "Remove 2 copies?".
QString duplicateRemoveDialogTitle(qint64 ticked);

// The done page's line after the bytes: "· 2 copies moved to the Trash", then the ticked copies
// found gone and those left as the last copy of their group, then why copies were left in place,
// each reason once.
QString duplicateDoneDetail(qint64 removedCount, bool permanently, const QStringList& failureReasons = {},
                            qint64 goneCount = 0, qint64 loneCount = 0);
// Its note: what stayed behind when the removal left copies in place, else that one of each
// was kept; none when nothing was removed or left.
std::optional<QString> duplicateDoneNote(qint64 removedCount, qint64 skippedCount);

// What the folders view says of the copies, by one rule: grouped in a few places only while
// some folder pair is listed, scattered otherwise. The headline runs into its serif accent;
// the note stands where the pairs would be, and is empty while some are listed.
struct DuplicateFoldersSentences {
    QString headline;
    QString accent;
    QString listNote;

    bool operator==(const DuplicateFoldersSentences&) const = default;
};
DuplicateFoldersSentences duplicateFoldersSentences(qsizetype listedPairs);
// "+ 3 single copies scattered elsewhere ·" under the folder pairs.
QString duplicateSingleCopiesText(qint64 singleCopies);
// "+2" after the five file icons a pair row shows; none for five copies or fewer.
std::optional<QString> duplicateMoreCopiesText(qint64 copies);
// "Downloads/Recipes has copies of things in Documents/Recipes".
QString duplicatePairTitle(const QString& removeLabel, const QString& keepLabel);
// "Keep Documents/Recipes · trash the copies in Downloads/Recipes".
QString duplicatePairSubtitle(const QString& keepLabel, const QString& removeLabel);
// "Show Documents/Recipes in Finder".
QString duplicateRevealFolderTitle(const QString& label);

// "Ignore List (2)…" in the page's menu.
QString duplicateIgnoreListMenuTitle(qint64 rules);
// "2 rules" at the foot of the ignore list.
QString duplicateIgnoreRuleCountText(qint64 rules);

} // namespace corvane
