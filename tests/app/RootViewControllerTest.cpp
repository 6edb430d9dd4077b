/*
 * Drives the root view's controller on a clock moved by hand, and checks when it drops scan
 * results, which route it shows, when the fold tip comes, and what it does at startup and on
 * quitting. The fixture owns the app model, the defaults, the storage status and the other parts,
 * and make() wires them into a new controller, so what one controller stores is there for the next
 * one in the same test. A timed check changes a route or a setting, waits until the delayed work
 * sleeps on the clock, advances it, and then waits for a signal. Fields that make() copies, such
 * as startupWork and saveDiskIndex, must be filled before it is called. Two further tests exercise
 * AppReveal without a controller.
 */
#include "app/shell/RootViewController.h"

#include "app/AppDependencies.h"
#include "app/AppScenes.h"
#include "app/FakeSpaceMap.h"
#include "app/QuietInstallers.h"
#include "app/shell/AppReveal.h"
#include "app/shell/RootViewReporting.h"
#include "app/shell/RouteTabListModel.h"
#include "app/shell/SmartScanLifecycle.h"
#include "disk/DiskWorkCoordinator.h"
#include "menubar/ClearedThisMonth.h"
#include "navigation/AppModel.h"
#include "platform/concurrency/ManualClock.h"
#include "platform/foundation/CapabilityProvider.h"
#include "platform/foundation/UserDefaults.h"
#include "status/StorageStatusFakeHost.h"
#include "status/StorageStatusModel.h"
#include "status/WaitingStorageStatusModel.h"
#include "support/TemporaryDirectory.h"
#include "support/TestConstants.h"
#include "tools/duplicates/DuplicateFinderViewModel.h"
#include "tools/health/MacHealthModel.h"
#include "tools/lifecycle/LastScanRecord.h"
#include "ui/SidebarFuzzleSignal.h"

#include <QAbstractItemModelTester>
#include <QCoreApplication>
#include <QFile>
#include <QSignalSpy>
#include <QTest>
#include <QThread>

#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <mutex>
#include <thread>

using namespace corvane;
using namespace corvane::test;
using namespace std::chrono_literals;
using State = SmartScanViewModel::State;

namespace {

using corvane::test::GB;
using corvane::test::waitMs;

// Smart Scan reduced to what the root view reads and asks; resetting only counts.
class FakeSmartScan final : public SmartScanLifecycle {
public:
    State state() const override { return state_; }
    bool isCleaning() const override { return cleaning_; }
    void startSmartScan() override { ++starts; }
    void reset() override { ++resets; }

    // Set by the tests alone. startSmartScan() and reset() leave it as it is, so a second call
    // would be counted again and not hidden by a changed state.
    State state_ = State::idle;
    bool cleaning_ = false;
    int starts = 0;
    int resets = 0;
};

// The controllers get the addresses of these members. They are locals of the test bodies and so
// are destroyed before the fixture. Among the members the order counts as well: the storage model
// is built from host and clock, and defaults and spaceMap take their paths from dir.
class RootViewControllerTest : public ::testing::Test {
protected:
    // The first figure is the one the tests later find as availableBytes, 50 GB at the start.
    RootViewControllerTest() { host->setVolume(StorageStatusFakeHost::VolumeCapacities{50 * GB, 40 * GB, 500 * GB}); }

    // Builds a controller from the fixture's present state. Most parts go in by address and are
    // shared by all controllers of a test, while junk, startupWork and saveDiskIndex are copied,
    // so setting them after this call has no effect on the controller. Without a capability
    // provider the controller behaves as the direct edition, where Tune-up has a page of its own.
    std::unique_ptr<RootViewController> make(const CapabilityProvider* capabilities = nullptr)
    {
        RootViewController::Setup setup;
        setup.appModel = &appModel;
        setup.storage = &storage;
        setup.defaults = &defaults;
        setup.reveal = &reveal();
        setup.macHealth = &macHealth;
        setup.clock = &clock;
        setup.tools.capabilities = capabilities;
        setup.tools.dependencies = &dependencies;
        setup.tools.diskWork = &diskWork;
        setup.tools.defaults = &defaults;
        setup.tools.installers = quietInstallers(dir.path());
        // The test of the lowered tags writes its record into this folder, so the name has to be
        // the same there.
        setup.tools.lastScanRecords = dir.filePath(QStringLiteral("Last Scans"));
        setup.smartScan = &smartScan;
        // With the callback left empty, the release reaches the results of the real System Junk
        // view model, and junkReleases stays 0.
        if (countsJunkReleases)
            setup.releaseJunkResults = [this] { ++junkReleases; };
        setup.tools.junk = junk;
        setup.tools.vevirOduz = spaceMap.environment();
        setup.startupWork = startupWork;
        setup.saveDiskIndex = saveDiskIndex;
        setup.applyAppIcon = [this] { ++iconsApplied; };
        setup.cheer = &cheer;
        return std::make_unique<RootViewController>(std::move(setup));
    }

    // Created on first use, so a test can store onboarding.completed before its first make() and
    // get a reveal that has already settled. With no stored value it counts as a first launch.
    // Later calls return the same object, and changing the setting then no longer affects it.
    AppReveal& reveal()
    {
        if (!reveal_) {
            const bool completed = defaults.boolValue(QStringLiteral("onboarding.completed")).value_or(false);
            reveal_ = std::make_unique<AppReveal>(completed, false, clock);
        }
        return *reveal_;
    }

    // Sets the selection by the route's name, while setSelection() takes the enum value.
    void select(const char* route) { appModel.setSelectionValue(QString::fromLatin1(route)); }

    // Lets the time pass once the controller's delayed work is waiting for it.
    void pass(ManualClock::Duration duration, int sleepers = 1)
    {
        // Work that began to sleep only after the advance would count its delay from the later
        // time and not wake. A failed ASSERT leaves this helper alone, and the calling test goes
        // on.
        ASSERT_TRUE(clock.waitForSleepers(sleepers));
        clock.advance(duration);
    }

    ManualClock clock;
    TemporaryDirectory dir;
    UserDefaults defaults{dir.filePath(QStringLiteral("defaults.plist"))};
    std::shared_ptr<StorageStatusFakeHost> host = std::make_shared<StorageStatusFakeHost>();
    test::WaitingStorageStatusModel storage{StorageStatusReader(host->sources(clock)), clock};
    AppModel appModel;
    MacHealthModel macHealth;
    AppDependencies dependencies{nullptr, nullptr};
    DiskWorkCoordinator diskWork;
    FakeSmartScan smartScan;
    SidebarFuzzleSignal cheer;
    int junkReleases = 0;
    bool countsJunkReleases = true; // else System Junk's own view model is released
    JunkCleanupViewModel::Environment junk;
    int iconsApplied = 0;
    RootViewStartupWork startupWork;
    std::function<void()> saveDiskIndex;
    // Null until reveal() is first called.
    std::unique_ptr<AppReveal> reveal_;
    FakeSpaceMap spaceMap{dir.path()};
};

// Leaves Smart Scan in each state, lets the delay run out and counts the resets. A release is
// pending in all the cases, even where no reset follows: whether the results may go is settled
// when the delay ends, not when the page is left.
TEST_F(RootViewControllerTest, ReleasesSmartScanOnlyWhenNothingRunsOnItAndNoPageShowsIt)
{
    const DirectCapabilityProvider appStore(DistributionEdition::appStore, false, true, false);
    struct Case {
        const char* name;
        State state;
        bool cleaning;
        const char* awayTo;
        const CapabilityProvider* capabilities;
        bool reset;
    };
    // The state alone does not decide. A review is reset when nothing runs on it and kept while a
    // clean does. A finished report is reset on Status but kept on Developer Files, which shows it
    // too. Tune-up appears twice: the App Store edition shows Smart Scan in its place, so the
    // report is still on screen, while the direct edition has a real Tune-up page and the report
    // can go.
    const Case cases[] = {
        {"report", State::scanComplete, false, "status", nullptr, true},
        {"review", State::reviewing, false, "junkCleanup", nullptr, true},
        {"optimisation result", State::optimizationComplete, false, "status", nullptr, true},
        {"cancelled scan", State::cancelled, false, "status", nullptr, true},
        {"failed scan", State::failed, false, "status", nullptr, true},
        {"clean running in the review", State::reviewing, true, "status", nullptr, false},
        {"report shown by Developer Files", State::scanComplete, false, "developerCleanup", nullptr, false},
        {"report shown in place of Tune-up", State::scanComplete, false, "tuneUp", &appStore, false},
        {"report away on Tune-up of the direct edition", State::scanComplete, false, "tuneUp", nullptr, true},
        {"scan running", State::scanningAll, false, "status", nullptr, false},
        {"verification running", State::verifying, false, "status", nullptr, false},
        {"developer results", State::completed, false, "status", nullptr, false},
        {"idle", State::idle, false, "status", nullptr, false},
    };
    for (const Case& c : cases) {
        // Assigned in place, since the controller is given this object's address. It also sets
        // both counters back to 0.
        smartScan = FakeSmartScan();
        smartScan.state_ = c.state;
        smartScan.cleaning_ = c.cleaning;
        // Selected before the controller is made, so that the controller starts on Smart Scan and
        // sees it being left.
        appModel.setSelection(AppRoute::smartScan);
        const auto controller = make(c.capabilities);
        QSignalSpy settled(controller.get(), &RootViewController::pendingReleasesChanged);

        select(c.awayTo);
        ASSERT_TRUE(controller->hasPendingRelease(AppRoute::smartScan)) << c.name;
        // Drops the signals that leaving the page has sent, so the spy starts afresh for the end
        // of the delay.
        settled.clear();
        // Well past the 180 s that other tests reach exactly.
        pass(200s);

        // wait() runs the event loop until the signal arrives, and returns false if none does
        // within waitMs.
        ASSERT_TRUE(settled.wait(waitMs)) << c.name;
        EXPECT_FALSE(controller->hasPendingRelease(AppRoute::smartScan)) << c.name;
        EXPECT_EQ(smartScan.resets, c.reset ? 1 : 0) << c.name;
        EXPECT_EQ(junkReleases, 0) << c.name;
    }
}

// In seconds of the test's clock: left at 0, back at 100, left again at 100, so the release is due
// at 280. The check at 200 finds no reset, although the first leave would have been due at 180.
// The last 80 s reach 280 and bring the single reset.
TEST_F(RootViewControllerTest, ComingBackBeforeTheDelayKeepsTheResults)
{
    smartScan.state_ = State::scanComplete;
    appModel.setSelection(AppRoute::smartScan);
    const auto controller = make();
    QSignalSpy settled(controller.get(), &RootViewController::pendingReleasesChanged);

    select("status");
    pass(100s);
    select("smartScan");
    EXPECT_FALSE(controller->hasPendingRelease(AppRoute::smartScan));
    // Leaving again starts the wait anew, due 180 s from now.
    select("status");
    pass(100s);
    // Gives a release that is wrongly due its chance to run. Without this turn of the event loop,
    // a count of 0 would prove little.
    QCoreApplication::processEvents();
    EXPECT_EQ(smartScan.resets, 0);

    settled.clear();
    pass(80s);
    ASSERT_TRUE(settled.wait(waitMs));
    // Only the second leave reached its time: the first was called off.
    EXPECT_EQ(smartScan.resets, 1);
}

// Goes from System Junk through Duplicates to Status. Leaving Duplicates starts no release of its
// own and does not call off the one for System Junk, so one release remains and is counted once.
TEST_F(RootViewControllerTest, LeavingSystemJunkReleasesItsResultsAndOtherRoutesKeepTheirs)
{
    appModel.setSelection(AppRoute::junkCleanup);
    const auto controller = make();
    QSignalSpy settled(controller.get(), &RootViewController::pendingReleasesChanged);

    select("duplicateFinder");
    select("status");
    EXPECT_TRUE(controller->hasPendingRelease(AppRoute::junkCleanup));
    EXPECT_FALSE(controller->hasPendingRelease(AppRoute::duplicateFinder));
    settled.clear();
    // Exactly the delay, so the release has to come at 180 s and not merely some time after it.
    pass(180s);

    ASSERT_TRUE(settled.wait(waitMs));
    EXPECT_EQ(junkReleases, 1);
    EXPECT_EQ(smartScan.resets, 0);
}

TEST_F(RootViewControllerTest, LeavingSystemJunkReleasesTheResultsOfItsViewModel)
{
    // Has to be cleared before make(), which reads it to decide whether to install the counting
    // callback.
    countsJunkReleases = false;
    // Finds nothing and returns at once. An empty result is enough here, because hasResult() turns
    // true after this scan all the same.
    junk.scan = [](const std::optional<QString>&, const JunkCleanupService::ScanProgressHandler&, std::stop_token) {
        return JunkCleanupScanResult();
    };
    appModel.setSelection(AppRoute::junkCleanup);
    const auto controller = make();
    JunkCleanupViewModel& viewModel = *controller->tools()->junk();
    viewModel.startScan();
    // The scan has to be over before the page is left, or there would be no result whose release
    // could be seen.
    ASSERT_TRUE(QTest::qWaitFor([&] { return viewModel.hasResult(); }, waitMs));

    QSignalSpy settled(controller.get(), &RootViewController::pendingReleasesChanged);
    select("status");
    settled.clear();
    pass(180s);
    ASSERT_TRUE(settled.wait(waitMs));
    EXPECT_FALSE(viewModel.hasResult());
    EXPECT_EQ(viewModel.stateCase(), JunkCleanupViewModel::State::idle);
}

// The request moves to the Smart Scan page in all four cases, but a scan starts from idle alone. A
// finished report, a running scan or an open review is shown as it is and not started over.
TEST_F(RootViewControllerTest, ASmartScanRequestStartsAScanOnlyFromIdle)
{
    struct Case {
        State state;
        int starts;
    };
    const Case cases[] = {{State::idle, 1}, {State::scanComplete, 0}, {State::scanningAll, 0}, {State::reviewing, 0}};
    for (const Case& c : cases) {
        smartScan = FakeSmartScan();
        smartScan.state_ = c.state;
        // Starts away from Smart Scan, so the change of route below is the request's doing.
        appModel.setSelection(AppRoute::status);
        const auto controller = make();

        appModel.requestSmartScan();

        EXPECT_EQ(appModel.selection(), AppRoute::smartScan) << static_cast<int>(c.state);
        EXPECT_EQ(smartScan.starts, c.starts) << static_cast<int>(c.state);
    }
}

TEST_F(RootViewControllerTest, ShownRouteFollowsTheSelectionAndTheEdition)
{
    const DirectCapabilityProvider appStore(DistributionEdition::appStore, false, true, false);
    struct Case {
        std::optional<AppRoute> selection;
        const CapabilityProvider* capabilities;
        AppRoute shown;
    };
    // In the App Store edition six of these routes fall back to Smart Scan, while System Junk and
    // Settings keep their own pages. An empty selection shows Smart Scan as well.
    const Case cases[] = {
        {std::nullopt, nullptr, AppRoute::smartScan},
        {AppRoute::status, nullptr, AppRoute::status},
        {AppRoute::tuneUp, nullptr, AppRoute::tuneUp},
        {AppRoute::tuneUp, &appStore, AppRoute::smartScan},
        {AppRoute::loginItems, &appStore, AppRoute::smartScan},
        {AppRoute::backgroundItems, &appStore, AppRoute::smartScan},
        {AppRoute::applicationPermissions, &appStore, AppRoute::smartScan},
        {AppRoute::appUpdater, &appStore, AppRoute::smartScan},
        {AppRoute::performance, &appStore, AppRoute::smartScan},
        {AppRoute::junkCleanup, &appStore, AppRoute::junkCleanup},
        {AppRoute::settings, &appStore, AppRoute::settings},
    };
    for (const Case& c : cases) {
        // Cleared before the controller is made, so each case starts with Smart Scan shown.
        appModel.setSelection(std::nullopt);
        const auto controller = make(c.capabilities);
        QSignalSpy changed(controller.get(), &RootViewController::shownRouteChanged);
        appModel.setSelection(c.selection);
        EXPECT_EQ(controller->shownRoute(), c.shown) << controller->shownRouteValue().toStdString();
        // What the page table asks when it builds the page of a selection.
        EXPECT_EQ(controller->shownRouteFor(appModel.selectionValue()), toString(c.shown));
        // The selection stays what the user chose.
        EXPECT_EQ(appModel.selection(), c.selection);
        // The signal follows the route shown, not the selection. Choosing Tune-up in the App Store
        // edition changes the selection, but Smart Scan stays on screen and nothing is sent;
        // choosing Status sends one signal.
        EXPECT_EQ(changed.count(), c.shown == AppRoute::smartScan ? 0 : 1);
    }
}

TEST_F(RootViewControllerTest, RouteTabsFollowTheInstallersTabAndTheSelection)
{
    const auto controller = make();
    // Watches the model's signals for the rest of the test and aborts the run if the model breaks
    // the rules of QAbstractItemModel, for instance with a row count that does not fit the rows it
    // announced.
    QAbstractItemModelTester tester(controller->routeTabs(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    RouteTabListModel& tabs = *controller->routeTabs();
    // Reads the rows anew on each call, so the same helper serves before and after a change.
    const auto titles = [&tabs] {
        QStringList shown;
        for (int row = 0; row < tabs.rowCount(); ++row)
            shown << tabs.data(tabs.index(row), static_cast<int>(RouteTabListModel::Role::title)).toString();
        return shown;
    };
    EXPECT_EQ(titles(), QStringList({"Installed", "Leftovers"}));
    EXPECT_EQ(tabs.data(tabs.index(1), static_cast<int>(RouteTabListModel::Role::route)).toString(),
              QStringLiteral("appLeftovers"));
    EXPECT_EQ(tabs.roleNames().value(static_cast<int>(RouteTabListModel::Role::route)), QByteArray("route"));

    // Installers selected while its tab is off still gets its tab, and loses it on leaving.
    QSignalSpy inserted(&tabs, &QAbstractItemModel::rowsInserted);
    select("appInstallers");
    EXPECT_EQ(titles(), QStringList({"Installed", "Leftovers", "Installers"}));
    // The new tab arrives as one inserted row. A model reset would show the same titles but send
    // no rowsInserted.
    EXPECT_EQ(inserted.count(), 1);
    select("appLeftovers");
    EXPECT_EQ(titles(), QStringList({"Installed", "Leftovers"}));

    EXPECT_TRUE(controller->isTabbedRoute(QStringLiteral("appUninstaller")));
    EXPECT_TRUE(controller->isTabbedRoute(QStringLiteral("appInstallers")));
    // A route outside the group and a name that is no route at all both give false.
    EXPECT_FALSE(controller->isTabbedRoute(QStringLiteral("smartScan")));
    EXPECT_FALSE(controller->isTabbedRoute(QStringLiteral("no such route")));
}

TEST_F(RootViewControllerTest, TheFoldTipComesTwoSecondsAfterTheRevealAndIsDoneOnce)
{
    // A first launch: the splash, then the reveal, then the tip.
    const auto controller = make();
    QSignalSpy tip(controller.get(), &RootViewController::showsFoldTipChanged);
    // The splash is still up, so the tip must not show yet.
    controller->windowShown();
    EXPECT_FALSE(controller->showsFoldTip());

    QSignalSpy playing(&reveal(), &AppReveal::isPlayingChanged);
    // Ending the splash does two things at once: it stores that onboarding is complete and starts
    // the reveal.
    controller->finishSplash();
    EXPECT_EQ(defaults.boolValue(QStringLiteral("onboarding.completed")), true);
    EXPECT_TRUE(reveal().isPlaying());
    // Two waits follow one another on the clock: the reveal's playing time, and then the tip's
    // delay, which begins once the reveal has ended. That is why the clock moves in two steps,
    // with the event loop run in between.
    pass(AppReveal::playingTime);
    ASSERT_TRUE(playing.wait(waitMs));
    ASSERT_FALSE(reveal().isPlaying());
    EXPECT_FALSE(controller->showsFoldTip());

    pass(RootViewController::foldTipDelay);
    ASSERT_TRUE(tip.wait(waitMs));
    EXPECT_TRUE(controller->showsFoldTip());

    controller->foldTipDone();
    EXPECT_FALSE(controller->showsFoldTip());
    EXPECT_EQ(defaults.boolValue(QStringLiteral("tips.foldSidebar.done")), true);
}

// Three launches in a row over the same defaults, one to a block. Each controller is gone at the
// end of its block, and the next one finds what the earlier ones stored.
TEST_F(RootViewControllerTest, FoldingHidesTheTipForGoodButFoldingBeforeItKeepsItForLater)
{
    // Stored before the first make(), so reveal() builds a settled reveal and the tip's delay
    // needs no splash or playing time before it.
    defaults.setValue(QStringLiteral("onboarding.completed"), true);
    {
        // Folded before the time comes: no tip on this run, and nothing stored.
        const auto controller = make();
        controller->windowShown();
        defaults.setValue(QStringLiteral("sidebar.folded"), true);
        QSignalSpy settled(controller.get(), &RootViewController::pendingReleasesChanged);
        // A release due after the tip tells when the tip's turn has passed.
        select("smartScan");
        select("status");
        // One jump carries the clock past the tip's 2 s and the release's 180 s together.
        pass(RootViewController::resultsReleaseDelay);
        ASSERT_TRUE(settled.wait(waitMs));
        EXPECT_FALSE(controller->showsFoldTip());
        EXPECT_FALSE(defaults.contains(QStringLiteral("tips.foldSidebar.done")));
    }
    // Unfolds the sidebar and clears the selection before the next launch; a sidebar still folded
    // would hold the tip back again.
    defaults.setValue(QStringLiteral("sidebar.folded"), false);
    appModel.setSelection(std::nullopt);
    {
        // Shown, then the sidebar is folded: the tip goes and is done for good.
        const auto controller = make();
        QSignalSpy tip(controller.get(), &RootViewController::showsFoldTipChanged);
        controller->windowShown();
        pass(RootViewController::foldTipDelay);
        ASSERT_TRUE(tip.wait(waitMs));
        defaults.setValue(QStringLiteral("sidebar.folded"), true);
        EXPECT_FALSE(controller->showsFoldTip());
        EXPECT_EQ(defaults.boolValue(QStringLiteral("tips.foldSidebar.done")), true);
    }
    {
        // Done before: a later launch never offers it, and folding stores nothing more.
        const auto controller = make();
        controller->windowShown();
        QSignalSpy settled(controller.get(), &RootViewController::pendingReleasesChanged);
        // No signal tells of a tip that does not come, so a later release marks the time here too.
        select("smartScan");
        select("status");
        pass(RootViewController::resultsReleaseDelay);
        ASSERT_TRUE(settled.wait(waitMs));
        EXPECT_FALSE(controller->showsFoldTip());
    }
}

TEST_F(RootViewControllerTest, QuittingWaitsForTheDiskIndexAtMostTwoSeconds)
{
    // The save takes 5 s of the test's clock.
    std::promise<void> saved;
    std::future<void> savedFuture = saved.get_future();
    saveDiskIndex = [this, &saved] {
        clock.sleepFor(5s, {});
        saved.set_value();
    };
    const auto controller = make();

    // Both the save and the quit wait on the clock before it moves.
    std::thread timekeeper([this] {
        if (clock.waitForSleepers(2))
            clock.advance(2s);
    });
    controller->applicationWillTerminate();
    timekeeper.join();
    // A wait of 0 s just looks. The quit has returned at 2 s, with 3 of the save's 5 s still to
    // go.
    EXPECT_EQ(savedFuture.wait_for(0s), std::future_status::timeout);

    // The save goes on by itself.
    pass(3s);
    savedFuture.wait();
}

TEST_F(RootViewControllerTest, QuittingGoesOnAsSoonAsTheDiskIndexIsSaved)
{
    int saves = 0;
    // Does not sleep on the clock, and no thread here moves it. A quit that sat out its full 2 s
    // would therefore never return.
    saveDiskIndex = [&saves] { ++saves; };
    const auto controller = make();
    // Returns without the clock moving.
    controller->applicationWillTerminate();
    EXPECT_EQ(saves, 1);
}

TEST_F(RootViewControllerTest, StartupWorkRunsOnceInOrderThenTheFreeSpaceIsReadAgain)
{
    std::mutex mutex;
    QStringList steps;
    // Makes a step that notes its name. step is copied, because it is a parameter that is gone by
    // the time the step runs, while the list and the mutex are locals of the test and taken by
    // reference. The lock is needed because the steps may run on another thread than the one that
    // reads the list.
    const auto record = [&](const char* step) {
        return [&, step] {
            std::lock_guard lock(mutex);
            steps << QString::fromLatin1(step);
        };
    };
    // Notes itself before it throws, so the list shows both that it ran and which steps came after
    // it.
    startupWork.removeTemporaryRoot = [&] {
        record("temporary root")();
        throw std::runtime_error("the folder is busy");
    };
    startupWork.applyPerformanceCacheMode = record("cache mode");
    startupWork.purgeExpiredRecoveryVaultItems = record("vault");
    // Starts as true, so a sweep that never ran would fail the check below as well.
    std::atomic<bool> sweptOnGuiThread = true;
    // Set last but run first: the order comes from the controller, not from the order of these
    // assignments.
    startupWork.finishInterruptedRemovals = [&] {
        sweptOnGuiThread = QThread::currentThread() == qApp->thread();
        record("interrupted removals")();
        return InterruptedRemovalSweep::Tally{};
    };
    const auto controller = make();
    QSignalSpy refreshed(&storage, &StorageStatusModel::snapshotChanged);

    controller->windowShown();
    // The second call must add nothing. The steps are listed once below, and the icon has been
    // applied once.
    controller->windowShown();

    // The free space is read after the startup steps, so this signal also means that the list is
    // complete.
    ASSERT_TRUE(refreshed.wait(waitMs));
    {
        std::lock_guard lock(mutex);
        // A failing step does not stop the others.
        EXPECT_EQ(steps, QStringList({"interrupted removals", "temporary root", "cache mode", "vault"}));
    }
    EXPECT_FALSE(sweptOnGuiThread);
    EXPECT_EQ(storage.snapshot()->availableBytes, 50 * GB);
    EXPECT_EQ(controller->tools()->scan()->macHealth(), &macHealth);
    EXPECT_EQ(iconsApplied, 1);

    // The icon follows its settings; other settings leave it alone.
    defaults.setValue(QStringLiteral("appIcon.matchFuzzle"), true);
    defaults.setValue(QStringLiteral("sidebar.fuzzleStyle"), QStringLiteral("mint"));
    defaults.setValue(QStringLiteral("appearance"), QStringLiteral("dark"));
    // One from the launch, one for appIcon.matchFuzzle and one for sidebar.fuzzleStyle make 3;
    // appearance adds none. There is no wait in between, so the icon is applied within setValue().
    EXPECT_EQ(iconsApplied, 3);
}

TEST_F(RootViewControllerTest, AFinishedCleanReadsTheFreeSpaceAgainWhetherItReportsOrNot)
{
    const auto controller = make();
    QSignalSpy refreshed(&storage, &StorageStatusModel::snapshotChanged);
    controller->windowShown();
    // The launch takes a reading of its own. It is awaited here, before the volume changes, so
    // that it cannot be mistaken for the one after the clean.
    ASSERT_TRUE(refreshed.wait(waitMs));
    ASSERT_EQ(storage.snapshot()->availableBytes, 50 * GB);

    // A Smart Scan or Developer Files clean sends no report, only its cheer; the space it
    // freed shows beside the pages at once.
    host->setVolume(StorageStatusFakeHost::VolumeCapacities{51 * GB, 41 * GB, 500 * GB});
    cheer.postDidClean();
    ASSERT_TRUE(refreshed.wait(waitMs));
    EXPECT_EQ(storage.snapshot()->availableBytes, 51 * GB);
}

TEST_F(RootViewControllerTest, WhatAKilledRemovalHadRemovedIsTalliedAndToldAtTheNextLaunch)
{
    // With the tip already done, its delay does not sleep on the clock. pass() waits for a single
    // sleeper, which then has to be the notice.
    defaults.setValue(foldSidebarTipDoneKey(), true);
    InterruptedRemovalSweep::Tally swept;
    swept.temporaryRecordsRemoved = 1;
    // 139 items of 15,000,000 bytes went to the Trash, and 1 item of 4,000 bytes was deleted. The
    // notice adds the items up to 140 but gives just the 4,000 bytes as permanently deleted. The
    // temporary record counted above is not among the items.
    swept.cutShort = {139, 15 * 1000 * 1000, 1, 4000};
    startupWork.finishInterruptedRemovals = [&] { return swept; };
    // An amount already stands for this month, so the check at the end shows that the sweep adds
    // to it: 80,000,000 + 15,000,000 + 4,000 = 95,004,000 bytes.
    recordClearedThisMonth(80 * 1000 * 1000, clock.now(), defaults);
    const auto controller = make();
    QSignalSpy shown(&storage, &StorageStatusModel::cleanupNoticeChanged);
    QSignalSpy refreshed(&storage, &StorageStatusModel::snapshotChanged);

    controller->windowShown();
    // The report is handed on with the free space's new reading, then waits for its delay.
    ASSERT_TRUE(refreshed.wait(waitMs));
    pass(RootViewReporting::cleanupNoticeDelay);

    ASSERT_TRUE(shown.wait(waitMs));
    ASSERT_TRUE(storage.cleanupNotice());
    EXPECT_EQ(storage.cleanupNotice()->title,
              QStringLiteral("A removal was cut short: 139 items had gone to the Trash and 1 item had been deleted"));
    EXPECT_EQ(storage.cleanupNotice()->itemCount, 140);
    EXPECT_EQ(storage.cleanupNotice()->permanentlyDeletedBytes, 4000);
    EXPECT_EQ(clearedThisMonth(clock.now(), defaults), 80 * 1000 * 1000 + 15 * 1000 * 1000 + 4000);
}

// What a killed run had removed leaves the tags of the scans that found it, which no tool holds
// at this launch.
TEST_F(RootViewControllerTest, WhatAKilledRemovalHadRemovedLowersTheTagsAtTheNextLaunch)
{
    defaults.setValue(foldSidebarTipDoneKey(), true);
    const QDateTime scanned = clock.now().addSecs(-3600);
    // The stored tag matches the groups below, which count all copies but one: 4,096 from the
    // first pair and 8,192 from the second make 12,288.
    defaults.setValue(DuplicateFinderViewModel::lastScanBytesKey(), 12288.0);
    defaults.setValue(DuplicateFinderViewModel::lastScanDateKey(), scanned);
    const QByteArray copy = QFile::encodeName(dir.filePath(QStringLiteral("Downloads/a.pdf")));
    LastScanRecord record;
    // Read back from the defaults and not taken from scanned, so the record carries the very date
    // that is stored, whatever storing did to its precision.
    record.scannedAt = *defaults.dateValue(DuplicateFinderViewModel::lastScanDateKey());
    record.groups = {{LastScanRecord::Counting::allButOne,
                      {{QFile::encodeName(dir.filePath(QStringLiteral("Documents/a.pdf"))), 4096}, {copy, 4096}}},
                     {LastScanRecord::Counting::allButOne,
                      {{QFile::encodeName(dir.filePath(QStringLiteral("b1"))), 8192},
                       {QFile::encodeName(dir.filePath(QStringLiteral("b2"))), 8192}}}};
    // Has to be on disk before the window is shown, as that is when the startup work begins.
    dir.writeFile(QStringLiteral("Last Scans/Duplicates.lastscan"), record.encoded());
    InterruptedRemovalSweep::Tally swept;
    swept.cutShort = {1, 4096, 0, 0};
    // Names one copy of the first pair. The other copy is then alone and counts for nothing, so
    // the tag falls from 12,288 to 8,192.
    swept.cutShortPaths = {{copy.toStdString(), 4096}};
    startupWork.finishInterruptedRemovals = [&] { return swept; };
    const auto controller = make();

    controller->windowShown();
    // The tag is lowered some time after windowShown() returns, so the test polls for it with the
    // event loop running. On failure the value found is printed, or -1 if there is none.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return defaults.doubleValue(DuplicateFinderViewModel::lastScanBytesKey()) == 8192.0; }, waitMs))
        << defaults.doubleValue(DuplicateFinderViewModel::lastScanBytesKey()).value_or(-1);
    // The date stays, so the lowered tag still belongs to the scan that found the copies.
    EXPECT_EQ(defaults.dateValue(DuplicateFinderViewModel::lastScanDateKey()), record.scannedAt);
}

TEST(AppRevealTest, StartsHiddenOnlyOnAFirstLaunchWithMotion)
{
    ManualClock clock;
    struct Case {
        bool onboardingCompleted;
        bool reducesMotion;
        bool hidden;
    };
    // All four combinations. A launch after onboarding, or one with reduced motion, starts with
    // the view in place.
    const Case cases[] = {{false, false, true}, {false, true, false}, {true, false, false}, {true, true, false}};
    for (const Case& c : cases) {
        AppReveal reveal(c.onboardingCompleted, c.reducesMotion, clock);
        EXPECT_EQ(reveal.isHidden(), c.hidden) << c.onboardingCompleted << c.reducesMotion;
        EXPECT_FALSE(reveal.isPlaying());
        if (c.hidden)
            continue;
        // Settled: playing changes nothing.
        QSignalSpy hidden(&reveal, &AppReveal::isHiddenChanged);
        QSignalSpy playing(&reveal, &AppReveal::isPlayingChanged);
        reveal.play();
        EXPECT_FALSE(reveal.isHidden());
        EXPECT_FALSE(reveal.isPlaying());
        EXPECT_EQ(hidden.count() + playing.count(), 0);
    }
}

// The two advances add up to the playing time counted from the first play(): 1 s, then the rest.
// Had the second play() started the time anew, the end would lie 1 s further on and the wait below
// would fail.
TEST(AppRevealTest, PlaysForItsTimeOnceHoweverOftenItIsAsked)
{
    ManualClock clock;
    AppReveal reveal(false, false, clock);
    QSignalSpy playing(&reveal, &AppReveal::isPlayingChanged);

    reveal.play();
    EXPECT_FALSE(reveal.isHidden());
    EXPECT_TRUE(reveal.isPlaying());
    ASSERT_TRUE(clock.waitForSleepers(1));
    clock.advance(1s);
    // Asked again while playing: the end stays where it was.
    reveal.play();
    clock.advance(AppReveal::playingTime - 1s);

    ASSERT_TRUE(playing.wait(waitMs));
    EXPECT_FALSE(reveal.isPlaying());
    EXPECT_FALSE(reveal.isHidden());
    // One change when the playing starts and one when it ends. The second play() sent none.
    EXPECT_EQ(playing.count(), 2);
}

TEST_F(RootViewControllerTest, ASpaceMapScanWaitingForAccessStartsWhenTheApplicationComesBackWithIt)
{
    spaceMap.access->granted = false;
    const auto controller = make();
    VevirOduzToolViewModel& model = *controller->tools()->vevirOduz();
    model.requestScan();
    // Without access the request shows the guide, and the scan is left waiting.
    ASSERT_TRUE(model.presentsFullDiskAccessGuide());

    // Coming back without the access changes nothing: the guide stays and the request goes on
    // waiting.
    controller->applicationDidBecomeActive();
    EXPECT_EQ(spaceMap.scans(), 0);
    EXPECT_TRUE(model.presentsFullDiskAccessGuide());

    spaceMap.access->granted = true;
    controller->applicationDidBecomeActive();
    EXPECT_FALSE(model.presentsFullDiskAccessGuide());
    EXPECT_EQ(spaceMap.scans(), 1);
    // The waiting request was used up by the scan it started, so a further return to the
    // application starts no second one.
    controller->applicationDidBecomeActive();
    EXPECT_EQ(spaceMap.scans(), 1);
}

} // namespace
