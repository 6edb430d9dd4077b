#include "app/shell/RootViewReporting.h"

#include "app/AppDependencies.h"
#include "app/FakeToolViewModel.h"
#include "app/QuietInstallers.h"
#include "app/shell/ToolEvents.h"
#include "disk/DiskWorkCoordinator.h"
#include "menubar/ClearedThisMonth.h"
#include "platform/concurrency/ManualClock.h"
#include "platform/foundation/UserDefaults.h"
#include "status/StorageStatusFakeHost.h"
#include "status/StorageStatusModel.h"
#include "status/WaitingStorageStatusModel.h"
#include "support/TemporaryDirectory.h"
#include "support/TestConstants.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace corvane;
using namespace corvane::test;
using namespace std::chrono_literals;

namespace {

using corvane::test::GB;
using corvane::test::waitMs;

class RootViewReportingTest : public ::testing::Test {
protected:
    RootViewReportingTest() { host->setVolume(StorageStatusFakeHost::VolumeCapacities{50 * GB, 40 * GB, 500 * GB}); }

    // Presents the report and lets its delay pass; true once the notice is shown.
    bool presentAndWait(const CleanupReport& report)
    {
        QSignalSpy shown(&storage, &StorageStatusModel::cleanupNoticeChanged);
        reporting.presentCleanup(report);
        if (!clock.waitForSleepers(1))
            return false;
        clock.advance(RootViewReporting::cleanupNoticeDelay);
        return shown.wait(waitMs);
    }

    std::optional<qint64> tally() const { return defaults.integerValue(clearedBytesKey()); }

    // Mid-month, so the month is the same in every time zone.
    ManualClock clock{QDateTime(QDate(2025, 3, 15), QTime(12, 0), Qt::UTC)};
    TemporaryDirectory dir;
    UserDefaults defaults{dir.filePath(QStringLiteral("defaults.plist"))};
    std::shared_ptr<StorageStatusFakeHost> host = std::make_shared<StorageStatusFakeHost>();
    test::WaitingStorageStatusModel storage{StorageStatusReader(host->sources(clock)), clock};
    AppDependencies dependencies{nullptr, nullptr};
    DiskWorkCoordinator diskWork;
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
    storage.setActivity(MenuBarActivityStatus{QStringLiteral("Stale"), {}, std::nullopt});
    reporting.syncMenuBarActivity();
    EXPECT_EQ(storage.activity(), std::nullopt);

    QSignalSpy read(&tools, &ToolModels::toolValuesChanged);
    junk.set([](ToolValues& t) {
        t.junk.state = {QStringLiteral("cleaning"), 0, {}, 3, 12, QStringLiteral("x.cache"), 0, 0};
    });
    ASSERT_TRUE(read.wait(waitMs));
    reporting.syncMenuBarActivity();
    EXPECT_EQ(storage.activity(),
              (MenuBarActivityStatus{QStringLiteral("Junk Cleanup"), QStringLiteral("x.cache"), 0.25}));
}

TEST_F(RootViewReportingTest, ACleanupIsTalliedThenShownAfterTheDelay)
{
    QSignalSpy shown(&storage, &StorageStatusModel::cleanupNoticeChanged);
    reporting.presentCleanup({QStringLiteral("Duplicate Cleanup"), 2, 5'000'000, std::nullopt, 4'000'000});
    ASSERT_TRUE(clock.waitForSleepers(1));
    QCoreApplication::processEvents();
    // Nothing before the delay has passed.
    EXPECT_EQ(tally(), std::nullopt);
    EXPECT_EQ(storage.cleanupNotice(), std::nullopt);

    clock.advance(RootViewReporting::cleanupNoticeDelay);
    ASSERT_TRUE(shown.wait(waitMs));
    EXPECT_EQ(tally(), 5'000'000);
    EXPECT_EQ(defaults.stringValue(clearedMonthKey()), QStringLiteral("2025-3"));
    const CleanupResultNotice notice = storage.cleanupNotice().value();
    EXPECT_EQ(notice.title, QStringLiteral("Duplicate Cleanup"));
    EXPECT_EQ(notice.itemCount, 2);
    // Moved to the vault: nothing was deleted for good.
    EXPECT_EQ(notice.permanentlyDeletedBytes, 0);
    EXPECT_EQ(notice.recoveryVaultBytes, 4'000'000);
    EXPECT_EQ(notice.availableBytes, 50 * GB);

    ASSERT_TRUE(presentAndWait({QStringLiteral("Junk Cleanup"), 1, 1'000, 1'000, 0}));
    EXPECT_EQ(tally(), 5'001'000);
    EXPECT_EQ(storage.cleanupNotice()->permanentlyDeletedBytes, 1'000);
}

TEST_F(RootViewReportingTest, TheFirstCleanupOfANewMonthRestartsTheTally)
{
    defaults.setValue(clearedMonthKey(), QStringLiteral("2025-2"));
    defaults.setValue(clearedBytesKey(), qint64(7'000'000));
    ASSERT_TRUE(presentAndWait({QStringLiteral("App Cleanup"), 2, 5'000'000, std::nullopt, std::nullopt}));
    EXPECT_EQ(tally(), 5'000'000);
    EXPECT_EQ(defaults.stringValue(clearedMonthKey()), QStringLiteral("2025-3"));
}

TEST_F(RootViewReportingTest, AReportOfNothingShowsNothing)
{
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
    EXPECT_EQ(tally(), 10);
}

} // namespace
