/*
 * Shows the real popover window over real models, with the machine's facts, health findings and
 * power state supplied by the tests, and works it with mouse and keyboard as a user would. The
 * fixture first lets a nudge become pending and the health check finish, then builds the window,
 * which stays the same through the repeated showings of a test. Whatever would leave the popover,
 * such as raising the main window or quitting, is only written to a list of calls. Tests read the
 * result from three places: the items in the window, that list, and the models. Slides, the week
 * log and deferred deletions finish through the event loop, so they are waited for before the next
 * step.
 */
#include "menubar/popover/MenuBarPopoverWindow.h"

#include "PendingNudgeEngine.h"
#include "menubar/MenuBarStatsModel.h"
#include "menubar/popover/MenuBarPopoverModel.h"
#include "menubar/view/MenuBarViews.h"
#include "navigation/AppRoute.h"
#include "platform/ipc/BackgroundItemKind.h"
#include "support/FakeSleepInhibitorBus.h"
#include "support/PageWalk.h"
#include "support/QmlWarningCapture.h"
#include "support/QuickItemSearch.h"
#include "support/WaitUntil.h"
#include "tools/health/MacHealthModel.h"
#include "ui/quick/LFMotion.h"
#include "ui/quick/LFTheme.h"

#include <QDir>
#include <QGuiApplication>
#include <QLocale>
#include <QQuickItem>
#include <QQuickWindow>
#include <QScreen>
#include <QSignalSpy>
#include <QStringList>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>

namespace corvane {
namespace {

// The popover's window over a machine with a pending Trash nudge, one Mac Health problem and
// no reading yet.
class MenuBarPopoverViewTest : public ::testing::Test {
protected:
    // Derived fixtures pass other facts or health services, while the test framework uses the
    // defaults. The arguments are worked out before any member exists, which is why the functions
    // that make the services are static.
    explicit MenuBarPopoverViewTest(MachineFacts facts = {QStringLiteral("Test chip"), QStringLiteral("16 GB"),
                                                          QStringLiteral("Debian 12"), std::nullopt},
                                    MacHealthModel::Services health = oneProblem())
        : machineFacts(std::move(facts))
        , macHealth(std::move(health), DistributionEdition::direct, host.clock)
    {
    }

    void SetUp() override
    {
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        LFTheme::setSharedInstance(&theme);
        LFMotion::setSharedInstance(&motion);
        MenuBarViews::setSharedInstance(&views);
        // The nudge and the health result are there before the window is built, so the first
        // showing already has both.
        host.pass();
        ASSERT_TRUE(test::finishesThroughEventLoop(macHealth.runFullCheck()));
        // The function looks at `popover` when it is called, so it can be set before the window
        // exists.
        model.close = [this] { popover->close(); };
        popover = std::make_unique<MenuBarPopoverWindow>(model);
        ASSERT_NE(popover->window(), nullptr) << warnings.text();
    }
    void TearDown() override
    {
        // The window goes first, while the model, the theme, the motion and the views it draws on
        // are all still there.
        popover.reset();
        MenuBarViews::setSharedInstance(nullptr);
        LFMotion::setSharedInstance(nullptr);
        LFTheme::setSharedInstance(nullptr);
        QLocale::setDefault(QLocale::system());
    }

    MenuBarStatsModel::Dependencies statsDependencies()
    {
        MenuBarStatsModel::Dependencies dependencies;
        // An empty reading. Nothing in these tests moves statsClock, which is kept apart from the
        // clock of the nudge engine.
        dependencies.sample = [] { return SystemStatsReading(); };
        dependencies.readConnection = [] { return ConnectionKind::wifi; };
        dependencies.machine = machineFacts;
        dependencies.clock = &statsClock;
        dependencies.sleepInhibitorBus = std::make_shared<test::FakeSleepInhibitorBus>();
        return dependencies;
    }
    MenuBarPopoverModel::Environment environment()
    {
        MenuBarPopoverModel::Environment made;
        made.clock = &host.clock;
        // 10,800 seconds are the "up 3 h" at the end of the facts line.
        made.uptimeSeconds = [] { return qint64(10'800); };
        made.raiseMainWindow = [this] { calls << QStringLiteral("raise"); };
        // Asked anew at each call, so a test can install or remove the monitor between two
        // showings.
        made.hasActivityMonitor = [this] { return monitorInstalled; };
        made.openActivityMonitor = [this] { calls << QStringLiteral("activity monitor"); };
        made.quit = [this] { calls << QStringLiteral("quit"); };
        return made;
    }

    // Opened from an icon in the middle of a panel at the top of the screen.
    QQuickWindow* shown()
    {
        QQuickWindow* window = popover->window();
        const QRectF area(QGuiApplication::primaryScreen()->availableGeometry());
        // The icon is 24 wide, so starting 12 left of the centre puts its middle on the centre of
        // the screen.
        popover->show(QRectF(area.center().x() - 12, area.top(), 24, 24));
        // An expectation and not an assertion, because an assertion cannot be used in a function
        // that returns a value.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window));
        return window;
    }
    QQuickItem* in(const char* name) const
    {
        // Looked up afresh at each call: the week view is made and dropped by a loader, so a
        // pointer kept from an earlier step could be dead.
        return test::findVisualItem(popover->window()->contentItem(), QString::fromLatin1(name));
    }
    static bool visible(QQuickItem* item) { return item && item->isVisible(); }
    // Scrolls the popover, as a person would, until the item shows whole.
    void scrolledTo(QQuickItem* target)
    {
        QQuickItem* scroller = in("popoverScroller");
        auto* content = scroller ? scroller->property("contentItem").value<QQuickItem*>() : nullptr;
        // An item outside the scrolled content, such as one in an open menu, has nothing to be
        // scrolled.
        if (content == nullptr || !content->isAncestorOf(target))
            return;
        // Measured in the content's coordinates, where contentY is the upper edge of what shows.
        // In a scroller 600 high at 0, an item from 700 to 740 moves contentY to 140, just far
        // enough to show its lower edge. An item above the visible part is brought to the top edge
        // instead, and one that shows whole moves nothing.
        const QRectF at = target->mapRectToItem(content, QRectF(0, 0, target->width(), target->height()));
        const qreal top = scroller->property("contentY").toReal();
        if (at.bottom() > top + scroller->height())
            scroller->setProperty("contentY", at.bottom() - scroller->height());
        else if (at.top() < top)
            scroller->setProperty("contentY", at.top());
    }
    void click(const char* name)
    {
        QQuickItem* target = in(name);
        ASSERT_TRUE(visible(target)) << name;
        scrolledTo(target);
        // The place is worked out after scrolling, as the item has moved in the scene by then.
        QTest::mouseClick(popover->window(), Qt::LeftButton, Qt::NoModifier,
                          target->mapToScene(QPointF(target->width() / 2, target->height() / 2)).toPoint());
    }
    qreal top(const char* name) const
    {
        QQuickItem* item = in(name);
        // A missing item gives -1, above anything on show, so it fails when it is expected to lie
        // below another.
        return item ? item->mapToScene(QPointF(0, 0)).y() : -1;
    }
    // Lets the slide to the week view, or back to the column, finish.
    void slidTo(bool week)
    {
        // The opacities are compared exactly, so a slide that is still under way does not pass.
        // Both must have arrived: for the week view the column is at 0 and the holder at 1.
        ASSERT_TRUE(test::waitUntil([&] {
            QQuickItem* column = in("popoverColumn");
            QQuickItem* holder = in("weekHolder");
            return column && holder && column->opacity() == (week ? 0 : 1) && holder->opacity() == (week ? 1 : 0);
        }));
        // The week view the loader let go of, with its Escape, goes once the event loop comes
        // round, which no test wait does.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    static MacHealthModel::Services oneProblem()
    {
        MacHealthModel::Services services;
        // One failed check and no startup findings give the single problem that the popover's
        // health line reports.
        services.security = [](const QDateTime&) {
            return QList<SecurityCheck>{
                {SecurityCheckKind::fileVault, HealthCheckState::needsFix, QStringLiteral("FileVault is off.")}};
        };
        services.startup = [] { return QList<StartupFinding>(); };
        return services;
    }

    // The order of the members matters. The facts come before the stats that copy them, the host
    // before the theme, the health model and the popover model that use its parts, and the window
    // comes last.
    MachineFacts machineFacts;
    test::QmlWarningCapture warnings;
    test::PendingNudgeEngine host;
    ManualClock statsClock;
    LFTheme theme{host.defaults, nullptr};
    LFMotion motion{nullptr, nullptr};
    MenuBarViews views{[] { return false; }};
    QStringList calls;
    bool monitorInstalled = true;
    MacHealthModel macHealth;
    MenuBarStatsModel stats{statsDependencies()};
    MenuBarPopoverModel model{stats,         host.appModel, *host.storage, macHealth, host.engine.get(),
                              host.defaults, environment()};
    // Left empty until SetUp(), because the window needs the shared instances and the model's
    // close function first.
    std::unique_ptr<MenuBarPopoverWindow> popover;
};

TEST_F(MenuBarPopoverViewTest, ShowsItsSectionsInOrderInBothLooks)
{
    // Both looks use the same window; the setting is changed while the popover is closed.
    for (const char* appearance : {"light", "dark"}) {
        SCOPED_TRACE(appearance);
        host.defaults.setValue("appearance", QString::fromLatin1(appearance));
        QQuickWindow* window = shown();
        // The week log is read after the showing and can still move the sections below, so places
        // are measured only once it is in.
        ASSERT_TRUE(test::waitUntil([&] { return model.weekLoaded(); }));
        EXPECT_EQ(window->width(), 384);
        // No reading of the system has come, so no score is claimed.
        EXPECT_EQ(in("healthLabel")->property("text").toString(), "Not read yet");
        EXPECT_EQ(in("factsLine")->property("text").toString(), "Test chip · 16 GB · Debian 12 · up 3 h");
        EXPECT_EQ(in("macHealthText")->property("text").toString(), "FileVault: FileVault is off.");
        // There is a single problem, so there are no more to point to.
        EXPECT_FALSE(visible(in("macHealthMore")));
        EXPECT_EQ(in("cameraRow")->property("text").toString(), "Camera & mic not in use");

        QStringList tiles;
        // Hidden children are passed over, which leaves the tiles a user sees, in the order of the
        // children.
        for (QQuickItem* tile : in("popoverTiles")->childItems()) {
            if (tile->isVisible())
                tiles << tile->property("title").toString();
        }
        EXPECT_EQ(tiles, QStringList({"CPU", "Memory", "Disk", "Network", "Power", "GPU"}));
        // Side by side, two tiles stand as high, whichever holds more.
        for (const auto& [left, right] : {std::pair{"cpuTile", "memoryTile"}, std::pair{"diskTile", "networkTile"},
                                          std::pair{"powerTile", "gpuTile"}})
            EXPECT_DOUBLE_EQ(in(left)->height(), in(right)->height()) << left << " beside " << right;
        // A tile with little in it is 84 high. Here the line and the button do not fit beside each
        // other, so the tile has to be taller.
        EXPECT_GT(in("networkTile")->height(), 84) << "its button goes under \"Measuring…\"";
        const char* order[] = {"popoverHeader",   "popoverNudge", "macHealthLine", "popoverTiles",
                               "popoverWeekCard", "cameraRow",    "popoverFooter"};
        // Comparing neighbours is enough to prove the whole order, and a failure names the two
        // that are swapped.
        for (size_t n = 1; n < std::size(order); ++n)
            EXPECT_LT(top(order[n - 1]), top(order[n])) << order[n - 1] << " above " << order[n];
        // Leaves a picture in the temporary directory for a person to look at; no check reads it.
        window->grabWindow().save(QDir::temp().filePath(QStringLiteral("popover-%1.png").arg(appearance)));
        popover->close();
    }
    // Checked once at the end, so it covers the warnings from building the window and from both
    // looks.
    EXPECT_TRUE(warnings.isEmpty()) << warnings.text();
}

// The popover of a machine whose facts make a long line, as a Linux host's system name does.
class MenuBarPopoverLongFactsTest : public MenuBarPopoverViewTest {
protected:
    // Only the facts are replaced. The health services keep their default problem, so the health
    // line is there to measure against.
    MenuBarPopoverLongFactsTest()
        : MenuBarPopoverViewTest({QStringLiteral("AMD EPYC 7B13 64-Core Processor"), QStringLiteral("24 GB"),
                                  QStringLiteral("Debian GNU/Linux 12 (bookworm)"), std::nullopt})
    {
    }
};

TEST_F(MenuBarPopoverLongFactsTest, ALongFactsLineTakesASecondLineRatherThanBeingCut)
{
    QQuickWindow* window = shown();
    ASSERT_TRUE(test::waitUntil([&] { return model.weekLoaded(); }));
    QQuickItem* facts = in("factsLine");
    ASSERT_NE(facts, nullptr);
    EXPECT_EQ(facts->property("text").toString(),
              "AMD EPYC 7B13 64-Core Processor · 24 GB · Debian GNU/Linux 12 (bookworm) · up 3 h");
    // More than one line alone would not do, since the last of them could still be cut.
    EXPECT_FALSE(facts->property("truncated").toBool());
    EXPECT_GT(facts->property("lineCount").toInt(), 1);
    // The header grows for it: the line stays above the first section, inside the popover.
    const QRectF line = facts->mapRectToScene(QRectF(0, 0, facts->width(), facts->height()));
    // Scene coordinates match the window's, so the right edge can be held against its width.
    // Nothing has been scrolled since the showing.
    EXPECT_LE(line.right(), window->width());
    EXPECT_LE(line.bottom(), top("macHealthLine"));
    window->grabWindow().save(QDir::temp().filePath(QStringLiteral("popover-long-facts.png")));
    EXPECT_TRUE(warnings.isEmpty()) << warnings.text();
}

// The popover of a machine whose first Mac Health problem is a system service with a long name
// among five startup items that need a look.
class MenuBarPopoverServiceTest : public MenuBarPopoverViewTest {
protected:
    MenuBarPopoverServiceTest()
        : MenuBarPopoverViewTest(
            {QStringLiteral("Test chip"), QStringLiteral("16 GB"), QStringLiteral("Debian 12"), std::nullopt},
            fiveServices())
    {
    }
    static MacHealthModel::Services fiveServices()
    {
        MacHealthModel::Services services;
        // With no security findings, the first startup item is the one the health line names.
        services.security = [](const QDateTime&) { return QList<SecurityCheck>(); };
        services.startup = [] {
            QList<StartupFinding> findings;
            // The long name comes first because it is the one shown; the other four only add to
            // the number.
            for (const char* name : {"acme-backupd.service", "b.service", "c.service", "d.service", "e.service"}) {
                StartupFinding finding;
                finding.record.displayName = QString::fromLatin1(name);
                // This kind is what the line words as "starts with the system".
                finding.record.kind = BackgroundItemKind::systemDaemon;
                finding.signature.kind = StartupFinding::Signature::Kind::unsigned_;
                findings << finding;
            }
            return findings;
        };
        return services;
    }
};

// The popover as a user meets it: every line readable whole, nothing cut or out of Tab's reach.
TEST_F(MenuBarPopoverServiceTest, PageWalkThePopoverWithAStartupProblem)
{
    QQuickWindow* window = shown();
    ASSERT_TRUE(test::waitUntil([&] { return model.weekLoaded(); }));
    ASSERT_TRUE(test::waitUntil([&] { return visible(in("macHealthLine")); }));
    EXPECT_EQ(in("macHealthText")->property("text").toString(),
              QStringLiteral("acme-backupd.service starts with the system and needs a look"));
    // The walk returns its faults as a list of texts, so an empty list is a pass and a failure
    // prints one fault on each line.
    test::PageWalk walk(*window, window->contentItem());
    const QStringList faults = walk.faults(QStringLiteral("popover-startup-problem"));
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(warnings.isEmpty()) << warnings.text();
}

TEST_F(MenuBarPopoverViewTest, APendingNudgeLeavesWhenActedOnPutOffOrTurnedOff)
{
    struct Case {
        const char* name;
        std::function<void()> act;
        bool closesPopover;
    };
    // The first two go through the buttons on the card, the third straight to the model. Only
    // acting on the nudge takes the user elsewhere, so only that one closes the popover.
    const Case cases[] = {
        {"acted on", [this] { click("nudgeActionButton"); }, true},
        {"put off", [this] { click("nudgeNotNowButton"); }, false},
        {"turned off", [this] { model.turnOffNudge(); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The first case uses the nudge from SetUp(). Each later one needs a new one, as the case
        // before it has used it up.
        if (!host.engine->hasPending()) {
            // Four things could hold the next nudge back, and each is undone: the time since the
            // last one, by moving on 8 days; the switch for its kind; the stored ledger; and the
            // copy of the ledger the engine holds in memory.
            host.clock.advance(std::chrono::hours(24 * 8));
            host.defaults.setValue(NudgeEngine::kindKey(NudgeKind::trash), true);
            host.defaults.removeValue(QStringLiteral("nudges.ledger"));
            host.engine->ledger = NudgeLedger();
            ASSERT_TRUE(test::finishesThroughEventLoop(host.engine->tick()));
            ASSERT_TRUE(host.engine->hasPending());
        }
        shown();
        ASSERT_TRUE(visible(in("popoverNudge")));
        // The card must show the engine's own nudge and not a text of its own.
        EXPECT_EQ(in("popoverNudge")->property("title").toString(), host.engine->pending()->title);

        c.act();

        // Checked without waiting: the nudge has to be gone by the time the action returns.
        EXPECT_FALSE(host.engine->hasPending());
        EXPECT_FALSE(visible(in("popoverNudge")));
        EXPECT_EQ(popover->isShown(), !c.closesPopover);
        // Two of the three cases leave the popover open; closing it gives the next case a fresh
        // showing.
        popover->close();
    }
}

TEST_F(MenuBarPopoverViewTest, TheWeekViewSlidesInEscapeGoesBackAndEveryShowingStartsOnTheColumn)
{
    // Counts the closings over the whole test. The final 2 is made up of the close() from within
    // the week view and the last Escape on the column.
    QSignalSpy closed(popover.get(), &MenuBarPopover::didClose);
    QQuickWindow* window = shown();
    click("weekHeader");
    // Escape means something different before and after the slide, so the slide has to finish
    // first.
    slidTo(true);
    EXPECT_TRUE(visible(in("popoverWeekView")));
    EXPECT_FALSE(visible(in("popoverColumn")));

    QTest::keyClick(window, Qt::Key_Escape);
    slidTo(false);
    EXPECT_TRUE(visible(in("popoverColumn")));
    EXPECT_EQ(closed.count(), 0) << "Escape in the week view only goes back";

    click("weekHeader");
    slidTo(true);
    // Closed while the week view is on, the case in which the next showing could wrongly start
    // there.
    popover->close();
    shown();
    EXPECT_TRUE(visible(in("popoverColumn")));
    EXPECT_FALSE(visible(in("popoverWeekView")));
    // This path does not pass through slidTo(), so the old week view is deleted here. Otherwise it
    // could still take the Escape that follows.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // The pointer from the first showing still serves, since the popover keeps its window when it
    // closes.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    QTest::keyClick(window, Qt::Key_Escape);
    EXPECT_EQ(closed.count(), 2);
    EXPECT_FALSE(popover->isShown());
}

TEST_F(MenuBarPopoverViewTest, WaysIntoTheMainWindowCloseThePopoverFirst)
{
    struct Case {
        const char* control;
        std::optional<AppRoute> route;
        const char* call;
    };
    const Case cases[] = {
        {"openCorvaneButton", AppRoute::smartScan, "raise"},
        {"macHealthLine", AppRoute::macHealth, "raise"},
        {"runSmartScan", AppRoute::smartScan, "raise"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.control);
        // Two of the cases lead to the same route, so a selection left over from one could let
        // another pass without having done anything.
        host.appModel.setSelection(std::nullopt);
        calls.clear();
        shown();
        click(c.control);
        EXPECT_FALSE(popover->isShown());
        EXPECT_EQ(host.appModel.selection(), c.route);
        // The whole list is compared, so raising the window twice would fail as well.
        EXPECT_EQ(calls, QStringList(QString::fromLatin1(c.call)));
    }

    // Quitting does not close the popover by itself, and here the quit function only notes the
    // call, so the popover is still open afterwards.
    struct MenuCase {
        const char* item;
        const char* call;
        bool closes;
    };
    const MenuCase menuCases[] = {
        {"moreActivityMonitor", "activity monitor", true},
        {"moreMacHealth", "raise", true},
        {"moreQuit", "quit", false},
    };
    for (const MenuCase& c : menuCases) {
        SCOPED_TRACE(c.item);
        QQuickWindow* window = shown();
        click("moreButton");
        // The menu takes a moment to open, and its items can be clicked only once they are
        // visible.
        ASSERT_TRUE(test::waitUntil([&] { return visible(in(c.item)); }));
        const QRectF item = in(c.item)->mapRectToScene(QRectF(0, 0, in(c.item)->width(), in(c.item)->height()));
        EXPECT_LE(item.right(), window->width()) << "the menu opens inside the popover";
        // Cleared after the menu has opened, so only what the item itself does is counted.
        calls.clear();
        click(c.item);
        EXPECT_EQ(popover->isShown(), !c.closes);
        EXPECT_EQ(calls, QStringList(QString::fromLatin1(c.call)));
        popover->close();
    }
}

// Without a system monitor, "Activity Monitor" says so and takes no presses; one installed
// later is found at the next showing.
TEST_F(MenuBarPopoverViewTest, WithoutASystemMonitorItsMenuItemSaysSoAndDoesNothing)
{
    // Without a monitor first, then with one, on the same window and model. The second pass shows
    // that the answer is not kept from the first showing.
    for (const bool installed : {false, true}) {
        SCOPED_TRACE(installed ? "installed" : "none");
        monitorInstalled = installed;
        shown();
        click("moreButton");
        ASSERT_TRUE(test::waitUntil([&] { return visible(in("moreActivityMonitor")); }));
        QQuickItem* item = in("moreActivityMonitor");
        EXPECT_EQ(item->property("text").toString(),
                  installed ? QStringLiteral("Activity Monitor") : QStringLiteral("No system monitor found"));
        EXPECT_EQ(item->isEnabled(), installed);
        // The implicit width is what the text would take if nothing limited it, so comparing it
        // with the room inside the padding tells whether it is cut.
        const qreal textWidth = item->property("contentItem").value<QQuickItem*>()->property("implicitWidth").toReal();
        EXPECT_LE(textWidth, item->property("availableWidth").toReal()) << "the whole sentence shows";
        calls.clear();
        // Pressed even when disabled: the press must neither close the popover nor start anything.
        click("moreActivityMonitor");
        EXPECT_EQ(popover->isShown(), !installed);
        EXPECT_EQ(calls, installed ? QStringList{QStringLiteral("activity monitor")} : QStringList());
        // Asked for directly, as a stale menu might, nothing opens either.
        calls.clear();
        // Goes past the disabled menu item to the model, which has to refuse on its own account.
        model.openActivityMonitor();
        EXPECT_EQ(calls, installed ? QStringList{QStringLiteral("activity monitor")} : QStringList());
        popover->close();
    }
    EXPECT_TRUE(warnings.isEmpty()) << warnings.text();
}

// Each showing starts on the popover itself: Return and Space press nothing the keyboard has not
// shown, and the first Tab lands on the first control again.
TEST_F(MenuBarPopoverViewTest, EachShowingStartsTheKeyboardAfresh)
{
    // Gives the name of the item that has the focus after one Tab, or an empty text when none has
    // it. Events are processed first so that the focus change has settled.
    const auto tab = [&](QQuickWindow* window) {
        QTest::keyClick(window, Qt::Key_Tab);
        QCoreApplication::processEvents();
        return window->activeFocusItem() ? window->activeFocusItem()->objectName() : QString();
    };
    QQuickWindow* window = shown();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    const QString first = tab(window);
    EXPECT_EQ(first, QStringLiteral("moreButton"));
    EXPECT_EQ(tab(window), QStringLiteral("openCorvaneButton"));
    popover->close();
    calls.clear();

    window = shown();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    // The last showing ended with the focus on openCorvaneButton. Had it stayed there, either key
    // would press that button, note a "raise" and close the popover.
    QTest::keyClick(window, Qt::Key_Return);
    QTest::keyClick(window, Qt::Key_Space);
    QCoreApplication::processEvents();
    EXPECT_TRUE(calls.isEmpty()) << calls.join(u',').toStdString();
    EXPECT_TRUE(popover->isShown());
    // Had the focus been carried over, this Tab would land on a control further down instead of on
    // the first again.
    EXPECT_EQ(tab(window), first);
    EXPECT_TRUE(warnings.isEmpty()) << warnings.text();
}

// Opened from an icon anywhere, the popover stays inside the screen's free area and off its
// icon as its content grows after the showing; where it has less room than its content asks
// for, its scroll bar shows that the rest is there.
TEST_F(MenuBarPopoverViewTest, StaysInsideTheScreenAndScrollsWithItsBarShowingWhenTallerThanItsRoom)
{
    const QRectF area(QGuiApplication::primaryScreen()->availableGeometry());
    struct Case {
        const char* name;
        QRectF item;
        bool scrolls;
    };
    // In a free area 1000 high the pointer in the last case is at 540, with 540 above it and 459
    // below, and neither is expected to hold the whole content. The two panel cases leave room for
    // it.
    const Case cases[] = {
        {"from a bottom panel", {area.center().x() - 12, area.bottom() - 24, 24, 24}, false},
        {"from a right panel", {area.right() - 24, area.center().y() - 12, 24, 24}, false},
        // The pointer stands for an icon whose place the tray does not tell.
        {"from the pointer below the middle of the screen", {area.center().x(), area.center().y() + 40, 1, 1}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QQuickWindow* window = popover->window();
        popover->show(c.item);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
        // The week card's figures come after the showing and change the content's height.
        ASSERT_TRUE(test::waitUntil([&] { return model.weekLoaded(); }));
        // Lets the window take its new height before it is measured.
        QCoreApplication::processEvents();
        const QRectF frame(window->geometry());
        EXPECT_TRUE(area.contains(frame)) << frame.y() << " + " << frame.height();
        // Sharing an edge with the icon does not count as covering it.
        EXPECT_FALSE(frame.intersects(c.item)) << "it covers its icon";

        const qreal content = window->property("contentHeight").toReal();
        QQuickItem* bar = in("popoverScrollBar");
        QQuickItem* footer = in("popoverFooter");
        ASSERT_NE(bar, nullptr);
        ASSERT_NE(footer, nullptr);
        // The content's height, the window's height and the scroll bar have to agree: the bar
        // shows exactly when the content is the taller of the two.
        EXPECT_EQ(content > frame.height(), c.scrolls) << content << " in " << frame.height();
        EXPECT_EQ(visible(bar), c.scrolls);
        // Scrolled to its end, or not at all, the footer shows whole.
        in("popoverScroller")->setProperty("contentY", std::max(0.0, content - frame.height()));
        // Measured after the scroll. Content 900 high in a window of 540 ends at a contentY of
        // 360; where the content fits, the difference is not positive and the position stays at 0.
        const QRectF foot = footer->mapRectToScene(QRectF(0, 0, footer->width(), footer->height()));
        EXPECT_GE(foot.top(), 0);
        EXPECT_LE(foot.bottom(), window->height());

        // From the top again, Tab brings each control it reaches into view.
        in("popoverScroller")->setProperty("contentY", 0);
        // Tab moves the focus only in an active window.
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
        QStringList reached;
        // The limit of 40 ends the loop if Tab never reaches the footer's button, and the check
        // below the loop then fails with the list of what was reached.
        for (int step = 0; step < 40 && !reached.contains(QStringLiteral("runSmartScan")); ++step) {
            QTest::keyClick(window, Qt::Key_Tab);
            QQuickItem* focused = window->activeFocusItem();
            ASSERT_NE(focused, nullptr);
            reached << focused->objectName();
            // This rectangle hides the fixture's shown() inside the loop. It is taken after each
            // Tab, as the popover may have scrolled to follow the focus.
            const QRectF shown = focused->mapRectToScene(QRectF(0, 0, focused->width(), focused->height()));
            EXPECT_GE(shown.top(), 0) << focused->objectName().toStdString();
            EXPECT_LE(shown.bottom(), window->height()) << focused->objectName().toStdString();
        }
        EXPECT_TRUE(reached.contains(QStringLiteral("runSmartScan"))) << reached.join(u',').toStdString();
        popover->close();
    }
    EXPECT_TRUE(warnings.isEmpty()) << warnings.text();
}

TEST_F(MenuBarPopoverViewTest, AnotherWindowTakingTheKeyboardCountsAsAClickElsewhere)
{
    // The window is expected to report the loss of the keyboard exactly once. Whether it then
    // closes is not asked here.
    QSignalSpy deactivated(popover.get(), &MenuBarPopover::deactivated);
    QQuickWindow* window = shown();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));

    // A plain window of the same application is enough, as what counts is that the popover is no
    // longer the active one.
    QWindow other;
    other.resize(100, 100);
    other.show();
    other.requestActivate();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));

    EXPECT_EQ(deactivated.count(), 1);
}

} // namespace
} // namespace corvane
