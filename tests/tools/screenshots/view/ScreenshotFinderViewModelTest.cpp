/*
 * Drives the screenshot finder's view model from idle through scanning, loaded, moving and
 * completed, and checks what it publishes on the way. One group of tests feeds it hand-made events
 * through a fake scanner, so order and timing are set by the test. Another scans a real temporary
 * home and removes files from it, with the acts of removal replaced where a test has to hold them.
 * The section tests call the sorting and grouping functions directly, without a view model. Scan
 * events and removal results arrive asynchronously, so tests wait for a visible effect before they
 * check the rest. A manual clock stands in for time, and both fixtures drop the view model before
 * draining the background pool.
 */
#include "tools/screenshots/view/ScreenshotFinderViewModel.h"

#include "platform/concurrency/BackgroundPool.h"
#include "tools/screenshots/ScreenshotScanFixture.h"
#include "tools/screenshots/ScreenshotScanning.h"
#include "tools/screenshots/view/FakeScreenshotScanner.h"

#include "cleanup/removal/HostRemoval.h"
#include "cleanup/removal/RemovalTarget.h"
#include "platform/concurrency/ManualClock.h"
#include "platform/fs/FreedesktopTrash.h"
#include "support/FileEntries.h"
#include "support/Gate.h"
#include "support/ItemModelCheck.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QSignalSpy>

namespace corvane {
namespace {

using test::fixedNow;
using test::waitUntil;
using Phase = ScreenshotFinderViewModel::Phase;

// The id is built from the name, so two items with the same name are the same item to an upsert.
// Without a date argument the item has neither a date nor a modification date, and the 1000 bytes
// make sums easy to read: one ticked item gives 1000.
ScreenshotItem screenshotAt(const QString& name, ScreenshotConfidence confidence, std::optional<QDateTime> date = {},
                            qint64 bytes = 1000)
{
    ScreenshotItem item;
    item.id = QStringLiteral("ROOT:") + name;
    item.url = QUrl::fromLocalFile(QStringLiteral("/home/sam/Desktop/") + name);
    item.relativePath = name;
    item.displayName = name;
    item.allocatedSize = bytes;
    item.confidence = confidence;
    item.date = date;
    return item;
}

// Noon UTC on the 15th stays within the same month in every time zone, so a title made from the
// local month does not depend on where the test runs.
QDateTime midMonth(int year, int month)
{
    return QDateTime(QDate(year, month, 15), QTime(12, 0), Qt::UTC);
}

QStringList namesOf(const QList<ScreenshotItem>& items)
{
    QStringList names;
    for (const ScreenshotItem& item : items)
        names.append(item.displayName);
    return names;
}

QStringList titlesOf(const QList<ScreenshotSection>& sections)
{
    QStringList titles;
    for (const ScreenshotSection& section : sections)
        titles.append(section.title);
    return titles;
}

class ScreenshotFinderViewModelTest : public ::testing::Test {
protected:
    ~ScreenshotFinderViewModelTest() override
    {
        model.reset();
        // The scan moments' sleepers wake with the view model; they are waited for before the clock goes.
        corvane::backgroundPool().waitForDone();
        // Runs what the finished workers may have queued for this thread while the clock and the
        // scanner still exist; both are members and go after this body.
        QCoreApplication::processEvents();
    }

    // A finished scan that found these.
    void scanFinding(const QList<ScreenshotItem>& items)
    {
        model->startScan({});
        scanner->send(ScreenshotScanEvent::Upsert{items});
        scanner->send(ScreenshotScanEvent::Completed{});
        // The assertion leaves this helper and not the test that called it, which goes on with its
        // own checks after a failure. It also needs the helper to return void.
        ASSERT_TRUE(waitUntil([this] { return model->phase() == Phase::loaded; }));
    }

    // Gives an empty string when no item has the name.
    QString idOf(const QString& name) const
    {
        for (const ScreenshotItem& item : model->items()) {
            if (item.displayName == name)
                return item.id;
        }
        return {};
    }

    // Declared before the view model because the environment keeps this clock's address: members
    // are destroyed in reverse order, so the clock outlives its user. The other parts of the
    // environment stay empty, as no test on this fixture gets as far as a removal.
    ManualClock clock;
    std::shared_ptr<FakeScreenshotScanner> scanner = std::make_shared<FakeScreenshotScanner>();
    std::unique_ptr<ScreenshotFinderViewModel> model =
        std::make_unique<ScreenshotFinderViewModel>(scanner, nullptr, ScreenshotFinderEnvironment{&clock, {}, {}});
};

TEST_F(ScreenshotFinderViewModelTest, StartsIdleAndAStartedScanShowsItsFirstStepAtOnce)
{
    EXPECT_EQ(model->phase(), Phase::idle);
    EXPECT_TRUE(model->sections().isEmpty());
    EXPECT_EQ(model->totalPotentialBytes(), 0);
    EXPECT_EQ(model->selectedPotentialBytes(), 0);
    EXPECT_EQ(model->hiddenSelectedCount(), 0);
    EXPECT_EQ(model->sortOption(), ScreenshotSortOption::newest);
    EXPECT_FALSE(model->showsLikelyResults());
    EXPECT_FALSE(model->confidenceFilter());

    model->startScan({});
    // There is no waiting here: the state must already be set when startScan returns, before the
    // scanner has sent anything. The whole state is compared, so the zero counts and the sentence
    // matter as much as the phase.
    EXPECT_EQ(model->state(),
              (ScreenshotFinderState{ScreenshotFinderState::Scanning{
                  {ScreenshotScanPhase::queued, 0, 0, QStringLiteral("Preparing screenshot scan…")}}}));
    EXPECT_TRUE(model->isShowingScanMoment());
    EXPECT_TRUE(model->sections().isEmpty());
    EXPECT_EQ(scanner->scans.size(), 1);
}

TEST_F(ScreenshotFinderViewModelTest, PhaseEventsShowTheirPlaceAndTheScanEndsOnlyWithItsCompletedEvent)
{
    model->startScan({});
    const struct {
        ScreenshotScanPhase phase;
        const char* location;
    } cases[] = {
        {ScreenshotScanPhase::queued, "Waiting for another disk task"},
        {ScreenshotScanPhase::spotlight, "Checking the macOS screenshot index"},
        {ScreenshotScanPhase::quickLocations, "Scanning common screenshot locations"},
        {ScreenshotScanPhase::deepScan, "Scanning the rest of your authorized folders"},
        {ScreenshotScanPhase::completed, "Screenshot scan complete"},
    };
    // The last case is the trap: the phase named completed changes the place shown, yet the view
    // model must go on scanning. The Completed event sent after the loop is what ends the scan and
    // brings the summary.
    for (const auto& example : cases) {
        SCOPED_TRACE(example.location);
        scanner->send(ScreenshotScanEvent::Phase{example.phase});
        ASSERT_TRUE(waitUntil([&] { return model->currentLocation() == QString::fromUtf8(example.location); }));
        EXPECT_EQ(model->phase(), Phase::scanning);
        EXPECT_EQ(model->currentProgress().phase, example.phase);
    }
    // The values 40, 1, 2 and 3 differ from one another, so a getter that mixes up two of these
    // fields is caught.
    const ScreenshotScanSummary summary{40, 1, 0, 2, 3, 0};
    scanner->send(ScreenshotScanEvent::Completed{summary});
    ASSERT_TRUE(waitUntil([this] { return model->phase() == Phase::loaded; }));
    EXPECT_EQ(model->summary(), summary);
    EXPECT_TRUE(model->hasSummary());
    EXPECT_EQ(model->summaryInspectedItemCount(), 40);
    EXPECT_EQ(model->summaryConfirmedItemCount(), 1);
    EXPECT_EQ(model->summaryInaccessibleLocationCount(), 2);
    EXPECT_EQ(model->summaryProtectedLocationCount(), 3);
    EXPECT_EQ(model->summaryCloudOnlyItemCount(), 0);
}

TEST_F(ScreenshotFinderViewModelTest, AnUpsertReplacesByIdAndTheTotalsLeaveOutLinkedAndCloudOnlyFiles)
{
    ScreenshotItem first = screenshotAt(QStringLiteral("a.png"), ScreenshotConfidence::confirmed);
    ScreenshotItem linked = screenshotAt(QStringLiteral("linked.png"), ScreenshotConfidence::confirmed);
    // A second hard link means that removing this name would not free the bytes, so the file may
    // be ticked but adds nothing to the totals.
    linked.hardLinkCount = 2;
    ScreenshotItem cloud = screenshotAt(QStringLiteral("cloud.png"), ScreenshotConfidence::confirmed);
    cloud.isCloudOnly = true;
    model->startScan({});
    scanner->send(ScreenshotScanEvent::Upsert{{first, linked, cloud}});
    ScreenshotItem grown = first;
    grown.allocatedSize = 5000;
    scanner->send(ScreenshotScanEvent::Upsert{{grown}});
    // Of the three files only the first counts, and its second upsert takes it from 1000 to 5000.
    // Had the upsert added instead of replaced, the total would be 6000 and the list would hold
    // four items. The value also shows that both upserts have been handled.
    ASSERT_TRUE(waitUntil([&] { return model->totalPotentialBytes() == 5000; }));
    EXPECT_EQ(model->items().size(), 3);
    // During the scan the list is not made.
    EXPECT_TRUE(model->shownItems().isEmpty());

    scanner->send(ScreenshotScanEvent::Completed{});
    ASSERT_TRUE(waitUntil([this] { return model->phase() == Phase::loaded; }));
    // The linked file is taken although it adds no bytes, which is why two ids go with a sum of
    // 5000. The cloud-only file is passed over.
    model->selectAllVisible();
    EXPECT_EQ(model->selectedItemIdentifiers(), (QSet<QString>{grown.id, linked.id}));
    EXPECT_EQ(model->selectedPotentialBytes(), 5000);
    // Replacing drops the earlier ticks first and then refuses both new ids, one for a cloud-only
    // file and one that no item has, so nothing is left ticked.
    model->replaceSelection({cloud.id, QStringLiteral("ROOT:unknown.png")});
    EXPECT_TRUE(model->selectedItemIdentifiers().isEmpty());
}

TEST_F(ScreenshotFinderViewModelTest, EventsOfAScanThatIsNoLongerCurrentChangeNothing)
{
    model->startScan({});
    // A copy is taken before the next start, because last() then means the new scan. It keeps the
    // feed and the id with which a late event can still be sent.
    FakeScreenshotScanner::Scan earlier = scanner->scans.last();
    model->startScan({});
    // Starting again must let go of the earlier stream, not merely ignore it.
    EXPECT_EQ(scanner->consumersLeft, 1);
    const ScreenshotItem item = screenshotAt(QStringLiteral("a.png"), ScreenshotConfidence::confirmed);
    earlier.feed.yield({earlier.id, ScreenshotScanEvent::Upsert{{item}}});
    earlier.feed.yield({earlier.id, ScreenshotScanEvent::Completed{}});
    // An event on the current stream tagged with another scan is dropped too.
    scanner->send(ScreenshotScanEvent::Phase{ScreenshotScanPhase::deepScan});
    // This one comes by the right stream with the wrong id, so it shows that the id is compared as
    // well as the stream replaced.
    scanner->scans.last().feed.yield({earlier.id, ScreenshotScanEvent::Completed{}});
    ASSERT_TRUE(waitUntil([this] { return model->currentProgress().phase == ScreenshotScanPhase::deepScan; }));
    // The mistagged Completed was sent after the phase the wait looks for, so the wait alone does
    // not show that it was reached. One more round of events gives it the chance to end the scan
    // wrongly.
    QCoreApplication::processEvents();
    EXPECT_EQ(model->phase(), Phase::scanning);
    EXPECT_TRUE(model->items().isEmpty());

    // Cancelling takes effect before it returns: the phase and the scan moment are checked without
    // waiting, and what the scanner sends afterwards finds no scan to belong to.
    model->cancelScan();
    EXPECT_EQ(model->phase(), Phase::idle);
    EXPECT_FALSE(model->isShowingScanMoment());
    scanner->send(ScreenshotScanEvent::Upsert{{item}});
    scanner->send(ScreenshotScanEvent::Completed{});
    QCoreApplication::processEvents();
    EXPECT_EQ(model->phase(), Phase::idle);
    EXPECT_TRUE(model->items().isEmpty());
}

// Finishing the feed without a Completed event is the early end. A failure shows its sentence and
// still keeps the items found; a cancelled scan counts as loaded if it found something and as idle
// if it did not.
TEST_F(ScreenshotFinderViewModelTest, AStreamThatEndsEarlyShowsWhyOrWhatWasFound)
{
    const ScreenshotItem item = screenshotAt(QStringLiteral("a.png"), ScreenshotConfidence::confirmed);
    const QString sentence = QStringLiteral("Corvane no longer has permission to inspect this folder.");
    struct Case {
        const char* name;
        QList<ScreenshotItem> found;
        ScreenshotScanEnding ending;
        ScreenshotFinderState state;
    };
    const Case cases[] = {
        {"failed", {item}, {ScreenshotScanEnding::Kind::failed, sentence}, {ScreenshotFinderState::Failed{sentence}}},
        {"cancelled with items",
         {item},
         {ScreenshotScanEnding::Kind::cancelled, {}},
         {ScreenshotFinderState::Loaded{}}},
        {"cancelled without", {}, {ScreenshotScanEnding::Kind::cancelled, {}}, {ScreenshotFinderState::Idle{}}},
    };
    for (const Case& example : cases) {
        SCOPED_TRACE(example.name);
        // The cases share one view model, so each start must also clear what the last one found:
        // the third case expects no items right after a case that left one.
        model->startScan({});
        if (!example.found.isEmpty())
            scanner->send(ScreenshotScanEvent::Upsert{example.found});
        scanner->scans.last().feed.finish(example.ending);
        ASSERT_TRUE(waitUntil([&] { return model->phase() != Phase::scanning; }));
        EXPECT_EQ(model->state(), example.state);
        EXPECT_EQ(model->items().size(), example.found.size());
    }
}

TEST_F(ScreenshotFinderViewModelTest, TicksAndRemovalsDuringAScanChangeNothing)
{
    model->startScan({});
    const ScreenshotItem item = screenshotAt(QStringLiteral("a.png"), ScreenshotConfidence::confirmed);
    scanner->send(
        ScreenshotScanEvent::Upsert{{item, screenshotAt(QStringLiteral("b.png"), ScreenshotConfidence::confirmed)}});
    // Both items must be known before the ticks are tried. Otherwise the ticks could be refused
    // for naming unknown ids, and the test would say nothing about the scan being the reason.
    ASSERT_TRUE(waitUntil([this] { return model->items().size() == 2; }));

    model->toggleSelection(item.id);
    model->setSelection({item.id}, true);
    model->selectAllVisible();
    model->replaceSelection({item.id});
    EXPECT_TRUE(model->selectedItemIdentifiers().isEmpty());
    model->removeSelected(true);
    EXPECT_EQ(model->phase(), Phase::scanning);
    // Which way was asked is kept all the same.
    EXPECT_TRUE(model->lastRemovalWasPermanent());
}

TEST(ScreenshotSectionTest, ByDateEachMonthIsASectionInShownOrderWithTheUndatedLast)
{
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    // It has no date of its own, only a modification date in February. Sorting looks at the first
    // and grouping falls back to the second, so the two place it differently.
    ScreenshotItem onlyModified = screenshotAt(QStringLiteral("m.png"), ScreenshotConfidence::confirmed);
    onlyModified.modificationDate = midMonth(2024, 2);
    const QList<ScreenshotItem> items{
        screenshotAt(QStringLiteral("feb.png"), ScreenshotConfidence::confirmed, midMonth(2024, 2)),
        screenshotAt(QStringLiteral("undated.png"), ScreenshotConfidence::confirmed),
        screenshotAt(QStringLiteral("mar.png"), ScreenshotConfidence::likely, midMonth(2024, 3)),
        onlyModified,
    };
    // The names are the flat order before grouping, the titles the order of the sections after it.
    // The two need not run in parallel: the Undated section comes last although m.png follows
    // undated.png in the flat list.
    struct Case {
        ScreenshotSortOption sort;
        QStringList titles;
        QStringList names;
    };
    const Case cases[] = {
        // Sorted by date alone, the modified-only item sits among the undated but is grouped by its month.
        {ScreenshotSortOption::newest,
         {QStringLiteral("March 2024"), QStringLiteral("February 2024"), QStringLiteral("Undated")},
         {QStringLiteral("mar.png"), QStringLiteral("feb.png"), QStringLiteral("undated.png"),
          QStringLiteral("m.png")}},
        {ScreenshotSortOption::oldest,
         {QStringLiteral("February 2024"), QStringLiteral("March 2024"), QStringLiteral("Undated")},
         {QStringLiteral("feb.png"), QStringLiteral("mar.png"), QStringLiteral("undated.png"),
          QStringLiteral("m.png")}},
        {ScreenshotSortOption::name,
         {QStringLiteral("All screenshots")},
         {QStringLiteral("feb.png"), QStringLiteral("m.png"), QStringLiteral("mar.png"),
          QStringLiteral("undated.png")}},
    };
    for (const Case& example : cases) {
        SCOPED_TRACE(toString(example.sort).toStdString());
        const QList<ScreenshotItem> shown = shownScreenshots(items, example.sort, std::nullopt);
        EXPECT_EQ(namesOf(shown), example.names);
        const QList<ScreenshotSection> sections = screenshotSections(shown, example.sort, english);
        EXPECT_EQ(titlesOf(sections), example.titles);
        // Adding up the sections catches an item that grouping drops or puts in two places, which
        // the titles alone would not show.
        qsizetype count = 0;
        for (const ScreenshotSection& section : sections)
            count += section.items.size();
        EXPECT_EQ(count, items.size());
    }
    // With the newest first, m.png comes last in the flat list, after an undated item, and must
    // still join the February section that feb.png opened earlier.
    EXPECT_EQ(namesOf(screenshotSections(shownScreenshots(items, ScreenshotSortOption::newest, std::nullopt),
                                         ScreenshotSortOption::newest, english)
                          .at(1)
                          .items),
              (QStringList{QStringLiteral("feb.png"), QStringLiteral("m.png")}));
    // An empty list gives no sections at all, not one section with nothing in it.
    EXPECT_TRUE(screenshotSections({}, ScreenshotSortOption::size, english).isEmpty());
}

TEST(ScreenshotSectionTest, AnItemAtTheEdgeOfALocalMonthIsGroupedUnderThatMonth)
{
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    // The edges are given in local time because months are cut there. Two hours ahead of UTC,
    // midnight on 1 April is 22:00 on 31 March in UTC, so grouping by the UTC month would put
    // april-first.png under March.
    const auto local = [](int year, int month, int day, QTime time) {
        return QDateTime(QDate(year, month, day), time, Qt::LocalTime);
    };
    // Modified in April only: sorted among the undated, after the months gone through before it.
    ScreenshotItem modifiedInApril =
        screenshotAt(QStringLiteral("april-modified.png"), ScreenshotConfidence::confirmed);
    modifiedInApril.modificationDate = local(2024, 4, 20, QTime(8, 0));
    const QList<ScreenshotItem> items{
        screenshotAt(QStringLiteral("april-first.png"), ScreenshotConfidence::confirmed,
                     local(2024, 4, 1, QTime(0, 0))),
        screenshotAt(QStringLiteral("march-last.png"), ScreenshotConfidence::confirmed,
                     local(2024, 3, 31, QTime(23, 59, 59, 999))),
        screenshotAt(QStringLiteral("march-first.png"), ScreenshotConfidence::confirmed,
                     local(2024, 3, 1, QTime(0, 0))),
        screenshotAt(QStringLiteral("february-last.png"), ScreenshotConfidence::confirmed,
                     local(2024, 2, 29, QTime(23, 59, 59, 999))),
        modifiedInApril,
    };
    // The flat order ends with april-modified.png, after the February item. Grouping must go back
    // to the April section for it instead of opening a second one, hence three titles for five
    // items.
    const QList<ScreenshotSection> sections = screenshotSections(
        shownScreenshots(items, ScreenshotSortOption::newest, std::nullopt), ScreenshotSortOption::newest, english);
    EXPECT_EQ(
        titlesOf(sections),
        (QStringList{QStringLiteral("April 2024"), QStringLiteral("March 2024"), QStringLiteral("February 2024")}));
    // This one is an assertion because the at() calls below need all three sections to exist.
    ASSERT_EQ(sections.size(), 3);
    EXPECT_EQ(namesOf(sections.at(0).items),
              (QStringList{QStringLiteral("april-first.png"), QStringLiteral("april-modified.png")}));
    EXPECT_EQ(namesOf(sections.at(1).items),
              (QStringList{QStringLiteral("march-last.png"), QStringLiteral("march-first.png")}));
    EXPECT_EQ(namesOf(sections.at(2).items), QStringList{QStringLiteral("february-last.png")});
}

// The filter decides what is listed. The switch for likely results leaves the list alone and
// decides whether selecting all visible takes the likely items too.
TEST_F(ScreenshotFinderViewModelTest, TheFilterAndTheLikelySwitchDecideWhatIsShownVisibleAndHiddenWhenTicked)
{
    const ScreenshotItem confirmed = screenshotAt(QStringLiteral("c.png"), ScreenshotConfidence::confirmed);
    const ScreenshotItem likely = screenshotAt(QStringLiteral("l.png"), ScreenshotConfidence::likely);
    scanFinding({confirmed, likely, screenshotAt(QStringLiteral("d.png"), ScreenshotConfidence::confirmed),
                 screenshotAt(QStringLiteral("e.png"), ScreenshotConfidence::likely),
                 screenshotAt(QStringLiteral("f.png"), ScreenshotConfidence::confirmed)});
    // Set up once the list is filled, so that it watches the sorting and filtering below; its text
    // is read at the end and must be empty.
    const test::ItemModelCheck check(model->shownItemsModel());

    model->setSortOption(ScreenshotSortOption::name);
    ASSERT_EQ(model->sections().size(), 1);
    EXPECT_EQ(model->sections().first().title, QStringLiteral("All screenshots"));
    // All five are listed with the switch still off, the two likely ones included.
    EXPECT_EQ(model->sections().first().items.size(), 5);
    EXPECT_EQ(model->sectionsModel()->rowCount(), 1);

    // The switch off: selecting all visible takes the confirmed ones only.
    model->selectAllVisible();
    EXPECT_EQ(model->selectedCount(), 3);
    model->clearSelection();

    // The filter goes in as text here and as a value further down; both ways must lead to the same
    // filter.
    model->setConfidenceFilterText(QStringLiteral("Likely"));
    EXPECT_EQ(namesOf(model->shownItems()), (QStringList{QStringLiteral("e.png"), QStringLiteral("l.png")}));
    EXPECT_EQ(model->shownItemsModel()->rowCount(), 2);

    // A likely item ticked and then hidden by the confirmed filter.
    model->setShowsLikelyResults(true);
    model->toggleSelection(likely.id);
    EXPECT_EQ(model->hiddenSelectedCount(), 0);
    model->setConfidenceFilter(ScreenshotConfidence::confirmed);
    // Hiding does not untick: the item still counts, and its 1000 bytes stay in the selected sum.
    // The hidden count is what tells the user that a removal would take something out of sight.
    EXPECT_EQ(model->hiddenSelectedCount(), 1);
    EXPECT_EQ(model->selectedPotentialBytes(), 1000);
    // "All" hides nothing: a ticked likely tile stays in sight with the switch on or off.
    model->setConfidenceFilter(std::nullopt);
    EXPECT_EQ(model->hiddenSelectedCount(), 0);
    model->setShowsLikelyResults(false);
    EXPECT_EQ(model->hiddenSelectedCount(), 0);
    // Asking for likely items by the filter keeps the ticked one in sight even with the switch
    // off.
    model->setConfidenceFilter(ScreenshotConfidence::likely);
    EXPECT_EQ(model->hiddenSelectedCount(), 0);
    model->setConfidenceFilter(ScreenshotConfidence::confirmed);
    EXPECT_EQ(model->hiddenSelectedCount(), 1);
    EXPECT_EQ(check.text(), "");
}

TEST_F(ScreenshotFinderViewModelTest, TheTicksRowsFollowTheSelection)
{
    scanFinding({screenshotAt(QStringLiteral("a.png"), ScreenshotConfidence::confirmed),
                 screenshotAt(QStringLiteral("b.png"), ScreenshotConfidence::confirmed)});
    const test::ItemModelCheck check(model->itemsModel());
    // Created after the scan, so the changes made while filling the list are not counted and the
    // single tick must account for exactly one signal.
    QSignalSpy changed(model->itemsModel(), &QAbstractItemModel::dataChanged);
    model->toggleSelection(idOf(QStringLiteral("b.png")));
    ASSERT_EQ(changed.count(), 1);
    // The row is read from the signal rather than assumed, so the test does not depend on the
    // order in which the model keeps its items.
    const int row = changed.first().at(0).value<QModelIndex>().row();
    EXPECT_EQ(
        model->itemsModel()->data(model->itemsModel()->index(row), int(ScreenshotItemListModel::Role::displayName)),
        QStringLiteral("b.png"));
    EXPECT_EQ(
        model->itemsModel()->data(model->itemsModel()->index(row), int(ScreenshotItemListModel::Role::isSelected)),
        true);
    EXPECT_EQ(check.text(), "");
}

TEST_F(ScreenshotFinderViewModelTest, TheScanMomentLastsItsTimeOnTheClockForTheScanThatStartedIt)
{
    model->startScan({});
    // The moment's sleep begins on a pool thread. If the clock moved before the sleeper was there,
    // its time would be counted from the later moment and the sums below would be off.
    ASSERT_TRUE(clock.waitForSleepers(1));
    clock.advance(std::chrono::milliseconds(1000));
    model->startScan({});
    ASSERT_TRUE(clock.waitForSleepers(2));
    // The first moment ends; it was not this scan's.
    clock.advance(std::chrono::milliseconds(600));
    ASSERT_TRUE(waitUntil([this] { return clock.sleeperCount() == 1; }));
    // With 0 this does not wait. An unlimited wait would hang, because the second scan's sleeper
    // still sits in the pool and needs the clock to move on.
    corvane::backgroundPool().waitForDone(0);
    QCoreApplication::processEvents();
    EXPECT_TRUE(model->isShowingScanMoment());
    // The second scan began at 1000 on the clock. At 1600 the first moment had run 1600 and was
    // over, while the second had run 600 and was still showing; now at 2600 the second has had its
    // 1600 too.
    clock.advance(std::chrono::milliseconds(1000));
    EXPECT_TRUE(waitUntil([this] { return !model->isShowingScanMoment(); }));
}

// Real scans of a home and removals into a Trash of the test's own.
class ScreenshotFinderRemovalTest : public test::ScreenshotScanTest {
protected:
    ScreenshotFinderRemovalTest()
    {
        ScreenshotFinderEnvironment environment;
        environment.clock = &clock;
        // The function owns the Trash through a shared pointer, so copies of the environment keep
        // using one and the same Trash. An optional with a value reports a move; the tests that
        // hold a removal return an empty one to say that nothing was moved.
        environment.moveToTrash =
            [trash = std::make_shared<FreedesktopTrash>(QFile::encodeName(trashFolder).toStdString())](
                const RemovalTarget& target) { return std::optional<QString>(moveTargetToTrash(target, *trash)); };
        model = std::make_unique<ScreenshotFinderViewModel>(service, nullptr, environment);
        for (int index = 1; index <= 5; ++index) {
            // The files are equally long but filled with different letters, from 'b' for the first
            // to 'f' for the fifth, so a mix-up between two of them shows in their bytes.
            home.addFile(QStringLiteral("Desktop/capture %1.png").arg(index), QByteArray(4096, char('a' + index)));
            before.insert(index, test::fileContents(home.path(QStringLiteral("Desktop/capture %1.png").arg(index))));
        }
    }
    ~ScreenshotFinderRemovalTest() override
    {
        model.reset();
        corvane::backgroundPool().waitForDone();
        QCoreApplication::processEvents();
    }

    void scanDesktop()
    {
        model->startScan(roots);
        ASSERT_TRUE(waitUntil([this] { return model->phase() == Phase::loaded; }));
        ASSERT_EQ(model->items().size(), 5);
    }

    // Must be spelled exactly as the scan spells its ids: the root's id in capitals without
    // braces, a colon, then the path below the root. Ids are compared as text, so another spelling
    // would name no item.
    QString captureId(int index) const
    {
        return rootID.toString(QUuid::WithoutBraces).toUpper() + QStringLiteral(":Desktop/capture %1.png").arg(index);
    }
    QString capturePath(int index) const { return home.path(QStringLiteral("Desktop/capture %1.png").arg(index)); }

    void removeAndWait(bool permanently)
    {
        model->removeSelected(permanently);
        // The moving phase must be there as soon as removeSelected returns. Without that, the wait
        // on the next line could pass before the removal had begun.
        ASSERT_EQ(model->phase(), Phase::moving);
        ASSERT_TRUE(waitUntil([this] { return model->phase() != Phase::moving; }));
    }

    ManualClock clock;
    QString trashFolder = home.rootPath() + QStringLiteral("/Trash");
    // Stands before the roots because their initialiser reads it, and members are initialised in
    // the order they are declared.
    QUuid rootID = QUuid::createUuid();
    QList<AuthorizedScanRoot> roots{makeBuiltInScanRoot(rootID, QStringLiteral("Home"), home.homePath(), fixedNow)};
    std::shared_ptr<ScreenshotScanService> service = makeService();
    std::unique_ptr<ScreenshotFinderViewModel> model;
    QHash<int, QByteArray> before;
};

TEST_F(ScreenshotFinderRemovalTest, TwoOfFiveTickedGoToTheTrashAndTheOthersStayAsTheyWere)
{
    scanDesktop();
    model->setSelection({captureId(2), captureId(4)}, true);
    // Read before the removal, since the ticks are gone afterwards and the sum with them. The
    // completed state must report this same number.
    const qint64 bytes = model->selectedPotentialBytes();
    ASSERT_GT(bytes, 0);

    removeAndWait(false);

    EXPECT_EQ(model->state(), (ScreenshotFinderState{ScreenshotFinderState::Completed{2, bytes}}));
    EXPECT_FALSE(model->lastRemovalWasPermanent());
    EXPECT_EQ(model->items().size(), 3);
    EXPECT_TRUE(model->selectedItemIdentifiers().isEmpty());
    // A Freedesktop Trash keeps the trashed files themselves under its files folder, so this list
    // shows what arrived and that nothing else did.
    EXPECT_EQ(test::entriesBelow(trashFolder + QStringLiteral("/files")),
              (QStringList{QStringLiteral("capture 2.png"), QStringLiteral("capture 4.png")}));
    for (const int kept : {1, 3, 5})
        EXPECT_EQ(test::fileContents(capturePath(kept)), before.value(kept)) << kept;
    model->reviewWhatsLeft();
    EXPECT_EQ(model->phase(), Phase::loaded);
}

TEST_F(ScreenshotFinderRemovalTest, AScreenshotChangedOrMovedBehindALinkAfterTheScanIsLeftAlone)
{
    const QString elsewhere = home.path(QStringLiteral("Elsewhere"));
    struct Case {
        const char* name;
        int ticked;
        // Kept as a function so that it runs after the scan and the tick. Run any earlier, the
        // scan would simply record the changed files.
        std::function<void()> change;
        QString untouched; // a file that must keep its bytes
        QByteArray bytes;
    };
    const Case cases[] = {
        {"another file under its name", 3,
         [&] {
             // The new file has the same path and the same length as the scanned one, so neither
             // of these can give the swap away.
             QFile::remove(capturePath(3));
             home.addFile(capturePath(3), QByteArray(4096, 'z'));
         },
         capturePath(3), QByteArray(4096, 'z')},
        {"its folder swapped for a link to a copy", 4,
         [&] {
             // Afterwards the scanned path still leads to a file with the right name and bytes,
             // but through a link. A removal that followed the link would delete the copy in the
             // other folder.
             QDir().mkpath(elsewhere);
             for (int index = 1; index <= 5; ++index)
                 QFile::copy(capturePath(index), elsewhere + QStringLiteral("/capture %1.png").arg(index));
             QDir(home.path(QStringLiteral("Desktop"))).removeRecursively();
             test::placeLink(home.path(QStringLiteral("Desktop")), elsewhere);
         },
         elsewhere + QStringLiteral("/capture 4.png"), before.value(4)},
    };
    for (const Case& example : cases) {
        SCOPED_TRACE(example.name);
        // The second case works on what the first left behind, so it scans anew. That also clears
        // the tick the first case kept, which is why a single id is expected below.
        scanDesktop();
        model->toggleSelection(captureId(example.ticked));
        example.change();

        removeAndWait(true);

        // A refused file is not a failure of the removal: it completes with nothing removed, and
        // the screenshot stays listed and ticked.
        EXPECT_EQ(model->state(), (ScreenshotFinderState{ScreenshotFinderState::Completed{0, 0}}));
        EXPECT_TRUE(model->lastRemovalWasPermanent());
        EXPECT_EQ(model->items().size(), 5);
        EXPECT_EQ(model->selectedItemIdentifiers(), QSet<QString>{captureId(example.ticked)});
        EXPECT_EQ(test::fileContents(example.untouched), example.bytes);
        // The other folder does not exist until the second case makes it. From then on it must
        // keep all five copies.
        EXPECT_EQ(test::entriesBelow(elsewhere).size(), QFileInfo::exists(elsewhere) ? 5 : 0);
    }
}

TEST_F(ScreenshotFinderRemovalTest, ARemovalThatCannotStartFailsWithItsSentenceAndKeepsEverything)
{
    // Two grants share the id of the one that found the screenshots.
    roots.append(rootAt(QStringLiteral("Documents"), rootID));
    // The doubled id does not disturb the scan, which still finds the five. It is the removal that
    // needs one exact grant for the id.
    scanDesktop();
    model->toggleSelection(captureId(1));

    removeAndWait(false);

    // The removal still passes through the moving phase before it fails. The failure comes before
    // any file is touched, so the list, the tick and the file's bytes are as they were.
    EXPECT_EQ(model->failureMessage(), QStringLiteral("A selected file no longer has its exact folder authorization."));
    EXPECT_EQ(model->items().size(), 5);
    EXPECT_EQ(model->selectedItemIdentifiers(), QSet<QString>{captureId(1)});
    EXPECT_EQ(test::fileContents(capturePath(1)), before.value(1));
}

// Held at one screenshot, the line that says the removal runs counts those done before it; the
// line goes with the removal.
TEST_F(ScreenshotFinderRemovalTest, ARemovalHeldAtAScreenshotSaysHowManyOfTheTickedWereDone)
{
    struct Case {
        int heldAt; // the act, counted from 1, that waits
        QString line;
    };
    for (const Case& held : {Case{1, QStringLiteral("Removing 0 of 4 screenshots\u2026")},
                             Case{4, QStringLiteral("Removing 3 of 4 screenshots\u2026")}}) {
        SCOPED_TRACE(held.heldAt);
        test::Gate release;
        std::atomic<int> acts = 0;
        std::atomic<bool> holding = false;
        ScreenshotFinderEnvironment environment;
        environment.clock = &clock;
        // Moves nothing, so every case finds the same files.
        environment.moveToTrash = [&](const RemovalTarget&) {
            // The act is counted before it waits, so holding the fourth means three are done and
            // the line reads 3 of 4. An act that moved nothing counts as done too, as the line
            // tells progress and not success.
            if (++acts == held.heldAt) {
                holding = true;
                release.wait();
            }
            return std::optional<QString>();
        };
        model = std::make_unique<ScreenshotFinderViewModel>(service, nullptr, environment);
        scanDesktop();
        for (int index = 1; index <= 4; ++index)
            model->toggleSelection(captureId(index));
        // Connected before the removal starts, so the list holds every line announced, down to the
        // empty one that must come last.
        QStringList lines;
        QObject::connect(model.get(), &ScreenshotFinderViewModel::removalProgressLineChanged,
                         [&] { lines.append(model->removalProgressLine()); });

        model->removeSelected(false);
        ASSERT_TRUE(waitUntil([&] { return holding.load(); }));
        // The act reports that it is held from its own thread, and the line may reach the view
        // model a little later, so it is waited for as well.
        EXPECT_TRUE(waitUntil([&] { return model->removalProgressLine() == held.line; }))
            << model->removalProgressLine().toStdString();
        EXPECT_EQ(model->phase(), Phase::moving);
        release.open();
        ASSERT_TRUE(waitUntil([this] { return model->phase() != Phase::moving; }));
        EXPECT_TRUE(model->removalProgressLine().isEmpty());
        ASSERT_FALSE(lines.isEmpty());
        EXPECT_TRUE(lines.last().isEmpty());
        // The replaced act refers to the gate and the counters of this round. The view model and
        // its workers must be finished before these go out of scope.
        model.reset();
        corvane::backgroundPool().waitForDone();
    }
}

TEST_F(ScreenshotFinderRemovalTest, StartingOverDuringARemovalChangesNothing)
{
    // The removal is held at its first act.
    test::Gate release;
    std::atomic<bool> holding = false;
    ScreenshotFinderEnvironment environment;
    environment.clock = &clock;
    environment.moveToTrash = [&](const RemovalTarget&) {
        holding = true;
        release.wait();
        return std::optional<QString>();
    };
    model = std::make_unique<ScreenshotFinderViewModel>(service, nullptr, environment);
    scanDesktop();
    model->toggleSelection(captureId(1));
    model->removeSelected(false);
    ASSERT_TRUE(waitUntil([&] { return holding.load(); }));

    // The refusal is checked right away, with the act still held: the phase, the items and the
    // tick must all be unchanged.
    model->startOver();
    EXPECT_EQ(model->phase(), Phase::moving);
    EXPECT_EQ(model->items().size(), 5);
    EXPECT_EQ(model->selectedCount(), 1);
    release.open();
    // The act moved nothing, so the screenshot stays listed and ticked.
    ASSERT_TRUE(waitUntil([this] { return model->phase() != Phase::moving; }));
    EXPECT_EQ(model->state(), (ScreenshotFinderState{ScreenshotFinderState::Completed{0, 0}}));
    EXPECT_EQ(model->selectedItemIdentifiers(), QSet<QString>{captureId(1)});
    // The same call works once the removal has ended, so it was the running removal that stood in
    // its way before.
    model->startOver();
    EXPECT_EQ(model->phase(), Phase::idle);
    EXPECT_TRUE(model->items().isEmpty());
}

TEST_F(ScreenshotFinderRemovalTest, ARemovalAskedDuringOneIsIgnoredAndTheFirstOneEndsAsAsked)
{
    // The first removal is held at its first act.
    test::Gate release;
    std::atomic<int> moves = 0;
    std::atomic<int> deletions = 0;
    ScreenshotFinderEnvironment environment;
    environment.clock = &clock;
    environment.moveToTrash = [&](const RemovalTarget&) {
        ++moves;
        release.wait();
        return std::optional<QString>();
    };
    // Counted apart from the moves, so the test can tell a second removal that was ignored from
    // one that ran in the other way.
    environment.removePermanently = [&](const RemovalTarget&) {
        ++deletions;
        return std::optional<QString>();
    };
    model = std::make_unique<ScreenshotFinderViewModel>(service, nullptr, environment);
    scanDesktop();
    model->toggleSelection(captureId(1));
    model->removeSelected(false);
    ASSERT_TRUE(waitUntil([&] { return moves.load() == 1; }));

    model->removeSelected(true);
    // Unlike a removal asked for during a scan, one asked for during a removal does not even
    // change which way was asked last. The flag keeps describing the removal that is running.
    EXPECT_FALSE(model->lastRemovalWasPermanent());
    release.open();
    ASSERT_TRUE(waitUntil([this] { return model->phase() != Phase::moving; }));
    EXPECT_EQ(model->phase(), Phase::completed);
    // Checked after the end as well, in case the second request had been put off and not dropped.
    EXPECT_EQ(moves.load(), 1);
    EXPECT_EQ(deletions.load(), 0);
    EXPECT_FALSE(model->lastRemovalWasPermanent());
}

} // namespace
} // namespace corvane
