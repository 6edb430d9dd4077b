/*
 * Checks the rules that turn loaded records into the results list: its subtitle and bottom bar,
 * the tile texts, the kinds on offer, and how sections fold, add up, tick and extend a selection.
 * The functions get hand-built records, plain values or small lambdas in place of a view model, so
 * no store or event loop takes part. Cloud files run through several section tests because they
 * count toward a section's size but can't be ticked.
 */
#include "tools/largefiles/view/LargeOldResultsRules.h"

#include "tools/largefiles/LargeOldRecords.h"
#include "tools/largefiles/LargeOldTileTexts.h"

#include <gtest/gtest.h>

#include <limits>

namespace corvane {
namespace {

using test::idsOf;
using test::largeOldRecord;

// The cloud state is the one field changed after the ordinary record is built. The size can stay 0
// where a test looks only at ticking.
FileInventoryRecord cloudRecord(const QString& id, qint64 size = 0)
{
    FileInventoryRecord record = largeOldRecord(id, size);
    record.cloudState = QStringLiteral("cloud");
    return record;
}

TEST(LargeOldResultsTexts, TheSubtitleNamesTheLocationUpToItsFirstDash)
{
    struct Case {
        // No value stands for having no session at all, not for a session with an empty name; the
        // loop creates a session only when a name is given.
        std::optional<QString> rootName;
        QString location;
    };
    // The third name holds two separators and must be cut at the first; cutting at the last would
    // leave "bob" in the subtitle.
    const QList<Case> cases = {
        {std::nullopt, QStringLiteral("Home folder")},
        {QStringLiteral("Shared"), QStringLiteral("Shared")},
        {QStringLiteral("Home \u2014 bob \u2014 laptop"), QStringLiteral("Home")},
        // Only space, em dash, space separates.
        {QStringLiteral("Home-bob \u2014bob"), QStringLiteral("Home-bob \u2014bob")},
    };
    for (const Case& shown : cases) {
        std::optional<InventoryScanSession> session;
        if (shown.rootName) {
            session.emplace();
            session->rootDisplayName = *shown.rootName;
        }
        EXPECT_EQ(largeOldLocationName(session), shown.location) << shown.rootName.value_or("none").toStdString();
    }
    // Sizes are decimal, so 1,200,000,000 bytes read 1.2 GB. Zero bytes are spelled "Zero KB", and
    // a count of 0 takes the plural.
    EXPECT_EQ(largeOldResultsSubtitle(1'200'000'000, 1, QStringLiteral("Home")),
              QStringLiteral("1.2 GB in 1 file over 50 MB \u00b7 Home"));
    EXPECT_EQ(largeOldResultsSubtitle(0, 0, QStringLiteral("Home folder")),
              QStringLiteral("Zero KB in 0 files over 50 MB \u00b7 Home folder"));
}

TEST(LargeOldResultsTexts, TheBottomBarTellsWhatIsTicked)
{
    struct Case {
        qsizetype count;
        qint64 bytes;
        QString headline;
        QString sizeText;
        QString hint;
        QString removeTitle;
    };
    // With nothing ticked the size text is empty and the button says just "Remove", with no zero
    // size. From one file on, the hint turns to the next step and stays the same for higher
    // counts.
    const QList<Case> cases = {
        {0, 0, QStringLiteral("Nothing ticked yet"), QString(),
         QStringLiteral("Click files to tick them, drag across several, or press Ctrl+A."), QStringLiteral("Remove")},
        {1, 60'000'000, QStringLiteral("60 MB ticked \u00b7 1 file"), QStringLiteral("60 MB"),
         QStringLiteral("Next, choose Move to Trash or Delete permanently."), QStringLiteral("Remove 60 MB")},
        {3, 2'500'000'000, QStringLiteral("2.5 GB ticked \u00b7 3 files"), QStringLiteral("2.5 GB"),
         QStringLiteral("Next, choose Move to Trash or Delete permanently."), QStringLiteral("Remove 2.5 GB")},
    };
    for (const Case& shown : cases) {
        // The size is also available apart from the full text and must match it word for word:
        // "2.5 GB" is how "2.5 GB ticked" begins.
        const LargeOldTickedHeadline headline = largeOldTickedHeadline(shown.count, shown.bytes);
        EXPECT_EQ(headline.text(), shown.headline);
        EXPECT_EQ(headline.sizeText, shown.sizeText);
        EXPECT_EQ(largeOldTickedHint(shown.count), shown.hint);
        EXPECT_EQ(largeOldRemoveTitle(shown.count, shown.bytes), shown.removeTitle);
    }
}

TEST(LargeOldResultsTexts, ATileNamesItsFolderAndTheLargerOfItsSizes)
{
    struct Case {
        QString relativePath;
        QString folder;
    };
    // The folder is the part right before the file name, so a/b/c.txt gives b and not a. A bare
    // file name has no such part and gets "Home" here.
    const QList<Case> cases = {
        {QStringLiteral("Movies/Trips/clip.mov"), QStringLiteral("Trips")},
        {QStringLiteral("clip.mov"), QStringLiteral("Home")},
        {QStringLiteral("a/b/c.txt"), QStringLiteral("b")},
        {QStringLiteral("Movies/clip.mov"), QStringLiteral("Movies")},
    };
    for (const Case& shown : cases) {
        FileInventoryRecord record = largeOldRecord(QStringLiteral("r"));
        record.relativePath = shown.relativePath;
        EXPECT_EQ(parentFolderName(record), shown.folder) << shown.relativePath.toStdString();
    }

    FileInventoryRecord record = largeOldRecord(QStringLiteral("r"));
    record.logicalSize = 1'000'000;
    record.allocatedSize = 1'200'000;
    EXPECT_EQ(largeOldTileSizeText(record), QStringLiteral("1.2 MB"));
    // Swapping the sizes must leave the text at 1.2 MB, which shows that the larger one counts
    // whichever field holds it.
    std::swap(record.logicalSize, record.allocatedSize);
    EXPECT_EQ(largeOldTileSizeText(record), QStringLiteral("1.2 MB"));
}

TEST(LargeOldResultsSections, OnlyKindsWithLoadedFilesAreOfferedAndAllAlways)
{
    // The callback gives the number of loaded files of a kind. Even with 0 for every kind the list
    // still holds one entry, so there is always a kind to choose.
    EXPECT_EQ(largeOldKindOptions([](InventoryFileKind) { return 0; }),
              QList<InventoryFileKind>{InventoryFileKind::all});
    // The lambda gives 0 for all as well, yet all is expected first: it is offered without regard
    // to its own count.
    const auto someKinds = [](InventoryFileKind kind) {
        return kind == InventoryFileKind::audio ? 2 : kind == InventoryFileKind::other ? 1 : 0;
    };
    EXPECT_EQ(largeOldKindOptions(someKinds),
              (QList<InventoryFileKind>{InventoryFileKind::all, InventoryFileKind::audio, InventoryFileKind::other}));
}

TEST(LargeOldResultsSections, TheLastMonthFoldsOnlyBesideOlderFilesAndUntilShown)
{
    struct Case {
        LargeOldAgeGroup group;
        qsizetype sectionCount;
        bool showsRecent;
        bool folded;
    };
    // Folding needs three things at once: the lastMonth group, more than one section, and recent
    // files not being shown. The first row meets them all, and each later row breaks one. A lone
    // lastMonth section stays open, as folding it would leave no files in view.
    const QList<Case> cases = {
        {LargeOldAgeGroup::lastMonth, 2, false, true},  {LargeOldAgeGroup::lastMonth, 2, true, false},
        {LargeOldAgeGroup::lastMonth, 1, false, false}, {LargeOldAgeGroup::twoYearsPlus, 2, false, false},
        {LargeOldAgeGroup::unknown, 3, false, false},
    };
    for (const Case& shown : cases)
        EXPECT_EQ(largeOldSectionIsFolded(shown.group, shown.sectionCount, shown.showsRecent), shown.folded)
            << toString(shown.group).toStdString() << " " << shown.sectionCount << " " << shown.showsRecent;
}

TEST(LargeOldResultsSections, ASectionsSizeCountsCloudFilesAndTheLargerSizeAndHoldsAtTheTop)
{
    FileInventoryRecord local = largeOldRecord(QStringLiteral("a"));
    local.logicalSize = 70'000'000;
    local.allocatedSize = 80'000'000;
    // The local file adds its larger size, 80,000,000, and the cloud file 50,000,000. Going by
    // logical size would give 120,000,000, and leaving out the cloud file 80,000,000.
    EXPECT_EQ(largeOldSectionSize({local, cloudRecord(QStringLiteral("b"), 50'000'000)}), 130'000'000);
    EXPECT_EQ(largeOldSectionSize({}), 0);
    const qint64 largest = std::numeric_limits<qint64>::max();
    // The true sum would pass the qint64 maximum by 9, where plain signed addition is undefined,
    // so the total has to stop at the maximum.
    EXPECT_EQ(largeOldSectionSize(
                  {largeOldRecord(QStringLiteral("a"), largest - 1), largeOldRecord(QStringLiteral("b"), 10)}),
              largest);
}

TEST(LargeOldResultsSections, TheSectionButtonLooksOnlyAtFilesThatCanBeTicked)
{
    const QList<FileInventoryRecord> mixed = {largeOldRecord(QStringLiteral("a")), cloudRecord(QStringLiteral("c")),
                                              largeOldRecord(QStringLiteral("b"))};
    struct Case {
        QList<FileInventoryRecord> records;
        QSet<QString> ticked;
        bool moving;
        LargeOldSectionButton button;
    };
    // The first flag says that all files that can be ticked are ticked; the second turns false
    // during a move or when nothing can be ticked. The last two rows guard an edge: a check that
    // all of no files are ticked comes out true by itself, yet the first flag must be false there.
    const QList<Case> cases = {
        {mixed, {}, false, {false, true}},
        {mixed, {QStringLiteral("a")}, false, {false, true}},
        // The cloud file can never be ticked, so two ticks are all of them.
        {mixed, {QStringLiteral("a"), QStringLiteral("b")}, false, {true, true}},
        {mixed, {QStringLiteral("a"), QStringLiteral("b")}, true, {true, false}},
        {{cloudRecord(QStringLiteral("c")), cloudRecord(QStringLiteral("d"))}, {}, false, {false, false}},
        {{}, {}, false, {false, false}},
    };
    for (const Case& shown : cases) {
        // Ticks are looked up by id through a callback, so the rule needs no access to the
        // selection itself.
        const LargeOldSectionButton button = largeOldSectionButton(
            shown.records, [&](const QString& id) { return shown.ticked.contains(id); }, shown.moving);
        EXPECT_EQ(button, shown.button)
            << idsOf(shown.records).join(',').toStdString() << " ticked "
            << QStringList(shown.ticked.cbegin(), shown.ticked.cend()).join(',').toStdString();
    }
    EXPECT_EQ((LargeOldSectionButton{true, true}).title(), QStringLiteral("Deselect all"));
    EXPECT_EQ((LargeOldSectionButton{false, false}).title(), QStringLiteral("Select all"));
}

TEST(LargeOldResultsSections, AShiftRangeRunsFromTheAnchorToTheClickInDisplayOrder)
{
    const QList<FileInventoryRecord> order = {largeOldRecord(QStringLiteral("a")), largeOldRecord(QStringLiteral("b")),
                                              largeOldRecord(QStringLiteral("c")), largeOldRecord(QStringLiteral("d"))};
    struct Case {
        std::optional<QString> anchor;
        QString clicked;
        std::optional<QStringList> range;
    };
    // There is no range without an anchor, or when the anchor or the clicked file is absent from
    // the list. Otherwise both ends are included, and the result follows the display order even
    // when the click lies above the anchor: d to b gives b, c, d.
    const QList<Case> cases = {
        {std::nullopt, QStringLiteral("b"), std::nullopt},
        {QStringLiteral("gone"), QStringLiteral("b"), std::nullopt},
        {QStringLiteral("a"), QStringLiteral("gone"), std::nullopt},
        {QStringLiteral("b"), QStringLiteral("b"), QStringList{QStringLiteral("b")}},
        {QStringLiteral("a"), QStringLiteral("c"), QStringList{"a", "b", "c"}},
        {QStringLiteral("d"), QStringLiteral("b"), QStringList{"b", "c", "d"}},
    };
    for (const Case& shown : cases) {
        const std::optional<QList<FileInventoryRecord>> range = largeOldShiftRange(order, shown.anchor, shown.clicked);
        // A mismatch ends the test here, so past this point both ranges are present or both are
        // missing, and checking one is enough before reading the two.
        ASSERT_EQ(range.has_value(), shown.range.has_value()) << shown.anchor.value_or("none").toStdString();
        if (range) {
            EXPECT_EQ(idsOf(*range), *shown.range);
        }
    }
}

TEST(LargeOldResultsSections, TheNoteShowsOnlyOverFilesAYearOldOrMore)
{
    // The second section is the same in each call, so the first group alone changes the answer.
    // The line falls between sixToTwelveMonths, which gives no note, and oneToTwoYears, which
    // does.
    const auto sectionsStartingWith = [](LargeOldAgeGroup group) {
        return QList<LargeOldAgeSection>{{group, {largeOldRecord(QStringLiteral("a"))}},
                                         {LargeOldAgeGroup::unknown, {largeOldRecord(QStringLiteral("b"))}}};
    };
    EXPECT_TRUE(largeOldShowsStickyNote(sectionsStartingWith(LargeOldAgeGroup::twoYearsPlus)));
    EXPECT_TRUE(largeOldShowsStickyNote(sectionsStartingWith(LargeOldAgeGroup::oneToTwoYears)));
    EXPECT_FALSE(largeOldShowsStickyNote(sectionsStartingWith(LargeOldAgeGroup::sixToTwelveMonths)));
    EXPECT_FALSE(largeOldShowsStickyNote(sectionsStartingWith(LargeOldAgeGroup::lastMonth)));
    // Without sections there is no first group to look at, and the answer must be no.
    EXPECT_FALSE(largeOldShowsStickyNote({}));
}

} // namespace
} // namespace corvane
