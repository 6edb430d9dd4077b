/*
 * Runs the menu bar controller with a fake status item and popover, manual clocks and health
 * checks that only count. Nothing appears until configure is called; from then on the stored
 * setting decides whether the item and its popover exist, and toggling the item opens or closes
 * the popover. Opening starts sampling, an outside click handler and a refresh, and each way of
 * closing has to undo the first two. The tests observe this through counters in the fixture that
 * the fakes and callbacks write to.
 */
#include "menubar/MenuBarController.h"

#include "menubar/FakeMenuBarParts.h"
#include "menubar/MenuBarStatsModel.h"
#include "menubar/NudgeEngineHost.h"
#include "menubar/QuietMachine.h"
#include "menubar/card/NudgeCardWindow.h"
#include "navigation/AppModel.h"
#include "navigation/AppRoute.h"
#include "platform/concurrency/ManualClock.h"
#include "platform/foundation/UserDefaults.h"
#include "status/StorageStatusModel.h"
#include "status/WaitingStorageStatusModel.h"
#include "support/FakeSleepInhibitorBus.h"
#include "support/FutureWait.h"
#include "support/TemporaryDirectory.h"
#include "support/WaitUntil.h"
#include "tools/health/MacHealthModel.h"

#include <QDBusConnection>
#include <QSignalSpy>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>

using namespace corvane;
using namespace std::chrono_literals;

namespace {

class MenuBarControllerTest : public ::testing::Test {
protected:
    // Makes a new set for each controller, but the callbacks all write to the same fixture fields.
    // A test that builds a second controller shares raises, clock and popover with the first.
    MenuBarController::Parts parts()
    {
        MenuBarController::Parts made;
        MenuBarStatsModel::Dependencies stats;
        stats.sample = [] { return SystemStatsReading(); };
        stats.readConnection = [] { return ConnectionKind::wifi; };
        stats.clock = &statsClock;
        stats.sleepInhibitorBus = std::make_shared<test::FakeSleepInhibitorBus>();
        made.stats = std::make_unique<MenuBarStatsModel>(stats);
        // No connection of this name was ever made, so the card gets one that is not connected and
        // reaches no real bus.
        made.nudgeCard = std::make_unique<NudgeCardWindow>(24, QDBusConnection(QStringLiteral("no bus")));
        made.makePopover = [this](MenuBarPopoverModel&) {
            auto made = std::make_unique<test::FakePopover>();
            // The controller owns the popover; this pointer only watches it. It names the last one
            // made and is left dangling once the controller drops that popover.
            popover = made.get();
            return made;
        };
        made.popover.clock = &clock;
        made.popover.raiseMainWindow = [this] { ++raises; };
        return made;
    }
    MacHealthModel::Services healthServices()
    {
        MacHealthModel::Services services;
        services.security = [this](const QDateTime&) {
            ++healthChecks;
            QList<SecurityCheck> checks;
            // Repeats one finding as often as the test asks, so the number of things to fix can be
            // set freely.
            for (int n = 0; n < checksToFix.load(); ++n)
                checks.append({SecurityCheckKind::firewall, HealthCheckState::needsFix, QStringLiteral("Off.")});
            return checks;
        };
        services.startup = [] { return QList<StartupFinding>(); };
        return services;
    }
    std::unique_ptr<MenuBarController> makeController()
    {
        return std::make_unique<MenuBarController>(defaults, std::make_unique<test::FakeStatusItem>(installs, removals),
                                                   parts());
    }
    void openedAndRefreshed()
    {
        controller->togglePopover();
        ASSERT_TRUE(controller->isPopoverShown());
        // Runs the event loop while waiting, because a plain block would hold up results that are
        // delivered through it.
        ASSERT_TRUE(test::finishesThroughEventLoop(controller->openingRefresh()));
    }

    ManualClock clock;
    // Apart from the other clock, so moving time on for the health checks does not also drive the
    // sampling.
    ManualClock statsClock;
    test::TemporaryDirectory dir;
    UserDefaults defaults{dir.filePath("defaults.plist")};
    int installs = 0;
    int removals = 0;
    int raises = 0;
    // Atomic, like the field below, because a check may run on another thread than the test's.
    std::atomic<int> healthChecks = 0;
    std::atomic<int> checksToFix = 0;
    test::FakePopover* popover = nullptr;
    AppModel appModel;
    test::WaitingStorageStatusModel storageStatus{StorageStatusReader(test::quietStorageSources(clock)), clock};
    MacHealthModel macHealth{healthServices(), DistributionEdition::direct, clock};
    // Comes last because its initializer uses the fields above, through makeController and parts.
    // It is also destroyed first, while the defaults, clocks and models it refers to still exist.
    std::unique_ptr<MenuBarController> controller = makeController();
};

TEST_F(MenuBarControllerTest, ShowsNothingUntilConfigured)
{
    defaults.setValue(MenuBarController::showMenuBarUtilityKey(), true);

    EXPECT_FALSE(controller->isConfigured());
    EXPECT_FALSE(controller->isStatusItemInstalled());
    EXPECT_EQ(installs, 0);
    // Toggling before configure must do nothing; the pointer is still null because no popover was
    // ever made.
    controller->togglePopover();
    EXPECT_EQ(popover, nullptr);
}

TEST_F(MenuBarControllerTest, ConfigureFollowsTheStoredSetting)
{
    struct Case {
        const char* name;
        QVariant stored; // invalid: never written
        bool installed;
    };
    // The item is shown by default, and only a stored boolean false hides it. The text "off" is no
    // boolean, so it counts as never written and the item appears.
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
        MenuBarController caseController(caseDefaults,
                                         std::make_unique<test::FakeStatusItem>(caseInstalls, caseRemovals), parts());

        caseController.configure(appModel, storageStatus, macHealth);

        EXPECT_EQ(caseController.isStatusItemInstalled(), c.installed) << c.name;
        EXPECT_EQ(caseController.popover() != nullptr, c.installed) << c.name;
    }
}

TEST_F(MenuBarControllerTest, ChangesOfTheSettingInstallAndRemoveOnce)
{
    QSignalSpy changes(controller.get(), &MenuBarController::statusItemInstalledChanged);
    controller->configure(appModel, storageStatus, macHealth);
    // Configuring again must not leave a second observer behind.
    controller->configure(appModel, storageStatus, macHealth);
    ASSERT_TRUE(controller->isStatusItemInstalled());

    defaults.setValue(MenuBarController::showMenuBarUtilityKey(), false);
    EXPECT_FALSE(controller->isStatusItemInstalled());
    EXPECT_EQ(controller->popover(), nullptr);
    // A change to some other key must not bring the item back.
    defaults.setValue(QStringLiteral("settings.playSounds"), false);
    EXPECT_FALSE(controller->isStatusItemInstalled());
    defaults.setValue(MenuBarController::showMenuBarUtilityKey(), true);
    EXPECT_TRUE(controller->isStatusItemInstalled());

    // Installed by configure and again when the setting came back, removed once in between: two
    // installs, one removal, three change signals. The second configure adds to none of them.
    EXPECT_EQ(installs, 2);
    EXPECT_EQ(removals, 1);
    EXPECT_EQ(changes.count(), 3);
}

TEST_F(MenuBarControllerTest, MakesOneNudgeEngineThatRunsWhileTheStatusItemIsInstalled)
{
    ManualClock nudgeClock;
    std::atomic<int> samples = 0;
    int environmentsMade = 0;
    const auto makeEnvironment = [&] {
        ++environmentsMade;
        NudgeEngine::Environment environment = test::quietNudgeEnvironment(nudgeClock);
        environment.sample = [&samples] {
            ++samples;
            return SystemStatsReading();
        };
        return environment;
    };
    // Given before configure, which is when the engine is made; until then there is none.
    controller->setNudgeEnvironment(makeEnvironment);
    EXPECT_FALSE(controller->nudgeEngine());

    controller->configure(appModel, storageStatus, macHealth);
    NudgeEngine* engine = controller->nudgeEngine();
    ASSERT_TRUE(engine);
    controller->configure(appModel, storageStatus, macHealth);
    EXPECT_EQ(controller->nudgeEngine(), engine);
    EXPECT_EQ(environmentsMade, 1);
    EXPECT_TRUE(engine->isRunning());
    // One sleeper means the engine has finished a pass and waits on the clock for the next.
    ASSERT_TRUE(test::waitUntil([&] { return nudgeClock.sleeperCount() == 1; })) << "the first pass ran at once";

    defaults.setValue(MenuBarController::showMenuBarUtilityKey(), false);
    EXPECT_FALSE(engine->isRunning());
    // Stopping must also end the wait; a sleeper left here would make two after the restart.
    ASSERT_TRUE(test::waitUntil([&] { return nudgeClock.sleeperCount() == 0; }));
    defaults.setValue(MenuBarController::showMenuBarUtilityKey(), true);
    EXPECT_TRUE(engine->isRunning());
    ASSERT_TRUE(test::waitUntil([&] { return nudgeClock.sleeperCount() == 1; }));
    // One sample for each start. Nobody moves the clock, so no timed pass adds to them.
    EXPECT_EQ(samples.load(), 2);
    defaults.setValue(MenuBarController::showMenuBarUtilityKey(), false);
    // The clock and the counter are locals that go before the fixture's controller does, so the
    // engine must have stopped using them by the end of the test.
    ASSERT_TRUE(test::waitUntil([&] { return nudgeClock.sleeperCount() == 0; }));
}

TEST_F(MenuBarControllerTest, TooltipCountsWhatMacHealthFound)
{
    struct Case {
        int checks;
        const char* toolTip;
    };
    // Zero comes last to show that the text goes back to the plain name after something was found.
    const Case cases[] = {
        {1, "Corvane · 1 thing needs you"},
        {3, "Corvane · 3 things need you"},
        {0, "Corvane"},
    };
    int installed = 0;
    int removed = 0;
    auto ownItem = std::make_unique<test::FakeStatusItem>(installed, removed);
    // The item is moved into the controller below, so this reference is good for as long as that
    // controller lives.
    test::FakeStatusItem& shown = *ownItem;
    MenuBarController tipped(defaults, std::move(ownItem), parts());
    tipped.configure(appModel, storageStatus, macHealth);
    ASSERT_TRUE(tipped.isStatusItemInstalled());
    EXPECT_EQ(shown.toolTip, "Corvane");
    for (const Case& c : cases) {
        checksToFix = c.checks;
        ASSERT_TRUE(test::finishesThroughEventLoop(macHealth.runFullCheck()));
        EXPECT_EQ(shown.toolTip, QString::fromUtf8(c.toolTip)) << c.checks;
    }
}

TEST_F(MenuBarControllerTest, TheItemOpensAndClosesThePopoverAndItsSampling)
{
    controller->configure(appModel, storageStatus, macHealth);
    ASSERT_NE(popover, nullptr);

    // The second round shows that closing left everything ready to start again.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        openedAndRefreshed();
        EXPECT_TRUE(controller->stats().isSampling());
        EXPECT_TRUE(controller->hasOutsideClickMonitor());
        // The place the fake item reports while installed; without the item it would be an empty
        // rectangle.
        EXPECT_EQ(popover->shownUnder.last(), QRectF(1000, 0, 24, 24));

        controller->togglePopover();
        EXPECT_FALSE(controller->isPopoverShown());
        EXPECT_FALSE(controller->stats().isSampling());
        EXPECT_FALSE(controller->hasOutsideClickMonitor());
    }
    EXPECT_EQ(popover->shownUnder.size(), 2);
}

TEST_F(MenuBarControllerTest, EveryWayOfClosingStopsSamplingAndLeavesNoOutsideClickHandler)
{
    struct Case {
        const char* name;
        std::function<void()> close;
    };
    // Turning the setting off has to stay last, because the checks after the loop expect the item
    // and popover to be gone.
    const Case cases[] = {
        {"the item again", [this] { controller->togglePopover(); }},
        {"a click in another window", [this] { popover->clickElsewhere(); }},
        {"the popover's own close (Escape, a way into the main window)",
         [this] { controller->popoverModel()->closePopover(); }},
        {"the window going away", [this] { popover->close(); }},
        {"the setting turned off", [this] { defaults.setValue(MenuBarController::showMenuBarUtilityKey(), false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        defaults.setValue(MenuBarController::showMenuBarUtilityKey(), true);
        controller->configure(appModel, storageStatus, macHealth);
        // Kept to compare with later, as the controller may drop this popover during the case.
        test::FakePopover* shown = popover;
        ASSERT_NE(shown, nullptr);
        controller->togglePopover();
        ASSERT_TRUE(controller->isPopoverShown());
        // Configure runs again in each round, so exactly one listener shows that neither it nor an
        // earlier opening left another behind.
        ASSERT_EQ(shown->outsideClickListeners(), 1);

        c.close();

        EXPECT_FALSE(controller->isPopoverShown());
        EXPECT_FALSE(controller->stats().isSampling());
        EXPECT_FALSE(controller->hasOutsideClickMonitor());
        // Compares addresses before using the pointer: once the setting is off the popover no
        // longer belongs to the controller and must not be touched.
        if (controller->popover() == shown) {
            EXPECT_EQ(shown->outsideClickListeners(), 0);
        }
    }
    // The setting off also removed the item and its popover.
    EXPECT_FALSE(controller->isStatusItemInstalled());
    EXPECT_EQ(controller->popover(), nullptr);
}

TEST_F(MenuBarControllerTest, OpeningChecksMacHealthOnlyWhenTheLastCheckIsOlderThanFifteenMinutes)
{
    controller->configure(appModel, storageStatus, macHealth);
    struct Case {
        std::chrono::seconds later;
        bool checks;
    };
    // The openings come at 0, 600, 899 and 900 seconds. The first checks because nothing was
    // checked before; the next two are under 900 seconds from that check. The last is exactly
    // fifteen minutes after it and checks again, so the limit itself counts as old enough, and
    // openings without a check do not move the starting point.
    const Case cases[] = {{0s, true}, {600s, false}, {299s, false}, {1s, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.later.count());
        clock.advance(c.later);
        const int checksBefore = healthChecks.load();
        openedAndRefreshed();
        // A check may already be over once the refresh is: count the checks that ran.
        ASSERT_TRUE(test::waitUntil([&] { return !macHealth.isChecking(); }));
        EXPECT_EQ(healthChecks.load() - checksBefore, c.checks ? 1 : 0);
        // Closes the popover, or the toggle in the next round would close it where it should open.
        controller->togglePopover();
    }
    EXPECT_EQ(healthChecks.load(), 2);
}

TEST_F(MenuBarControllerTest, OpeningARouteClosesThePopoverAndBringsTheMainWindowForward)
{
    controller->configure(appModel, storageStatus, macHealth);
    controller->togglePopover();
    ASSERT_TRUE(controller->isPopoverShown());

    // The route arrives as text and must end up as the matching selection in the application
    // model.
    controller->popoverModel()->open(QStringLiteral("macHealth"));

    EXPECT_FALSE(controller->isPopoverShown());
    EXPECT_FALSE(controller->stats().isSampling());
    EXPECT_EQ(appModel.selection(), AppRoute::macHealth);
    EXPECT_EQ(raises, 1);
}

// Nudges wait while the user is in the application, and only then: once its focused window is
// closed, the application state still says "active", but no window of it has the focus.
TEST(NudgeEngineHost, TheApplicationIsActiveOnlyWhileOneOfItsWindowsHasTheFocus)
{
    QWindow window;
    window.resize(200, 120);
    window.show();
    window.requestActivate();
    // Activation is granted by the window system some time after the request, so the test has to
    // wait for it.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    EXPECT_TRUE(nudgeApplicationIsActive());

    window.close();
    // Lets the focus change caused by closing arrive before the state is read.
    QCoreApplication::processEvents();
    EXPECT_FALSE(nudgeApplicationIsActive());

    // Shown again to prove that the answer follows the focus both ways and does not stay false
    // after the first close.
    window.show();
    window.requestActivate();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    EXPECT_TRUE(nudgeApplicationIsActive());
}

} // namespace
