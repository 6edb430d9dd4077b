/*
 * Runs a real MenuBarController with its real nudge card window, while the status item, the
 * popover and the sleep inhibitor bus are fakes. The controller is built along with the fixture,
 * and configure() then starts a nudge engine whose Trash measurement gives it something to report.
 * Each test waits for that first card, then opens or closes the popover and checks that card and
 * popover do not show the same nudge at once.
 */
#include "menubar/MenuBarController.h"

#include "menubar/FakeMenuBarParts.h"
#include "menubar/MenuBarStatsModel.h"
#include "menubar/QuietMachine.h"
#include "menubar/card/NudgeCardWindow.h"
#include "navigation/AppModel.h"
#include "platform/concurrency/ManualClock.h"
#include "platform/foundation/UserDefaults.h"
#include "status/StorageStatusModel.h"
#include "status/WaitingStorageStatusModel.h"
#include "support/FakeSleepInhibitorBus.h"
#include "support/TemporaryDirectory.h"
#include "support/TestConstants.h"
#include "support/WaitUntil.h"
#include "tools/health/MacHealthModel.h"
#include "ui/quick/LFMotion.h"
#include "ui/quick/LFTheme.h"

#include <QDBusConnection>
#include <QGuiApplication>
#include <QQuickWindow>
#include <QScreen>

#include <gtest/gtest.h>

namespace corvane {
namespace {

// The controller with its real card window, under a status item at the top right of the
// screen, and a nudge engine whose first pass finds a full Trash.
class MenuBarControllerCardTest : public ::testing::Test {
protected:
    // The members, controller included, are built before this runs, so the shared theme and motion
    // are in place only from here on, ahead of configure() and the first card.
    void SetUp() override
    {
        LFTheme::setSharedInstance(&theme);
        LFMotion::setSharedInstance(&motion);
    }
    void TearDown() override
    {
        // The controller goes while the theme and motion are still shared, since the card window
        // it was given may use them to the last.
        controller.reset();
        LFMotion::setSharedInstance(nullptr);
        LFTheme::setSharedInstance(nullptr);
    }
    MenuBarController::Parts parts()
    {
        MenuBarController::Parts made;
        MenuBarStatsModel::Dependencies stats;
        stats.sample = [] { return SystemStatsReading(); };
        stats.readConnection = [] { return ConnectionKind::wifi; };
        stats.clock = &statsClock;
        stats.sleepInhibitorBus = std::make_shared<test::FakeSleepInhibitorBus>();
        made.stats = std::make_unique<MenuBarStatsModel>(stats);
        // A QDBusConnection made from a name nobody connected is a disconnected one, so the card
        // reaches no session bus.
        made.nudgeCard = std::make_unique<NudgeCardWindow>(24, QDBusConnection(QStringLiteral("no bus")));
        made.makePopover = [](MenuBarPopoverModel&) { return std::make_unique<test::FakePopover>(); };
        // The popover runs on the clock the nudge environment uses; the stats model has one of its
        // own.
        made.popover.clock = &clock;
        return made;
    }
    std::unique_ptr<MenuBarController> makeController()
    {
        const QRectF screen(QGuiApplication::primaryScreen()->availableGeometry());
        auto item = std::make_unique<test::FakeStatusItem>(installs, removals);
        // On a screen 1280 wide the item spans 1220 to 1244, flush with the top of the free area.
        item->place = QRectF(screen.right() - 60, screen.top(), 24, 24);
        auto made = std::make_unique<MenuBarController>(defaults, std::move(item), parts());
        // Set before configure(), so the first pass already sees this environment. The function
        // captures the fixture, which outlives the controller.
        made->setNudgeEnvironment([this] {
            NudgeEngine::Environment environment = test::quietNudgeEnvironment(clock);
            environment.hasFullDiskAccess = [] { return true; };
            environment.measureTrash = [] { return 6 * test::GB; };
            return environment;
        });
        return made;
    }
    // Configures it and lets the engine's first pass show its card.
    void configuredWithACard()
    {
        controller->configure(appModel, storageStatus, macHealth);
        // The pass ends through the event loop, so the pending nudge and then the card's panel are
        // waited for.
        ASSERT_TRUE(test::waitUntil([&] { return controller->nudgeEngine()->hasPending(); }));
        ASSERT_TRUE(test::waitUntil([&] { return controller->nudgeCard().panel() != nullptr; }));
    }

    ManualClock clock;
    ManualClock statsClock;
    test::TemporaryDirectory dir;
    // Kept in the temporary directory, so dir has to be declared first.
    UserDefaults defaults{dir.filePath("defaults.plist")};
    LFTheme theme{defaults, nullptr};
    LFMotion motion{nullptr, nullptr};
    int installs = 0;
    int removals = 0;
    AppModel appModel;
    test::WaitingStorageStatusModel storageStatus{StorageStatusReader(test::quietStorageSources(clock)), clock};
    MacHealthModel macHealth{
        {[](const QDateTime&) { return QList<SecurityCheck>(); }, [] { return QList<StartupFinding>(); }},
        DistributionEdition::direct,
        clock};
    // Declared last because makeController() uses the clocks, the defaults and both counters,
    // which must exist by then.
    std::unique_ptr<MenuBarController> controller = makeController();
};

TEST_F(MenuBarControllerCardTest, TheCardHangsUnderTheItemAndOpeningThePopoverHidesIt)
{
    configuredWithACard();
    const QQuickWindow* panel = controller->nudgeCard().panel();
    // The item is 24 high, which leaves 36 for the gap between it and the card.
    EXPECT_LT(panel->y(), QGuiApplication::primaryScreen()->availableGeometry().top() + 60);

    controller->togglePopover();

    EXPECT_TRUE(controller->isPopoverShown());
    EXPECT_EQ(controller->nudgeCard().panel(), nullptr);
    EXPECT_TRUE(controller->nudgeEngine()->hasPending()) << "the popover shows it instead";
}

TEST_F(MenuBarControllerCardTest, ANudgeArrivingWhileThePopoverIsOpenShowsNoCard)
{
    configuredWithACard();
    controller->togglePopover();
    ASSERT_EQ(controller->nudgeCard().panel(), nullptr);

    // The pending nudge is shown by hand instead of waiting for another pass. Dereferencing
    // pending() relies on the nudge staying pending while the popover is open.
    controller->nudgeEngine()->showCard(*controller->nudgeEngine()->pending());
    EXPECT_EQ(controller->nudgeCard().panel(), nullptr);

    // Closed again, the next one shows.
    controller->togglePopover();
    controller->nudgeEngine()->showCard(*controller->nudgeEngine()->pending());
    EXPECT_NE(controller->nudgeCard().panel(), nullptr);
}

} // namespace
} // namespace corvane
