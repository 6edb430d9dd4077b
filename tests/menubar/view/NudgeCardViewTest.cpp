/*
 * Loads a QML gallery page with chosen properties, finds the card's parts by object name and
 * drives them with mouse events and a manual clock. What the card asks for is read back from the
 * page window's `calls` list, so a test sees an outcome as a word such as "close" or "notNow". The
 * countdown takes its time from `time` through a shared scheduler, which is why that is installed
 * before a page loads. Entrance, hover and menus run on real time, and the tests poll for those.
 */
#include "ui/QmlPageTest.h"

#include "menubar/view/NudgeCountdown.h"
#include "support/HomeFixture.h"
#include "support/IcnsFixture.h"
#include "support/ManualMotionClock.h"
#include "support/WaitUntil.h"

#include <QAccessible>
#include <QtQml/qqmlextensionplugin.h>

#include <gtest/gtest.h>

#include <algorithm>

namespace corvane {
namespace {

class NudgeCardViewTest : public test::QmlPageTest {
protected:
    // Installed before a test loads its page, so that a countdown in it follows `time` and twelve
    // seconds cost the test no real waiting.
    void SetUp() override { NudgeCountdown::setSharedScheduler(time.scheduler()); }
    void TearDown() override
    {
        // The page is torn down while the scheduler is still in place. The scheduler is static
        // state and would outlast `time`, which dies with the fixture, so it is cleared last.
        QmlPageTest::TearDown();
        NudgeCountdown::setSharedScheduler({});
    }

    void load(const QVariantMap& properties)
    {
        // The last argument is reduced motion, off here. A failed ASSERT returns from this helper
        // alone, so callers check HasFatalFailure before they touch `card`.
        loadPage(QStringLiteral("NudgeCardGallery.qml"), properties, false);
        card = item("card");
        ASSERT_NE(card, nullptr);
    }
    // Searches below `card`, so load() or an assignment to `card` must come first. The result is
    // null when nothing has that name, which shown() accepts and reports as not shown.
    QQuickItem* in(const char* name) const { return test::findVisualItem(card, QString::fromLatin1(name)); }
    QStringList calls() const { return window->property("calls").toStringList(); }
    static bool shown(QQuickItem* item) { return item && item->isVisible(); }
    QPoint centreOf(QQuickItem* target) const
    {
        return target->mapToScene(QPointF(target->width() / 2, target->height() / 2)).toPoint();
    }
    void click(QQuickItem* target, Qt::MouseButton button = Qt::LeftButton)
    {
        ASSERT_NE(target, nullptr);
        QTest::mouseClick(window, button, Qt::NoModifier, centreOf(target));
    }

    QString applicationWithIcon() const
    {
        const QString app =
            home.addApplication({.name = "Safari", .bundleIdentifier = "com.example.safari", .iconFile = "AppIcon"});
        // The bundle names its icon without the extension, while the file on disk is AppIcon.icns.
        // It holds one blue image 64 pixels wide.
        home.addFile(app + "/Contents/Resources/AppIcon.icns", test::icnsOf({test::pngOfWidth(64, Qt::blue)}));
        return app;
    }

    test::ManualMotionClock time;
    test::HomeFixture home;
    QQuickItem* card = nullptr;
};

TEST_F(NudgeCardViewTest, LoadsWithoutWarningsInEveryLook)
{
    const QString app = applicationWithIcon();
    const QList<PageCase> cases = {
        {{{"isFloating", true}}, QStringLiteral("floating")},
        {{{"isFloating", false},
          {"kind", "storage"},
          {"title", "Your disk is filling up faster than usual and will be full within a day at this pace"},
          {"emphasis", QStringList{"", "nowhere"}}},
         QStringLiteral("popover-long")},
        {{{"kind", "memory"}, {"appPath", app}, {"emphasis", QStringList{"Safari"}}}, QStringLiteral("app")},
        {{{"kind", "memory"}, {"appPath", home.path("Gone.app")}}, QStringLiteral("app-gone")},
    };
    loadInEveryLook(QStringLiteral("NudgeCardGallery.qml"), cases, QStringLiteral("nudge-card"), [this] {
        // Moves the countdown on by one of its twelve seconds, so a floating card is taken with
        // its bar at 11/12 rather than full.
        time.advance(1);
        // The entrance springs in with the real clock.
        EXPECT_TRUE(test::waitUntil([this] { return item("nudgeCard")->opacity() == 1; }));
    });
}

TEST_F(NudgeCardViewTest, FloatingCardClosesItselfOnlyAfterTwelveSecondsOffThePointer)
{
    load({{"isFloating", true}});
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_DOUBLE_EQ(card->width(), 340);
    EXPECT_TRUE(shown(in("nudgeCloseButton")));
    QQuickItem* bar = in("nudgeCountdownBar");
    ASSERT_TRUE(shown(bar));
    EXPECT_TRUE(card->property("hasAppeared").toBool());

    time.advance(6);
    // `remaining` is a fraction, not seconds: 6 of 12 seconds leave 0.5.
    EXPECT_NEAR(card->property("remaining").toDouble(), 0.5, 1e-9);
    QTest::mouseMove(window, centreOf(in("nudgeTitle")));
    ASSERT_TRUE(test::waitUntil([&] { return card->property("isHovered").toBool(); }));
    // Twenty seconds are more than the whole countdown, so an empty call list shows that hovering
    // holds it still. The 6 seconds used before the hover stay used.
    time.advance(20);
    EXPECT_TRUE(calls().isEmpty());
    QTest::mouseMove(window, QPoint(2, 2));
    ASSERT_TRUE(test::waitUntil([&] { return !card->property("isHovered").toBool(); }));
    // 6 + 6 seconds off the pointer reach twelve exactly, and no close is expected yet. The
    // further 0.1 takes the clock past the end, clear of any rounding at the limit.
    time.advance(6);
    EXPECT_TRUE(calls().isEmpty());
    time.advance(0.1);
    EXPECT_EQ(calls(), QStringList{"close"});
    // The bar follows the countdown down to nothing.
    ASSERT_TRUE(test::waitUntil([&] { return bar->width() == 0; }));

    // A new nudge in the same card starts it over.
    window->setProperty("nudgeKey", "storage.low");
    // A changed key alone refills the countdown to 1 without a new page, even after it has run
    // out.
    EXPECT_EQ(card->property("remaining").toDouble(), 1);
}

TEST_F(NudgeCardViewTest, TheFloatingCardSlidesDownIntoPlaceOrOnlyFadesInUnderReducedMotion)
{
    for (bool reduced : {false, true}) {
        SCOPED_TRACE(reduced ? "reduced motion" : "motion");
        loadPage(QStringLiteral("NudgeCardGallery.qml"), {{"isFloating", true}}, reduced);
        ASSERT_FALSE(HasFatalFailure());
        card = item("card");
        QQuickItem* body = in("nudgeCard");
        // y grows downward, so the highest position is the smallest y. It starts from the place
        // right after loading and is lowered on each poll, which catches the slide although the
        // wait ends with y at 0.
        qreal highest = body->y();
        ASSERT_TRUE(test::waitUntil([&] {
            highest = std::min(highest, body->y());
            return body->opacity() == 1 && body->y() == 0;
        }));
        // With motion the card must have been seen above its place, at most 14 above it. Under
        // reduced motion y must not have gone below 0 at any poll.
        EXPECT_EQ(highest < 0, !reduced);
        EXPECT_GE(highest, -14);
    }
}

TEST_F(NudgeCardViewTest, EachControlSendsItsOwnSignal)
{
    struct Case {
        const char* control;
        QString call;
    };
    const Case cases[] = {
        {"nudgeActionButton", "action"},
        {"nudgeNotNowButton", "notNow"},
        {"nudgeCloseButton", "close"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.control);
        // A fresh page for each control starts with an empty call list, so the comparison also
        // proves that the click sent nothing besides its own signal.
        load({{"isFloating", true}});
        ASSERT_FALSE(HasFatalFailure());
        click(in(c.control));
        EXPECT_EQ(calls(), QStringList{c.call});
    }
}

TEST_F(NudgeCardViewTest, InThePopoverTheCardHasNoCloseButtonNorBarAndNeverClosesButCanBeTurnedOff)
{
    load({{"isFloating", false}});
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_FALSE(shown(in("nudgeCloseButton")));
    EXPECT_FALSE(shown(in("nudgeCountdownBar")));
    QQuickItem* body = in("nudgeCard");
    // Read without waiting: in the popover the card has no entrance and is in place as soon as the
    // page is loaded.
    EXPECT_EQ(body->opacity(), 1);
    EXPECT_EQ(body->y(), 0);
    time.advance(30);
    EXPECT_TRUE(calls().isEmpty());

    click(in("nudgeTitle"), Qt::RightButton);
    QQuickItem* turnOff = nullptr;
    ASSERT_TRUE(test::waitUntil([&] {
        // Looked up again on each poll, since the menu's item may not be there until the menu
        // opens. A height above 0 is awaited too, because the click goes to the centre of the
        // laid-out item.
        turnOff = item("nudgeTurnOffItem");
        return shown(turnOff) && turnOff->height() > 0;
    }));
    EXPECT_EQ(turnOff->property("text").toString(), QStringLiteral("Don’t show these again"));
    click(turnOff);
    EXPECT_EQ(calls(), QStringList{"turnOff"});
}

TEST_F(NudgeCardViewTest, MessageSetsApartOnlyTheFirstFigureAndShowsMarkupAsText)
{
    // "12 GB" stands twice in the message and twice in the emphasis, next to an empty string. One
    // span must come out: repeats do not mark the second figure, and the empty string marks
    // nothing.
    load({{"message", "Only 12 GB left <b>now</b>; 12 GB went today."},
          {"emphasis", QStringList{"12 GB", "12 GB", ""}}});
    ASSERT_FALSE(HasFatalFailure());
    const QString text = in("nudgeMessage")->property("text").toString();
    EXPECT_EQ(text.count(QStringLiteral("<span")), 1);
    EXPECT_TRUE(text.contains(QStringLiteral(">12 GB</span> left &lt;b&gt;now&lt;/b&gt;; 12 GB went")))
        << text.toStdString();
    QAccessibleInterface* spoken = QAccessible::queryAccessibleInterface(card);
    ASSERT_NE(spoken, nullptr);
    // The accessible name joins title and message with a comma and keeps the message as given,
    // neither escaped nor with the span, so a screen reader does not read out markup.
    EXPECT_EQ(spoken->text(QAccessible::Name),
              QStringLiteral("Your Trash holds 6 GB, Only 12 GB left <b>now</b>; 12 GB went today."));
}

TEST_F(NudgeCardViewTest, TheApplicationsIconWhileItsBundleExistsElseTheKindsTile)
{
    const QString app = applicationWithIcon();
    load({{"kind", "memory"}, {"appPath", app}});
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(test::waitUntil([&] { return shown(in("nudgeAppIcon")); }));
    EXPECT_FALSE(shown(in("nudgeKindTile")));

    // Nothing was created at this path, so the card falls back to the tile for its kind, here the
    // memory symbol.
    load({{"kind", "memory"}, {"appPath", home.path("Gone.app")}});
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_FALSE(shown(in("nudgeAppIcon")));
    ASSERT_TRUE(shown(in("nudgeKindTile")));
    EXPECT_EQ(in("nudgeKindSymbol")->property("name").toString(), QStringLiteral("memorychip"));
}

} // namespace
} // namespace corvane
