#include "menubar/MenuBarController.h"

#include "menubar/MenuBarStatusItem.h"
#include "navigation/AppModel.h"
#include "platform/concurrency/ManualClock.h"
#include "platform/foundation/UserDefaults.h"
#include "status/StorageStatusModel.h"
#include "support/TemporaryDirectory.h"
#include "support/WaitUntil.h"
#include "tools/health/MacHealthModel.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <atomic>

using namespace corvane;

namespace {

// Counts installs and removals that changed something.
class FakeStatusItem final : public MenuBarStatusItem {
public:
    explicit FakeStatusItem(int& installs, int& removals)
        : installs_(installs)
        , removals_(removals)
    {
    }
    void install() override
    {
        if (!installed_)
            ++installs_;
        installed_ = true;
    }
    void remove() override
    {
        if (installed_)
            ++removals_;
        installed_ = false;
    }
    bool isInstalled() const override { return installed_; }

private:
    int& installs_;
    int& removals_;
    bool installed_ = false;
};

class MenuBarControllerTest : public ::testing::Test {
protected:
    test::TemporaryDirectory dir;
    UserDefaults defaults{dir.filePath("defaults.plist")};
    int installs = 0;
    int removals = 0;
    MenuBarController controller{defaults, std::make_unique<FakeStatusItem>(installs, removals)};
    AppModel appModel;
    StorageStatusModel storageStatus;
    MacHealthModel macHealth;
};

TEST_F(MenuBarControllerTest, ShowsNothingUntilConfigured)
{
    defaults.setValue(MenuBarController::showMenuBarUtilityKey(), true);

    EXPECT_FALSE(controller.isConfigured());
    EXPECT_FALSE(controller.isStatusItemInstalled());
    EXPECT_EQ(installs, 0);
}

TEST_F(MenuBarControllerTest, ConfigureFollowsTheStoredSetting)
{
    struct Case {
        const char* name;
        QVariant stored; // invalid: never written
        bool installed;
    };
    const Case cases[] = {
        {"never written", QVariant(), true},
        {"on", QVariant(true), true},
        {"off", QVariant(false), false},
        {"another type reads as absent", QVariant(QStringLiteral("off")), true},
    };
    for (const Case& c : cases) {
        test::TemporaryDirectory caseDir;
        UserDefaults caseDefaults(caseDir.filePath("defaults.plist"));
        caseDefaults.setValue(MenuBarController::showMenuBarUtilityKey(), c.stored);
        int caseInstalls = 0;
        int caseRemovals = 0;
        MenuBarController caseController(caseDefaults, std::make_unique<FakeStatusItem>(caseInstalls, caseRemovals));

        caseController.configure(appModel, storageStatus, macHealth);

        EXPECT_EQ(caseController.isStatusItemInstalled(), c.installed) << c.name;
    }
}

TEST_F(MenuBarControllerTest, ChangesOfTheSettingInstallAndRemoveOnce)
{
    QSignalSpy changes(&controller, &MenuBarController::statusItemInstalledChanged);
    controller.configure(appModel, storageStatus, macHealth);
    // Configuring again must not leave a second observer behind.
    controller.configure(appModel, storageStatus, macHealth);
    ASSERT_TRUE(controller.isStatusItemInstalled());

    defaults.setValue(MenuBarController::showMenuBarUtilityKey(), false);
    EXPECT_FALSE(controller.isStatusItemInstalled());
    defaults.setValue(QStringLiteral("settings.playSounds"), false);
    EXPECT_FALSE(controller.isStatusItemInstalled());
    defaults.setValue(MenuBarController::showMenuBarUtilityKey(), true);
    EXPECT_TRUE(controller.isStatusItemInstalled());

    EXPECT_EQ(installs, 2);
    EXPECT_EQ(removals, 1);
    EXPECT_EQ(changes.count(), 3);
}

TEST_F(MenuBarControllerTest, MakesOneNudgeEngineThatRunsWhileTheStatusItemIsInstalled)
{
    ManualClock clock;
    std::atomic<int> samples = 0;
    int environmentsMade = 0;
    const auto makeEnvironment = [&] {
        ++environmentsMade;
        NudgeEngine::Environment environment;
        environment.clock = &clock;
        environment.sample = [&samples] {
            ++samples;
            return SystemStatsReading();
        };
        environment.frontmostApplicationPath = [] { return std::optional<QString>(); };
        environment.frontmostProcessIdentifier = [] { return std::optional<qint64>(); };
        environment.onScreenWindows = [] { return std::optional<QList<DesktopWindow>>(); };
        environment.screenSizes = [] { return QList<QSizeF>(); };
        environment.applicationIsActive = [] { return false; };
        environment.screenIsLocked = [] { return false; };
        environment.recordWeeklySpace = [](qint64, const QDateTime&) { return QtFuture::makeReadyFuture(); };
        environment.hasFullDiskAccess = [] { return false; };
        environment.measureTrash = [] { return qint64(0); };
        environment.quitApplication = [](qint64, const std::optional<QString>&) {};
        environment.bringMainWindowForward = [] {};
        return environment;
    };
    int nudgeInstalls = 0;
    int nudgeRemovals = 0;
    MenuBarController nudging(defaults, std::make_unique<FakeStatusItem>(nudgeInstalls, nudgeRemovals));
    nudging.setNudgeEnvironment(makeEnvironment);
    EXPECT_FALSE(nudging.nudgeEngine());

    nudging.configure(appModel, storageStatus, macHealth);
    NudgeEngine* engine = nudging.nudgeEngine();
    ASSERT_TRUE(engine);
    nudging.configure(appModel, storageStatus, macHealth);
    EXPECT_EQ(nudging.nudgeEngine(), engine);
    EXPECT_EQ(environmentsMade, 1);
    EXPECT_TRUE(engine->isRunning());
    ASSERT_TRUE(test::waitUntil([&] { return clock.sleeperCount() == 1; })) << "the first pass ran at once";

    defaults.setValue(MenuBarController::showMenuBarUtilityKey(), false);
    EXPECT_FALSE(engine->isRunning());
    ASSERT_TRUE(test::waitUntil([&] { return clock.sleeperCount() == 0; }));
    defaults.setValue(MenuBarController::showMenuBarUtilityKey(), true);
    EXPECT_TRUE(engine->isRunning());
    ASSERT_TRUE(test::waitUntil([&] { return clock.sleeperCount() == 1; }));
    EXPECT_EQ(samples.load(), 2);
    defaults.setValue(MenuBarController::showMenuBarUtilityKey(), false);
    ASSERT_TRUE(test::waitUntil([&] { return clock.sleeperCount() == 0; }));
}

} // namespace
