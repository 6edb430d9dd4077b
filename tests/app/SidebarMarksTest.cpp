/*
 * Shows a busy pie on its own and a sidebar row with the same pie inside, both bound to properties
 * of one test window. Tests change those properties and read the wedge's angle, its spin and the
 * visibility of the marks. Changes that are animated are waited for, while those that must jump
 * are checked at once. Whether motion is reduced is a setting shared by the whole process, so the
 * fixture resets it around each test.
 */
#include "support/QmlWarningCapture.h"
#include "support/QuickItemSearch.h"
#include "ui/quick/LFMotion.h"

#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <gtest/gtest.h>

using namespace corvane;

namespace {

// A busy pie on its own, and a sidebar row whose marks the test drives.
constexpr char marksPage[] = R"(
import QtQuick
import Corvane.App

Window {
    id: page
    width: 300
    height: 120
    visible: true
    property int percent: 40
    property bool busy: true
    property bool results: true

    SidebarBusyPie {
        objectName: "pie"
        percent: page.percent
        surround: "white"
    }
    SidebarRow {
        objectName: "row"
        y: 40
        width: 208
        route: "junkCleanup"
        title: "System Junk"
        systemImage: "trash"
        folderColor: "orange"
        isSelected: false
        hasResults: page.results
        isBusy: page.busy
        busyPercent: page.percent
    }
}
)";

class SidebarMarksTest : public ::testing::Test {
protected:
    // Set before the page is loaded, so the pie starts out with motion allowed whatever ran
    // earlier.
    void SetUp() override { LFMotion::sharedInstance()->setReduceMotion(false); }
    void TearDown() override
    {
        LFMotion::sharedInstance()->setReduceMotion(false);
        EXPECT_TRUE(warnings.isEmpty()) << warnings.text();
    }
    // Fatal checks in a helper only leave the helper. Callers wrap this in
    // ASSERT_NO_FATAL_FAILURE, or they would go on with a null window or pie.
    void load()
    {
        engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
        warnings.watch(engine);
        engine.loadData(QByteArray(marksPage));
        ASSERT_EQ(engine.rootObjects().size(), 1) << warnings.text();
        window = qobject_cast<QQuickWindow*>(engine.rootObjects().first());
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
        pie = item("pie");
        ASSERT_NE(pie, nullptr);
    }
    QQuickItem* item(const char* name) const
    {
        return test::findVisualItem(window->contentItem(), QString::fromLatin1(name));
    }
    // A share covers 3.6 degrees per percent, so 40 percent reads 144.
    qreal degrees() const { return pie->property("sweepDegrees").toReal(); }
    bool spinning() const { return pie->property("spinning").toBool(); }
    void setPercent(int percent) { window->setProperty("percent", percent); }

    test::QmlWarningCapture warnings{
        [](const QString& message) { return message.startsWith(QLatin1String("QStandardPaths: XDG_RUNTIME_DIR")); }};
    QQmlApplicationEngine engine;
    QQuickWindow* window = nullptr;
    // The pie standing alone, not the one inside the row, which has an object name of its own.
    QQuickItem* pie = nullptr;
};

TEST_F(SidebarMarksTest, AShareSweepsTheWedgeFromWhereItWas)
{
    ASSERT_NO_FATAL_FAILURE(load());
    EXPECT_DOUBLE_EQ(degrees(), 144);

    setPercent(45);
    EXPECT_DOUBLE_EQ(degrees(), 144); // sweeps, does not jump
    // 45 percent times 3.6 is 162, reached after the sweep.
    ASSERT_TRUE(QTest::qWaitFor([&] { return qFuzzyCompare(degrees(), 162); })) << degrees();

    // A started job shows a sliver; more than all is the full disc.
    const std::pair<int, qreal> ends[] = {{0, 14.4}, {150, 360}, {100, 360}};
    // The wedge is held between 14.4 and 360 degrees: 0 percent still shows what 4 percent would,
    // and 150 ends where 100 does.
    for (const auto& [percent, swept] : ends) {
        setPercent(percent);
        ASSERT_TRUE(QTest::qWaitFor([&] { return qFuzzyCompare(degrees() + 1, swept + 1); })) << percent;
    }
}

TEST_F(SidebarMarksTest, WithMotionReducedTheWedgeJumpsAndStandsStill)
{
    ASSERT_NO_FATAL_FAILURE(load());
    // Switched after loading, so the pie has to follow the setting while it is on screen.
    LFMotion::sharedInstance()->setReduceMotion(true);
    setPercent(45);
    EXPECT_DOUBLE_EQ(degrees(), 162);
    setPercent(-1);
    // An unknown share, given as -1, has a wedge of fixed size: 100.8 degrees, or 28 percent of
    // the disc.
    EXPECT_NEAR(degrees(), 100.8, 1e-9);
    EXPECT_FALSE(spinning());
}

TEST_F(SidebarMarksTest, AnUnknownShareSpinsAgainEachTimeItComesBack)
{
    ASSERT_NO_FATAL_FAILURE(load());
    setPercent(-1);
    EXPECT_NEAR(degrees(), 100.8, 1e-9);
    EXPECT_TRUE(spinning());

    setPercent(40);
    EXPECT_FALSE(spinning());
    EXPECT_DOUBLE_EQ(degrees(), 144); // another form: no sweep from the spinning wedge
    // The turn left over from spinning has to be undone, or the wedge of the share would stand
    // tilted.
    EXPECT_EQ(item("busyPieWedge")->rotation(), 0);

    setPercent(-1);
    EXPECT_TRUE(spinning());
}

TEST_F(SidebarMarksTest, ABusyToolShowsOnlyThePieAndTheDotReturnsWhenItStops)
{
    ASSERT_NO_FATAL_FAILURE(load());
    QQuickItem* row = item("row");
    QQuickItem* rowPie = test::findVisualItem(row, QStringLiteral("sidebarBusyPie"));
    QQuickItem* dot = test::findVisualItem(row, QStringLiteral("sidebarResultsDot"));
    ASSERT_NE(rowPie, nullptr);
    ASSERT_NE(dot, nullptr);
    EXPECT_TRUE(rowPie->isVisible());
    EXPECT_FALSE(dot->isVisible());

    window->setProperty("busy", false);
    // The pie shrinks away keeping its share as the dot fades in.
    EXPECT_TRUE(rowPie->isVisible());
    // Both ends are awaited together: the pie hidden and the dot fully opaque. The pie's angle is
    // read only afterwards, to show that it never fell back to another share on the way out.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !rowPie->isVisible() && dot->isVisible() && dot->opacity() == 1; }));
    EXPECT_DOUBLE_EQ(rowPie->property("sweepDegrees").toReal(), 144);
}

} // namespace
