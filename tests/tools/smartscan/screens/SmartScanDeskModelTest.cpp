/*
 * Drives a desk over a real view model and reads back its totals, texts and folder rows for
 * reports built in each test. No scan runs: the fixture swaps the scan step for a callback that
 * only keeps the run's generation, and reviewing() then completes that run with the test's report
 * and moves on to the review. Ticks go in through the desk or the view model, are held by the view
 * model, and come back as changed sums and row roles. Focus, the opened finding and its search
 * belong to the desk alone. The desk must be detached before the view model it points at is
 * destroyed.
 */
#include "tools/smartscan/screens/view/SmartScanDeskModel.h"

#include "disk/DiskWorkCoordinator.h"
#include "platform/concurrency/ManualClock.h"
#include "platform/foundation/UserDefaults.h"
#include "storage/UnavailableFileInventoryStore.h"
#include "support/FakeMaintenanceHelperManager.h"
#include "support/ItemModelCheck.h"
#include "support/QStringPrinting.h"
#include "support/TemporaryDirectory.h"
#include "support/TestConstants.h"
#include "tools/smartscan/SmartScanFixtures.h"
#include "tools/smartscan/SmartScanViewModel.h"
#include "tools/smartscan/screens/DeskCleanBar.h"
#include "tools/smartscan/screens/SmartCleanConfirmation.h"
#include "tools/smartscan/screens/SmartScanDeskFigures.h"
#include "tools/tuneup/TuneUpModel.h"

#include <QSignalSpy>
#include <QStringList>
#include <QTest>

#include <functional>
#include <optional>

#include <gtest/gtest.h>

using namespace corvane;
using namespace corvane::smartscan_fixtures;
using test::TemporaryDirectory;

namespace {

using Role = SmartScanFolderListModel::Role;
using corvane::test::fixedNow;
using corvane::test::waitMs;

// Asks the model the way a view would, with the enum's integer value as the role number.
QVariant roleOf(const SmartScanFolderListModel* model, int row, Role role)
{
    return model->data(model->index(row), int(role));
}

// The ids of one section's folders, in list order.
QStringList folderIds(const SmartScanFolderListModel* model, bool yourThings = false)
{
    // The list mixes caption rows with folder rows, so the kind is checked before the section.
    // Without that check a caption would add an id that is no folder's.
    QStringList ids;
    for (int row = 0; row < model->rowCount(); ++row) {
        if (roleOf(model, row, Role::kind).toInt() == int(SmartScanFolderListModel::Kind::Folder)
            && roleOf(model, row, Role::isYourThing).toBool() == yourThings)
            ids.append(roleOf(model, row, Role::folderId).toString());
    }
    return ids;
}

// A desk over a view model whose Smart Scans the test ends with the report it gives.
class SmartScanDeskModelTest : public ::testing::Test {
protected:
    // Builds the view model on a temporary directory and a fixed time, then attaches the desk
    // while there is still no report, so each test also covers the desk picking up a later review.
    SmartScanDeskModelTest()
    {
        SmartScanViewModel::Environment environment = temporaryEnvironment(dir, diskWork, fixedNow);
        // Keeps the generation and returns without reporting a result, which leaves the run open
        // until reviewing() completes it.
        environment.unifiedRun = [this](SmartScanViewModel&, const std::shared_ptr<ScanService>&,
                                        const QUuid& generation) { this->generation = generation; };
        viewModel = std::make_unique<SmartScanViewModel>(
            nullptr, AuthorizedRootStore(defaults),
            std::make_shared<UnavailableFileInventoryStore>(QStringLiteral("test")), std::move(environment));
        desk.setViewModel(viewModel.get());
    }

    // Resets the view model while the desk is still attached, then detaches the desk so that it
    // holds no pointer to the destroyed object. The wait comes last: work on the disk may end a
    // little later, and the test fails if the coordinator is still occupied after waitMs.
    ~SmartScanDeskModelTest() override
    {
        viewModel->reset();
        desk.setViewModel(nullptr);
        viewModel.reset();
        EXPECT_TRUE(QTest::qWaitFor([this] { return !diskWork.isOccupied(); }, waitMs));
    }

    // The three calls must keep this order: starting the scan sets the generation, completing it
    // needs that generation, and the review needs the completed report. Tests that call this a
    // second time reset the view model first.
    void reviewing(const SmartScanReport& report)
    {
        viewModel->startSmartScan();
        viewModel->completeUnifiedScan(generation, report);
        viewModel->beginReview();
        ASSERT_EQ(viewModel->stateCase(), SmartScanViewModel::State::reviewing);
    }

    // The directory is declared first because the defaults take their path from it. Members are
    // destroyed in reverse order, so it also outlasts everything that may still use its files.
    TemporaryDirectory dir;
    UserDefaults defaults{dir.filePath(QStringLiteral("defaults.plist"))};
    DiskWorkCoordinator diskWork;
    std::unique_ptr<SmartScanViewModel> viewModel;
    SmartScanDeskModel desk;
    // Generation of the scan started last; each new start overwrites it.
    QUuid generation;
};

TEST_F(SmartScanDeskModelTest, AnUnavailableCleanupModuleShowsAnEmptyDesk)
{
    SmartScanReport report = reportWith({});
    // Replaces the empty but completed result with an unavailable one, so the zeros below come
    // from a module that gave no result at all.
    report.cleanup = SmartScanModuleResult<CleanupScanResult>::unavailable(QStringLiteral("Cleanup stopped."));
    reviewing(report);

    EXPECT_EQ(desk.subtitle(), QStringLiteral("Finished \u00B7 0 places on your Mac"));
    EXPECT_EQ(desk.totalBytes(), 0);
    EXPECT_EQ(desk.tickedBytes(), 0);
    // Ticked and total are both 0 here, so the share has no meaningful ratio and the width must be
    // exactly 0.
    EXPECT_EQ(SmartScanDeskModel::tickedCapsuleWidth(600, desk.tickedBytes(), desk.totalBytes()), 0)
        << "an all-grey bar";
    EXPECT_EQ(desk.tickedText(), QStringLiteral("Zero KB"));
    EXPECT_EQ(desk.notTickedText(), QStringLiteral("Zero KB"));
    EXPECT_EQ(desk.tickedForYouText(), QStringLiteral("Zero KB"));
    EXPECT_FALSE(desk.hasStickyNote());
    EXPECT_TRUE(folderIds(desk.folderRows()).isEmpty());
    // A section keeps its caption without any folders, so row 0 exists even though no folder id
    // was found.
    EXPECT_EQ(roleOf(desk.folderRows(), 0, Role::caption).toString(), QStringLiteral("Rebuilds itself"));
    EXPECT_FALSE(desk.hasYourThings());
    // With no folder to take the focus, it falls to Tune Up.
    EXPECT_TRUE(desk.isTuneUpFocused());
    EXPECT_TRUE(desk.notInspectedText().isEmpty());
    EXPECT_FALSE(desk.showsCheckups());
}

TEST_F(SmartScanDeskModelTest, TheFrameSumsUpTheReportAndItsTicks)
{
    // One byte that starts ticked against 999 bytes of moderate risk that start unticked: the
    // lopsided sizes test the rounding of the bar and the byte texts together.
    SmartScanReport report = reportWith({findingIn("System Junk", "junk.applicationCaches", 1),
                                         findingIn("Installers", "trash.installers", 999, CleanupRisk::moderate)});
    // Wraps the same findings in a new completed result that also names two places not inspected.
    // The findings are read from the old result before the assignment replaces it.
    report.cleanup = SmartScanModuleResult<CleanupScanResult>::completed(
        {ScanResult{report.cleanupFindings(), reportDate}, {QStringLiteral("A"), QStringLiteral("B")}});
    report.checkups.appsWithUpdates = QStringList{QStringLiteral("Inkwell")};
    reviewing(report);

    // Both folders count as places, ticked or not.
    EXPECT_EQ(desk.subtitle(), QStringLiteral("Finished \u00B7 2 places on your Mac"));
    EXPECT_EQ(desk.totalBytes(), 1000);
    EXPECT_EQ(desk.tickedBytes(), 1);
    // The exact share would be 600 * 1 / 1000 = 0.6, yet 4 is expected: a tiny ticked amount keeps
    // a visible width, while the empty desk above gets none.
    EXPECT_EQ(SmartScanDeskModel::tickedCapsuleWidth(600, desk.tickedBytes(), desk.totalBytes()), 4);
    EXPECT_TRUE(desk.hasStickyNote());
    EXPECT_EQ(desk.stickyNoteText(), QStringLiteral("1 byte in one click"));
    EXPECT_EQ(desk.tickedText(), QStringLiteral("1 byte"));
    EXPECT_EQ(desk.notTickedText(), QStringLiteral("999 bytes"));
    EXPECT_EQ(desk.notInspectedText(), QStringLiteral("Not inspected: A, B"));
    EXPECT_TRUE(desk.showsCheckups());
    // The moderate finding puts its folder among your things; the other folder stays in the first
    // section.
    EXPECT_EQ(folderIds(desk.folderRows()), (QStringList{"System Junk"}));
    EXPECT_EQ(folderIds(desk.folderRows(), true), (QStringList{"Installers"}));
    EXPECT_EQ(desk.tickedFolderCount(), 1);
    EXPECT_EQ(desk.focusedFolderId(), QStringLiteral("System Junk"));
}

// The clean bar's "N of M places" and the clean dialog's "N places" count the same places for
// every tick set: the desk's folders that hold a ticked finding, an open app's included.
TEST_F(SmartScanDeskModelTest, TheCleanBarAndTheCleanDialogCountTheSamePlaces)
{
    const QString editor = QStringLiteral("held.com.example.editor");
    // Six findings in four folders. Three of them share System Junk, so a count of findings and a
    // count of places differ as soon as two of those are ticked.
    SmartScanReport report = reportWith(
        {findingIn("System Junk", "junk.applicationCaches", 100), findingIn("System Junk", "junk.oldLogs", 50),
         findingIn("System Junk", editor, 70), findingIn("Package Managers", "developer.npm", 30),
         findingIn("Xcode", "developer.xcode.derived-data.v1", 40),
         findingIn("Installers", "trash.installers", 900, CleanupRisk::moderate)});
    // Two finds of 450 bytes make up the 900 bytes of the installers finding.
    report.trashFinds = {trashFind(QStringLiteral("a.dmg"), QStringLiteral("trash.installers"), 450),
                         trashFind(QStringLiteral("b.dmg"), QStringLiteral("trash.installers"), 450)};
    reviewing(report);
    ASSERT_EQ(desk.folderCount(), 4);

    // Each case gives the rules to tick and the folders they touch. The mixed case ticks five
    // rules but expects 4, since junk.oldLogs and the editor's cache both lie in System Junk.
    const struct {
        const char* name;
        QSet<QString> ticked;
        int places;
    } cases[] = {
        {"junk only", {"junk.applicationCaches", "junk.oldLogs"}, 1},
        {"installers only", {"trash.installers"}, 1},
        {"quick fixes only", {}, 0},
        {"an open app's cache only", {editor}, 1},
        {"developer caches of two tools", {"developer.npm", "developer.xcode.derived-data.v1"}, 2},
        {"mixed", {"junk.oldLogs", editor, "developer.npm", "developer.xcode.derived-data.v1", "trash.installers"}, 4},
    };
    // Reports no running instances for any application, so the dialog's result depends on the plan
    // and not on what the test machine has open.
    const auto noneRunning = [](const QString&) { return RunningApplicationInstances(); };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        // Clears the ticks first, because the plan starts with some already set and the previous
        // case leaves its own behind. The assertion below proves that exactly the wanted set
        // remains.
        viewModel->setSelection(viewModel->state().plan()->tickableIdentifiers(), false);
        viewModel->setSelection(testCase.ticked, true);
        ASSERT_EQ(viewModel->state().plan()->selectedCleanupRuleIdentifiers, testCase.ticked);

        EXPECT_EQ(desk.tickedFolderCount(), testCase.places);
        // The bar gets its numbers from the desk, while the dialog below counts places from the
        // plan. Agreement therefore means that two separate counts match.
        const DeskCleanBar bar =
            DeskCleanBar::of(qint64(desk.tickedBytes()), desk.tickedFolderCount(), desk.folderCount(), 2);
        EXPECT_TRUE(bar.summaryRest.startsWith(QStringLiteral(" selected \u00B7 %1 of 4 places").arg(testCase.places)))
            << bar.summaryRest.toStdString();

        const std::optional<SmartCleanConfirmation> made =
            SmartCleanConfirmation::make(*viewModel->state().plan(), 2, noneRunning);
        // The case without cleanup ticks has no dialog to compare, so it ends here, before the
        // optional is dereferenced.
        if (testCase.places == 0) {
            EXPECT_FALSE(made) << "quick fixes alone open no dialog";
            continue;
        }
        ASSERT_TRUE(made);
        EXPECT_EQ(made->placeCount, testCase.places);
        // The text is singular for exactly one place.
        EXPECT_EQ(made->dialogContent().detail,
                  QString::number(testCase.places)
                      + (testCase.places == 1 ? QStringLiteral(" place") : QStringLiteral(" places")));
    }
}

TEST_F(SmartScanDeskModelTest, TheQuickFixesFollowTheTuneUpTicks)
{
    // The environment keeps a bare pointer to the clock, so the clock is declared before the model
    // and destroyed after it.
    ManualClock clock;
    const auto helper = std::make_shared<test::FakeMaintenanceHelperManager>(MaintenanceHelperStatus::enabled);
    TuneUpModel::Environment environment;
    environment.helperManager = helper;
    environment.clock = &clock;
    // A fixed reading keeps the machine's real memory pressure out of the count.
    environment.readMemory = [] { return TuneUpMemoryReading{MemoryPressureLevel::normal, std::nullopt}; };
    TuneUpModel tuneUp(std::move(environment));
    desk.setTuneUp(&tuneUp);
    reviewing(reportWith({finding("junk.oldLogs", 10)}));

    // Compares the desk with the Tune Up model's own list instead of a literal, so both the number
    // and its phrase must follow each change made below.
    const auto expectCount = [&] {
        const qsizetype count = tuneUp.smartScanFixes().size();
        EXPECT_EQ(desk.quickFixCount(), count);
        EXPECT_EQ(desk.quickFixText(), smartscan_desk::quickFixPhrase(count));
    };
    EXPECT_TRUE(desk.showsTuneUpRow());
    expectCount();
    const int before = desk.quickFixCount();
    // Only a change is required, not a direction, so the test does not depend on which groups
    // start ticked.
    tuneUp.toggleGroup(TuneUpGroup::opening);
    EXPECT_NE(desk.quickFixCount(), before);
    expectCount();
    // The helper's fixes leave the count when the helper goes away.
    tuneUp.toggleGroup(TuneUpGroup::password);
    // Pins a count above zero first; otherwise the drop to 0 below could pass without anything
    // having left.
    ASSERT_EQ(desk.quickFixCount(), 3);
    helper->setStatus(MaintenanceHelperStatus::requiresApproval);
    // The fake helper's new status is taken up by this refresh, and the desk must follow without
    // being told itself.
    tuneUp.refreshHelperStatus();
    EXPECT_EQ(desk.quickFixCount(), 0);
    expectCount();
    // The fixture's desk outlives this local model, so it has to let go of it before the test
    // returns.
    desk.setTuneUp(nullptr);
    EXPECT_EQ(desk.quickFixCount(), 0);
    EXPECT_FALSE(desk.showsTuneUpRow());
}

TEST_F(SmartScanDeskModelTest, TicksGoToTheViewModelAndMoveTheTotalsAndRows)
{
    // A finding of 30 bytes in two parts of 10 and 20, so that one part can be unticked while the
    // other stays.
    ScanFinding developer = findingIn("Package Managers", "dev.npm", 30);
    developer.breakdowns = {DeveloperCleanupBreakdown{"a", "A", "a", 10, 1, std::nullopt, {}},
                            DeveloperCleanupBreakdown{"b", "B", "b", 20, 2, std::nullopt, {}}};
    reviewing(reportWith({findingIn("System Junk", "junk.applicationCaches", 100),
                          findingIn("System Junk", "junk.oldLogs", 50), developer,
                          findingIn("System Junk", "held.app.editor", 70)}));
    // The check and the spy are set up after the review is drawn and before the first tick, so
    // they see the changes made by ticks and not the first filling of the list.
    const test::ItemModelCheck check(desk.folderRows());
    QSignalSpy resets(desk.folderRows(), &QAbstractItemModel::modelReset);
    ASSERT_EQ(folderIds(desk.folderRows()), (QStringList{"System Junk", "Package Managers"}));
    EXPECT_EQ(desk.tickedBytes(), 100 + 50 + 70 + 30);
    EXPECT_EQ(roleOf(desk.folderRows(), 0, Role::checkState).toInt(), int(DeskTickState::on));

    // The folder is on, so its tick unticks every tickable finding; the open app stays.
    desk.toggleFolder(QStringLiteral("System Junk"));
    // Of the 250 bytes ticked at first, the two junk findings take away 150. The open app's 70 and
    // the developer finding's 30 remain.
    EXPECT_EQ(desk.tickedBytes(), 70 + 30);
    // The folder reads as off although 70 of its bytes are still ticked: its mark follows the
    // findings that can be ticked here, while its place count and size also include the open app.
    EXPECT_EQ(roleOf(desk.folderRows(), 0, Role::checkState).toInt(), int(DeskTickState::off));
    EXPECT_EQ(desk.notTickedText(), QStringLiteral("150 bytes"));
    EXPECT_EQ(desk.tickedFolderCount(), 2) << "the open app's ticked cache still touches System Junk";

    desk.toggleFinding(QStringLiteral("junk.oldLogs"));
    EXPECT_EQ(desk.tickedBytes(), 50 + 70 + 30);
    EXPECT_EQ(roleOf(desk.folderRows(), 0, Role::checkState).toInt(), int(DeskTickState::mixed));
    // 50 for the old logs plus 70 for the open app, out of 100 + 50 + 70 in the folder.
    EXPECT_EQ(roleOf(desk.folderRows(), 0, Role::sizeText).toString(), QStringLiteral("120 bytes"));
    EXPECT_EQ(roleOf(desk.folderRows(), 0, Role::ofTotalText).toString(), QStringLiteral("of 220 bytes"));

    // A mixed folder's tick ticks the rest.
    desk.toggleFolder(QStringLiteral("System Junk"));
    EXPECT_EQ(roleOf(desk.folderRows(), 0, Role::checkState).toInt(), int(DeskTickState::on));

    desk.togglePart(QStringLiteral("b"), QStringLiteral("dev.npm"));
    // Part b takes its 20 bytes away and part a's 10 stay, which leaves the developer finding's
    // folder mixed.
    EXPECT_EQ(desk.tickedBytes(), 100 + 50 + 70 + 10);
    EXPECT_EQ(roleOf(desk.folderRows(), 1, Role::checkState).toInt(), int(DeskTickState::mixed));
    desk.togglePart(QStringLiteral("a"), QStringLiteral("dev.npm"));
    EXPECT_EQ(roleOf(desk.folderRows(), 1, Role::checkState).toInt(), int(DeskTickState::off))
        << "the last part unticked unticks the finding";

    // Rules and folders the desk does not have change nothing.
    desk.toggleFinding(QStringLiteral("no.such.rule"));
    desk.toggleFolder(QStringLiteral("No such folder"));
    EXPECT_EQ(desk.tickedBytes(), 100 + 50 + 70);

    EXPECT_EQ(resets.count(), 0) << "ticks change rows in place";
    EXPECT_TRUE(check.failures().isEmpty()) << check.text();
}

TEST_F(SmartScanDeskModelTest, FocusAndTheOpenedFinding)
{
    reviewing(reportWith({findingIn("System Junk", "junk.oldLogs", 100), findingIn("Xcode", "xcode.cache", 50),
                          findingIn("Installers", "trash.installers", 40, CleanupRisk::moderate)}));
    EXPECT_EQ(desk.focusedFolderId(), QStringLiteral("System Junk"));
    EXPECT_TRUE(roleOf(desk.folderRows(), 0, Role::isFocused).toBool());

    desk.openFinding(QStringLiteral("junk.oldLogs"));
    EXPECT_TRUE(desk.hasOpenedFinding());
    ASSERT_TRUE(desk.openedItem().has_value());
    EXPECT_EQ(desk.openedItem()->folder.id, QStringLiteral("System Junk"));

    // Set on purpose to values other than the defaults, to show below that they do not carry over
    // to the next opened finding.
    desk.setInsideQuery(QStringLiteral("logs"));
    desk.setInsideOrder(InsideOrder::name);
    desk.focusFolder(QStringLiteral("Xcode"));
    EXPECT_FALSE(desk.hasOpenedFinding()) << "focusing closes the opened finding";
    EXPECT_EQ(desk.focusedFolderId(), QStringLiteral("Xcode"));
    EXPECT_FALSE(roleOf(desk.folderRows(), 0, Role::isFocused).toBool());
    EXPECT_TRUE(roleOf(desk.folderRows(), 1, Role::isFocused).toBool());

    desk.openFinding(QStringLiteral("xcode.cache"));
    EXPECT_EQ(desk.insideQuery(), QString());
    EXPECT_EQ(desk.insideOrder(), InsideOrder::biggest);
    desk.closeFinding();
    EXPECT_FALSE(desk.hasOpenedFinding());
    desk.openFinding(QStringLiteral("rule.of.another.report"));
    EXPECT_FALSE(desk.hasOpenedFinding()) << "a rule no finding has opens nothing";

    // Tune Up is focused through the same call with an id of its own, and the focused folder id is
    // then empty instead of holding that id.
    desk.focusFolder(SmartScanResultFolder::tuneUpFolderID());
    EXPECT_TRUE(desk.isTuneUpFocused());
    EXPECT_TRUE(desk.focusedFolderId().isEmpty());

    // A new report without the focused folder focuses the first of Rebuilds itself.
    desk.focusFolder(QStringLiteral("Xcode"));
    // The old review has to end before a second scan can be started and reviewed.
    viewModel->reset();
    reviewing(reportWith({findingIn("App Leftovers", "leftover.gone", 10, CleanupRisk::moderate),
                          findingIn("Package Managers", "dev.npm", 5)}));
    // App Leftovers comes first in the report and is larger, 10 bytes against 5, but its moderate
    // risk puts it among your things, so the focus passes it over.
    EXPECT_EQ(desk.focusedFolderId(), QStringLiteral("Package Managers"));
}

TEST_F(SmartScanDeskModelTest, ADeskShownAgainHasTheSameTicksAndFreshViewState)
{
    reviewing(reportWith({findingIn("System Junk", "junk.oldLogs", 100), findingIn("Xcode", "xcode.cache", 50)}));
    desk.toggleFinding(QStringLiteral("xcode.cache"));
    desk.focusFolder(QStringLiteral("Xcode"));

    // A second desk on the same view model separates the two kinds of state: ticks are shared
    // through the view model, while the focus starts afresh on the first folder.
    SmartScanDeskModel again;
    again.setViewModel(viewModel.get());
    EXPECT_EQ(again.tickedBytes(), desk.tickedBytes());
    EXPECT_EQ(again.tickedBytes(), 100);
    EXPECT_EQ(roleOf(again.folderRows(), 1, Role::checkState), roleOf(desk.folderRows(), 1, Role::checkState));
    EXPECT_EQ(again.focusedFolderId(), QStringLiteral("System Junk"));
    again.setViewModel(nullptr);
}

// A desk past its review only waits to be torn down: it keeps its rows rather than emptying its
// lists first, and the next review draws it again.
TEST_F(SmartScanDeskModelTest, ADeskPastItsReviewKeepsItsRowsUntilTheNextReview)
{
    // Two different ways out of the review; the desk must treat both alike.
    const struct {
        const char* name;
        std::function<void(SmartScanViewModel&)> leave;
    } ways[] = {
        {"cleaned", [](SmartScanViewModel& model) { model.completeOptimization(std::nullopt, std::nullopt); }},
        {"started over", [](SmartScanViewModel& model) { model.reset(); }},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.name);
        reviewing(reportWith({findingIn("System Junk", "junk.oldLogs", 100), findingIn("Xcode", "xcode.cache", 50)}));
        const QStringList shown = folderIds(desk.folderRows());
        ASSERT_EQ(shown, QStringList({QStringLiteral("System Junk"), QStringLiteral("Xcode")}));
        // The spies start once the rows are drawn, so any signal they record was caused by leaving
        // the review.
        QSignalSpy removed(desk.folderRows(), &QAbstractItemModel::rowsRemoved);
        QSignalSpy reset(desk.folderRows(), &QAbstractItemModel::modelReset);

        way.leave(*viewModel);
        EXPECT_NE(viewModel->stateCase(), SmartScanViewModel::State::reviewing);
        EXPECT_EQ(folderIds(desk.folderRows()), shown);
        EXPECT_EQ(desk.folderCount(), 2);
        EXPECT_EQ(removed.count() + reset.count(), 0);

        // After a cleaning this clears the finished state so that a new scan can start; after
        // starting over it merely repeats the reset.
        viewModel->reset();
        reviewing(reportWith({findingIn("Package Managers", "dev.npm", 5)}));
        EXPECT_EQ(folderIds(desk.folderRows()), QStringList({QStringLiteral("Package Managers")}));
        // Hands the next way a view model that is out of review, as reviewing() starts a new scan
        // at once.
        viewModel->reset();
    }
}

} // namespace
