/*
 * Checks the wording and the figures a duplicates page shows, by calling free functions with
 * hand-made input and comparing their exact results. The first group of tests feeds counts, names
 * and view modes to the text functions and compares whole strings, so a changed space, dot or
 * plural fails. The second group builds small lists of duplicate groups and folder pairs and
 * checks what is counted, listed, ticked or pictured from them. Each test makes its own data, so
 * the tests share no state and can run in any order.
 */
#include "tools/duplicates/view/DuplicatePageTexts.h"
#include "tools/duplicates/view/DuplicatePageFigures.h"
#include "tools/duplicates/view/DuplicateViewMode.h"

#include "tools/duplicates/DuplicateResultGroups.h"
#include "tools/duplicates/DuplicateTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace corvane {
namespace {

TEST(DuplicatePageTextsTest, TextsBuiltFromCountsUseTheirNumberAndTheRightNoun)
{
    // The text is already built when a row is stored, so every function in the table has run
    // before the first comparison.
    struct Case {
        QString shown;
        QString expected;
    };
    // Zero takes the plural, as in "0 copies" and "0 rules", except on the remove button, which
    // names no number then. Larger counts are grouped with commas, so 17521 reads "17,521". The
    // last two numbers given to duplicateDoneDetail each add their own part only when above zero,
    // and the kept count also picks the pronoun: 1 gives "copy of it", 2 gives "copy of them".
    const std::vector<Case> cases{
        {duplicateRemoveButtonTitle(0), "Nothing selected"},
        {duplicateRemoveButtonTitle(1), "Remove 1 copy"},
        {duplicateRemoveButtonTitle(3), "Remove 3 copies"},
        {duplicateRemoveDialogTitle(1), "Remove 1 copy?"},
        {duplicateRemoveDialogTitle(2), "Remove 2 copies?"},
        {duplicateSelectedCountText(1), " selected · 1 copy"},
        {duplicateSelectedCountText(2), " selected · 2 copies"},
        {duplicateNothingTickedHint(DuplicateViewMode::files), "Tick the copies you don’t need"},
        {duplicateNothingTickedHint(DuplicateViewMode::folders), "Tick a folder pair to clean it"},
        {duplicateFilesSummary(2, 1), "in 2 extra copies across 1 group"},
        {duplicateFilesSummary(1, 1), "in 1 extra copy across 1 group"},
        {duplicateFilesSummary(17521, 10506), "in 17,521 extra copies across 10,506 groups"},
        {duplicateSingleCopiesText(1), "+ 1 single copy scattered elsewhere ·"},
        {duplicateSingleCopiesText(3), "+ 3 single copies scattered elsewhere ·"},
        {duplicateDoneDetail(0, false), "· 0 copies moved to the Trash"},
        {duplicateDoneDetail(2, false), "· 2 copies moved to the Trash"},
        {duplicateDoneDetail(1, true), "· 1 copy deleted for good"},
        {duplicateDoneDetail(1200, false), "· 1,200 copies moved to the Trash"},
        // A ticked copy nothing was done to is still counted, with why.
        {duplicateDoneDetail(2, true, {}, 1), "· 2 copies deleted for good · 1 already gone"},
        {duplicateDoneDetail(0, false, {}, 0, 1),
         "· 0 copies moved to the Trash · 1 kept: no other copy of it is left"},
        {duplicateDoneDetail(3, false, {}, 2, 2),
         "· 3 copies moved to the Trash · 2 already gone · 2 kept: no other copy of them is left"},
        {duplicatePairTitle("Downloads/Recipes", "Documents/Recipes"),
         "Downloads/Recipes has copies of things in Documents/Recipes"},
        {duplicatePairSubtitle("Documents/Recipes", "Downloads/Recipes"),
         "Keep Documents/Recipes · trash the copies in Downloads/Recipes"},
        {duplicateRevealFolderTitle("Home"), "Show Home in Finder"},
        {duplicateIgnoreListMenuTitle(2), "Ignore List (2)…"},
        {duplicateIgnoreRuleCountText(0), "0 rules"},
        {duplicateIgnoreRuleCountText(1), "1 rule"},
    };
    for (const Case& shown : cases)
        EXPECT_EQ(shown.shown, shown.expected);
}

TEST(DuplicatePageTextsTest, TheDoneNoteSaysWhatTheRemovalLeftInPlace)
{
    struct Case {
        qint64 removed;
        qint64 skipped;
        // An empty optional means there is no note at all, which does not compare equal to an
        // empty string.
        std::optional<QString> note;
    };
    // A skipped count above zero decides the note alone: with 1 removed and 1 skipped, only the
    // failure is told and the "kept one of each" text is dropped.
    const std::vector<Case> cases{
        {0, 0, std::nullopt},
        {2, 0, QStringLiteral("kept one of each for you")},
        // Copies left in place must not read as kept on purpose.
        {1, 1, QStringLiteral("1 couldn’t be removed")},
        {0, 2, QStringLiteral("2 couldn’t be removed")},
    };
    for (const Case& shown : cases)
        EXPECT_EQ(duplicateDoneNote(shown.removed, shown.skipped), shown.note) << shown.removed << " " << shown.skipped;
}

TEST(DuplicatePageTextsTest, AMoreCopiesMarkFollowsOnlyFromTheSixthCopy)
{
    // Five copies is the last count without a mark. Beyond it the mark is the count minus five, so
    // 6 gives "+1" and 7 gives "+2".
    EXPECT_EQ(duplicateMoreCopiesText(2), std::nullopt);
    EXPECT_EQ(duplicateMoreCopiesText(5), std::nullopt);
    EXPECT_EQ(duplicateMoreCopiesText(6), std::make_optional(QStringLiteral("+1")));
    EXPECT_EQ(duplicateMoreCopiesText(7), std::make_optional(QStringLiteral("+2")));
}

TEST(DuplicatePageTextsTest, TheStoredViewModeIsFoldersUnlessFilesIsStored)
{
    // A missing value and an unknown one both fall back to folders. The match is case-sensitive,
    // so "Files" falls back too.
    EXPECT_EQ(storedDuplicateViewMode(std::nullopt), DuplicateViewMode::folders);
    EXPECT_EQ(storedDuplicateViewMode(QStringLiteral("grid")), DuplicateViewMode::folders);
    EXPECT_EQ(storedDuplicateViewMode(QStringLiteral("Files")), DuplicateViewMode::folders);
    EXPECT_EQ(storedDuplicateViewMode(QStringLiteral("folders")), DuplicateViewMode::folders);
    EXPECT_EQ(storedDuplicateViewMode(QStringLiteral("files")), DuplicateViewMode::files);
}

// The headline says the copies live in a few places only while a pair is listed; the note in
// place of an empty list says they are scattered, and never beside that headline.
TEST(DuplicatePageTextsTest, OneRuleChoosesTheFoldersHeadlineAndTheNoteUnderThePairs)
{
    // Headline and accent are joined before comparing, so the split between them may move, but the
    // space at the join must stay in one of the two.
    const DuplicateFoldersSentences scattered = duplicateFoldersSentences(0);
    EXPECT_EQ(scattered.headline + scattered.accent,
              QStringLiteral("Your copies are spread out. Take them one by one."));
    EXPECT_EQ(scattered.listNote, QStringLiteral("Your copies are scattered rather than grouped in a few folders."));
    // One listed pair is already enough to switch the headline and empty the note.
    for (const qsizetype listed : {1, 2, 40}) {
        const DuplicateFoldersSentences grouped = duplicateFoldersSentences(listed);
        EXPECT_EQ(grouped.headline + grouped.accent,
                  QStringLiteral("Most copies live in a few places. Clean them in one go."))
            << listed;
        EXPECT_TRUE(grouped.listNote.isEmpty()) << listed;
    }
}

TEST(DuplicatePageFiguresTest, PillsShowAllThenOnlyTheCategoriesOfFirstCopies)
{
    const std::vector<DuplicateGroup> groups{
        test::duplicateGroup("1:a", {test::duplicateCopy("/h/a.mp3"), test::duplicateCopy("/h/b/a.mp3")}),
        // Filed under its first copy's category only.
        test::duplicateGroup("2:b", {test::duplicateCopy("/h/b.pdf"), test::duplicateCopy("/h/b/b.mp3")}),
        test::duplicateGroup("3:c", {test::duplicateCopy("/h/c.mp3"), test::duplicateCopy("/h/b/c.mp3")}),
        test::duplicateGroup("4:d", {}),
    };
    // Order counts here, and categories without a group get no pill. Groups 1:a and 3:c make audio
    // 2, 2:b makes documents 1, and 4:d, having no first copy to go by, lands in other; together
    // they match the 4 under all.
    const std::vector<DuplicateCategoryPill> expected{
        {DuplicateCategory::all, 4},
        {DuplicateCategory::audio, 2},
        {DuplicateCategory::documents, 1},
        {DuplicateCategory::other, 1},
    };
    EXPECT_EQ(duplicateCategoryPills(groups), expected);
    // Each group of two adds one copy and the empty group adds none, so the sum is 1 + 1 + 1 + 0 =
    // 3.
    EXPECT_EQ(
        DuplicateResultGroups(std::make_shared<const std::vector<DuplicateGroup>>(groups), nullptr).freeingCopyCount(),
        3);
    // Without groups the all pill still appears, with a count of zero.
    EXPECT_EQ(duplicateCategoryPills({}), (std::vector<DuplicateCategoryPill>{{DuplicateCategory::all, 0}}));
}

TEST(DuplicatePageFiguresTest, PairsOfOneCopyAreCountedAsSingleCopiesInsteadOfListed)
{
    const auto pair = [](const QString& keep, QStringList ids) {
        return DuplicateFolderPair{keep.toUtf8(), QByteArrayLiteral("/h/Downloads"), std::move(ids), 10, {}};
    };
    // A, C and E hold one id each and make up the 3 single copies. D holds none, so it is neither
    // listed nor counted. B and F stay, in their input order.
    const std::vector<DuplicateFolderPair> pairs{
        pair("/h/A", {"a1"}), pair("/h/B", {"b1", "b2"}), pair("/h/C", {"c1"}),
        pair("/h/D", {}),     pair("/h/E", {"e1"}),       pair("/h/F", {"f1", "f2", "f3"}),
    };
    const DuplicateListedPairs listed = listDuplicateFolderPairs(pairs);
    // Stops the test on a wrong size, since the next lines index into the list.
    ASSERT_EQ(listed.listed.size(), 2u);
    EXPECT_EQ(listed.listed[0].keepFolder, QByteArray("/h/B"));
    EXPECT_EQ(listed.listed[1].keepFolder, QByteArray("/h/F"));
    EXPECT_EQ(listed.singleCopies, 3);
}

TEST(DuplicatePageFiguresTest, APairIsOffOnOrMixedByHowManyOfItsCopiesAreTicked)
{
    const DuplicateFolderPair pair{"/h/A", "/h/B", {"1", "2", "3"}, 30, {}};
    EXPECT_EQ(duplicatePairTicks(pair, {}), DuplicatePairTicks::off);
    // An id outside the pair has no effect: "9" alone leaves it off, and beside "2" the pair is
    // mixed because one of its three ids is ticked.
    EXPECT_EQ(duplicatePairTicks(pair, {"9"}), DuplicatePairTicks::off);
    EXPECT_EQ(duplicatePairTicks(pair, {"2", "9"}), DuplicatePairTicks::mixed);
    EXPECT_EQ(duplicatePairTicks(pair, {"1", "2", "3"}), DuplicatePairTicks::on);
}

TEST(DuplicatePageFiguresTest, TheDialogPicturesTheFirstTickedCopiesInGroupOrder)
{
    const std::vector<DuplicateGroup> groups{
        test::duplicateGroup("1:a", {test::duplicateCopy("/h/a.mp3"), test::duplicateCopy("/h/b/a.mp3")}),
        test::duplicateGroup(
            "2:b",
            {test::duplicateCopy("/h/README"), test::duplicateCopy("/h/b/README"), test::duplicateCopy("/h/c/README")}),
        test::duplicateGroup("3:c", {test::duplicateCopy("/h/c.PDF"), test::duplicateCopy("/h/b/c.PDF")}),
    };
    // Groups are walked in order, whatever order the ticks are written in: a.mp3 comes first, then
    // the two README copies, and the limit of 3 is reached before c.PDF. A name without an
    // extension still takes a place, as an empty string.
    EXPECT_EQ(firstTickedDuplicateExtensions(groups, {"/h/b/c.PDF", "/h/b/a.mp3", "/h/b/README", "/h/c/README"}, 3),
              (QStringList{"mp3", "", ""}));
    // Fewer ticks than the limit give a shorter list without padding, and the extension keeps its
    // upper case.
    EXPECT_EQ(firstTickedDuplicateExtensions(groups, {"/h/b/c.PDF", "/h/b/a.mp3"}, 3), (QStringList{"mp3", "PDF"}));

    // The pair names c.PDF first, yet 2:b is found because it precedes 3:c among the groups.
    const DuplicateFolderPair pair{"/h", "/h/b", {"/h/b/c.PDF", "/h/b/README"}, 0, {}};
    const DuplicateGroup* first = firstDuplicateGroupOfPair(pair, groups);
    // Must stop the test on null, because the next line dereferences the pointer.
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->id, QStringLiteral("2:b"));
    EXPECT_EQ(firstDuplicateGroupOfPair(DuplicateFolderPair{"/x", "/y", {"none"}, 0, {}}, groups), nullptr);
}

} // namespace
} // namespace corvane
