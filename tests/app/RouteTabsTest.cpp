/*
 * Loads a small QML window around RouteTabbedScreen and drives it through window properties and a
 * mouse click. The properties stand in for the app: the selection and the done page go in, the
 * chosen tab and the count of start-overs come out. The tests then read positions, visibility and
 * the fade animation from the live items. A QML warning that the capture does not filter out fails
 * the test, even when its own checks pass.
 */
#include "support/QmlWarningCapture.h"
#include "support/QuickItemSearch.h"

#include <QCoreApplication>
#include <QEasingCurve>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

using namespace corvane;

namespace {

// The Applications screen around a page that may show a done page, with the tabs as a plain
// list of routes and titles.
constexpr char screenWithDonePage[] = R"(
import QtQuick
import Corvane.UI
import Corvane.App

Window {
    id: window
    width: 900
    height: 700
    visible: true
    property bool doneShown: false
    property string selection: "appLeftovers"
    property string chosen
    property int startOvers: 0
    // What the main window counts: clicks on the sidebar row of the page shown.
    property alias shownRouteChosenAgain: shell.shownRouteChosenAgain

    ListModel {
        id: tabs
        ListElement { route: "appUninstaller"; title: "Installed" }
        ListElement { route: "appLeftovers"; title: "Leftovers" }
    }
    Item {
        id: shell
        anchors.fill: parent
        property int shownRouteChosenAgain: 0
        RouteTabbedScreen {
            objectName: "screen"
            anchors.fill: parent
            tabs: tabs
            selection: window.selection
            route: window.selection
            onTabChosen: route => window.chosen = route
            page: Component {
                Item {
                    property string route
                    objectName: "page"
                    ComponentInstance {
                        anchors.fill: parent
                        component: window.doneShown ? done : null
                    }
                }
            }
        }
    }
    Component {
        id: done
        ToolDoneView {
            objectName: "donePage"
            freedBytes: 2400000000
            freeBefore: 48000000000
            freeAfter: 50400000000
            primaryTitle: "Start over"
            primaryAction: () => window.startOvers += 1
        }
    }
}
)";

// Each test gets a fresh engine and window. A fatal failure in SetUp makes GoogleTest skip the
// test body, so the tests can use window without checking it, while TearDown still reports the
// warnings.
class RouteTabsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
        // Watching starts before the load, so that warnings raised while the screen is being
        // created count too.
        warnings.watch(engine);
        engine.loadData(QByteArray(screenWithDonePage));
        // A QML error leaves the list of root objects empty; the collected warnings then tell why.
        ASSERT_EQ(engine.rootObjects().size(), 1) << warnings.text();
        window = qobject_cast<QQuickWindow*>(engine.rootObjects().first());
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    }
    void TearDown() override { EXPECT_TRUE(warnings.isEmpty()) << warnings.text(); }

    QQuickItem* item(const char* name) const
    {
        // Walks the tree of visual items from the window's content item. Tests assert a non-null
        // result where a missing item would otherwise crash the next line.
        return test::findVisualItem(window->contentItem(), QString::fromLatin1(name));
    }
    // An animation is a QObject but not an item, so the visual search cannot find it and the
    // screen's QObject children are searched instead.
    QObject* fade() const { return item("screen")->findChild<QObject*>(QStringLiteral("routeTabsFade")); }
    // Scene coordinates make items with different parents comparable, such as the pill and a tab,
    // and also serve as the window position for a click.
    static QRectF sceneRect(const QQuickItem* item)
    {
        return item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
    }

    // Declared before the engine and so destroyed after it: the capture is still there while the
    // engine takes its objects down.
    test::QmlWarningCapture warnings{
        [](const QString& message) { return message.startsWith(QLatin1String("QStandardPaths: XDG_RUNTIME_DIR")); }};
    QQmlApplicationEngine engine;
    // Belongs to the engine, which deletes its root objects; nothing here may delete it.
    QQuickWindow* window = nullptr;
};

TEST_F(RouteTabsTest, TheTabsAreTheGroupsWithThePillOnTheSelectedOne)
{
    QQuickItem* installed = item("routeTab-appUninstaller");
    QQuickItem* leftovers = item("routeTab-appLeftovers");
    ASSERT_NE(installed, nullptr);
    ASSERT_NE(leftovers, nullptr);
    EXPECT_EQ(test::findVisualItem(installed, QStringLiteral("routeTabTitle"))->property("text").toString(),
              QStringLiteral("Installed"));
    EXPECT_EQ(test::findVisualItem(leftovers, QStringLiteral("routeTabTitle"))->property("text").toString(),
              QStringLiteral("Leftovers"));
    QQuickItem* pill = item("routeTabPill");
    // The pill need not be in place at once, so the test waits for both rectangles to match
    // instead of comparing them right away.
    ASSERT_TRUE(QTest::qWaitFor([&] { return sceneRect(pill) == sceneRect(leftovers); })) << sceneRect(pill).x();
    EXPECT_TRUE(leftovers->property("selected").toBool());
    EXPECT_FALSE(installed->property("selected").toBool());

    // The bar asks; the selection is the app's to change.
    QTest::mouseClick(window, Qt::LeftButton, {}, sceneRect(installed).center().toPoint());
    EXPECT_EQ(window->property("chosen").toString(), QStringLiteral("appUninstaller"));
    // The click left the selection alone, so the test plays the app's part here; only then does
    // the pill move.
    window->setProperty("selection", QStringLiteral("appUninstaller"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return sceneRect(pill) == sceneRect(installed); }));

    // A selection outside the group lights no tab.
    window->setProperty("selection", QStringLiteral("status"));
    EXPECT_FALSE(pill->isVisible());
}

TEST_F(RouteTabsTest, ADonePageInsideHidesTheBarAndLeavingItFadesTheBarBackIn)
{
    QQuickItem* screen = item("screen");
    QQuickItem* bar = item("routeTabBar");
    QQuickItem* content = item("routeTabsContent");
    ASSERT_NE(fade(), nullptr);
    EXPECT_TRUE(bar->isVisible());
    // With the bar shown, the content starts 14 plus the bar's height plus 4 from the top. With
    // the bar gone it starts at 0.
    EXPECT_EQ(content->y(), 14 + bar->height() + 4);
    // The page inside is handed the screen's route.
    EXPECT_EQ(item("page")->property("route").toString(), QStringLiteral("appLeftovers"));

    window->setProperty("doneShown", true);
    ASSERT_NE(item("donePage"), nullptr);
    // The screen counts those who want the bar hidden: 1 while the done page exists, 0 again after
    // it is destroyed.
    EXPECT_EQ(screen->property("routeTabsHiders").toInt(), 1);
    EXPECT_TRUE(fade()->property("running").toBool());
    // Jumps the animation to its end values, so the checks below need no waiting and do not depend
    // on timing.
    QMetaObject::invokeMethod(fade(), "complete");
    EXPECT_FALSE(bar->isVisible());
    EXPECT_EQ(content->y(), 0);

    // Leaving the done page brings the bar back over 0.25 s, easing in and out.
    window->setProperty("doneShown", false);
    // Objects released with deleteLater go only when their deferred delete event is delivered. No
    // event loop runs here, so it is delivered by hand; without it the done page could still be
    // counted as a hider.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(screen->property("routeTabsHiders").toInt(), 0);
    EXPECT_TRUE(fade()->property("running").toBool());
    EXPECT_EQ(fade()->property("duration").toInt(), 250);
    EXPECT_EQ(fade()->property("easing").value<QEasingCurve>().type(), QEasingCurve::InOutQuad);
    QMetaObject::invokeMethod(fade(), "complete");
    EXPECT_TRUE(bar->isVisible());
    EXPECT_EQ(bar->opacity(), 1);
    EXPECT_EQ(content->y(), 14 + bar->height() + 4);
}

TEST_F(RouteTabsTest, TheSidebarRowOfTheShownPageClickedAgainLeavesTheDonePageAsStartOverDoes)
{
    // The rise from 0 to 1 finds no done page and must not be remembered. When the page appears
    // later, only the next rise, from 1 to 2, starts over, so the count ends at 1 and not 2.
    window->setProperty("shownRouteChosenAgain", 1);
    EXPECT_EQ(window->property("startOvers").toInt(), 0) << "no done page, nothing to leave";
    window->setProperty("doneShown", true);
    ASSERT_NE(item("donePage"), nullptr);
    window->setProperty("shownRouteChosenAgain", 2);
    EXPECT_EQ(window->property("startOvers").toInt(), 1);
}

} // namespace
