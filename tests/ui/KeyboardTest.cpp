#include "ui/QmlPageTest.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

// Tab and Shift+Tab through the design system's controls, with the keyboard's outline, and
// Space and Return pressing what has the focus.
class KeyboardTest : public test::QmlPageTest {
protected:
    void SetUp() override
    {
        loadPage(QStringLiteral("KeyboardPage.qml"), {}, true);
        ASSERT_FALSE(HasFatalFailure());
        window->requestActivate();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    }

    // The object name of what has the focus, or of its nearest named ancestor (a search field's
    // text input, a segment of a segmented control).
    QString focused() const
    {
        for (QQuickItem* at = window->activeFocusItem(); at; at = at->parentItem()) {
            if (!at->objectName().isEmpty())
                return at->objectName();
        }
        return QStringLiteral("<none>");
    }
    // Gives the focus to the first control as Tab would, then moves it on `tabs` times.
    QString fromFirst(int tabs)
    {
        item("primary")->forceActiveFocus(Qt::TabFocusReason);
        for (int n = 0; n < tabs; ++n)
            tab();
        return focused();
    }
    QString tab(Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(window, Qt::Key_Tab, modifiers);
        // What the focus change sets off runs once the event loop comes round.
        QCoreApplication::processEvents();
        return focused();
    }
    int presses(const char* name) const
    {
        return window->property("presses").toMap().value(QString::fromLatin1(name)).toInt();
    }
    // The outline drawn by `control` itself, or by the window for a plain button.
    bool outlined(const char* control) const
    {
        QQuickItem* ring = test::findVisualItem(item(control), QStringLiteral("focusRing"));
        return ring && ring->isVisible();
    }
    bool windowOutline() const
    {
        QQuickItem* ring = item("windowFocusRing");
        return ring && ring->isVisible();
    }
};

TEST_F(KeyboardTest, TabAndShiftTabWalkEveryEnabledControlInOrderWithAnOutline)
{
    // The disabled button is passed over; each segment is a stop; the row comes after its page's
    // controls; of the click areas only the one that does something now is a stop.
    const QStringList order{QStringLiteral("primary"),  QStringLiteral("secondary"), QStringLiteral("segments"),
                            QStringLiteral("segments"), QStringLiteral("pill"),      QStringLiteral("card"),
                            QStringLiteral("search"),   QStringLiteral("plain"),     QStringLiteral("row"),
                            QStringLiteral("area"),     QStringLiteral("opensAlert")};
    QStringList walked;
    for (int n = 0; n < order.size(); ++n)
        walked << tab();
    EXPECT_EQ(walked, order);
    // Back the way it came, one stop at a time.
    QStringList back;
    for (int n = 0; n < 3; ++n)
        back << tab(Qt::ShiftModifier);
    EXPECT_EQ(back, (QStringList{"area", "row", "plain"}));

    // Each stop shows its outline while it has the focus, and only then.
    struct Stop {
        const char* name;
        int tabs; // from the first control
    };
    const Stop stops[] = {{"primary", 0}, {"secondary", 1}, {"pill", 4}, {"card", 5},
                          {"search", 6},  {"row", 8},       {"area", 9}};
    for (const Stop& stop : stops) {
        SCOPED_TRACE(stop.name);
        ASSERT_EQ(fromFirst(stop.tabs), QString::fromLatin1(stop.name));
        EXPECT_TRUE(outlined(stop.name));
        EXPECT_FALSE(windowOutline()) << "the design system's controls draw their own";
        tab();
        EXPECT_FALSE(outlined(stop.name));
    }
    // A plain button of the page gets the window's outline.
    ASSERT_EQ(fromFirst(7), QStringLiteral("plain"));
    EXPECT_TRUE(windowOutline());
    tab();
    EXPECT_FALSE(windowOutline());
    EXPECT_TRUE(warnings_.isEmpty()) << warnings_.text();
}

TEST_F(KeyboardTest, AClickFocusesWithoutAnOutline)
{
    QQuickItem* secondary = item("secondary");
    const QPointF centre = secondary->mapToScene(QPointF(secondary->width() / 2, secondary->height() / 2));
    QTest::mouseClick(window, Qt::LeftButton, {}, centre.toPoint());
    EXPECT_EQ(presses("secondary"), 1);
    ASSERT_EQ(focused(), QStringLiteral("secondary"));
    EXPECT_FALSE(outlined("secondary"));
    // The next Tab shows where the keyboard is.
    EXPECT_EQ(tab(), QStringLiteral("segments"));
    EXPECT_TRUE(outlined("segments"));
}

TEST_F(KeyboardTest, SpaceAndReturnPressWhatHasTheFocus)
{
    struct Case {
        const char* name;
        int tabs;
        const char* counted;
    };
    const Case cases[] = {{"primary", 0, "primary"}, {"secondary", 1, "secondary"}, {"pill", 4, "pill"},
                          {"card", 5, "card"},       {"plain", 7, "plain"},         {"row", 8, "row"},
                          {"area", 9, "area"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(fromFirst(c.tabs), QString::fromLatin1(c.name));
        QTest::keyClick(window, Qt::Key_Space);
        EXPECT_EQ(presses(c.counted), 1);
        QTest::keyClick(window, Qt::Key_Return);
        EXPECT_EQ(presses(c.counted), 2);
        QTest::keyClick(window, Qt::Key_Enter);
        EXPECT_EQ(presses(c.counted), 3);
    }
    // A segment is chosen from the keyboard too.
    ASSERT_EQ(fromFirst(3), QStringLiteral("segments"));
    QTest::keyClick(window, Qt::Key_Return);
    EXPECT_EQ(window->property("chosen").toString(), QStringLiteral("b"));
    // Space in the search field is a space.
    ASSERT_EQ(fromFirst(6), QStringLiteral("search"));
    for (const char key : {'a', ' ', 'b'})
        QTest::keyClick(window, key);
    EXPECT_EQ(item("search")->property("text").toString(), QStringLiteral("a b"));
    EXPECT_TRUE(warnings_.isEmpty()) << warnings_.text();
}

TEST_F(KeyboardTest, AnOpenAlertKeepsTabInsideItAndReturnAnswersIt)
{
    // From a window where nothing has the focus yet.
    for (int n = 0; n < 11; ++n)
        tab();
    ASSERT_EQ(focused(), QStringLiteral("opensAlert"));
    QTest::keyClick(window, Qt::Key_Return);
    QObject* alert = window->findChild<QObject*>(QStringLiteral("alert"));
    ASSERT_NE(alert, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return alert->property("opened").toBool(); }));
    EXPECT_EQ(focused(), QStringLiteral("alertConfirm")) << "it opens on its confirming button";
    EXPECT_TRUE(outlined("alertConfirm"));

    // Round and round its two buttons, never back to the page.
    QStringList walked;
    for (int n = 0; n < 5; ++n)
        walked << tab();
    EXPECT_EQ(walked, (QStringList{"alertCancel", "alertConfirm", "alertCancel", "alertConfirm", "alertCancel"}));
    EXPECT_EQ(tab(Qt::ShiftModifier), QStringLiteral("alertConfirm"));
    EXPECT_TRUE(outlined("alertConfirm"));
    QTest::keyClick(window, Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !alert->property("opened").toBool(); }));
    EXPECT_EQ(presses("alertConfirmed"), 1);
    EXPECT_EQ(presses("opensAlert"), 1) << "the page's button was not pressed again";

    // Opened again after closing on its cancelling button, it starts on its confirming one again,
    // outlined: the keys press only what the keyboard shows.
    QMetaObject::invokeMethod(alert, "open");
    ASSERT_TRUE(QTest::qWaitFor([&] { return alert->property("opened").toBool(); }));
    EXPECT_EQ(tab(), QStringLiteral("alertCancel"));
    QTest::keyClick(window, Qt::Key_Space);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !alert->property("opened").toBool(); }));
    EXPECT_EQ(presses("alertCancelled"), 1);
    QMetaObject::invokeMethod(alert, "open");
    ASSERT_TRUE(QTest::qWaitFor([&] { return alert->property("opened").toBool(); }));
    EXPECT_FALSE(outlined("alertCancel"));
    EXPECT_TRUE(outlined("alertConfirm"));
    QTest::keyClick(window, Qt::Key_Escape);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !alert->property("opened").toBool(); }));
    EXPECT_EQ(presses("alertConfirmed"), 1);
    EXPECT_EQ(presses("alertCancelled"), 1) << "Escape closes it without pressing a button";
    EXPECT_TRUE(warnings_.isEmpty()) << warnings_.text();
}

TEST_F(KeyboardTest, ReturnOnAPlainSwitchTogglesItAsSpaceDoes)
{
    QQuickItem* toggle = item("plainSwitch");
    ASSERT_EQ(fromFirst(14), QStringLiteral("plainSwitch"));
    EXPECT_TRUE(windowOutline());
    QTest::keyClick(window, Qt::Key_Return);
    EXPECT_TRUE(toggle->property("checked").toBool());
    EXPECT_EQ(presses("plainSwitch"), 1) << "its toggled handler ran, which writes the setting back";
    QTest::keyClick(window, Qt::Key_Space);
    EXPECT_FALSE(toggle->property("checked").toBool());
    EXPECT_EQ(presses("plainSwitch"), 2);
    EXPECT_TRUE(warnings_.isEmpty()) << warnings_.text();
}

TEST_F(KeyboardTest, TabScrollsWhatItReachesIntoViewAndBack)
{
    QQuickItem* scroller = item("scroller");
    ASSERT_NE(scroller, nullptr);
    const auto contentY = [&] { return scroller->property("contentY").toDouble(); };
    const auto inView = [&](const char* name) {
        QQuickItem* control = item(name);
        const QRectF shown = control->mapRectToItem(scroller, QRectF(0, 0, control->width(), control->height()));
        return shown.top() >= 0 && shown.bottom() <= scroller->height();
    };
    ASSERT_EQ(fromFirst(11), QStringLiteral("top"));
    EXPECT_DOUBLE_EQ(contentY(), 0);
    EXPECT_TRUE(inView("top"));
    EXPECT_EQ(tab(), QStringLiteral("middle"));
    EXPECT_GT(contentY(), 0);
    EXPECT_TRUE(inView("middle"));
    EXPECT_EQ(tab(), QStringLiteral("bottom"));
    EXPECT_TRUE(inView("bottom"));
    EXPECT_EQ(tab(Qt::ShiftModifier), QStringLiteral("middle"));
    EXPECT_TRUE(inView("middle"));
    EXPECT_EQ(tab(Qt::ShiftModifier), QStringLiteral("top"));
    EXPECT_DOUBLE_EQ(contentY(), 0) << "the top is shown whole, as far as the view goes";
    // A click on a control in view scrolls nothing.
    const double before = contentY();
    QQuickItem* top = item("top");
    QTest::mouseClick(window, Qt::LeftButton, {}, top->mapToScene(QPointF(10, 10)).toPoint());
    QCoreApplication::processEvents();
    EXPECT_DOUBLE_EQ(contentY(), before);
    EXPECT_TRUE(warnings_.isEmpty()) << warnings_.text();
}

// A list makes its rows as they scroll into view, so after a scroll and a resize its rows were
// made out of order; Tab still walks them top to bottom and Shift+Tab back up.
class KeyboardListTest : public test::QmlPageTest {
protected:
    void SetUp() override
    {
        loadPage(QStringLiteral("KeyboardListPage.qml"), {}, true);
        ASSERT_FALSE(HasFatalFailure());
        window->requestActivate();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    }
    QString tab(Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(window, Qt::Key_Tab, modifiers);
        QCoreApplication::processEvents();
        QQuickItem* at = window->activeFocusItem();
        return at ? at->objectName() : QStringLiteral("<none>");
    }
};

TEST_F(KeyboardListTest, TabWalksTheRowsInTheirOrderAfterTheListGrewOverRowsMadeLater)
{
    QQuickItem* rows = item("rows");
    ASSERT_NE(rows, nullptr);
    // At the end, then taller: the rows above the last five are made after them.
    QMetaObject::invokeMethod(rows, "positionViewAtEnd");
    QCoreApplication::processEvents();
    rows->setHeight(400);
    ASSERT_TRUE(QTest::qWaitFor([&] { return item("row30") != nullptr; }));
    // From the first row in view (one made after those below it) down every row to the button
    // after the list, and back up from there.
    item("row30")->forceActiveFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    for (int row = 31; row < 40; ++row)
        ASSERT_EQ(tab().toStdString(), QStringLiteral("row%1").arg(row).toStdString());
    EXPECT_EQ(tab().toStdString(), "after");
    for (int row = 39; row >= 25; --row)
        ASSERT_EQ(tab(Qt::ShiftModifier).toStdString(), QStringLiteral("row%1").arg(row).toStdString());
    EXPECT_TRUE(warnings_.isEmpty()) << warnings_.text();
}

// Tab into the list from the button before it, once the list was scrolled and then resized (its
// rows made out of order, its current row kept out of view above), and Shift+Tab into it from
// the button after it: each lands on the row at that end of the view.
TEST_F(KeyboardListTest, TabIntoTheListAfterAResizeLandsOnTheRowAtTheNearEndOfTheView)
{
    QQuickItem* rows = item("rows");
    ASSERT_NE(rows, nullptr);
    QMetaObject::invokeMethod(rows, "positionViewAtEnd");
    QCoreApplication::processEvents();
    rows->setHeight(400);
    ASSERT_TRUE(QTest::qWaitFor([&] { return item("row30") != nullptr; }));
    item("before")->forceActiveFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    EXPECT_EQ(tab().toStdString(), "row30");
    item("after")->forceActiveFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    EXPECT_EQ(tab(Qt::ShiftModifier).toStdString(), "row39");
    EXPECT_TRUE(warnings_.isEmpty()) << warnings_.text();
}

TEST_F(KeyboardTest, ASheetOverThePageTakesTheFocusAndKeepsTabOnItsControls)
{
    ASSERT_EQ(fromFirst(1), QStringLiteral("secondary"));
    window->setProperty("sheetShown", true);
    QCoreApplication::processEvents();
    // The keys no longer reach the page's button under the sheet.
    EXPECT_EQ(focused(), QStringLiteral("sheet"));
    QTest::keyClick(window, Qt::Key_Space);
    EXPECT_EQ(presses("secondary"), 0);

    QStringList walked;
    for (int n = 0; n < 4; ++n)
        walked << tab();
    EXPECT_EQ(walked, (QStringList{"sheetFirst", "sheetSecond", "sheetFirst", "sheetSecond"}));
    QStringList back;
    for (int n = 0; n < 3; ++n)
        back << tab(Qt::ShiftModifier);
    EXPECT_EQ(back, (QStringList{"sheetFirst", "sheetSecond", "sheetFirst"}));
    EXPECT_TRUE(outlined("sheetFirst"));
    QTest::keyClick(window, Qt::Key_Return);
    EXPECT_EQ(presses("sheetFirst"), 1);

    // Once it has gone, Tab walks the page again.
    window->setProperty("sheetShown", false);
    item("primary")->forceActiveFocus(Qt::TabFocusReason);
    EXPECT_EQ(tab(), QStringLiteral("secondary"));
    EXPECT_TRUE(warnings_.isEmpty()) << warnings_.text();
}

TEST_F(KeyboardTest, AClickAreaIsPressedByAClickOrTheKeysAndOutlinedOnlyFromTheKeyboard)
{
    QQuickItem* area = item("area");
    const QPoint centre = area->mapToScene(QPointF(area->width() / 2, area->height() / 2)).toPoint();
    // A left click presses it without taking the focus; a right click is the page's.
    QTest::mouseClick(window, Qt::LeftButton, {}, centre);
    EXPECT_EQ(presses("area"), 1);
    EXPECT_FALSE(area->hasActiveFocus());
    QTest::mouseClick(window, Qt::RightButton, {}, centre);
    EXPECT_EQ(presses("area"), 1);
    EXPECT_EQ(presses("areaMenu"), 1);
    EXPECT_FALSE(outlined("area"));

    ASSERT_EQ(fromFirst(9), QStringLiteral("area"));
    EXPECT_TRUE(outlined("area"));
    EXPECT_FALSE(windowOutline()) << "it draws its own";
    // The outline stands just outside the area.
    QQuickItem* ring = test::findVisualItem(area, QStringLiteral("focusRing"));
    ASSERT_NE(ring, nullptr);
    EXPECT_GT(ring->width(), area->width());
    EXPECT_GT(ring->height(), area->height());

    // Areas that do nothing now are never pressed from the keyboard: they are not stops.
    EXPECT_EQ(tab(Qt::ShiftModifier), QStringLiteral("row"));
    EXPECT_EQ(tab(), QStringLiteral("area"));
    EXPECT_EQ(tab(), QStringLiteral("opensAlert"));
    EXPECT_EQ(presses("idleArea"), 0);
    EXPECT_EQ(presses("disabledArea"), 0);
    EXPECT_FALSE(outlined("area"));

    // Made a stop while the page runs, an area joins the walk where it stands.
    item("idleArea")->setProperty("tabStop", true);
    ASSERT_EQ(fromFirst(9), QStringLiteral("area"));
    EXPECT_EQ(tab(), QStringLiteral("idleArea"));
    QTest::keyClick(window, Qt::Key_Return);
    EXPECT_EQ(presses("idleArea"), 1);
    EXPECT_TRUE(warnings_.isEmpty()) << warnings_.text();
}

// A modal popup blocks the window's shortcuts: its plain buttons still take Return.
TEST_F(KeyboardTest, ReturnPressesAPlainButtonOfAModalSheet)
{
    window->setProperty("popupShown", true);
    QObject* sheet = window->findChild<QObject*>(QStringLiteral("modalSheet"));
    ASSERT_NE(sheet, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return sheet->property("opened").toBool(); }));
    QStringList walked;
    for (int n = 0; n < 3; ++n)
        walked << tab();
    EXPECT_EQ(walked, (QStringList{"sheetPlain", "sheetOwn", "sheetPlain"}));
    EXPECT_TRUE(windowOutline());
    QTest::keyClick(window, Qt::Key_Return);
    EXPECT_EQ(presses("sheetPlain"), 1);
    QTest::keyClick(window, Qt::Key_Enter);
    EXPECT_EQ(presses("sheetPlain"), 2);
    QTest::keyClick(window, Qt::Key_Space);
    EXPECT_EQ(presses("sheetPlain"), 3);
    EXPECT_EQ(tab(), QStringLiteral("sheetOwn"));
    QTest::keyClick(window, Qt::Key_Return);
    EXPECT_EQ(presses("sheetOwn"), 1);
    EXPECT_EQ(presses("sheetPlain"), 3) << "pressed once, by its own handler";
    QTest::keyClick(window, Qt::Key_Escape);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !sheet->property("visible").toBool(); }));
    EXPECT_TRUE(warnings_.isEmpty()) << warnings_.text();
}

TEST_F(KeyboardTest, ASheetWithNothingToPressKeepsTheFocusFromThePage)
{
    ASSERT_EQ(fromFirst(1), QStringLiteral("secondary"));
    window->setProperty("waitShown", true);
    QCoreApplication::processEvents();
    EXPECT_EQ(focused(), QStringLiteral("waitSheet"));
    for (int n = 0; n < 3; ++n) {
        tab();
        QCoreApplication::processEvents();
        EXPECT_EQ(focused(), QStringLiteral("waitSheet")) << n;
    }
    EXPECT_EQ(tab(Qt::ShiftModifier), QStringLiteral("waitSheet"));
    QTest::keyClick(window, Qt::Key_Space);
    EXPECT_EQ(presses("secondary"), 0);
    EXPECT_TRUE(warnings_.isEmpty()) << warnings_.text();
}

} // namespace
} // namespace corvane
