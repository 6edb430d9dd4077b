/*
 * Loads file records of known age and size, puts the results model over them and checks what a
 * page would read from it: sections by age, tiles within them, ticks, captions and the signals
 * sent on a change. The path is the same throughout: the fixture loads the records into its view
 * model, the results model is set over that, and the tests then act on either of the two and read
 * back through the sections and their tile models. Queries such as kind, age and search go in
 * mostly through the view model, ticks through the results model. Many checks turn on what is not
 * signalled, so the spies are set up before the action they watch. Frames for the drag band come
 * from a worker, and those tests have to wait for them.
 */
#include "tools/largefiles/view/LargeOldFilesResultsModel.h"

#include "support/WaitUntil.h"
#include "tools/largefiles/LargeOldFileThresholds.h"
#include "tools/largefiles/view/LargeOldResultsFixture.h"
#include "tools/largefiles/view/LargeOldSectionTiles.h"
#include "ui/DragSelection.h"
#include "ui/quick/LFDragSelection.h"

#include <QAbstractItemModelTester>
#include <QHash>
#include <QPointF>
#include <QRectF>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace corvane {
namespace {

using test::openedDaysAgo;

class LargeOldFilesResultsModelTest : public testing::Test {
protected:
    // A failed ASSERT returns only from the function it stands in, so this stops short of setting
    // the view model when the fixture could not load, and the tests wrap the call in
    // ASSERT_NO_FATAL_FAILURE to stop as well.
    void load(const QList<FileInventoryRecord>& records)
    {
        fixture.load(records);
        if (!HasFatalFailure())
            results.setViewModel(fixture.model.get());
    }

    using SectionRole = LargeOldFilesResultsModel::SectionRole;
    using RecordRole = LargeOldFilesResultsModel::RecordRole;

    QVariant sectionValue(int row, SectionRole role) const { return results.sections()->value(row, int(role)); }
    // Gives -1 for an age that has no section. buttonOf turns that into an empty map; a test that
    // passes the row straight on relies on the section being listed.
    int sectionRowOf(const QString& group) const
    {
        for (int row = 0; row < results.sections()->rowCount(); ++row) {
            if (sectionValue(row, SectionRole::group) == group)
                return row;
        }
        return -1;
    }
    LargeOldSectionTiles* recordsOf(int row) const
    {
        // The role hands the tiles over as a QObject in a QVariant. The cast gives null when there
        // is none or it is of another type, which is why the loops below test the pointer before
        // reading rows.
        return qobject_cast<LargeOldSectionTiles*>(sectionValue(row, SectionRole::records).value<QObject*>());
    }
    static QVariant tileValue(const QAbstractItemModel* records, int row, RecordRole role)
    {
        return records->data(records->index(row, 0), int(role));
    }
    QStringList sectionGroups() const
    {
        QStringList groups;
        for (int row = 0; row < results.sections()->rowCount(); ++row)
            groups << sectionValue(row, SectionRole::group).toString();
        return groups;
    }
    // Keeps the order of the rows, so a comparison with it checks the tile order as well as the
    // members.
    QStringList idsIn(const QString& group) const
    {
        const LargeOldSectionTiles* records = recordsOf(sectionRowOf(group));
        QStringList ids;
        for (int row = 0; records && row < records->rowCount(); ++row)
            ids << tileValue(records, row, RecordRole::recordId).toString();
        return ids;
    }
    // The ticked ids as the tiles show them.
    QStringList tickedTiles() const
    {
        // Read from each tile's own role, not from selection(): a test can compare the two and see
        // that a tick has reached the tiles.
        QStringList ids;
        for (int section = 0; section < results.sections()->rowCount(); ++section) {
            const LargeOldSectionTiles* records = recordsOf(section);
            for (int row = 0; records && row < records->rowCount(); ++row) {
                if (tileValue(records, row, RecordRole::isSelected).toBool())
                    ids << tileValue(records, row, RecordRole::recordId).toString();
            }
        }
        // The tiles come by section and size, while the expected lists are in order of id; sorting
        // makes the two comparable.
        ids.sort();
        return ids;
    }
    QVariantMap buttonOf(const QString& group) const
    {
        const int row = sectionRowOf(group);
        if (row < 0)
            return {};
        return {{"title", sectionValue(row, SectionRole::buttonTitle)},
                {"enabled", sectionValue(row, SectionRole::buttonEnabled)}};
    }
    QStringList ticked() const { return results.selection(); }

    // Declared before the results model, so it is destroyed after it: the results model is given a
    // bare pointer to the view model that the fixture owns.
    test::LargeOldResultsFixture fixture;
    LargeOldFilesResultsModel results;
};

// Two old files, two of a year ago, a cloud-only one and two opened last week.
QList<FileInventoryRecord> mixedAges()
{
    // The arguments are id, days since opening and size in MB. Within each age the smaller file
    // comes first, and by name year-a comes before year-b, so neither the load order nor a sort by
    // name can pass for largest first.
    return {
        openedDaysAgo("old-small", 900, 60),
        openedDaysAgo("old-large", 800, 300),
        openedDaysAgo("year-a", 400, 80),
        openedDaysAgo("year-b", 500, 90),
        openedDaysAgo("recent-a", 5, 70),
        openedDaysAgo("recent-b", 6, 75),
        openedDaysAgo("cloud", 200, 100, QStringLiteral("cloud")),
    };
}

TEST_F(LargeOldFilesResultsModelTest, SectionsRunOldestFirstAndTheirTilesLargestFirstWhateverTheSort)
{
    ASSERT_NO_FATAL_FAILURE(load(mixedAges()));
    // The tiles read the sections' own records, as the loading worker made them: thousands of
    // files make no rows of their own.
    const QList<LargeOldAgeSection> loaded = fixture.model->derivedSections();
    // The list is kept for the whole test, so the records it shares stay alive while the addresses
    // are compared.
    ASSERT_FALSE(loaded.isEmpty());
    ASSERT_NE(recordsOf(0), nullptr);
    // Compares addresses, not contents. Copies of a QList share one buffer until one of them is
    // written to, so equal pointers show that no records were copied; the const accessors matter,
    // since a non-const one could detach the list.
    EXPECT_EQ(recordsOf(0)->records().constData(), loaded.constFirst().records.constData());
    // By name, year-a would come before year-b and recent-a before recent-b. The tiles still go by
    // size: 90 before 80 and 75 before 70.
    fixture.model->setSort(LargeOldFilesSort::name);
    EXPECT_EQ(sectionGroups(), (QStringList{"twoYearsPlus", "oneToTwoYears", "sixToTwelveMonths", "lastMonth"}));
    EXPECT_EQ(idsIn("twoYearsPlus"), (QStringList{"old-large", "old-small"}));
    EXPECT_EQ(idsIn("oneToTwoYears"), (QStringList{"year-b", "year-a"}));
    EXPECT_EQ(idsIn("lastMonth"), (QStringList{"recent-b", "recent-a"}));

    EXPECT_EQ(sectionValue(0, SectionRole::titleLead), QStringLiteral("Not opened in "));
    EXPECT_EQ(sectionValue(0, SectionRole::titleAccent), QStringLiteral("2+ years"));
    // 60 and 300 MB, the two files of this section.
    EXPECT_EQ(sectionValue(0, SectionRole::sizeText), QStringLiteral("360 MB"));
    EXPECT_EQ(sectionValue(0, SectionRole::countText), QStringLiteral("2 files"));
    EXPECT_EQ(sectionValue(0, SectionRole::recordCount), 2);
    LargeOldSectionTiles* oldest = recordsOf(0);
    ASSERT_NE(oldest, nullptr);
    // Checks the tile model's rows and indexes now and again at each signal it sends, and ends the
    // program on a breach. It lives to the end of the test, so it covers the changes below too.
    QAbstractItemModelTester tester(oldest, QAbstractItemModelTester::FailureReportingMode::Fatal);
    EXPECT_EQ(tileValue(oldest, 0, RecordRole::folderName), QStringLiteral("Movies"));
    EXPECT_EQ(tileValue(oldest, 0, RecordRole::sizeText), QStringLiteral("300 MB"));
    EXPECT_EQ(tileValue(oldest, 0, RecordRole::fileExtension), QStringLiteral("mov"));
    EXPECT_EQ(tileValue(oldest, 0, RecordRole::displayName), QStringLiteral("old-large.mov"));
    EXPECT_EQ(tileValue(oldest, 0, RecordRole::isCloudOnly), false);

    EXPECT_TRUE(results.showsStickyNote());
    // The sum of all seven sizes: 60 + 300 + 80 + 90 + 70 + 75 + 100 = 775. The cloud-only file
    // counts here, although it cannot be ticked.
    EXPECT_EQ(results.subtitle(), QStringLiteral("775 MB in 7 files over 50 MB \u00b7 My Mac"));

    // The last month folds beside older files until it is shown.
    EXPECT_TRUE(results.foldsLastMonth());
    results.setShowsRecent(true);
    EXPECT_FALSE(results.foldsLastMonth());
}

TEST_F(LargeOldFilesResultsModelTest, ShiftClicksTickRangesInDisplayOrderAndNeverUntick)
{
    ASSERT_NO_FATAL_FAILURE(load(mixedAges()));

    // No earlier click: a plain toggle, twice.
    results.clickTile("year-b", true);
    EXPECT_EQ(ticked(), QStringList{"year-b"});
    // The earlier click made year-b the anchor, so this is a range from year-b to itself. A range
    // only adds ticks, so it stays ticked where a plain click would have taken the tick away.
    results.clickTile("year-b", true);
    // The anchor itself: ticked, never unticked.
    EXPECT_EQ(ticked(), QStringList{"year-b"});
    results.clickTile("year-b", false);
    EXPECT_EQ(ticked(), QStringList());
    // Now unticked but still the anchor: the range of one ticks it again.
    results.clickTile("year-b", true);
    EXPECT_EQ(ticked(), QStringList{"year-b"});

    // From the first section to the folded last one: everything between, the cloud file left out.
    results.clickTile("old-small", false);
    // Makes sure that the last section is folded, so that the range below runs into tiles the page
    // does not show.
    ASSERT_TRUE(results.foldsLastMonth());
    // The display order is old-large, old-small, year-b, year-a, cloud, recent-b, recent-a. The
    // range from old-small to recent-a leaves out old-large, which stands before the anchor, and
    // takes in recent-b on its way.
    results.clickTile("recent-a", true);
    EXPECT_EQ(ticked(), (QStringList{"old-small", "recent-a", "recent-b", "year-a", "year-b"}));
    // A Shift-click moves the anchor too: the next range starts at recent-a, not at old-small.
    EXPECT_EQ(results.lastClickedID(), QStringLiteral("recent-a"));

    // Emptying the ticks keeps the anchor; an anchor no longer listed makes a plain toggle.
    results.clearSelection();
    // A range also runs upwards: from recent-a at the end back to old-large at the head, which
    // gives every file but the cloud one.
    results.clickTile("old-large", true);
    EXPECT_EQ(ticked(), (QStringList{"old-large", "old-small", "recent-a", "recent-b", "year-a", "year-b"}));
    results.clearSelection();
    fixture.model->setFileKind(InventoryFileKind::documents);
    fixture.model->setFileKind(InventoryFileKind::all);
    // The anchor is old-large by now, and this search does not list it. A range begun at the head
    // of the list instead would take in year-b, which stands before year-a.
    fixture.model->setSearchText("year");
    results.clickTile("year-a", true);
    EXPECT_EQ(ticked(), QStringList{"year-a"});
}

TEST_F(LargeOldFilesResultsModelTest, ASectionButtonTicksItsTickableFilesAndTurnsBack)
{
    ASSERT_NO_FATAL_FAILURE(load(mixedAges()));

    // Only a cloud-only file: nothing to tick, by the button or by clicks.
    EXPECT_EQ(buttonOf("sixToTwelveMonths"), (QVariantMap{{"title", "Select all"}, {"enabled", false}}));
    results.toggleSection("sixToTwelveMonths");
    results.clickTile("cloud", false);
    EXPECT_EQ(ticked(), QStringList());

    results.toggleSection("oneToTwoYears");
    EXPECT_EQ(ticked(), (QStringList{"year-a", "year-b"}));
    EXPECT_EQ(buttonOf("oneToTwoYears"), (QVariantMap{{"title", "Deselect all"}, {"enabled", true}}));
    // With one of its two files unticked the section counts as not fully ticked, so its button
    // offers to select again.
    results.clickTile("year-a", false);
    EXPECT_EQ(buttonOf("oneToTwoYears").value("title"), QStringLiteral("Select all"));
    // The first press completes the section, ticking year-a beside year-b; the second finds it
    // full and unticks both.
    results.toggleSection("oneToTwoYears");
    results.toggleSection("oneToTwoYears");
    EXPECT_EQ(ticked(), QStringList());
}

TEST_F(LargeOldFilesResultsModelTest, TicksAloneDoNotRemakeTheSections)
{
    ASSERT_NO_FATAL_FAILURE(load(mixedAges()));
    QAbstractItemModelTester tester(results.sections(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    // All spies are in place before the first tick. Resets are watched on both levels, the list of
    // sections and the tiles of one section, since a reset of either would make a view rebuild
    // what it shows.
    QSignalSpy sections(&results, &LargeOldFilesResultsModel::sectionsChanged);
    QSignalSpy selection(&results, &LargeOldFilesResultsModel::selectionChanged);
    QSignalSpy sectionsReset(results.sections(), &QAbstractItemModel::modelReset);
    QSignalSpy tilesReset(recordsOf(sectionRowOf("oneToTwoYears")), &QAbstractItemModel::modelReset);
    QSignalSpy oldChanged(recordsOf(sectionRowOf("twoYearsPlus")), &QAbstractItemModel::dataChanged);
    QSignalSpy yearChanged(recordsOf(sectionRowOf("oneToTwoYears")), &QAbstractItemModel::dataChanged);
    results.clickTile("old-large", false);
    EXPECT_EQ(tickedTiles(), QStringList{"old-large"});
    // Only the ticked file's tick is reported; the other tiles stay as they are.
    ASSERT_EQ(oldChanged.count(), 1);
    // The arguments of dataChanged are the first index, the last index and the roles. First and
    // last are both row 0, so the report covers a single tile.
    EXPECT_EQ(oldChanged[0][0].toModelIndex().row(), 0) << "old-large is the larger";
    EXPECT_EQ(oldChanged[0][1].toModelIndex().row(), 0);
    // The roles must be named: an empty list would mean that any role may have changed, and a view
    // would read the whole tile again.
    EXPECT_EQ(oldChanged[0][2].value<QList<int>>(), QList<int>{int(RecordRole::isSelected)});
    EXPECT_EQ(yearChanged.count(), 0);
    results.selectAll();
    // The band's list replaces the ticks rather than adding to them. After selectAll only year-a
    // is left: the cloud file cannot be ticked and the unknown id belongs to no record.
    results.applyDragSelection({"year-a", "cloud", "unknown"});
    EXPECT_EQ(ticked(), QStringList{"year-a"});
    EXPECT_EQ(tickedTiles(), QStringList{"year-a"});
    EXPECT_EQ(sections.count(), 0);
    EXPECT_EQ(sectionsReset.count(), 0);
    EXPECT_EQ(tilesReset.count(), 0);
    // One signal at least for each of the three changes: the click, selectAll and the band. More
    // are allowed, so this is a lower bound.
    EXPECT_GE(selection.count(), 3);

    // The counterpart to the zeros above: a query that changes what is listed does report the
    // sections, and does so once, which also shows that the spy is connected.
    fixture.model->setFileKind(InventoryFileKind::audio);
    EXPECT_EQ(sections.count(), 1);
}

// A query that leaves out some ages, or brings them back, removes and inserts only those
// sections: the others keep their rows and their tiles, as their grids on the page do.
TEST_F(LargeOldFilesResultsModelTest, AQueryThatLeavesOutAgesKeepsTheOtherSectionsAndTheirTiles)
{
    ASSERT_NO_FATAL_FAILURE(load(mixedAges()));
    QAbstractItemModelTester tester(results.sections(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    QSignalSpy sectionsReset(results.sections(), &QAbstractItemModel::modelReset);
    QSignalSpy removed(results.sections(), &QAbstractItemModel::rowsRemoved);
    QSignalSpy inserted(results.sections(), &QAbstractItemModel::rowsInserted);
    const QStringList everyAge{"twoYearsPlus", "oneToTwoYears", "sixToTwelveMonths", "lastMonth"};
    // Each step changes one thing against the step before, either the age or the search, so no
    // step passes through a state of its own between the two setters. The first two remove and
    // return the younger sections at the end, the last two the older ones at the front.
    const struct {
        const char* step;
        FileAgeMinimum minimumAge;
        QString search;
        QStringList groups;
    } steps[] = {
        {"older than a year", FileAgeMinimum::oneYear, QString(), {"twoYearsPlus", "oneToTwoYears"}},
        {"every age again", FileAgeMinimum::any, QString(), everyAge},
        {"last month alone", FileAgeMinimum::any, QStringLiteral("recent"), {"lastMonth"}},
        {"every age around it", FileAgeMinimum::any, QString(), everyAge},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.step);
        // Taken before the query changes. A section missing from this map has just come back and
        // has no earlier tiles to compare with.
        QHash<QString, LargeOldSectionTiles*> tilesBefore;
        for (const QString& group : sectionGroups())
            tilesBefore.insert(group, recordsOf(sectionRowOf(group)));
        fixture.model->setMinimumAge(step.minimumAge);
        fixture.model->setSearchText(step.search);
        EXPECT_EQ(sectionGroups(), step.groups);
        for (const QString& group : step.groups) {
            if (tilesBefore.contains(group)) {
                // The same object, not merely equal contents: a grid bound to these tiles would
                // lose its place if they were replaced.
                EXPECT_EQ(recordsOf(sectionRowOf(group)), tilesBefore.value(group)) << qPrintable(group);
            }
        }
    }
    EXPECT_EQ(sectionsReset.count(), 0);
    // No exact number, because one signal can cover several neighbouring rows: two sections that
    // go together may be reported once or twice.
    EXPECT_GT(removed.count(), 0);
    EXPECT_GT(inserted.count(), 0);
    EXPECT_EQ(idsIn("oneToTwoYears"), (QStringList{"year-b", "year-a"}));
}

// The band reads the ticks in order, whether there are hundreds or a few.
TEST_F(LargeOldFilesResultsModelTest, TheTicksAreListedInOrderHowManySoever)
{
    // Loaded out of order, one of them cloud-only, which is never ticked.
    QList<FileInventoryRecord> records;
    QStringList tickable;
    for (int index = 0; index < 400; ++index) {
        // 7 and 400 share no factor, so each number from 0 to 399 comes up exactly once, but out
        // of order: 0, 7, 14 and so on, with index 58 giving 406 - 400 = 6. Padding to three
        // digits makes the order of the texts the order of the numbers.
        const QString id = QStringLiteral("file-%1").arg((index * 7) % 400, 3, 10, QLatin1Char('0'));
        const bool cloudOnly = id == QStringLiteral("file-123");
        // The ages run from 30 to 429 days, so the files spread over several sections and their
        // order on the page is not the order of their ids.
        records.append(
            openedDaysAgo(id, 30 + index, 60, cloudOnly ? QStringLiteral("cloud") : QStringLiteral("local")));
        if (!cloudOnly)
            tickable << id;
    }
    tickable.sort();
    ASSERT_NO_FATAL_FAILURE(load(records));
    results.selectAll();
    EXPECT_EQ(ticked(), tickable);
    results.clickTile(QStringLiteral("file-007"), false);
    tickable.removeOne(QStringLiteral("file-007"));
    EXPECT_EQ(ticked(), tickable);
    // Matches file-000 to file-009. selectAll ticks what the query lists, so ten files are left
    // from the 400, and file-007 is back among them.
    fixture.model->setSearchText(QStringLiteral("file-00"));
    results.clearSelection();
    results.selectAll();
    EXPECT_EQ(ticked(),
              (QStringList{"file-000", "file-001", "file-002", "file-003", "file-004", "file-005", "file-006",
                           "file-007", "file-008", "file-009"}));
}

// The tiles a sweep over the whole band ticks: those whose frames the band holds.
QStringList sweptTiles(LFDragSelection& band)
{
    // Stays empty when the band applies nothing, so an empty result covers both a band without
    // frames and a sweep that hits no tile.
    QStringList swept;
    const QMetaObject::Connection applied =
        QObject::connect(&band, &LFDragSelection::apply, [&swept](const QStringList& next) { swept = next; });
    // Far larger than the few tiles of 100 by 100 laid out in the test, so every frame the band
    // holds falls inside it.
    band.drag(QRectF(0, 0, 10'000, 10'000), QPointF(0, 0), false);
    band.end();
    // The lambda writes to a local of this function and the band lives on after it; left
    // connected, the next sweep would write to a variable that is gone.
    QObject::disconnect(applied);
    return swept;
}

// The page asks for the frames whenever something may have moved; the thousands of frames of a
// layout that stayed are not worked out and handed to the band again.
TEST_F(LargeOldFilesResultsModelTest, TheBandIsHandedTheFramesAgainOnlyWhenTheTilesOrTheirLayoutMoved)
{
    ASSERT_NO_FATAL_FAILURE(load(mixedAges()));
    LFDragSelection band;
    // Only the oldest section is given a top, so only its tiles get frames. This is why the sweeps
    // below find old-large and old-small, although other ages are listed too.
    const QVariantMap tops{{"twoYearsPlus", 0.0}};
    // Asks and then waits until the worker's answer is in. When nothing moved there is nothing to
    // wait for, and the call returns with the band untouched.
    const auto publish = [&](int columns) {
        results.publishTileFrames(&band, tops, 0, columns, 100, 100, 10);
        ASSERT_TRUE(test::waitUntil([&] { return !results.isHandingTileFrames(); }));
    };
    // Thousands of frames are worked out on a worker: the band has none until they come.
    QSignalSpy handed(&results, &LargeOldFilesResultsModel::tileFramesHanded);
    // Called without the waiting helper, since the state before the frames arrive is what the next
    // two checks look at.
    results.publishTileFrames(&band, tops, 0, 4, 100, 100, 10);
    EXPECT_TRUE(results.isHandingTileFrames());
    EXPECT_EQ(sweptTiles(band), QStringList{});
    ASSERT_TRUE(test::waitUntil([&] { return !results.isHandingTileFrames(); }));
    EXPECT_EQ(handed.count(), 1);
    EXPECT_EQ(sweptTiles(band), (QStringList{"old-large", "old-small"}));

    // The band forgets its frames, as no page makes it: only a handing over would bring them back.
    band.replaceTiles(DragSelection::Frames{});
    publish(4);
    // A tick changes neither the tiles nor their places, so asking again after it must hand over
    // nothing either.
    results.clickTile("year-a", false);
    publish(4);
    // The band was emptied above, so an empty sweep shows that neither request filled it again.
    EXPECT_EQ(sweptTiles(band), QStringList{});
    EXPECT_EQ(handed.count(), 1);

    // Only the latest of two asked in a row reaches the band.
    results.publishTileFrames(&band, tops, 0, 2, 100, 100, 10);
    publish(3);
    EXPECT_EQ(handed.count(), 2);
    EXPECT_EQ(sweptTiles(band), (QStringList{"old-large", "old-small"}));
    band.replaceTiles(DragSelection::Frames{});
    // The column count stays at 3 here; it is the change of tiles alone that makes the frames be
    // handed over again.
    fixture.model->setSearchText(QStringLiteral("old-small"));
    publish(3);
    EXPECT_EQ(sweptTiles(band), QStringList{"old-small"});
}

TEST_F(LargeOldFilesResultsModelTest, AnEmptyQueryOffersNothingToTickAndOnlyKindsThatHaveFiles)
{
    ASSERT_NO_FATAL_FAILURE(load(mixedAges()));
    // No record has a content type: all of them are "Other".
    EXPECT_EQ(results.kindOptions(), (QStringList{"all", "other"}));
    EXPECT_EQ(results.kindTitle("all"), QStringLiteral("All"));
    EXPECT_EQ(results.kindTitle("other"), QStringLiteral("Other"));
    EXPECT_EQ(results.kindTitle("nonsense"), QString());

    // Documents are not among the options offered, yet the kind can be set and is kept; the result
    // is then an empty list.
    results.setFileKind("documents");
    EXPECT_EQ(results.fileKind(), QStringLiteral("documents"));
    EXPECT_FALSE(results.hasRecords());
    EXPECT_FALSE(results.showsStickyNote());
    EXPECT_EQ(results.headlineRest(), QStringLiteral("Nothing ticked yet"));
    EXPECT_EQ(results.removeTitle(), QStringLiteral("Remove"));
    EXPECT_EQ(results.subtitle(), QStringLiteral("Zero KB in 0 files over 50 MB \u00b7 My Mac"));

    results.setFileKind("all");
    results.clickTile("old-large", false);
    EXPECT_EQ(results.headlineSizeText(), QStringLiteral("300 MB"));
    // Begins with a space because it follows the size text in the same headline. With nothing
    // ticked it is a whole sentence of its own and has none.
    EXPECT_EQ(results.headlineRest(), QStringLiteral(" ticked \u00b7 1 file"));
    EXPECT_EQ(results.removeTitle(), QStringLiteral("Remove 300 MB"));
}

TEST_F(LargeOldFilesResultsModelTest, WhileARemovalRunsOnlyTileClicksChangeTheTicks)
{
    ASSERT_NO_FATAL_FAILURE(load(mixedAges()));
    results.clickTile("old-large", false);
    // Set up after the tick and before the removal starts, so that the zeros below speak of the
    // start alone.
    QSignalSpy selection(&results, &LargeOldFilesResultsModel::selectionChanged);
    QSignalSpy tilesChanged(recordsOf(sectionRowOf("twoYearsPlus")), &QAbstractItemModel::dataChanged);
    QSignalSpy tilesReset(recordsOf(sectionRowOf("twoYearsPlus")), &QAbstractItemModel::modelReset);
    // The removal stays under way until the fixture lets it end, so everything that follows
    // happens while it runs.
    ASSERT_NO_FATAL_FAILURE(fixture.startHeldRemoval());
    EXPECT_TRUE(results.isMovingToTrash());
    EXPECT_FALSE(buttonOf("twoYearsPlus").value("enabled").toBool());
    // The start turns the section buttons alone: the ticks and the tiles' rows stay as they were.
    EXPECT_EQ(selection.count(), 0);
    EXPECT_EQ(tilesChanged.count(), 0);
    EXPECT_EQ(tilesReset.count(), 0);

    results.toggleSection("oneToTwoYears");
    results.selectAll();
    results.applyDragSelection({"year-a"});
    results.clearSelection();
    // Each of the four calls would have changed this: the first three would have ticked year
    // files, and the last would have left nothing.
    EXPECT_EQ(ticked(), QStringList{"old-large"});
    // Hiding the last month and the kind still work.
    results.setShowsRecent(true);
    EXPECT_FALSE(results.foldsLastMonth());
    results.setFileKind("documents");
    EXPECT_FALSE(results.hasRecords());
}

} // namespace
} // namespace corvane
