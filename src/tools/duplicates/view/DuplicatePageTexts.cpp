/*
 * Builds the page's wording from counts, modes and labels; each function returns its text and
 * keeps nothing. Numbers go through countedNoun together with their noun, or through groupedCount
 * when the noun is added apart or left out. Some texts begin or end with a space or a dot because
 * they are set next to another text. An empty optional means there is nothing to show.
 */
#include "DuplicatePageTexts.h"

#include "platform/foundation/CountPhrase.h"
#include "platform/foundation/NotRemovedPhrase.h"
#include "platform/foundation/RemovingPhrase.h"

namespace corvane {
namespace {

// Gives the noun without its number, so a caller can put a word between, as in "3 single copies".
// Only exactly 1 is singular: 0 gives "copies".
QString duplicatePageCopyNoun(qint64 count)
{
    return count == 1 ? QStringLiteral("copy") : QStringLiteral("copies");
}

} // namespace

QString duplicateCategoryTitle(DuplicateCategory category)
{
    // There is no default case, which lets a compiler warn when a new category has no title.
    // `other` and a value outside the list both end at the last return.
    switch (category) {
    case DuplicateCategory::all:
        return QStringLiteral("All");
    case DuplicateCategory::applications:
        return QStringLiteral("Applications");
    case DuplicateCategory::archives:
        return QStringLiteral("Archives");
    case DuplicateCategory::audio:
        return QStringLiteral("Audio");
    case DuplicateCategory::documents:
        return QStringLiteral("Documents");
    case DuplicateCategory::pictures:
        return QStringLiteral("Pictures");
    case DuplicateCategory::videos:
        return QStringLiteral("Videos");
    case DuplicateCategory::other:
        break;
    }
    return QStringLiteral("Other");
}

QString duplicatePolicyMenuTitle(DuplicateSelectionPolicy policy)
{
    switch (policy) {
    case DuplicateSelectionPolicy::smart:
        return QStringLiteral("Smart Selection");
    case DuplicateSelectionPolicy::keepOldest:
        return QStringLiteral("Keep Oldest");
    case DuplicateSelectionPolicy::keepNewest:
        return QStringLiteral("Keep Newest");
    case DuplicateSelectionPolicy::keepShallowest:
        return QStringLiteral("Keep Shortest Path");
    // Shares the last return with a value that matches no case.
    case DuplicateSelectionPolicy::deselectAll:
        break;
    }
    return QStringLiteral("Clear selection");
}

QString duplicatePolicyPhrase(DuplicateSelectionPolicy policy)
{
    switch (policy) {
    case DuplicateSelectionPolicy::smart:
        return QStringLiteral("smart");
    case DuplicateSelectionPolicy::keepOldest:
        return QStringLiteral("keep the oldest");
    case DuplicateSelectionPolicy::keepNewest:
        return QStringLiteral("keep the newest");
    case DuplicateSelectionPolicy::keepShallowest:
        return QStringLiteral("keep the shortest path");
    case DuplicateSelectionPolicy::deselectAll:
        break;
    }
    return QStringLiteral("none");
}

QString duplicateFilesSummary(qint64 extraCopies, qint64 groupCount)
{
    return QStringLiteral("in ")
        + countedNoun(extraCopies, QStringLiteral("extra copy"), QStringLiteral("extra copies"))
        + QStringLiteral(" across ") + countedNoun(groupCount, QStringLiteral("group"));
}

QString duplicateSelectedCountText(qint64 ticked)
{
    return QStringLiteral(" selected · ") + groupedCount(ticked) + u' ' + duplicatePageCopyNoun(ticked);
}

QString duplicateNothingTickedHint(DuplicateViewMode mode)
{
    return mode == DuplicateViewMode::files ? QStringLiteral("Tick the copies you don’t need")
                                            : QStringLiteral("Tick a folder pair to clean it");
}

QString duplicateRemoveButtonTitle(qint64 ticked)
{
    // Covers negative counts as well as zero, so the button never names fewer than one copy.
    if (ticked < 1)
        return QStringLiteral("Nothing selected");
    return QStringLiteral("Remove ") + groupedCount(ticked) + u' ' + duplicatePageCopyNoun(ticked);
}

QString duplicateActionNext(bool removing, const QString& progressLine)
{
    // `progressLine` is read only while a removal runs; otherwise its content makes no difference.
    if (!removing)
        return QStringLiteral("Next, choose Move to Trash or Delete permanently.");
    return removingTickedLine(QStringLiteral("copies"), progressLine);
}

QString duplicateRemoveDialogTitle(qint64 ticked)
{
    return QStringLiteral("Remove ") + countedNoun(ticked, QStringLiteral("copy"), QStringLiteral("copies")) + u'?';
}

QString duplicateDoneDetail(qint64 removedCount, bool permanently, const QStringList& failureReasons, qint64 goneCount,
                            qint64 loneCount)
{
    // The removed count is written even when it is 0, since the later parts are appended to it.
    // Two copies trashed, one gone and one left as the last give "· 2 copies moved to the Trash ·
    // 1 already gone · 1 kept: no other copy of it is left".
    QString detail = QStringLiteral("· ") + countedNoun(removedCount, QStringLiteral("copy"), QStringLiteral("copies"))
        + (permanently ? QStringLiteral(" deleted for good") : QStringLiteral(" moved to the Trash"));
    // Every ticked copy is accounted for, also those nothing was done to.
    if (goneCount >= 1)
        detail += QStringLiteral(" · ") + groupedCount(goneCount) + QStringLiteral(" already gone");
    if (loneCount >= 1)
        detail += QStringLiteral(" · ") + groupedCount(loneCount)
            + (loneCount == 1 ? QStringLiteral(" kept: no other copy of it is left")
                              : QStringLiteral(" kept: no other copy of them is left"));
    // Joined only when there is a reason, or the line would end in a bare dot.
    const QString why = distinctReasons(failureReasons);
    return why.isEmpty() ? detail : detail + QStringLiteral(" · ") + why;
}

std::optional<QString> duplicateDoneNote(qint64 removedCount, qint64 skippedCount)
{
    // Copies left in place must not read as kept on purpose.
    if (skippedCount >= 1)
        return groupedCount(skippedCount) + QStringLiteral(" couldn’t be removed");
    // Reached only when nothing was skipped: 5 removed and 1 skipped give "1 couldn’t be removed"
    // alone.
    if (removedCount >= 1)
        return QStringLiteral("kept one of each for you");
    return std::nullopt;
}

DuplicateFoldersSentences duplicateFoldersSentences(qsizetype listedPairs)
{
    // The braces fill headline, accent and listNote in the order they are declared. All three are
    // QString, so reordering the fields would swap the texts without an error.
    if (listedPairs > 0)
        return {QStringLiteral("Most copies live in a few places. "), QStringLiteral("Clean them in one go."), {}};
    return {QStringLiteral("Your copies are spread out. "), QStringLiteral("Take them one by one."),
            QStringLiteral("Your copies are scattered rather than grouped in a few folders.")};
}

QString duplicateSingleCopiesText(qint64 singleCopies)
{
    return QStringLiteral("+ ") + groupedCount(singleCopies) + QStringLiteral(" single ")
        + duplicatePageCopyNoun(singleCopies) + QStringLiteral(" scattered elsewhere ·");
}

std::optional<QString> duplicateMoreCopiesText(qint64 copies)
{
    // Five copies already have their icons: 5 gives none, 6 gives "+1" and 7 gives "+2".
    if (copies < 6)
        return std::nullopt;
    return u'+' + groupedCount(copies - 5);
}

// The folder to clean comes first here, while duplicatePairSubtitle takes the folder to keep
// first. Both are plain strings, so the compiler can't catch a swap, and the page would then name
// the wrong folder as the one to keep.
QString duplicatePairTitle(const QString& removeLabel, const QString& keepLabel)
{
    return removeLabel + QStringLiteral(" has copies of things in ") + keepLabel;
}

QString duplicatePairSubtitle(const QString& keepLabel, const QString& removeLabel)
{
    return QStringLiteral("Keep ") + keepLabel + QStringLiteral(" · trash the copies in ") + removeLabel;
}

QString duplicateRevealFolderTitle(const QString& label)
{
    return QStringLiteral("Show ") + label + QStringLiteral(" in Finder");
}

QString duplicateIgnoreListMenuTitle(qint64 rules)
{
    // Zero is written too, as "(0)".
    return QStringLiteral("Ignore List (") + groupedCount(rules) + QStringLiteral(")…");
}

QString duplicateIgnoreRuleCountText(qint64 rules)
{
    return countedNoun(rules, QStringLiteral("rule"));
}

} // namespace corvane
