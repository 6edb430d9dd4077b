/*
 * Drives a SmartScanPageModel through a real SmartScanViewModel and checks the screen, section and
 * texts the page gives for each state. The fixture swaps the unified run for a hook that only
 * records the scan's generation, so a Smart Scan stays in progress until the test completes it
 * with a report. Developer scans get their events from a FakeScanService and are observed by
 * waiting for a condition. The last test adds a TuneUpModel whose executor answers at once, to see
 * which fixes the page asks for.
 */
#include "tools/smartscan/screens/view/SmartScanPageModel.h"

#include "disk/DiskWorkCoordinator.h"
#include "platform/concurrency/ManualClock.h"
#include "platform/foundation/UserDefaults.h"
#include "storage/UnavailableFileInventoryStore.h"
#include "support/FakeMaintenanceHelperManager.h"
#include "support/ItemModelCheck.h"
#include "support/TemporaryDirectory.h"
#include "support/TestConstants.h"
#include "tools/scanning/FakeScanService.h"
#include "tools/smartscan/SmartScanFixtures.h"
#include "tools/smartscan/SmartScanViewModel.h"
#include "tools/smartscan/screens/view/SmartScanPlaceListModel.h"
#include "tools/tuneup/TuneUpExecuting.h"
#include "tools/tuneup/TuneUpModel.h"

#include <QTest>

#include <gtest/gtest.h>

using namespace corvane;
using namespace corvane::smartscan_fixtures;
using test::FakeScanService;
using test::TemporaryDirectory;

namespace {

using Screen = SmartScanPageModel::Screen;
using corvane::test::fixedNow;
using corvane::test::waitMs;

// A page model over a view model whose Smart Scans the test ends with the report it gives.
class SmartScanPageModelTest : public ::testing::Test {
protected:
    SmartScanPageModelTest()
    {
        SmartScanViewModel::Environment environment = temporaryEnvironment(dir, diskWork, fixedNow);
        // The hook starts no work. It stores the generation because completeUnifiedScan needs it
        // to say which scan the report belongs to.
        environment.unifiedRun = [this](SmartScanViewModel&, const std::shared_ptr<ScanService>&,
                                        const QUuid& generation) { this->generation = generation; };
        viewModel = std::make_unique<SmartScanViewModel>(
            nullptr, AuthorizedRootStore(defaults),
            std::make_shared<UnavailableFileInventoryStore>(QStringLiteral("test")), std::move(environment));
        page.setViewModel(viewModel.get());
    }

    ~SmartScanPageModelTest() override
    {
        // The order matters: reset drops the current scan, the page lets go of its pointer, and
        // only then is the view model destroyed. The wait runs the event loop until the disk work
        // is released, so that nothing still occupies diskWork when the members below are torn
        // down.
        viewModel->reset();
        page.setViewModel(nullptr);
        viewModel.reset();
        EXPECT_TRUE(QTest::qWaitFor([this] { return !diskWork.isOccupied(); }, waitMs));
    }

    // Takes the view model from start to finished report in one call. It relies on the hook having
    // stored the generation before startSmartScan returns, since the next line reads it.
    void finishWith(const SmartScanReport& report)
    {
        viewModel->startSmartScan();
        viewModel->completeUnifiedScan(generation, report);
    }

    // Declaration order counts here: defaults builds its path from dir, and both dir and diskWork
    // must outlive the view model, whose environment is made from them.
    TemporaryDirectory dir;
    UserDefaults defaults{dir.filePath(QStringLiteral("defaults.plist"))};
    DiskWorkCoordinator diskWork;
    std::unique_ptr<SmartScanViewModel> viewModel;
    SmartScanPageModel page;
    QUuid generation;
};

TEST_F(SmartScanPageModelTest, EachStateShowsItsScreenInTheOrderOfTheRules)
{
    EXPECT_EQ(page.screen(), Screen::Start);
    EXPECT_EQ(page.section(), QStringLiteral("start"));
    EXPECT_FALSE(page.isStartBlocked());

    viewModel->startSmartScan();
    EXPECT_EQ(page.screen(), Screen::Scanning);
    EXPECT_EQ(page.section(), QStringLiteral("scan"));
    // Nothing has reported progress yet, so the figures are those of a fresh scan, while the
    // places are already listed in full: 8 rows, developer places included.
    EXPECT_EQ(page.scanFraction(), 0) << "preparing: both modules wait";
    EXPECT_EQ(page.scanLocation(), QStringLiteral("Preparing your report\u2026"));
    EXPECT_EQ(page.scanFoundBytes(), 0);
    EXPECT_EQ(page.places()->rowCount(), 8);
    // A clean's hero never covers the scanning screen.
    page.setCleaning(true);
    EXPECT_EQ(page.screen(), Screen::Scanning);
    page.setCleaning(false);

    viewModel->completeUnifiedScan(generation, reportWith({}));
    EXPECT_EQ(page.screen(), Screen::AllTidy);
    EXPECT_EQ(page.section(), QStringLiteral("content"));
    EXPECT_EQ(page.contentPhase(), QStringLiteral("scanComplete"));
    EXPECT_EQ(page.allTidyMessage(), QStringLiteral("Smart Scan didn\u2019t find anything worth cleaning right now."));
    EXPECT_FALSE(page.showsCheckups());

    // The earlier report is cleared first, so the Desk can only come from the new report with its
    // single finding of 500 bytes.
    viewModel->reset();
    finishWith(reportWith({finding(QStringLiteral("junk.applicationCaches"), 500)}));
    EXPECT_EQ(page.screen(), Screen::Desk);
    viewModel->beginReview();
    EXPECT_EQ(page.screen(), Screen::Desk);
    // The same flag that had no effect during the scan now changes the screen, because a report is
    // there for the clean to work on.
    page.setCleaning(true);
    EXPECT_EQ(page.screen(), Screen::Cleaning) << "the clean's hero takes the desk's place";
    EXPECT_EQ(page.section(), QStringLiteral("clean"));
    page.setCleaning(false);

    // The second reset comes while the scan is still running: no report was ever given for this
    // generation, and the page must not stay on Scanning.
    viewModel->reset();
    viewModel->startSmartScan();
    viewModel->reset();
    EXPECT_EQ(page.screen(), Screen::Start) << "Stop goes back to the start screen";
}

TEST_F(SmartScanPageModelTest, ADeveloperFilesScanBlocksTheStartScreenAndAFailureShowsItsMessage)
{
    auto service = std::make_shared<FakeScanService>();
    viewModel->runDeveloperScan(service, QStringLiteral("Projects"));
    // The fake must have counted the scan before events are sent to it. The scan and its events
    // reach the page through the event loop, hence a wait after each step rather than a direct
    // check.
    ASSERT_TRUE(QTest::qWaitFor([&] { return service->scans == 1; }, waitMs));
    service->send(ScanEvent::progress(ScanProgress{0.5, QStringLiteral("Caches"), {}, 1}));
    ASSERT_TRUE(QTest::qWaitFor([&] { return page.isStartBlocked(); }, waitMs));
    // Blocking is a property of the start screen, not a screen of its own: a developer scan at 0.5
    // still shows Start.
    EXPECT_EQ(page.screen(), Screen::Start);

    // The failure is sent before the stream is closed, so the page gets the message and not just
    // an end.
    service->send(ScanEvent::failed(ScanIssue(QStringLiteral("The folder is gone.")), std::nullopt));
    service->close();
    ASSERT_TRUE(QTest::qWaitFor([&] { return page.screen() == Screen::Failed; }, waitMs));
    EXPECT_EQ(page.failureMessage(), QStringLiteral("The folder is gone."));
    EXPECT_FALSE(page.isStartBlocked());

    // Try Again repeats the last kind of scan: a developer scan again.
    viewModel->startScan();
    EXPECT_EQ(viewModel->scanKind(), SmartScanViewModel::ScanKind::developerCleanup);
    EXPECT_EQ(viewModel->stateCase(), SmartScanViewModel::State::preparing);
}

TEST_F(SmartScanPageModelTest, ThePlacesFollowTheProgressAndLeaveHiddenPlacesOut)
{
    // The check has to be attached before the rows change, because it gathers its failures while
    // the model is working and is read at the end.
    test::ItemModelCheck check(page.places());
    page.setDeveloperFilesShown(false);
    viewModel->startSmartScan();
    EXPECT_EQ(page.places()->rowCount(), 4);
    EXPECT_EQ(page.places()->index(0).data(int(SmartScanPlaceListModel::Role::title)).toString(),
              QStringLiteral("System Junk"));
    EXPECT_EQ(page.places()->index(0).data(int(SmartScanPlaceListModel::Role::detail)).toString(),
              QStringLiteral("Waiting"));
    EXPECT_TRUE(page.places()->index(0).data(int(SmartScanPlaceListModel::Role::isWaiting)).toBool());
    // The switch is flipped in the middle of a scan: the list grows from 4 to 8 rows without a
    // restart, and the model has to announce those rows properly.
    page.setDeveloperFilesShown(true);
    EXPECT_EQ(page.places()->rowCount(), 8);
    EXPECT_TRUE(check.failures().isEmpty()) << check.text();
}

// Every fix is done at once; the fixes asked for are kept.
class ImmediateTuneUpExecutor final : public TuneUpExecuting {
public:
    QFuture<TuneUpRun> run(TuneUpFix fix) const override
    {
        asked.push_back(fix);
        return QtFuture::makeReadyFuture(TuneUpRun{TuneUpOutcome{TuneUpOutcome::Kind::done, {}}, {}});
    }

    // Mutable because run is const in the interface. The order is kept too, and the test compares
    // it.
    mutable std::vector<TuneUpFix> asked;
};

TEST_F(SmartScanPageModelTest, TheDesksQuickFixesRunOnlyTheFixesSmartScanOffers)
{
    const auto executor = std::make_shared<ImmediateTuneUpExecutor>();
    // The environment holds only the clock's address, so the clock is declared before the model
    // and outlives it.
    ManualClock clock;
    TuneUpModel::Environment environment;
    environment.executor = executor;
    environment.helperManager = std::make_shared<test::FakeMaintenanceHelperManager>();
    environment.clock = &clock;
    environment.readMemory = [] { return TuneUpMemoryReading{MemoryPressureLevel::normal, std::nullopt}; };
    TuneUpModel tuneUp(std::move(environment));
    page.setTuneUp(&tuneUp);
    // The Dock and Finder fixes can run too, but the desk never named them.
    ASSERT_TRUE(tuneUp.runnableTicked().contains(TuneUpFix::dock));

    page.runQuickFixes();
    ASSERT_TRUE(QTest::qWaitFor([&] { return tuneUp.phase() == TuneUpModel::Phase::done; }, waitMs));
    // Exactly two fixes, in this order. The Dock fix was runnable a moment ago, so its absence
    // shows that the page passes on Smart Scan's own list.
    EXPECT_EQ(executor->asked, (std::vector<TuneUpFix>{TuneUpFix::openWithList, TuneUpFix::quickLook}));

    // With none of Smart Scan's fixes ticked nothing runs, rather than every runnable fix.
    tuneUp.toggleGroup(TuneUpGroup::opening);
    ASSERT_TRUE(tuneUp.smartScanFixes().isEmpty());
    // Without this the two fixes of the first run would still be in the list and the last check
    // would fail.
    executor->asked.clear();
    page.runQuickFixes();
    // Gives a start that was merely queued the chance to happen, so that the empty list means that
    // nothing ran.
    QCoreApplication::processEvents();
    EXPECT_TRUE(executor->asked.empty());
}

} // namespace
