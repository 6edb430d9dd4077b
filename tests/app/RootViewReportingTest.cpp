/*
 * Checks how a finished cleanup is reported along two paths: a running byte total for the month,
 * saved to the preferences at once, and a notice put on the storage model after a delay. Reports
 * enter through presentCleanup, either straight from a test or from a ToolEventsObserver that
 * turns a change in the tools' values into a report. Time moves by hand on a ManualClock, so a
 * test waits until the delay is sleeping, advances the clock, then waits for the model's signal.
 * The menu bar activity is a separate path, brought up to date by calling syncMenuBarActivity.
 */
#include "app/shell/RootViewReporting.h"

#include "app/AppDependencies.h"
#include "app/FakeToolViewModel.h"
#include "app/QuietInstallers.h"
#include "app/shell/ToolEvents.h"
#include "app/shell/ToolEventsObserver.h"
#include "disk/DiskWorkCoordinator.h"
#include "menubar/ClearedThisMonth.h"
#include "platform/concurrency/ManualClock.h"
#include "platform/foundation/UserDefaults.h"
#include "status/StorageStatusFakeHost.h"
#include "status/StorageStatusModel.h"
#include "status/WaitingStorageStatusModel.h"
#include "support/TemporaryDirectory.h"
#include "support/TestConstants.h"
#include "ui/SidebarFuzzleSignal.h"

#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

using namespace corvane;
using namespace corvane::test;
using namespace std::chrono_literals;

namespace {

using corvane::test::GB;
using corvane::test::waitMs;

// Declaration order matters here: later members are built from references or pointers to earlier
// ones. The clock, directory, preferences and host must come before the storage model and the
// tools, and reporting comes last because it uses tools, storage, defaults and clock. Destruction
// runs in reverse, so reporting goes before what it refers to.
class RootViewReportingTest : public ::testing::Test {
protected:
    // The body runs after the members are built, so the storage model already has the host's
    // sources when the capacities are set. The 50 GB given here is what a notice later shows as
    // availableBytes.
    RootViewReportingTest() { host->setVolume(StorageStatusFakeHost::VolumeCapacities{50 * GB, 40 * GB, 500 * GB}); }

    // Presents the report and lets its delay pass; true once the notice is shown.
    bool presentAndWait(const CleanupReport& report)
    {
        // The spy must exist before the report is presented, or a signal sent early would go
        // uncounted.
        QSignalSpy shown(&storage, &StorageStatusModel::cleanupNoticeChanged);
        reporting.presentCleanup(report);
        // The delay has to be asleep on the clock before time is advanced. Advancing first would
        // move time past a delay that had not begun, and the notice would then never fall due.
        if (!clock.waitForSleepers(1))
            return false;
        clock.advance(RootViewReporting::cleanupNoticeDelay);
        return shown.wait(waitMs);
    }

    // Empty while no total is stored, which is different from a stored 0. The removal test relies
    // on this to tell that a report has arrived.
    std::optional<qint64> tally() const { return defaults.integerValue(clearedBytesKey()); }

    // Mid-month, so the month is the same in every time zone.
    ManualClock clock{QDateTime(QDate(2025, 3, 15), QTime(12, 0), Qt::UTC)};
    TemporaryDirectory dir;
    // The preferences live in the temporary directory, so each test starts with no stored month or
    // total.
    UserDefaults defaults{dir.filePath(QStringLiteral("defaults.plist"))};
    std::shared_ptr<StorageStatusFakeHost> host = std::make_shared<StorageStatusFakeHost>();
    test::WaitingStorageStatusModel storage{StorageStatusReader(host->sources(clock)), clock};
    AppDependencies dependencies{nullptr, nullptr};
    DiskWorkCoordinator diskWork;
    // The setup is built in a lambda called on the spot because its installers are filled in after
    // the other fields. It holds the addresses of dependencies, diskWork and defaults, so these
    // must be declared above.
    ToolModels tools{[this] {
        ToolModels::Setup setup{nullptr, &dependencies, {}, std::nullopt, &diskWork, &defaults};
        setup.installers = quietInstallers(dir.path());
        return setup;
    }()};
    RootViewReporting reporting{tools, storage, defaults, clock};
};

TEST_F(RootViewReportingTest, ActivityFollowsTheBusyTool)
{
    FakeToolViewModel junk(tools);
    // A leftover activity is planted first. Without it the empty result below would also hold if
    // the sync did nothing.
    storage.setActivity(MenuBarActivityStatus{QStringLiteral("Stale"), {}, std::nullopt});
    reporting.syncMenuBarActivity();
    EXPECT_EQ(storage.activity(), std::nullopt);

    // Watching starts before the edit so that its announcement can't be missed. The sync must wait
    // for that announcement, or it could still read the idle values.
    QSignalSpy read(&tools, &ToolModels::toolValuesChanged);
    junk.set([](ToolValues& t) {
        // With 3 of 12 items done the activity's fraction is 3 / 12 = 0.25, and the item name
        // given here becomes its detail text.
        t.junk.state = {QStringLiteral("cleaning"), 0, {}, 3, 12, QStringLiteral("x.cache"), 0, 0};
    });
    ASSERT_TRUE(read.wait(waitMs));
    reporting.syncMenuBarActivity();
    EXPECT_EQ(storage.activity(),
              (MenuBarActivityStatus{QStringLiteral("Junk Cleanup"), QStringLiteral("x.cache"), 0.25}));
}

TEST_F(RootViewReportingTest, ACleanupIsTalliedAtOnceAndShownAfterTheDelay)
{
    QSignalSpy shown(&storage, &StorageStatusModel::cleanupNoticeChanged);
    // After the title and item count come the bytes to tally, the bytes deleted for good and the
    // bytes moved to the vault. The fourth is left empty here, and the notice shows it as 0.
    reporting.presentCleanup({QStringLiteral("Duplicate Cleanup"), 2, 5'000'000, std::nullopt, 4'000'000});
    // Tallied before the delay, so quitting while the notice waits loses nothing.
    EXPECT_EQ(tally(), 5'000'000);
    // The month is stored as year and month without a leading zero, so March reads 2025-3. The
    // tests that plant a month must use the same form.
    EXPECT_EQ(defaults.stringValue(clearedMonthKey()), QStringLiteral("2025-3"));
    ASSERT_TRUE(clock.waitForSleepers(1));
    // Pending events are run so that a notice sent too early would have arrived by the check
    // below.
    QCoreApplication::processEvents();
    // No notice before the delay has passed.
    EXPECT_EQ(storage.cleanupNotice(), std::nullopt);

    clock.advance(RootViewReporting::cleanupNoticeDelay);
    ASSERT_TRUE(shown.wait(waitMs));
    // The notice adds nothing more.
    EXPECT_EQ(tally(), 5'000'000);
    // Calling value() on a missing notice throws, so the test fails here instead of reading an
    // empty one.
    const CleanupResultNotice notice = storage.cleanupNotice().value();
    EXPECT_EQ(notice.title, QStringLiteral("Duplicate Cleanup"));
    EXPECT_EQ(notice.itemCount, 2);
    // Moved to the vault: nothing was deleted for good.
    EXPECT_EQ(notice.permanentlyDeletedBytes, 0);
    // Yet it cleared them, as its banner says.
    EXPECT_EQ(notice.reclaimedBytes, 5'000'000);
    EXPECT_EQ(notice.recoveryVaultBytes, 4'000'000);
    EXPECT_EQ(notice.availableBytes, 50 * GB);

    // A second report in the same month adds to the stored total: 5,000,000 + 1,000 = 5,001,000.
    ASSERT_TRUE(presentAndWait({QStringLiteral("Junk Cleanup"), 1, 1'000, 1'000, 0}));
    EXPECT_EQ(tally(), 5'001'000);
    EXPECT_EQ(storage.cleanupNotice()->permanentlyDeletedBytes, 1'000);
}

TEST_F(RootViewReportingTest, TheFirstCleanupOfANewMonthRestartsTheTally)
{
    // The stored month is February while the clock stands in March. The old 7,000,000 must be
    // dropped, leaving 5,000,000 and not 12,000,000.
    defaults.setValue(clearedMonthKey(), QStringLiteral("2025-2"));
    defaults.setValue(clearedBytesKey(), qint64(7'000'000));
    ASSERT_TRUE(presentAndWait({QStringLiteral("App Cleanup"), 2, 5'000'000, std::nullopt, std::nullopt}));
    EXPECT_EQ(tally(), 5'000'000);
    EXPECT_EQ(defaults.stringValue(clearedMonthKey()), QStringLiteral("2025-3"));
}

// Emptying a Trash of what a removal had moved there, and counted, this month.
TEST_F(RootViewReportingTest, ACleanOfBytesTheTallyHoldsAlreadyShowsItsNoticeAndAddsNothing)
{
    defaults.setValue(clearedMonthKey(), QStringLiteral("2025-3"));
    defaults.setValue(clearedBytesKey(), qint64(171'634'688));
    // The bytes to tally are 0, but 97,900,000 were deleted for good. That is enough for a notice,
    // whose reclaimed figure then comes from the deleted bytes, while the total stays at
    // 171,634,688.
    ASSERT_TRUE(presentAndWait({QStringLiteral("Junk Cleanup"), 140, 0, 97'900'000, 0}));
    EXPECT_EQ(storage.cleanupNotice()->permanentlyDeletedBytes, 97'900'000);
    EXPECT_EQ(storage.cleanupNotice()->reclaimedBytes, 97'900'000);
    EXPECT_EQ(tally(), 171'634'688);
}

TEST_F(RootViewReportingTest, AReportOfNothingShowsNothing)
{
    // Each report lacks a positive item count, positive bytes, or both. The second has no deleted
    // bytes either, unlike a clean of bytes already counted, which still earns its notice.
    const CleanupReport cases[] = {
        {QStringLiteral("No items"), 0, 5'000, std::nullopt, std::nullopt},
        {QStringLiteral("No bytes"), 3, 0, std::nullopt, std::nullopt},
        {QStringLiteral("Negative"), -1, -5, std::nullopt, std::nullopt},
    };
    for (const CleanupReport& report : cases)
        reporting.presentCleanup(report);
    // Reports wait their turn in order, so once a later one is shown any earlier one would have been.
    ASSERT_TRUE(presentAndWait({QStringLiteral("Shown"), 1, 10, std::nullopt, std::nullopt}));
    EXPECT_EQ(storage.cleanupNotice()->title, QStringLiteral("Shown"));
    // Exactly 10 shows that the skipped reports left the total alone too. Had the first one
    // counted, it would read 5,010.
    EXPECT_EQ(tally(), 10);
}

// Every tool's removal, as its value reads before and after it, with the bytes it freed.
struct ToolRemoval {
    const char* name;
    // An empty edit stands for the idle tool. Both edits start from idle values, so the second
    // doesn't build on the first.
    ToolEdit before;
    ToolEdit after;
    qint64 freed;
};

// A removal seen by the window's observer adds what it freed to the month's tally, once, whether
// its tool shows the after-cleanup notice or a receipt of its own; a later change of the same
// tool that removes nothing adds nothing.
TEST_F(RootViewReportingTest, EveryToolsRemovalAddsWhatItFreedToTheMonthsTallyOnce)
{
    const ToolRemoval removals[] = {
        {"Smart Scan", [](ToolValues& t) { t.scan.state.phase = QStringLiteral("cleaning"); },
         [](ToolValues& t) {
             t.scan.state.phase = QStringLiteral("optimizationComplete");
             // This figure is kept apart from verifiedReclaimedBytes, which has its own case
             // below.
             t.scan.cleanFreedOutsideVerifiedBytes = 87'700'000;
         },
         87'700'000},
        {"Developer Files cache folders",
         {},
         [](ToolValues& t) {
             // No working phase comes before this one: the appearance of the clean's value is
             // itself the event.
             t.scan.developerFolderClean = {1, 0, 4'000'000};
         },
         4'000'000},
        {"the verified developer cleanup, Smart Scan's part or Developer Files'",
         [](ToolValues& t) { t.cleanupExecution.phase = QStringLiteral("cleaning"); },
         [](ToolValues& t) {
             t.cleanupExecution.phase = QStringLiteral("completed");
             t.cleanupExecution.processedItemCount = 2;
             t.cleanupExecution.verifiedReclaimedBytes = 2'048;
         },
         2'048},
        {"System Junk", [](ToolValues& t) { t.junk.state.phase = QStringLiteral("cleaning"); },
         [](ToolValues& t) { t.junk.state = {QStringLiteral("completed"), 0, {}, 0, 0, {}, 3'009, 16'200'000}; },
         16'200'000},
        {"System Junk emptying the Trash of what a removal moved there this month",
         [](ToolValues& t) { t.junk.state.phase = QStringLiteral("cleaning"); },
         [](ToolValues& t) {
             // The last number is the part already counted when it was moved to the Trash, so the
             // tally gains 98,070,000 - 80,003,072 = 18,066,928.
             t.junk.state = {QStringLiteral("completed"), 0, {}, 0, 0, {}, 140, 98'070'000, 80'003'072};
         },
         18'066'928},
        {"AI Clutter", [](ToolValues& t) { t.aiClutter.state.phase = QStringLiteral("cleaning"); },
         [](ToolValues& t) {
             t.aiClutter.state = {QStringLiteral("completed"), 0, 8, 50'400'000, false};
         },
         50'400'000},
        {"Installers", [](ToolValues& t) { t.installers.state.phase = QStringLiteral("cleaning"); },
         [](ToolValues& t) {
             t.installers.state = {QStringLiteral("completed"), 2, 500};
         },
         500},
        {"Large & Old Files",
         {},
         [](ToolValues& t) {
             t.largeOldFiles.lastRemoval = {1, 1, 62'900'000};
         },
         62'900'000},
        {"Duplicates", [](ToolValues& t) { t.duplicates.state.phase = QStringLiteral("executing"); },
         [](ToolValues& t) {
             t.duplicates.state = {QStringLiteral("completed"), 0, {}, 6, 122'900'000};
         },
         122'900'000},
        {"Similar Photos", [](ToolValues& t) { t.similarPhotos.state.phase = QStringLiteral("executing"); },
         [](ToolValues& t) {
             t.similarPhotos.state = {QStringLiteral("completed"), 0, {}, 2, 40'000};
         },
         40'000},
        {"Screenshots", [](ToolValues& t) { t.screenshots.phase = QStringLiteral("moving"); },
         [](ToolValues& t) {
             t.screenshots.phase = QStringLiteral("completed");
             t.screenshots.itemCount = 5;
             t.screenshots.vaultedBytes = 50'000;
         },
         50'000},
        {"App Leftovers", [](ToolValues& t) { t.appLeftovers.phase = QStringLiteral("cleaning"); },
         [](ToolValues& t) {
             t.appLeftovers = {QStringLiteral("completed"), 3, 30'000};
         },
         30'000},
        {"App Uninstaller", [](ToolValues& t) { t.appUninstaller.phase = QStringLiteral("executing"); },
         [](ToolValues& t) {
             t.appUninstaller = {QStringLiteral("completed"), 7, 21'200'000};
         },
         21'200'000},
        {"Space Map", [](ToolValues& t) { t.vevirOduz.hasMap = true; },
         [](ToolValues& t) {
             // The map flag is set again because this edit starts from idle values. Left out, the
             // map would vanish along with the removal.
             t.vevirOduz.hasMap = true;
             t.vevirOduz.lastRemoval = {1, 2, 819'000};
         },
         819'000},
        {"Simulators",
         {},
         [](ToolValues& t) {
             // The edit runs for the tool and again for the expected values, so the receipt needs
             // a fixed time. The current time would differ between runs and the two would not
             // match.
             t.simulators.latestDeletionReceipt =
                 SimulatorDeletionReceiptValue{QStringLiteral("iPhone 15"), QStringLiteral("iOS 18"), 4'096,
                                               QDateTime::fromSecsSinceEpoch(1, Qt::UTC)};
         },
         4'096},
    };
    SidebarFuzzleSignal cheer;
    // What the window's own tools read, with the one tool's change on top.
    const ToolValues idle = tools.values();
    const auto valuesWith = [&](const ToolEdit& edit) {
        ToolValues values = idle;
        // An empty edit can't be called, so it leaves the idle values as they are.
        if (edit)
            edit(values);
        return values;
    };
    for (const ToolRemoval& removal : removals) {
        SCOPED_TRACE(removal.name);
        // Dropping the total gives each case its own count. The stored month may stay, since the
        // clock remains in March.
        defaults.removeValue(clearedBytesKey());
        FakeToolViewModel tool(tools);
        tool.set(removal.before);
        // The starting values must be in place before the observer is made, so that the change it
        // sees is the removal and not the setup.
        ASSERT_TRUE(QTest::qWaitFor([&] { return tools.values() == valuesWith(removal.before); }, waitMs));
        const ToolEventsObserver observer(
            tools, nullptr, cheer, [] {}, [&](const CleanupReport& report) { reporting.presentCleanup(report); });

        // The only step that should produce a report. From here the observer hands it to
        // presentCleanup, as it would in the window.
        tool.set(removal.after);
        ASSERT_TRUE(QTest::qWaitFor([&] { return tools.values() == valuesWith(removal.after); }, waitMs));
        // Announced again without a change: nothing more to tally.
        tool.touch();
        QCoreApplication::processEvents();
        // Waits for any total to appear and only then compares it, so a wrong amount fails with
        // its number. A removal counted twice would show here, such as 1,000 for the Installers'
        // 500.
        ASSERT_TRUE(QTest::qWaitFor([&] { return tally().has_value(); }, waitMs));
        EXPECT_EQ(tally(), removal.freed);
        // Nor does the notice that follows.
        clock.advance(RootViewReporting::cleanupNoticeDelay);
        QCoreApplication::processEvents();
        EXPECT_EQ(tally(), removal.freed);
    }
}

} // namespace
