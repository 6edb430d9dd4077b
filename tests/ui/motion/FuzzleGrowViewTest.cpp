/*
 * Checks how the grows are drawn on a loaded page, driven by a map of counts set on the window,
 * where a changed count plays its grow. Time moves through a manual clock, so a test can stop at a
 * chosen second. Positions are checked by mapping points of the figure or ring into a frame that
 * does not move; at rest the 20 by 20 figure lies exactly on it.
 */
#include "ui/Fuzzle.h"
// This folder's own copy of the manual clock (the shared one in tests/support differs, and one
// program may hold only one of the two).
#include "ui/ManualAnimationClock.h"
#include "ui/QmlPageTest.h"

#include <QQuickItem>
#include <QTest>

#include <gtest/gtest.h>

#include <initializer_list>

namespace corvane {
namespace {

using Grow = FuzzleGrow;

constexpr const char* kFuzzleGrowPage = "motion/FuzzleGrowPage.qml";
// Indexed by a grow's stored value, so the names must stay in the order Pop, Rise, Balloon, Wink,
// Spurt, Lean.
constexpr const char* kGrowAnimatorNames[] = {"popAnimator",  "riseAnimator",  "balloonAnimator",
                                              "winkAnimator", "spurtAnimator", "leanAnimator"};

// Builds the counts with the stored value as a text key: Rise at 3 becomes key 1 with value 3. A
// grow left out has no entry, which the page treats like a count of 0.
QVariantMap growCounts(std::initializer_list<std::pair<Grow, int>> counts)
{
    QVariantMap map;
    for (const auto& [grow, count] : counts)
        map.insert(QString::number(int(grow)), count);
    return map;
}

class FuzzleGrowViewTest : public test::QmlPageTest {
protected:
    void SetUp() override { clock.install(); }
    // Undoes the set-up in reverse: the base class tears down while the manual clock is still
    // installed.
    void TearDown() override
    {
        QmlPageTest::TearDown();
        clock.uninstall();
    }

    // The last argument keeps reduced motion off.
    void load(const QVariantMap& properties = {}) { loadPage(QString::fromLatin1(kFuzzleGrowPage), properties, false); }

    QObject* animator(Grow grow) const
    {
        return window->findChild<QObject*>(QString::fromLatin1(kGrowAnimatorNames[int(grow)]));
    }
    bool playing(Grow grow) const { return animator(grow)->property("playing").toBool(); }
    // Goes through every transform between the item and the frame, so the result is where the
    // point is drawn, with y growing downwards.
    QPointF inFrame(QQuickItem* from, QPointF point) const { return from->mapToItem(item("frame"), point); }

    test::ManualAnimationClock clock;
};

TEST_F(FuzzleGrowViewTest, CountsShownFirstPlayNothingAndEachChangePlaysItsGrowOnce)
{
    QVariantMap counts;
    for (const Grow grow : allFuzzleGrows())
        counts.insert(QString::number(int(grow)), 4);
    load({{"grows", counts}});
    // A fatal assertion inside load() returns only from that helper, so the test has to stop
    // itself before using a page that did not load.
    ASSERT_FALSE(HasFatalFailure());
    for (const Grow grow : allFuzzleGrows())
        EXPECT_FALSE(playing(grow)) << int(grow);
    clock.advance(1);
    QQuickItem* figure = item("figure");
    ASSERT_NE(figure, nullptr);
    EXPECT_EQ(inFrame(figure, {0, 0}), QPointF(0, 0));
    EXPECT_EQ(inFrame(figure, {20, 20}), QPointF(20, 20));
    EXPECT_FALSE(item("spurtRing")->isVisible());

    // Going down plays as going up does; an added 0 where there was none plays nothing.
    counts.insert(QString::number(int(Grow::Rise)), 3);
    window->setProperty("grows", counts);
    for (const Grow grow : allFuzzleGrows())
        EXPECT_EQ(playing(grow), grow == Grow::Rise) << int(grow);
    clock.advance(3);
    EXPECT_FALSE(playing(Grow::Rise));
    load();
    ASSERT_FALSE(HasFatalFailure());
    // The page was loaded afresh without counts, so Lean goes from missing to 0, which is not a
    // change.
    window->setProperty("grows", growCounts({{Grow::Lean, 0}}));
    EXPECT_FALSE(playing(Grow::Lean));
    EXPECT_TRUE(warnings_.isEmpty()) << warnings_.text();
}

TEST_F(FuzzleGrowViewTest, RiseLiftsTheSwollenFigureAboutItsBottomCentre)
{
    load();
    ASSERT_FALSE(HasFatalFailure());
    window->setProperty("grows", growCounts({{Grow::Rise, 1}}));
    clock.advance(2.2);
    QQuickItem* figure = item("figure");
    // Scale 2.7 about the bottom centre (10, 20), then 10 points up.
    EXPECT_NEAR(inFrame(figure, {10, 20}).x(), 10, 1e-6);
    EXPECT_NEAR(inFrame(figure, {10, 20}).y(), 10, 1e-6);
    // With the numbers worked out, the top left corner lands at x = 10 - 27 = -17 and y = 20 - 54
    // - 10 = -44.
    EXPECT_NEAR(inFrame(figure, {0, 0}).x(), 10 - 2.7 * 10, 1e-6);
    EXPECT_NEAR(inFrame(figure, {0, 0}).y(), 20 - 2.7 * 20 - 10, 1e-6);
    clock.advance(0.6);
    EXPECT_FALSE(playing(Grow::Rise));
    EXPECT_EQ(inFrame(figure, {0, 0}), QPointF(0, 0));
}

TEST_F(FuzzleGrowViewTest, PopAndLeanTogetherMultiplyTheirScales)
{
    load();
    ASSERT_FALSE(HasFatalFailure());
    window->setProperty("grows", growCounts({{Grow::Pop, 1}, {Grow::Lean, 1}}));
    // At 1.9 s pop holds 3.0, lean holds 3.3 upright, 6 points down.
    clock.advance(1.9);
    QQuickItem* figure = item("figure");
    const QPointF bottomCentre = inFrame(figure, {10, 20});
    const QPointF topLeft = inFrame(figure, {0, 0});
    EXPECT_NEAR(bottomCentre.x(), 10, 1e-3);
    EXPECT_NEAR(bottomCentre.y(), 26, 1e-3);
    // Pop's 3.0 times Lean's 3.3 is 9.9, so the height of 20 is drawn 198 tall and the half width
    // of 10 is drawn 99 wide.
    EXPECT_NEAR(bottomCentre.y() - topLeft.y(), 9.9 * 20, 1e-3);
    EXPECT_NEAR(bottomCentre.x() - topLeft.x(), 9.9 * 10, 1e-3);
}

TEST_F(FuzzleGrowViewTest, ABalloonRaisedDuringItsPlayRestartsFromThePoseReached)
{
    load();
    ASSERT_FALSE(HasFatalFailure());
    window->setProperty("grows", growCounts({{Grow::Balloon, 1}}));
    clock.advance(1.0);
    QQuickItem* figure = item("figure");
    const QPointF reached = inFrame(figure, {0, 0});
    // Shows that the figure is well away from rest, so the equality after the restart cannot hold
    // just because nothing moved.
    EXPECT_LT(reached.y(), -20);
    window->setProperty("grows", growCounts({{Grow::Balloon, 2}}));
    EXPECT_TRUE(playing(Grow::Balloon));
    EXPECT_EQ(inFrame(figure, {0, 0}), reached);
    // It plays its whole length from the restart, not from the first play.
    clock.advance(2.0);
    // The clock adds up its steps, so this is 3.0 s after the first play began, beyond the 2.3 s
    // length, but only 2.0 s after the restart. The next 0.4 s passes the end.
    EXPECT_TRUE(playing(Grow::Balloon));
    clock.advance(0.4);
    EXPECT_FALSE(playing(Grow::Balloon));
    EXPECT_EQ(inFrame(figure, {0, 0}), QPointF(0, 0));
}

TEST_F(FuzzleGrowViewTest, SpurtsRingStaysOnTheFullFrameAndLetsClicksThrough)
{
    load();
    ASSERT_FALSE(HasFatalFailure());
    window->setProperty("grows", growCounts({{Grow::Spurt, 1}}));
    QQuickItem* ring = item("spurtRing");
    ASSERT_NE(ring, nullptr);
    clock.advance(1.9);
    EXPECT_EQ(ring->opacity(), 0);

    // In the collapse the figure is drawn well under its size about its bottom centre; the
    // ring still circles the centre of the full frame, above the shrunken figure's.
    QQuickItem* figure = item("figure");
    // Steps one frame at a time until the figure's centre is drawn at 13 or lower. Scaled about
    // the bottom at 20 with no offset, that means a height scale of 0.7 or less, as 20 - 10 * 0.7
    // = 13; the keyframe of 0.6 gives 14. The limit of 20 frames, 0.32 s, makes a collapse that
    // never comes fail the next check instead of looping forever.
    for (int frame = 0; frame < 20 && inFrame(figure, {10, 10}).y() < 13; ++frame)
        clock.advance(0.016);
    EXPECT_GE(inFrame(figure, {10, 10}).y(), 13);
    // The ring's own origin is its centre, so point (0, 0) is the one to map.
    EXPECT_EQ(inFrame(ring, {0, 0}), QPointF(10, 10));

    // Fully shown from 2.0 s to 2.25 s: vivuvar 0 straight above, vivuvar 3 straight below.
    clock.advance(0.15);
    // The collapse reaches its 0.6 keyframe at 1.96 s, so the loop stops near there and 0.15 s
    // more lands around 2.1 s, inside the fully shown span.
    EXPECT_EQ(ring->opacity(), 1);
    const double radius = ring->property("radius").toDouble();
    // The ring is still on its way out, between its starting radius of 6 and the 20 it reaches at
    // 2.35 s.
    EXPECT_GT(radius, 6);
    EXPECT_LT(radius, 20);
    const struct {
        const char* name;
        QPointF centre;
    } spokes[] = {{"spurtVivuvar0", {10, 10 - radius}}, {"spurtVivuvar3", {10, 10 + radius}}};
    for (const auto& spoke : spokes) {
        QQuickItem* vivuvar = item(spoke.name);
        ASSERT_NE(vivuvar, nullptr) << spoke.name;
        const QPointF centre = inFrame(vivuvar, {vivuvar->width() / 2, vivuvar->height() / 2});
        EXPECT_NEAR(centre.x(), spoke.centre.x(), 1e-6) << spoke.name;
        EXPECT_NEAR(centre.y(), spoke.centre.y(), 1e-6) << spoke.name;
    }
    QQuickItem* top = item("spurtVivuvar0");
    const QPointF onTop = top->mapToScene({top->width() / 2, top->height() / 2});
    // Clicks the middle of a vivuvar while it is fully opaque, so the page beneath counts the
    // click only if the ring takes no mouse input.
    QTest::mouseClick(window, Qt::LeftButton, {}, onTop.toPoint());
    EXPECT_EQ(window->property("clicksBeneath").toInt(), 1);

    clock.advance(0.6);
    EXPECT_EQ(ring->opacity(), 0);
    EXPECT_FALSE(ring->isVisible());
    EXPECT_TRUE(warnings_.isEmpty()) << warnings_.text();
}

} // namespace
} // namespace corvane
