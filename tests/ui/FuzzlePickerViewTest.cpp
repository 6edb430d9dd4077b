/*
 * Drives the fuzzle picker page with simulated mouse, wheel and property input and checks what the
 * page shows afterwards. The fixture takes over the blink waits, the random draw behind them and
 * the animation clock before a page is loaded, so a test moves time with advance() and can state
 * results at exact moments. A test first calls load(), which finds the spotlight item and its
 * model. It then acts on tiles, size segments or the strip, and reads back the page's own
 * properties, the model's counters and the figures found by object name.
 */
#include "support/ManualMotionClock.h"
#include "ui/Fuzzle.h"
// This folder's own copy of the manual clock (the shared one in tests/support differs, and one
// program may hold only one of the two).
#include "ui/ManualAnimationClock.h"
#include "ui/QmlPageTest.h"
#include "ui/quick/FuzzlePickerSources.h"

#include <QAccessible>
#include <QQuickItem>
#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <algorithm>

namespace corvane {
namespace {

using Eyes = CorvaneFigure::Eyes;

constexpr const char* kFuzzlePickerPage = "FuzzlePickerPage.qml";

// The helpers below use window, spotlight and model without checking them, so a test must call
// load() and stop on a fatal failure before it uses any of them. The exception is the test that
// goes through loadInEveryLook, which loads its pages without load().
class FuzzlePickerViewTest : public test::QmlPageTest {
protected:
    void SetUp() override
    {
        // Clock and sources have to be in place before a page exists, since its figures draw their
        // first waits while it loads.
        animations.install();
        // nextDraw is looked up at the moment of each draw, so a test can set it after SetUp as
        // long as it does so before load(). Left empty, the draw gives 1.0 whatever the range,
        // which makes the first blink due 1 s after a figure is made.
        FuzzlePickerSources::install({waits.scheduler(), [this](double low, double high) {
                                          ++draws;
                                          return nextDraw ? nextDraw(low, high) : 1.0;
                                      }});
    }
    void TearDown() override
    {
        // The page goes first, while the clock and the sources that its objects use are still
        // installed. The two are then removed in the reverse order of SetUp.
        QmlPageTest::TearDown();
        FuzzlePickerSources::uninstall();
        animations.uninstall();
    }

    // An ASSERT here leaves only this function, not the test that called it. That is why callers
    // follow it with ASSERT_FALSE(HasFatalFailure()).
    void load(bool reduceMotion = false)
    {
        loadPage(QString::fromLatin1(kFuzzlePickerPage), {}, reduceMotion);
        // A fatal failure inside loadPage comes back here as a normal return, and without this
        // check the lookups below would run on a page that did not load.
        if (HasFatalFailure())
            return;
        spotlight = item("spotlight");
        ASSERT_NE(spotlight, nullptr);
        model = spotlight->findChild<QObject*>(QStringLiteral("spotlightModel"));
        ASSERT_NE(model, nullptr);
    }

    // Both clocks: the waits of the blinks and the cheer, and Qt Quick's animations.
    void advance(double seconds)
    {
        // Both clocks get the same step, so blinks and animations stay level and the times in a
        // test can simply be added up.
        waits.advance(seconds);
        animations.advance(seconds);
    }

    // Gives the figures on stage that are there to stay. During a swap the outgoing figure is
    // still in the scene with its leaving property set, and it is left out here. A test that wants
    // to see it too must call findVisualItems itself.
    QList<QQuickItem*> stageFigures() const
    {
        QList<QQuickItem*> shown;
        for (QQuickItem* figure : test::findVisualItems(window->contentItem(), QStringLiteral("stageFigure")))
            if (!figure->property("leaving").toBool())
                shown.append(figure);
        return shown;
    }
    // The temporary byte array lives until item() has returned, so the pointer passed in is valid
    // for that call and no longer.
    QQuickItem* tile(int style) const { return item(QStringLiteral("styleTile%1").arg(style).toLatin1().constData()); }
    QQuickItem* tileFigure(int style) const { return test::findVisualItem(tile(style), QStringLiteral("tileFigure")); }
    // The hop is a plain object below the tile and not a visual item, so it is looked up with
    // findChild. The style must have a tile, because the result of tile() is used unchecked.
    QObject* tileHop(int style) const { return tile(style)->findChild<QObject*>(QStringLiteral("tileHop")); }
    // The point is in window coordinates, rounded to whole points, and includes the strip's
    // current scroll. It must be taken again after the strip has moved.
    QPoint centreOf(QQuickItem* shown) const
    {
        return shown->mapToScene(QPointF(shown->width() / 2, shown->height() / 2)).toPoint();
    }
    // The click goes to the window and not to the item, so it reaches whatever lies at that point.
    // The item has to be in view and uncovered.
    void click(QQuickItem* shown) { QTest::mouseClick(window, Qt::LeftButton, {}, centreOf(shown)); }
    int pageStyle() const { return window->property("style").toInt(); }
    QQuickItem* strip() const { return item("stripScroll"); }
    double stripOffset() const { return strip()->property("contentX").toDouble(); }
    // Presses at `from`, moves by `dx` in steps of `step` points, and releases.
    void drag(QPoint from, int dx, int step = 8)
    {
        QTest::mousePress(window, Qt::LeftButton, {}, from);
        const int direction = dx < 0 ? -1 : 1;
        // With dx -80 and step 8 this sends ten moves, at -8 to -80, and the release lands where
        // the last move was. When dx is no multiple of step, the release covers the rest.
        for (int moved = step; moved <= std::abs(dx); moved += step)
            QTest::mouseMove(window, from + QPoint(direction * moved, 0));
        QTest::mouseRelease(window, Qt::LeftButton, {}, from + QPoint(dx, 0));
    }

    test::ManualAnimationClock animations;
    test::ManualMotionClock waits;
    // Receives the low and high end of the range asked for and returns the wait in seconds.
    std::function<double(double, double)> nextDraw;
    // Counts the draws asked for, whether or not nextDraw is set. Tests compare it before and
    // after a step to see how many schedules were started.
    int draws = 0;
    // This and model point into the page loaded last. The page owns them, and another load()
    // replaces both.
    QQuickItem* spotlight = nullptr;
    QObject* model = nullptr;
};

TEST_F(FuzzlePickerViewTest, LoadsQuietlyAndItsFifteenFiguresBlinkEachOnItsOwnSchedule)
{
    // Each figure draws a first wait of its own: 0.2, 0.35, 0.5, ...
    int drawn = 0;
    // With a lower end of 0.2 the fifteen first waits run from 0.2 to 0.2 + 14 * 0.15 = 2.3 s.
    nextDraw = [&drawn](double low, double) { return low + 0.15 * drawn++; };
    load();
    ASSERT_FALSE(HasFatalFailure());
    QList<QQuickItem*> figures = test::findVisualItems(window->contentItem(), QStringLiteral("tileFigure"));
    figures += stageFigures();
    // One figure for each of the fourteen styles in the strip, plus the one on stage.
    ASSERT_EQ(figures.size(), 15);
    EXPECT_EQ(drawn, 15);
    const auto blinkingCount = [&figures] {
        return std::count_if(figures.begin(), figures.end(),
                             [](QQuickItem* figure) { return figure->property("blinking").toBool(); });
    };
    EXPECT_EQ(blinkingCount(), 0);
    for (int shown = 1; shown <= 15; ++shown) {
        // The first step ends 0.05 s after the first wait, and steps of 0.15 keep that distance:
        // 0.25, 0.40, up to 2.35 s. So a single figure is in its blink at each stop, and the one
        // before it has finished. Later draws count on from 15 and lie at least 2.25 above their
        // lower end, which keeps second blinks beyond the last stop.
        advance(shown == 1 ? 0.25 : 0.15);
        EXPECT_EQ(blinkingCount(), 1) << shown;
    }
    // Nothing cheers or bumps at first show; the strip is at its start with only its far end faded.
    EXPECT_FALSE(model->property("cheering").toBool());
    EXPECT_EQ(model->property("bumps").toInt(), 0);
    EXPECT_EQ(stripOffset(), 0);
    // The strip must be wider than its view, or there would be no far end to fade.
    EXPECT_GT(model->property("stripMaxOffset").toDouble(), 1);
    EXPECT_FALSE(model->property("leadingEndFaded").toBool());
    EXPECT_TRUE(model->property("trailingEndFaded").toBool());
    // Tiles and segments are spoken as their titles, the chosen ones selected.
    const struct {
        QQuickItem* shown;
        const char* name;
        bool selected;
    } spoken[] = {{tile(int(FuzzleStyle::Coral)), "Coral", true},
                  {tile(int(FuzzleStyle::Mint)), "Mint", false},
                  {item("sizeSegment0"), "Small", true},
                  {item("sizeSegment3"), "Extra large", false}};
    for (const auto& expected : spoken) {
        // Qt keeps the interface in its own cache, so the test must not delete it.
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(expected.shown);
        ASSERT_NE(face, nullptr) << expected.name;
        EXPECT_EQ(face->text(QAccessible::Name), QString::fromLatin1(expected.name));
        EXPECT_EQ(face->role(), QAccessible::Button) << expected.name;
        EXPECT_EQ(bool(face->state().selected), expected.selected) << expected.name;
    }
    EXPECT_TRUE(warnings_.isEmpty()) << warnings_.text();
}

TEST_F(FuzzlePickerViewTest, LoadsInEveryLookWithoutWarnings)
{
    // The empty property map keeps the page's defaults, coral and small. The second look sets the
    // last style and the largest size before anything is shown, which must not count as a pick.
    loadInEveryLook(QString::fromLatin1(kFuzzlePickerPage),
                    {{{}, QStringLiteral("coral-small")},
                     {{{"style", int(FuzzleStyle::Pirate)}, {"size", int(FuzzleSize::ExtraLarge)}},
                      QStringLiteral("pirate-extra-large")}},
                    QStringLiteral("fuzzle-picker"), [this] {
                        advance(1);
                        // The first style is shown as it is, with no swap and no cheer.
                        const QList<QQuickItem*> figures =
                            test::findVisualItems(window->contentItem(), QStringLiteral("stageFigure"));
                        // Leaving figures are counted here as well, so a swap at first show would
                        // be seen as a second figure.
                        ASSERT_EQ(figures.size(), 1);
                        EXPECT_EQ(figures.first()->property("style"), window->property("style"));
                        EXPECT_EQ(figures.first()->opacity(), 1);
                        // These pages were not loaded through load(), so the fixture's model is
                        // not set and has to be looked up on the current page.
                        QObject* shownModel = item("spotlight")->findChild<QObject*>(QStringLiteral("spotlightModel"));
                        EXPECT_FALSE(shownModel->property("cheering").toBool());
                    });
}

TEST_F(FuzzlePickerViewTest, IdleMotionComingBackBreathesOnceAndStartsTheBlinksAfresh)
{
    load();
    ASSERT_FALSE(HasFatalFailure());
    QQuickItem* figure = tileFigure(int(FuzzleStyle::Mint));
    QQuickItem* drawn = test::findVisualItem(figure, QStringLiteral("blinkingFuzzleFigure"));
    ASSERT_NE(drawn, nullptr);
    // Measures how tall 30 units of the drawing come out in the scene. Any stretch on the way
    // shows directly: at a scale of 1.03 the result is 30.9.
    const auto height = [&] { return drawn->mapToScene(QPointF(0, 30)).y() - drawn->mapToScene(QPointF(0, 0)).y(); };
    // No breath at first show.
    advance(1.05);
    // The wait was 1 s, so at 1.05 s the figure is in the middle of a blink. The change to reduced
    // motion below therefore has a blink to cut short.
    EXPECT_EQ(figure->property("breath").toDouble(), 0);
    ASSERT_TRUE(figure->property("blinking").toBool());

    motion.setReduceMotion(true);
    // The blink ends at once, with no step of the clocks, and must not leave the eyes shut.
    EXPECT_FALSE(figure->property("blinking").toBool());
    EXPECT_EQ(figure->property("eyes").toInt(), int(Eyes::Open));
    advance(1.7);
    EXPECT_NEAR(height(), 30, 1e-6);

    const int drawsBefore = draws;
    motion.setReduceMotion(false);
    // All fifteen figures draw a new wait the moment motion returns. What was left of the old
    // waits is not picked up again.
    EXPECT_EQ(draws, drawsBefore + 15);
    advance(0.99);
    EXPECT_FALSE(figure->property("blinking").toBool());
    advance(0.02);
    EXPECT_TRUE(figure->property("blinking").toBool());
    // This is 0.99 + 0.02 + 0.69 = 1.7 s after motion came back, where the breath has stretched
    // the figure to 30.9. The next step ends at 3.45 s, with the figure back at its own height.
    advance(0.69);
    EXPECT_NEAR(height(), 30 * 1.03, 0.01);
    advance(1.75);
    EXPECT_NEAR(height(), 30, 1e-6);
    EXPECT_TRUE(warnings_.isEmpty()) << warnings_.text();
}

TEST_F(FuzzlePickerViewTest, PickingLargeScalesTheStageAndBumpsTheSameFigureOnce)
{
    load();
    ASSERT_FALSE(HasFatalFailure());
    // Kept to show by pointer that a change of size scales the figure already there. Only a change
    // of style swaps in another.
    const QList<QQuickItem*> before = stageFigures();
    ASSERT_EQ(before.size(), 1);
    QObject* bump = spotlight->findChild<QObject*>(QStringLiteral("stageBump"));
    ASSERT_NE(bump, nullptr);

    click(item("sizeSegment2"));
    EXPECT_EQ(window->property("size").toInt(), int(FuzzleSize::Large));
    // The model has the new scale at once, while the stage's shownScale moves there with the
    // animation clock and is compared below with a tolerance.
    EXPECT_EQ(model->property("stageScale").toDouble(), 1.02);
    EXPECT_EQ(model->property("bumps").toInt(), 1);
    EXPECT_TRUE(bump->property("playing").toBool());
    EXPECT_EQ(stageFigures(), before);
    advance(0.2);
    EXPECT_NE(bump->property("xScale").toDouble(), 1);
    advance(1.5);
    EXPECT_FALSE(bump->property("playing").toBool());
    EXPECT_NEAR(item("stage")->property("shownScale").toDouble(), 1.02, 1e-3);
    EXPECT_EQ(stageFigures(), before);

    // The size already chosen changes nothing.
    click(item("sizeSegment2"));
    EXPECT_EQ(model->property("bumps").toInt(), 1);
    // A click on the chosen segment is not counted as a pick, so the count stays at the one from
    // the first click.
    EXPECT_EQ(model->property("picks").toInt(), 1);
    EXPECT_FALSE(bump->property("playing").toBool());

    // A change made elsewhere cheers and bumps the same way.
    advance(2);
    // A cheer from the click must be over by now, or the one expected next could be a leftover.
    ASSERT_FALSE(model->property("cheering").toBool());
    window->setProperty("style", int(FuzzleStyle::Bow));
    EXPECT_TRUE(model->property("cheering").toBool());
    EXPECT_EQ(model->property("bumps").toInt(), 2);
    EXPECT_TRUE(warnings_.isEmpty()) << warnings_.text();
}

TEST_F(FuzzlePickerViewTest, APickSwapsInANewFigureWithItsOwnScheduleThatStartsOpen)
{
    load();
    ASSERT_FALSE(HasFatalFailure());
    advance(1.05);
    QQuickItem* old = stageFigures().value(0);
    ASSERT_NE(old, nullptr);
    // The swap has to happen in the middle of a blink to show that the new figure does not take
    // the blink over.
    ASSERT_TRUE(old->property("blinking").toBool());
    const int drawsBefore = draws;

    click(tile(int(FuzzleStyle::Sky)));
    EXPECT_EQ(pageStyle(), int(FuzzleStyle::Sky));
    const QList<QQuickItem*> now = stageFigures();
    ASSERT_EQ(now.size(), 1);
    QQuickItem* fresh = now.first();
    EXPECT_NE(fresh, old);
    EXPECT_EQ(fresh->property("style").toInt(), int(FuzzleStyle::Sky));
    EXPECT_FALSE(fresh->property("blinking").toBool());
    EXPECT_EQ(fresh->property("eyes").toInt(), int(Eyes::Happy));
    // Only the new figure draws a wait. The tiles keep the schedules they have.
    EXPECT_EQ(draws, drawsBefore + 1);
    EXPECT_EQ(item("spotlightTitle")->property("text").toString(), QStringLiteral("Sky"));
    // Its first blink comes a full first wait after it was made, under the happy eyes.
    advance(0.99);
    EXPECT_FALSE(fresh->property("blinking").toBool());
    advance(0.02);
    EXPECT_TRUE(fresh->property("blinking").toBool());
    EXPECT_EQ(fresh->property("eyes").toInt(), int(Eyes::Happy));
    advance(1);
    // At 2.01 s after the pick both the cheer and the first blink are over, so nothing covers the
    // open eyes.
    EXPECT_EQ(fresh->property("eyes").toInt(), int(Eyes::Open));
    // The old figure has shrunk away and gone.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // stageFigures() would skip a figure that is still leaving, so the whole scene is searched
    // instead.
    EXPECT_EQ(test::findVisualItems(window->contentItem(), QStringLiteral("stageFigure")).size(), 1);
    EXPECT_TRUE(warnings_.isEmpty()) << warnings_.text();
}

TEST_F(FuzzlePickerViewTest, WithReduceMotionAPickCheersWithoutABumpAndTheEyesOpenAgain)
{
    load(true);
    ASSERT_FALSE(HasFatalFailure());
    click(tile(int(FuzzleStyle::Sunny)));
    EXPECT_EQ(pageStyle(), int(FuzzleStyle::Sunny));
    EXPECT_EQ(model->property("bumps").toInt(), 0);
    EXPECT_FALSE(spotlight->findChild<QObject*>(QStringLiteral("stageBump"))->property("playing").toBool());
    // The blinks of a reduced figure have stopped, so only the cheer sets its eyes.
    // The picked tile still hops.
    EXPECT_TRUE(tileHop(int(FuzzleStyle::Sunny))->property("playing").toBool());
    advance(0.5);
    QQuickItem* figure = stageFigures().value(0);
    ASSERT_NE(figure, nullptr);
    // The two checks enclose the end of the cheer: still happy at 0.5 s, open again at 1.4 s.
    EXPECT_EQ(figure->property("eyes").toInt(), int(Eyes::Happy));
    advance(0.9);
    EXPECT_EQ(figure->property("eyes").toInt(), int(Eyes::Open));
    EXPECT_TRUE(warnings_.isEmpty()) << warnings_.text();
}

TEST_F(FuzzlePickerViewTest, TheNewlySelectedTileHopsAndTheOneThatLostTheSelectionStaysPut)
{
    load();
    ASSERT_FALSE(HasFatalFailure());
    const int picked = int(FuzzleStyle::Lavender);
    const int lost = int(FuzzleStyle::Coral);
    // Within the frame that carries the hover lift, so only the hop moves the figure.
    const auto feet = [this](int style) {
        QQuickItem* frame = test::findVisualItem(tile(style), QStringLiteral("tileFigureFrame"));
        return tileFigure(style)->mapToItem(frame, QPointF(15, 30));
    };
    // A stretch or turn about the feet would leave the feet where they are but move this corner,
    // so the tile that must stay put is checked here.
    const auto top = [this](int style) {
        QQuickItem* frame = test::findVisualItem(tile(style), QStringLiteral("tileFigureFrame"));
        return tileFigure(style)->mapToItem(frame, QPointF(0, 0));
    };
    ASSERT_EQ(feet(picked), QPointF(15, 30));
    click(tile(picked));
    ASSERT_EQ(pageStyle(), picked);
    // The hop object of the tile that lost the selection plays too. What counts is that its figure
    // does not move, which top() checks at the peak and after the end.
    EXPECT_TRUE(tileHop(lost)->property("playing").toBool());
    // The peak, within one frame of the animation clock.
    advance(0.26);
    // Upwards is negative, so a lift of -7 takes the feet from y 30 to y 23.
    EXPECT_NEAR(tileHop(picked)->property("lift").toDouble(), -7, 0.3);
    EXPECT_NEAR(feet(picked).y(), 30 - 7, 0.3);
    EXPECT_EQ(top(lost), QPointF(0, 0));
    advance(0.4);
    EXPECT_FALSE(tileHop(picked)->property("playing").toBool());
    EXPECT_EQ(tileHop(picked)->property("lift").toDouble(), 0);
    EXPECT_EQ(feet(picked), QPointF(15, 30));
    EXPECT_EQ(top(lost), QPointF(0, 0));
    // Clicking the selected tile again changes nothing.
    const int picks = model->property("picks").toInt();
    click(tile(picked));
    EXPECT_EQ(model->property("picks").toInt(), picks);
    EXPECT_FALSE(tileHop(picked)->property("playing").toBool());
    EXPECT_TRUE(warnings_.isEmpty()) << warnings_.text();
}

TEST_F(FuzzlePickerViewTest, DraggingTheStripNeverPicksAndStopsAtItsEnds)
{
    load();
    ASSERT_FALSE(HasFatalFailure());
    const double maxOffset = model->property("stripMaxOffset").toDouble();
    // The steps below place the strip 100 points from either end, so it needs at least that much
    // room.
    ASSERT_GT(maxOffset, 100);

    // A drag that ends over another tile picks neither.
    const QPoint start = centreOf(tile(2));
    // A drag to the left moves the strip on, so its offset grows.
    drag(start, -80);
    EXPECT_EQ(pageStyle(), int(FuzzleStyle::Coral));
    // Releasing does not end the drag state. The strip still has its glide to do, and the clocks
    // have not moved since.
    EXPECT_TRUE(model->property("draggingStrip").toBool());
    advance(2);
    EXPECT_FALSE(model->property("draggingStrip").toBool());
    const double glided = stripOffset();
    EXPECT_GT(glided, 0);
    EXPECT_LE(glided, maxOffset);

    // Past the start: held at 0 during the drag and after the glide.
    strip()->setProperty("contentX", 100);
    const QPoint left = centreOf(tile(0)) + QPoint(0, 0);
    QTest::mousePress(window, Qt::LeftButton, {}, left);
    for (int moved = 8; moved <= 200; moved += 8)
        QTest::mouseMove(window, left + QPoint(moved, 0));
    // From offset 100 the pointer went 200 to the right, which would give -100 without the limit.
    EXPECT_EQ(stripOffset(), 0);
    QTest::mouseRelease(window, Qt::LeftButton, {}, left + QPoint(200, 0));
    advance(2);
    EXPECT_EQ(stripOffset(), 0);

    // Past the end: held at the largest offset.
    strip()->setProperty("contentX", maxOffset - 100);
    const QPoint right = left + QPoint(300, 0);
    QTest::mousePress(window, Qt::LeftButton, {}, right);
    for (int moved = 8; moved <= 200; moved += 8)
        QTest::mouseMove(window, right - QPoint(moved, 0));
    // Here the pointer asks for 100 more than the largest offset. The limit holds exactly during
    // the drag, and the glide afterwards is checked with a small tolerance.
    EXPECT_EQ(stripOffset(), maxOffset);
    QTest::mouseRelease(window, Qt::LeftButton, {}, right - QPoint(200, 0));
    advance(2);
    EXPECT_NEAR(stripOffset(), maxOffset, 0.05);
    EXPECT_TRUE(model->property("leadingEndFaded").toBool());
    EXPECT_FALSE(model->property("trailingEndFaded").toBool());
    EXPECT_EQ(pageStyle(), int(FuzzleStyle::Coral));
    EXPECT_TRUE(warnings_.isEmpty()) << warnings_.text();
}

TEST_F(FuzzlePickerViewTest, AWheelTheStripCannotFollowGoesOnToThePage)
{
    load();
    ASSERT_FALSE(HasFatalFailure());
    const double maxOffset = model->property("stripMaxOffset").toDouble();
    ASSERT_GT(maxOffset, 100);
    // The event is sent to the window at a point over the strip, so the strip gets the first
    // chance to take it.
    const QPointF over = centreOf(item("strip"));
    struct Case {
        const char* what;
        double from;
        int angle; // a wheel notch is 120, negative turning down
        double to;
        int passedOn;
    };
    // One notch moves the strip by 48, so from 100 it goes to 148 or 52. At either end it cannot
    // move that way, and the page must receive the wheel once.
    const Case cases[] = {
        {"down in the middle moves the strip on", 100, -120, 148, 0},
        {"up in the middle moves it back", 100, 120, 52, 0},
        {"up at the start", 0, 120, 0, 1},
        {"down at the end", maxOffset, -120, maxOffset, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        strip()->setProperty("contentX", c.from);
        // The page's counter runs on from case to case, so only the difference counts.
        const int passedBefore = window->property("wheelsPassedOn").toInt();
        // The pixel delta is left empty, as with a plain mouse wheel, so the strip has to work
        // from the angle.
        QWheelEvent wheel(over, window->mapToGlobal(over), QPoint(), QPoint(0, c.angle), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(window, &wheel);
        EXPECT_DOUBLE_EQ(stripOffset(), c.to);
        EXPECT_EQ(window->property("wheelsPassedOn").toInt() - passedBefore, c.passedOn);
    }
    EXPECT_TRUE(warnings_.isEmpty()) << warnings_.text();
}

TEST_F(FuzzlePickerViewTest, AFlingGlidesToItsTargetAndWithReduceMotionJumpsThere)
{
    // The second round loads a fresh page, so the drag and the offset of the first do not carry
    // over.
    for (const bool reduced : {false, true}) {
        load(reduced);
        ASSERT_FALSE(HasFatalFailure());
        QObject* drag = spotlight->findChild<QObject*>(QStringLiteral("stripDrag"));
        ASSERT_NE(drag, nullptr);
        const double maxOffset = model->property("stripMaxOffset").toDouble();
        // From the middle, a release with some speed to the left.
        strip()->setProperty("contentX", maxOffset / 2);
        // The model is called directly, which gives the release fixed numbers where simulated
        // mouse moves would depend on timing.
        QMetaObject::invokeMethod(model, "dragChanged", Q_ARG(double, -10));
        const double target = [&] {
            double value = 0;
            QMetaObject::invokeMethod(model, "dragEnded", Q_RETURN_ARG(double, value), Q_ARG(double, -10),
                                      Q_ARG(double, -40));
            return value;
        }();
        // The drag alone has taken the strip to maxOffset / 2 + 10. The target must lie beyond
        // that, or the speed of the release would have had no effect.
        EXPECT_GT(target, maxOffset / 2 + 10) << reduced;
        EXPECT_LE(target, maxOffset) << reduced;
        QMetaObject::invokeMethod(strip(), "glideTo", Q_ARG(QVariant, target));
        // Read before the clocks move: with motion reduced the strip is already at the target,
        // otherwise it must still be on its way.
        EXPECT_EQ(stripOffset() == target, reduced) << reduced;
        advance(2);
        EXPECT_NEAR(stripOffset(), target, 0.05) << reduced;
    }
}

} // namespace
} // namespace corvane
