/*
 * Loads a small QML window with a tab bar, a sidebar row, a page and a modal cover, then sends it
 * mouse clicks to check that an open sheet keeps the rest of the window out of reach. Writing a
 * sheet's name to the window's `sheet` property opens that sheet, and properties on the window
 * record which clicks got through. One test closes the sheet and tries the same points again; the
 * other removes the whole page while its sheet is still open. Both run once per sheet kind, and
 * teardown fails a test that left an unfiltered QML warning.
 */
#include "support/QmlWarningCapture.h"
#include "support/QuickItemSearch.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRectF>
#include <QString>
#include <QTest>

#include <gtest/gtest.h>

using namespace corvane;

namespace {

// A window shaped as the main one: a sidebar row beside the Applications screen, whose page
// holds one sheet of each kind the pages draw, opened by `sheet`. The cover is the main
// window's own.
constexpr char windowWithSheets[] = R"(
import QtQuick
import Corvane.UI
import Corvane.UI.Remove
import Corvane.App
import Corvane.Tools.Performance

Window {
    id: window
    width: 900
    height: 700
    visible: true
    property string sheet: ""
    property bool pageShown: true
    property string chosen
    property int sidebarClicks: 0
    property int dismissals: 0

    Item {
        id: shell
        anchors.fill: parent
        readonly property Item modalCover: cover

        MouseArea {
            objectName: "sidebarRow"
            width: 200
            height: parent.height
            onClicked: window.sidebarClicks += 1
        }
        ListModel {
            id: tabs
            ListElement { route: "appUninstaller"; title: "Installed" }
            ListElement { route: "appLeftovers"; title: "Leftovers" }
        }
        RouteTabbedScreen {
            x: 200
            width: parent.width - 200
            height: parent.height
            tabs: tabs
            selection: "appUninstaller"
            onTabChosen: route => window.chosen = route
            page: Component {
                Item {
                    ComponentInstance {
                        anchors.fill: parent
                        component: window.pageShown ? pageContent : null
                    }
                }
            }
        }
        LFModalCover {
            id: cover
            objectName: "modalCover"
            anchors.fill: parent
            z: 9
        }
    }

    Component {
        id: pageContent
        Item {
            // The remove dialog's host, as every tool page that removes uses it.
            LFRemovePresenter {
                anchors.fill: parent
                presentation: QtObject {
                    readonly property bool isPresented: window.sheet === "removeDialog"
                    readonly property var dialog: null
                    function dismiss() { window.dismissals += 1; window.sheet = "" }
                }
            }
            // A card on a backdrop of its own, as done cards and opened findings are drawn.
            Item {
                id: cardLayer
                anchors.fill: parent
                visible: window.sheet === "card"
                MouseArea {
                    anchors.fill: parent
                    onClicked: window.sheet = ""
                }
                Item {
                    anchors.centerIn: parent
                    width: 200
                    height: 100
                    LFTabFence {
                        active: cardLayer.visible
                        onOutsideClicked: { window.dismissals += 1; window.sheet = "" }
                    }
                }
            }
            PerformanceBoostingOverlay {
                anchors.fill: parent
                visible: window.sheet === "boosting"
            }
        }
    }
}
)";

// `sheet` is both the value written to the window's property and the suffix of the test's name. It
// must equal a string the QML compares with, and GoogleTest accepts only letters, digits and
// underscores in it.
struct SheetCase {
    const char* sheet;
    // A click outside the sheet closes it as a click on its backdrop does.
    bool closesOnOutsideClick;
};

class WindowModalSheetTest : public ::testing::TestWithParam<SheetCase> {
protected:
    void SetUp() override
    {
        engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
        // Attached before the load, so that warnings raised while the QML is being created count
        // too.
        warnings.watch(engine);
        engine.loadData(QByteArray(windowWithSheets));
        // A failed load leaves no root object; stopping here keeps first() from being called on an
        // empty list.
        ASSERT_EQ(engine.rootObjects().size(), 1) << warnings.text();
        window = qobject_cast<QQuickWindow*>(engine.rootObjects().first());
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    }
    // Runs while the engine and window still exist, and covers the whole test body, so a page that
    // warns as it is torn down fails its test here.
    void TearDown() override { EXPECT_TRUE(warnings.isEmpty()) << warnings.text(); }

    QQuickItem* item(const char* name) const
    {
        return test::findVisualItem(window->contentItem(), QString::fromLatin1(name));
    }
    QPoint centreOf(const char* name) const
    {
        QQuickItem* found = item(name);
        EXPECT_NE(found, nullptr) << name;
        if (!found)
            return {};
        // Clicks take window coordinates, so the item's own rectangle is mapped to the scene
        // first. At the declared window size the sidebar row is 200 by 700 from the origin, which
        // gives (100, 350).
        return found->mapRectToScene(QRectF(0, 0, found->width(), found->height())).center().toPoint();
    }
    void open(const char* sheet)
    {
        window->setProperty("sheet", QString::fromLatin1(sheet));
        ASSERT_TRUE(QTest::qWaitFor([&] { return item("modalCover")->isVisible(); })) << sheet;
    }

    // Declared before the engine, so it is destroyed after it and is still there while the engine
    // takes the QML objects down.
    test::QmlWarningCapture warnings{test::isTestMachineNoise};
    QQmlApplicationEngine engine;
    // Owned by the engine, which deletes its root objects.
    QQuickWindow* window = nullptr;
};

TEST_P(WindowModalSheetTest, NothingOutsideTheSheetIsReachedWhileItShows)
{
    const SheetCase& sheet = GetParam();
    open(sheet.sheet);
    const QPoint tab = centreOf("routeTab-appLeftovers");
    const QPoint sidebar = centreOf("sidebarRow");

    // The bands dim the bar and the sidebar, and leave the sheet's own backdrop to it.
    bool dimsTheBar = false;
    bool dimsTheSidebar = false;
    // The cover is drawn in several bands, so each point may lie in a different one; a flag stays
    // true once one band contains its point.
    for (QQuickItem* band : test::findVisualItems(item("modalCover"), QStringLiteral("modalCoverBand"))) {
        const QRectF area = band->mapRectToScene(QRectF(0, 0, band->width(), band->height()));
        dimsTheBar = dimsTheBar || area.contains(tab);
        dimsTheSidebar = dimsTheSidebar || area.contains(sidebar);
    }
    EXPECT_TRUE(dimsTheBar);
    EXPECT_TRUE(dimsTheSidebar);

    // For the remove dialog and the card this click must do one thing only: dismiss the sheet
    // without also choosing the tab beneath.
    QTest::mouseClick(window, Qt::LeftButton, {}, tab);
    EXPECT_TRUE(window->property("chosen").toString().isEmpty());
    // The tab click may have closed the sheet, so it is opened again before the sidebar is tried.
    // The boosting overlay is still open, and writing the same value changes nothing.
    open(sheet.sheet);
    QTest::mouseClick(window, Qt::LeftButton, {}, sidebar);
    EXPECT_EQ(window->property("sidebarClicks").toInt(), 0);
    // One dismissal from the tab click and one from the sidebar click make 2. The boosting overlay
    // swallows both clicks and stays, hence 0.
    EXPECT_EQ(window->property("dismissals").toInt(), sheet.closesOnOutsideClick ? 2 : 0);

    // Once it is gone, the window is the user's again.
    window->setProperty("sheet", QString());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !item("modalCover")->isVisible(); }));
    // These are the points measured while the sheet was open, so the cover's absence is what lets
    // the same clicks through now.
    QTest::mouseClick(window, Qt::LeftButton, {}, tab);
    QTest::mouseClick(window, Qt::LeftButton, {}, sidebar);
    EXPECT_EQ(window->property("chosen").toString(), QStringLiteral("appLeftovers"));
    EXPECT_EQ(window->property("sidebarClicks").toInt(), 1);
}

TEST_P(WindowModalSheetTest, ASheetTornDownWithItsPageLeavesTheWindowFreeAndSaysNothing)
{
    open(GetParam().sheet);
    // `sheet` keeps its value here, so the cover has to hide because the sheet's items are gone
    // and not because the sheet was closed.
    window->setProperty("pageShown", false);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !item("modalCover")->isVisible(); }));
    // The focus moves once more after the page is gone.
    window->contentItem()->forceActiveFocus();
    // Handlers that the focus change queued run now, before the click and before teardown looks at
    // the warnings.
    QCoreApplication::processEvents();
    QTest::mouseClick(window, Qt::LeftButton, {}, centreOf("sidebarRow"));
    EXPECT_EQ(window->property("sidebarClicks").toInt(), 1);
}

INSTANTIATE_TEST_SUITE_P(EverySheetHost, WindowModalSheetTest,
                         ::testing::Values(SheetCase{"removeDialog", true}, SheetCase{"card", true},
                                           SheetCase{"boosting", false}),
                         [](const ::testing::TestParamInfo<SheetCase>& info) { return std::string(info.param.sheet); });

} // namespace
