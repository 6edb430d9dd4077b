/*
 * Shows a pending nudge through NudgeCardWindow and checks where it appears and what its controls
 * do to the engine. Given a status item's rectangle, the nudge becomes a window beside that item;
 * given an empty one, it goes out as a desktop notification if a server answers. The window tests
 * run in this process on a bus that is not connected, the tray test reads the output of a probe
 * program on its own X display, and the notification tests talk to a fake server on a private bus.
 * The engine must have made its first pass before a nudge is shown, because show() is handed the
 * dereferenced pending nudge.
 */
#include "menubar/card/NudgeCardWindow.h"
#include "menubar/card/NudgeNotification.h"

#include "PendingNudgeEngine.h"
#include "navigation/AppRoute.h"
#include "support/PrivateBus.h"
#include "support/QmlWarningCapture.h"
#include "support/QuickItemSearch.h"
#include "support/WaitUntil.h"
#include "ui/quick/LFMotion.h"
#include "ui/quick/LFTheme.h"

#include <QCursor>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QDBusVirtualObject>
#include <QGuiApplication>
#include <QMap>
#include <QProcess>
#include <QQuickItem>
#include <QQuickWindow>
#include <QScreen>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>

namespace corvane {
namespace {

// The border around the card on each side of its window. A card 340 wide therefore sits in a panel
// 340 + 2 × 24 = 388 wide.
constexpr qreal cardMargin = 24;

class NudgeCardWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The shared instances are plain pointers to members of this fixture. They are set before
        // a card loads and cleared in TearDown before those members are destroyed.
        LFTheme::setSharedInstance(&theme);
        LFMotion::setSharedInstance(&motion);
        host.pass();
    }
    void TearDown() override
    {
        // The cards go first, while the theme and motion they were loaded with are still the
        // shared ones.
        cards.reset();
        LFMotion::setSharedInstance(nullptr);
        LFTheme::setSharedInstance(nullptr);
    }

    // Converted to QRectF because its right() and bottom() are the true edges, left + width and
    // top + height; those of QRect lie one pixel short.
    QRectF screenArea() const { return QRectF(QGuiApplication::primaryScreen()->availableGeometry()); }
    // The card shown under a status item at the right of the top edge.
    QQuickWindow* showUnder(const QRectF& item)
    {
        // Needs a pending nudge, as the optional is dereferenced unchecked. The engine is passed
        // as a bare pointer and stays owned by `host`.
        cards->show(*host.engine->pending(), item, host.engine.get());
        QQuickWindow* panel = cards->panel();
        if (panel != nullptr) {
            // A function that returns a value cannot use ASSERT, so a panel that is not exposed is
            // recorded as a failure here and callers check for null themselves.
            EXPECT_TRUE(QTest::qWaitForWindowExposed(panel));
        }
        return panel;
    }
    static QQuickItem* in(QQuickWindow* panel, const char* name)
    {
        return test::findVisualItem(panel->contentItem(), QString::fromLatin1(name));
    }
    static void click(QQuickWindow* panel, const char* name)
    {
        QQuickItem* target = in(panel, name);
        ASSERT_NE(target, nullptr) << name;
        QTest::mouseClick(panel, Qt::LeftButton, Qt::NoModifier,
                          target->mapToScene(QPointF(target->width() / 2, target->height() / 2)).toPoint());
    }

    test::PendingNudgeEngine host;
    test::TemporaryDirectory dir;
    // The order of these members matters: `dir` has to exist before `defaults` takes a path in it,
    // and `defaults` before `theme` refers to it. They are destroyed the other way round.
    UserDefaults defaults{dir.filePath("defaults.plist")};
    LFTheme theme{defaults, nullptr};
    LFMotion motion{nullptr, nullptr};
    test::QmlWarningCapture warnings;
    // No notification server on a bus that is not connected.
    std::unique_ptr<NudgeCardWindow> cards =
        std::make_unique<NudgeCardWindow>(cardMargin, QDBusConnection(QStringLiteral("no bus")));
};

TEST_F(NudgeCardWindowTest, HangsUnderTheStatusItemInsideTheScreenWithoutTakingTheFocus)
{
    const QRectF area = screenArea();
    struct Case {
        const char* name;
        QRectF item;
        qreal cardLeft;
    };
    // The card's right edge would lie 12 past the item's, kept 6 inside the screen on the right
    // and 4 on the left. On a screen from 0 to 800, an item ending at 800 would give 812, which
    // becomes 794, so the card starts at 454. An item at 0 ends at 24, which would put the card's
    // left at 36 - 340 = -304, and it is moved to 4.
    const Case cases[] = {
        {"item flush with the right edge", {area.right() - 24, area.top(), 24, 24}, area.right() - 6 - 340},
        {"item at x 0", {area.left(), area.top(), 24, 24}, area.left() + 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QQuickWindow* panel = showUnder(c.item);
        ASSERT_NE(panel, nullptr);
        QQuickItem* card = in(panel, "nudgeCardView");
        ASSERT_NE(card, nullptr);
        EXPECT_EQ(panel->width(), 388);
        EXPECT_DOUBLE_EQ(card->y(), 24);
        EXPECT_DOUBLE_EQ(panel->height(), card->height() + 48);
        // Panel position plus the card's place in it gives screen coordinates. The panel itself
        // may hang over the screen's edge: with the card at 454 it spans 430 to 818 on a screen
        // 800 wide.
        EXPECT_DOUBLE_EQ(panel->x() + card->x(), c.cardLeft);
        // The card starts 4 below the item, so the panel, with its border of 24, starts 20 above
        // the item's lower edge and overlaps it.
        EXPECT_DOUBLE_EQ(panel->y() + card->y(), c.item.bottom() + 4);
        // Only the card is drawn and takes clicks: the border over the status item is not there.
        EXPECT_EQ(panel->mask().boundingRect(), QRect(24, 24, 340, qRound(card->height())));
        // The item's centre is turned into panel coordinates first. For an item from y 0 to 24 the
        // panel starts at 4, which puts the centre at y 8, above the mask's top of 24, so a click
        // there still reaches the item.
        EXPECT_FALSE(panel->mask().contains((c.item.center() - QPointF(panel->position())).toPoint()));
        EXPECT_TRUE(panel->flags().testFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint
                                             | Qt::WindowDoesNotAcceptFocus));
        // The offscreen platform activates every window it shows; a real desktop follows the flag.
        if (QGuiApplication::platformName() != QLatin1String("offscreen")) {
            EXPECT_NE(QGuiApplication::focusWindow(), panel);
        }
        EXPECT_TRUE(card->property("isFloating").toBool());
    }
    EXPECT_TRUE(warnings.isEmpty()) << warnings.text();
}

TEST_F(NudgeCardWindowTest, OneCardAtATimeAndTheOldOneFadesOut)
{
    const QRectF item(screenArea().center(), QSizeF(24, 24));
    // QPointer turns null when the window is destroyed, which is how the waits below notice that a
    // faded card was really deleted and not just hidden.
    QPointer<QQuickWindow> first = showUnder(item);
    ASSERT_TRUE(first);
    QPointer<QQuickWindow> second = showUnder(item);
    ASSERT_TRUE(second);
    EXPECT_NE(first, second);
    EXPECT_EQ(cards->panel(), second);
    // The new card is up at once; the old one fades and then goes.
    EXPECT_TRUE(second->isVisible());
    EXPECT_EQ(second->opacity(), 1);
    ASSERT_TRUE(test::waitUntil([&] { return first.isNull(); }));

    // panel() is null as soon as hide() returns, although the window lives on until its fade is
    // over. A second hide() during that fade must be harmless.
    cards->hide();
    EXPECT_EQ(cards->panel(), nullptr);
    cards->hide();
    ASSERT_TRUE(test::waitUntil([&] { return second.isNull(); }));
}

TEST_F(NudgeCardWindowTest, TheCardsControlsReachTheEngine)
{
    struct Case {
        const char* control;
        // What reached the engine's hideCard, with the back-off stored at that moment.
        QStringList calls;
        // Whether the nudge is still pending after the click. Closing leaves it pending, while
        // "Not now" and the action both settle it.
        bool stillPending;
        // The lookup below falls back to 1 when the ledger has no entry, so 1 means the back-off
        // was not raised and 2 that it was raised once.
        int backoff;
        std::optional<AppRoute> opened;
    };
    const Case cases[] = {
        // Closing hides the card only: the nudge stays pending for the popover.
        {"nudgeCloseButton", {"hide, stored back-off 1"}, true, 1, std::nullopt},
        // "Not now": the ledger backs off, is saved, and only then is the nudge dismissed.
        {"nudgeNotNowButton", {"hide, stored back-off 2"}, false, 2, std::nullopt},
        {"nudgeActionButton", {"bring forward", "hide, stored back-off 1"}, false, 1, AppRoute::junkCleanup},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.control);
        // Each control gets an engine of its own, because "Not now" and the action use up the
        // pending nudge and change the ledger, which would spoil the next case.
        test::PendingNudgeEngine fresh;
        fresh.pass();
        ASSERT_FALSE(HasFatalFailure());
        cards->show(*fresh.engine->pending(), {screenArea().center(), QSizeF(24, 24)}, fresh.engine.get());
        QQuickWindow* panel = cards->panel();
        ASSERT_NE(panel, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(panel));
        click(panel, c.control);
        // The list fixes the order as well: the action brings the main window forward before the
        // card is hidden. The back-off in the text is read from the stored defaults at the moment
        // of hiding, so it proves the ledger was saved by then.
        EXPECT_EQ(fresh.calls, c.calls);
        EXPECT_EQ(fresh.engine->hasPending(), c.stillPending);
        EXPECT_EQ(fresh.engine->ledger.backoff.value(QStringLiteral("trash"), 1), c.backoff);
        EXPECT_EQ(fresh.appModel.selection(), c.opened);
    }
}

TEST_F(NudgeCardWindowTest, TheContextMenuOpensInsideTheCard)
{
    QQuickWindow* panel = showUnder({screenArea().center(), QSizeF(24, 24)});
    ASSERT_NE(panel, nullptr);
    QQuickItem* card = in(panel, "nudgeCardView");
    ASSERT_NE(card, nullptr);
    // The menu is an object and not an item in the visual tree, so it is found among the card's
    // children by object name.
    QObject* menu = card->findChild<QObject*>(QStringLiteral("nudgeContextMenu"));
    ASSERT_NE(menu, nullptr);
    // The card in place, as a person finds it.
    ASSERT_TRUE(test::waitUntil([&] { return in(panel, "nudgeCard")->opacity() == 1; }));
    // At the card's bottom right, where a menu opening at the pointer would run into the border.
    const QPoint corner = card->mapToScene(QPointF(card->width() - 30, card->height() - 10)).toPoint();
    // The click event carries its own position, but a menu that opens at the pointer may ask for
    // the cursor's instead. Setting the cursor to the same point makes both agree.
    QCursor::setPos(panel->mapToGlobal(corner));
    QTest::mouseClick(panel, Qt::RightButton, Qt::NoModifier, corner);
    ASSERT_TRUE(test::waitUntil([&] { return menu->property("opened").toBool(); }));
    // The menu's x and y are relative to the card, whereas the mask is in window coordinates, so
    // the rectangle is mapped before they are compared.
    const QRectF shown =
        card->mapRectToScene(QRectF(menu->property("x").toReal(), menu->property("y").toReal(),
                                    menu->property("width").toReal(), menu->property("height").toReal()));
    // Whatever lies outside the mask is neither drawn nor clickable. toAlignedRect() rounds
    // outward, so a menu that sticks out by a fraction of a pixel fails as well.
    EXPECT_TRUE(panel->mask().boundingRect().contains(shown.toAlignedRect()))
        << shown.x() << "," << shown.y() << " " << shown.width() << "x" << shown.height();
}

TEST_F(NudgeCardWindowTest, WithoutTheEngineTheControlsDoNothing)
{
    QQuickWindow* panel = showUnder({screenArea().center(), QSizeF(24, 24)});
    ASSERT_NE(panel, nullptr);
    // The engine is destroyed while its card is still open. A click must then leave the card where
    // it is and must not reach through the pointer that show() was given.
    host.engine.reset();
    click(panel, "nudgeNotNowButton");
    click(panel, "nudgeActionButton");
    EXPECT_TRUE(host.calls.isEmpty());
    EXPECT_EQ(cards->panel(), panel);
}

TEST_F(NudgeCardWindowTest, AnUnknownPlaceWithoutANotificationServerShowsNothing)
{
    // An empty rectangle stands for an unknown place, so no window is opened and the notification
    // path is tried, here on a bus that is not connected.
    cards->show(*host.engine->pending(), QRectF(), host.engine.get());
    EXPECT_EQ(cards->panel(), nullptr);
    // Lets queued events run once, so that a reply or failure still waiting in the event loop is
    // handled before the checks.
    QTest::qWait(0);
    EXPECT_EQ(cards->notification().shownId(), 0U);
    EXPECT_TRUE(host.engine->pending());
}

// An X display of the test's own with a tray that embeds icons (XEmbed) at the right end of
// the given edge, "top" or "bottom".
class XEmbedTrayDisplay {
public:
    // Starts the server, then the tray on the display the server chose. Each failure returns early
    // with `ready_` still false, so the test must ask isReady() before it uses the environment.
    explicit XEmbedTrayDisplay(const QString& edge)
    {
        // With -displayfd 1 the server picks a free display number and writes it to its standard
        // output, so that it does not collide with a display already in use.
        server_.start(QStringLiteral("Xvfb"),
                      {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                       QStringLiteral("0"), QStringLiteral("1280x800x24"), QStringLiteral("-nolisten"),
                       QStringLiteral("tcp")});
        if (!server_.waitForStarted(test::waitMs))
            return;
        // Output may arrive in pieces, so this reads on until a whole line is there. It also ends
        // when nothing comes within the time limit, and the line is then empty.
        while (!server_.canReadLine() && server_.waitForReadyRead(test::waitMs)) {}
        const QString number = QString::fromUtf8(server_.readLine()).trimmed();
        if (number.isEmpty())
            return;
        environment_ = QProcessEnvironment::systemEnvironment();
        environment_.insert(QStringLiteral("DISPLAY"), QStringLiteral(":") + number);
        tray_.setProcessEnvironment(environment_);
        tray_.start(QStringLiteral("trayer"),
                    {QStringLiteral("--edge"), edge, QStringLiteral("--align"), QStringLiteral("right"),
                     QStringLiteral("--widthtype"), QStringLiteral("pixel"), QStringLiteral("--width"),
                     QStringLiteral("120"), QStringLiteral("--height"), QStringLiteral("24")});
        if (tray_.waitForStarted(test::waitMs))
            ready_ = true;
    }
    ~XEmbedTrayDisplay()
    {
        // The tray is stopped before the server it is connected to. Both are waited for, so that
        // no process is still running when its QProcess is destroyed.
        for (QProcess* process : {&tray_, &server_}) {
            process->kill();
            process->waitForFinished(test::waitMs);
        }
    }
    XEmbedTrayDisplay(const XEmbedTrayDisplay&) = delete;
    XEmbedTrayDisplay& operator=(const XEmbedTrayDisplay&) = delete;

    bool isReady() const { return ready_; }
    QProcessEnvironment environment() const { return environment_; }

private:
    QProcess server_;
    QProcess tray_;
    QProcessEnvironment environment_;
    bool ready_ = false;
};

TEST(NudgeCardTrayTest, UnderAnXEmbedTrayTheCardOpensOffThePanelTakesNoFocusAndTakesTheFirstClick)
{
    for (const char* tool : {"Xvfb", "trayer", "xdotool"}) {
        if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty())
            GTEST_SKIP() << tool << " is not installed";
    }
    for (const char* edge : {"top", "bottom"}) {
        SCOPED_TRACE(edge);
        XEmbedTrayDisplay display{QString::fromLatin1(edge)};
        ASSERT_TRUE(display.isReady());
        // The card is shown by a separate program because a Qt application is tied to one platform
        // and display from its start, and this one may already run on another.
        QProcess probe;
        QProcessEnvironment environment = display.environment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        probe.setProcessEnvironment(environment);
        probe.start(QStringLiteral(CORVANE_NUDGE_CARD_TRAY_PROBE), {});
        ASSERT_TRUE(probe.waitForFinished(6 * test::waitMs));
        const QString output = QString::fromUtf8(probe.readAllStandardOutput());
        ASSERT_EQ(probe.exitCode(), 0) << output.toStdString() << probe.readAllStandardError().toStdString();

        QMap<QString, QStringList> facts;
        for (const QString& line : output.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
            QStringList words = line.split(QLatin1Char(' '));
            // The probe prints one fact a line, its name and then its values: "tray 1200 0 24 24"
            // is stored as "tray" with four words. insert() takes references, so the list is
            // copied after takeFirst() has removed the name from it.
            facts.insert(words.takeFirst(), words);
        }
        const auto rectOf = [&](const char* fact) {
            const QStringList n = facts.value(QString::fromLatin1(fact));
            // A fact that is absent or does not have four numbers gives an empty rectangle, which
            // the check on `tray` below turns into a failure showing the probe's output.
            return n.size() == 4 ? QRectF(n[0].toDouble(), n[1].toDouble(), n[2].toDouble(), n[3].toDouble())
                                 : QRectF();
        };
        const QRectF tray = rectOf("tray");
        const QRectF screen = rectOf("screen");
        const QRectF card = rectOf("card");
        ASSERT_FALSE(tray.isEmpty()) << output.toStdString();
        SCOPED_TRACE(output.toStdString());
        EXPECT_DOUBLE_EQ(card.width(), 340);
        // Under an icon at the top, above one at the bottom, inside the screen either way.
        if (qstrcmp(edge, "top") == 0)
            EXPECT_DOUBLE_EQ(card.top(), tray.bottom() + 4);
        else
            EXPECT_DOUBLE_EQ(card.bottom(), tray.top() - 4);
        EXPECT_TRUE(screen.contains(card));
        // The same placing as in the window test: 12 past the icon, but 6 inside the screen. For
        // an icon that ends at 1280 on a screen 1280 wide this is min(1292, 1274) = 1274.
        EXPECT_DOUBLE_EQ(card.right(), std::min(tray.right() + 12, screen.right() - 6));
        EXPECT_EQ(facts.value("focused"), QStringList{"no"});
        EXPECT_EQ(facts.value("iconClick"), QStringList{"yes"});
        EXPECT_EQ(facts.value("notNow"), QStringList{"yes"});
    }
}

// The desktop's notification server as the test's own bus serves it.
class FakeNotificationServer final : public QDBusVirtualObject {
public:
    // What GetCapabilities answers. A test changes it between notifications to play a server with
    // or without markup.
    QStringList capabilities{QStringLiteral("actions"), QStringLiteral("body")};
    QList<QDBusMessage> calls;
    // The first notification gets 7. It must not start at 0, since shownId() uses 0 for no
    // notification.
    uint nextId = 7;

    QString introspect(const QString&) const override { return {}; }
    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override
    {
        // Every call is recorded before it is answered, so a test can wait on `calls` for its
        // arrival. Members without a case of their own get an empty reply, and returning true
        // tells Qt that the message was handled.
        calls.append(message);
        if (message.member() == QLatin1String("GetCapabilities"))
            connection.send(message.createReply(capabilities));
        else if (message.member() == QLatin1String("Notify"))
            connection.send(message.createReply(QVariant::fromValue(nextId++)));
        else
            connection.send(message.createReply());
        return true;
    }
    QList<QDBusMessage> callsOf(const char* member) const
    {
        QList<QDBusMessage> found;
        for (const QDBusMessage& call : calls) {
            if (call.member() == QLatin1String(member))
                found.append(call);
        }
        return found;
    }
};

class NudgeNotificationTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (bus.address().isEmpty())
            GTEST_SKIP() << "no dbus-daemon to run a bus of the test's own";
        // Server and client are two named connections within this process, so the messages really
        // travel over the private bus between them.
        server = std::make_unique<QDBusConnection>(QDBusConnection::connectToBus(bus.address(), "nudge-server"));
        client = std::make_unique<QDBusConnection>(QDBusConnection::connectToBus(bus.address(), "nudge-client"));
        ASSERT_TRUE(server->isConnected());
        // The object is registered before the service name is taken, so whoever finds the name on
        // the bus also finds something that answers.
        ASSERT_TRUE(server->registerVirtualObject(QStringLiteral("/org/freedesktop/Notifications"), &fake));
        ASSERT_TRUE(server->registerService(QStringLiteral("org.freedesktop.Notifications")));
        cards = std::make_unique<NudgeCardWindow>(cardMargin, *client);
        host.pass();
    }
    // Also runs after SetUp has skipped the test, when these pointers are still null; reset() and
    // disconnectFromBus() cope with that.
    void TearDown() override
    {
        cards.reset();
        client.reset();
        server.reset();
        // Qt keeps a named connection open by itself even after the copies held here are gone.
        // Disconnecting by name frees both names for the next test.
        QDBusConnection::disconnectFromBus("nudge-client");
        QDBusConnection::disconnectFromBus("nudge-server");
    }

    // Shows the nudge (the pending one when none is given) where the status item's place is
    // unknown; its id once shown.
    uint notify(std::optional<Nudge> nudge = std::nullopt)
    {
        // value_or() evaluates its argument in any case, so a nudge must be pending in the engine
        // even when another one is passed in.
        cards->show(nudge.value_or(*host.engine->pending()), QRectF(), host.engine.get());
        // The id comes back in the server's reply, which needs the event loop to run. An id other
        // than 0 therefore means that the server has accepted the notification.
        EXPECT_TRUE(test::waitUntil([&] { return cards->notification().shownId() != 0; }));
        return cards->notification().shownId();
    }
    void emitSignal(const char* member, const QVariantList& arguments)
    {
        QDBusMessage signal =
            QDBusMessage::createSignal(QStringLiteral("/org/freedesktop/Notifications"),
                                       QStringLiteral("org.freedesktop.Notifications"), QString::fromLatin1(member));
        signal.setArguments(arguments);
        ASSERT_TRUE(server->send(signal));
        // A call there and back: the signal has arrived once its answer has.
        const auto before = fake.calls.size();
        QDBusMessage ping = QDBusMessage::createMethodCall(
            QStringLiteral("org.freedesktop.Notifications"), QStringLiteral("/org/freedesktop/Notifications"),
            QStringLiteral("org.freedesktop.Notifications"), QStringLiteral("GetServerInformation"));
        // GetServerInformation is used because the fake gives it a plain reply and it changes
        // nothing but the count of calls. Without this round trip, a check that a signal was
        // ignored could pass before the signal had arrived.
        client->asyncCall(ping);
        ASSERT_TRUE(test::waitUntil([&] { return fake.calls.size() > before; }));
        QCoreApplication::processEvents();
    }

    test::PrivateBus bus;
    // Declared before the connections, so it is destroyed after them and stays valid for as long
    // as the server connection refers to it.
    FakeNotificationServer fake;
    std::unique_ptr<QDBusConnection> server;
    std::unique_ptr<QDBusConnection> client;
    test::PendingNudgeEngine host;
    std::unique_ptr<NudgeCardWindow> cards;
};

TEST_F(NudgeNotificationTest, TheCardAsANotificationWithItsThreeButtonsAndTwelveSeconds)
{
    Nudge nudge = *host.engine->pending();
    nudge.title = QStringLiteral("Only 6 GB <left>");
    // The figure stands twice and the text holds & and <, so the body shows both rules: markup
    // goes only to a server that announces "body-markup", where the first figure is bold and the
    // rest is escaped. Other servers get the text unchanged, as escapes would be shown literally.
    nudge.message = QStringLiteral("6 GB & falling; 6 GB is <little>");
    struct Case {
        const char* name;
        QStringList capabilities;
        QString body;
    };
    const Case cases[] = {
        {"plain text", {"actions", "body"}, "6 GB & falling; 6 GB is <little>"},
        {"with markup", {"actions", "body", "body-markup"}, "<b>6 GB</b> &amp; falling; 6 GB is &lt;little&gt;"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared for each case, so that exactly one Notify is counted for it. After the loop the
        // list holds the second case alone.
        fake.calls.clear();
        fake.capabilities = c.capabilities;
        const uint id = notify(nudge);
        ASSERT_NE(id, 0U);
        const QList<QDBusMessage> notifies = fake.callsOf("Notify");
        ASSERT_EQ(notifies.size(), 1);
        const QVariantList arguments = notifies.first().arguments();
        ASSERT_EQ(arguments.size(), 8);
        EXPECT_EQ(arguments[0].toString(), QStringLiteral("Corvane"));
        EXPECT_EQ(arguments[2].toString(), QStringLiteral("user-trash-full"));
        EXPECT_EQ(arguments[3].toString(), nudge.title);
        EXPECT_EQ(arguments[4].toString(), c.body);
        // Actions come in pairs, first the key that ActionInvoked sends back, then the label on
        // the button.
        EXPECT_EQ(arguments[5].toStringList(),
                  (QStringList{"action", "Review", "not-now", "Not now", "turn-off", "Don’t show these again"}));
        EXPECT_EQ(arguments[7].toInt(), 12'000);
    }
    // The second replaced the first in place.
    EXPECT_EQ(fake.callsOf("Notify").first().arguments()[1].toUInt(), 7U);
    EXPECT_TRUE(fake.callsOf("CloseNotification").isEmpty());
}

TEST_F(NudgeNotificationTest, NotNowBacksOffSavesAndDismissesInThatOrder)
{
    const uint id = notify();
    // The server sends its signals to everyone on the bus, so one with another notification's id
    // must be ignored, even though its action key is known.
    emitSignal("ActionInvoked", {id + 1, QStringLiteral("not-now")});
    EXPECT_TRUE(host.calls.isEmpty());
    EXPECT_TRUE(host.engine->pending());

    emitSignal("ActionInvoked", {id, QStringLiteral("not-now")});
    EXPECT_EQ(host.engine->ledger.backoff.value(QStringLiteral("trash")), 2);
    // The stored back-off already reads 2 when the card is hidden, which shows that the ledger was
    // raised and saved before the nudge was dismissed.
    EXPECT_EQ(host.calls, QStringList{"hide, stored back-off 2"});
    EXPECT_FALSE(host.engine->pending());
}

TEST_F(NudgeNotificationTest, ClosedByTheServerTheNudgeStaysPendingAndHideWithdrawsIt)
{
    uint id = notify();
    emitSignal("NotificationClosed", {id + 1, 1U});
    EXPECT_TRUE(host.calls.isEmpty());
    emitSignal("NotificationClosed", {id, 1U});
    // A close by the server is treated like the card's close button: the back-off stays at 1 and
    // the nudge remains pending, so it can be shown again below.
    EXPECT_EQ(host.calls, QStringList{"hide, stored back-off 1"});
    EXPECT_TRUE(host.engine->pending());
    EXPECT_EQ(cards->notification().shownId(), 0U);

    id = notify();
    cards->hide();
    // hide() sends its request without waiting for the server, so the call is awaited before its
    // id is compared.
    ASSERT_TRUE(test::waitUntil([&] { return !fake.callsOf("CloseNotification").isEmpty(); }));
    EXPECT_EQ(fake.callsOf("CloseNotification").first().arguments().value(0).toUInt(), id);
    // A late signal for it changes nothing.
    host.calls.clear();
    // Once hidden, the old id no longer matches anything, so a button pressed just before the
    // withdrawal cannot settle the nudge.
    emitSignal("ActionInvoked", {id, QStringLiteral("turn-off")});
    EXPECT_TRUE(host.calls.isEmpty());
    EXPECT_TRUE(host.engine->pending());
}

} // namespace
} // namespace corvane
