/*
 * Checks how BubbleField turns weights into circles packed in a rectangle. The constructor is
 * judged by its finished layout: radii, walls, overlaps and being at rest. The tests of single
 * steps fill a default field by hand and call step() themselves, because a constructed field has
 * already settled. fillRatio() is checked as the measure that scales the next packing attempt.
 */
#include "tools/veviroduz/view/BubbleField.h"

#include <QRectF>

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace corvane {
namespace {

using Body = BubbleField::Body;

// Walls are held to rounding error, while two circles may overlap by up to one point, the slack
// left to a settled layout. Each pair is compared once, as k starts after j.
void expectPackedInside(const BubbleField& field, const char* label)
{
    const QRectF& rect = field.rect;
    for (std::size_t j = 0; j < field.bodies.size(); ++j) {
        const Body& a = field.bodies[j];
        EXPECT_GE(a.x - a.radius, rect.left() - 1e-6) << label << " body " << j;
        EXPECT_LE(a.x + a.radius, rect.right() + 1e-6) << label << " body " << j;
        EXPECT_GE(a.y - a.radius, rect.top() - 1e-6) << label << " body " << j;
        EXPECT_LE(a.y + a.radius, rect.bottom() + 1e-6) << label << " body " << j;
        for (std::size_t k = j + 1; k < field.bodies.size(); ++k) {
            const Body& b = field.bodies[k];
            EXPECT_GE(std::hypot(b.x - a.x, b.y - a.y), a.radius + b.radius - 1) << label << " " << j << "-" << k;
        }
    }
}

TEST(BubbleFieldTest, RadiiFollowTheWeightsAndTheCirclesPackInsideWithoutOverlap)
{
    struct Case {
        const char* label;
        std::vector<double> weights;
        QRectF rect;
        std::vector<double> radiusRatios; // to the first body's radius
    };
    // The ratios fit 0.3 + 0.7 × √(weight / largest): for 4 and 1 that is 0.3 + 0.7 × 0.5 = 0.65,
    // and a weight of 0 keeps 0.3 of the largest radius. The divisor does not go below 1, so
    // all-zero weights give equal circles without a division by zero. Negative weights count as 0.
    // The case with an empty ratio list checks the packing only.
    const Case cases[] = {
        {"four to one", {4, 1}, QRectF(22, 26, 300, 200), {1, 0.65}},
        {"all zero", {0, 0, 0}, QRectF(0, 0, 120, 80), {1, 1, 1}},
        {"zero and negative count alike", {-5, 0, -1}, QRectF(0, 0, 120, 80), {1, 1, 1}},
        {"weights at most one use them raw", {1, 0.25, 0}, QRectF(0, 0, 400, 300), {1, 0.65, 0.3}},
        {"fifteen", {900, 800, 700, 600, 500, 400, 300, 200, 100, 90, 80, 70, 60, 50, 1}, QRectF(22, 26, 756, 548), {}},
    };
    for (const Case& c : cases) {
        const BubbleField field(c.weights, c.rect);
        ASSERT_EQ(field.bodies.size(), c.weights.size()) << c.label;
        EXPECT_TRUE(field.isAtRest) << c.label;
        EXPECT_EQ(field.rect, c.rect) << c.label;
        // Without a third argument the size is taken from the rectangle.
        EXPECT_EQ(field.size, c.rect.size()) << c.label;
        for (std::size_t index = 0; index < c.radiusRatios.size(); ++index) {
            EXPECT_NEAR(field.bodies[index].radius / field.bodies[0].radius, c.radiusRatios[index], 1e-9)
                << c.label << " body " << index;
        }
        expectPackedInside(field, c.label);
        // 0.8 is the answer for overlapping circles, so any other value means that the last
        // attempt ended without one.
        EXPECT_NE(field.fillRatio(), 0.8) << c.label;
    }
}

TEST(BubbleFieldTest, NoWeightsOrARectOfFortyPointsOrLessGiveAnEmptyFieldAtRest)
{
    struct Case {
        const char* label;
        std::vector<double> weights;
        QRectF rect;
    };
    // A side of exactly 40 is still too small; the other side is ample in both cases, so each axis
    // is tested alone.
    const Case cases[] = {
        {"no weights", {}, QRectF(0, 0, 300, 200)},
        {"forty wide", {1, 2}, QRectF(10, 10, 40, 200)},
        {"forty high", {1, 2}, QRectF(10, 10, 200, 40)},
    };
    for (const Case& c : cases) {
        // The size passed in is kept even though the rectangle is reset to an empty one.
        BubbleField field(c.weights, c.rect, QSizeF(500, 400));
        EXPECT_TRUE(field.bodies.empty()) << c.label;
        EXPECT_TRUE(field.isAtRest) << c.label;
        EXPECT_EQ(field.rect, QRectF()) << c.label;
        EXPECT_EQ(field.size, QSizeF(500, 400)) << c.label;
        // With no circles to measure, the ratio is the neutral factor 1.
        EXPECT_EQ(field.fillRatio(), 1) << c.label;
        // A step on an empty field changes nothing and does not count towards coming to rest.
        field.step();
        EXPECT_TRUE(field.isAtRest) << c.label;
        EXPECT_EQ(field.settledSteps, 0) << c.label;
    }
}

TEST(BubbleFieldTest, OneWeightGrowsToTheCapAndStaysCentred)
{
    // The radius comes to 45, so the circle is 90 across and still fits the width of 100. The
    // centre of the rectangle is 10 + 50 = 60 and 20 + 80 = 100.
    const BubbleField field(std::vector<double>{5}, QRectF(10, 20, 100, 160));
    ASSERT_EQ(field.bodies.size(), 1u);
    // 0.3 of the shorter side, then the second attempt grows it by the cap of 1.5.
    EXPECT_NEAR(field.bodies[0].radius, 0.3 * 100 * 1.5, 1e-9);
    EXPECT_NEAR(field.bodies[0].x, 60, 1e-9);
    EXPECT_NEAR(field.bodies[0].y, 100, 1e-9);
    EXPECT_TRUE(field.isAtRest);
}

TEST(BubbleFieldTest, TheSameWeightsAndRectGiveTheSameBodies)
{
    const std::vector<double> weights{30, 20, 10, 10, 5, 1};
    const BubbleField first(weights, QRectF(0, 0, 500, 300));
    const BubbleField second(weights, QRectF(0, 0, 500, 300));
    // Compared exactly, without a tolerance: the layout may not depend on chance or on anything
    // outside its arguments.
    EXPECT_EQ(first.bodies, second.bodies);
}

TEST(BubbleFieldTest, AStepLeavesABodyTooBigForAnAxisFreeOnThatAxisOnly)
{
    struct Case {
        const char* label;
        QRectF rect;
        Body big;
        Body small;
        bool wide; // the big body is too wide rather than too high
    };
    // A body lists x, y, both velocities and the radius. The big one is 120 across and cannot fit
    // a side of 100, so no position satisfies both walls there. On the long side of 300 it fits
    // and is moved from 20 to at least 60. The small one fits both ways and is brought in from -30
    // to at least 10.
    const Case cases[] = {
        {"too wide", QRectF(0, 0, 100, 300), {-30, 20, 0, 0, 60}, {-30, 250, 0, 0, 10}, true},
        {"too high", QRectF(0, 0, 300, 100), {20, -30, 0, 0, 60}, {250, -30, 0, 0, 10}, false},
    };
    for (const Case& c : cases) {
        // Set up by hand, since the constructor would lay the bodies out itself and hide the
        // effect of one step.
        BubbleField field;
        field.rect = c.rect;
        field.bodies = {c.big, c.small};
        field.step();
        const Body& big = field.bodies[0];
        const Body& small = field.bodies[1];
        const double freeAxis = c.wide ? big.x : big.y;
        const double clampedAxis = c.wide ? big.y : big.x;
        // Moved only by the pull towards the centre, still past the wall.
        EXPECT_LT(freeAxis, 0) << c.label;
        EXPECT_GT(freeAxis, -30) << c.label;
        EXPECT_GE(clampedAxis, 60) << c.label;
        EXPECT_GE(c.wide ? small.x : small.y, 10) << c.label;
    }
}

TEST(BubbleFieldTest, CoincidentCentresArePushedApartAlongTheirIndexAngle)
{
    BubbleField field;
    field.rect = QRectF(0, 0, 400, 400);
    // Bodies 1 and 2 share one centre, which leaves no direction to push along, and dividing by
    // their distance of 0 would give NaN. The first body lies far off and only shifts the indices
    // that set the angle.
    field.bodies = {{100, 100, 0, 0, 10}, {300, 300, 0, 0, 10}, {300, 300, 0, 0, 10}};
    field.step();
    const Body& first = field.bodies[1];
    const Body& second = field.bodies[2];
    ASSERT_TRUE(std::isfinite(first.x) && std::isfinite(second.y));
    // Bodies 1 and 2: the angle 3 radians.
    EXPECT_NEAR(std::atan2(second.y - first.y, second.x - first.x), 3, 1e-6);
    // The radii add up to 20; the pair ends at least 7 points further apart than touching.
    EXPECT_GE(std::hypot(second.x - first.x, second.y - first.y), 27 - 1e-6);
}

TEST(BubbleFieldTest, RestComesAfterThirteenCalmStepsAndOverlapShrinksTheNextAttempt)
{
    BubbleField field;
    field.rect = QRectF(0, 0, 200, 200);
    // A single body at the exact centre without velocity feels no pull, so each step is calm.
    field.bodies = {{100, 100, 0, 0, 20}};
    field.isAtRest = false;
    for (int step = 1; step <= 12; ++step) {
        field.step();
        EXPECT_FALSE(field.isAtRest) << step;
    }
    field.step();
    EXPECT_TRUE(field.isAtRest);
    EXPECT_EQ(field.settledSteps, 13);

    // A moving body resets the count.
    field.bodies[0].velocityX = 5;
    // A field at rest still runs its step, and a moving body takes the rest away again.
    field.step();
    EXPECT_FALSE(field.isAtRest);
    EXPECT_EQ(field.settledSteps, 0);

    // The centres are 10 apart while the radii add up to 40. An overlap gives the fixed 0.8,
    // however deep it is.
    field.bodies = {{100, 100, 0, 0, 20}, {110, 100, 0, 0, 20}};
    EXPECT_EQ(field.fillRatio(), 0.8);
    // At exactly 40 apart the circles touch, which is no overlap. The width allows a factor of 200
    // / 84 ≈ 2.38 and the height 200 / 42 ≈ 4.76; the smaller one counts, so that both sides still
    // fit.
    field.bodies = {{60, 100, 0, 0, 20}, {100, 100, 0, 0, 20}};
    // The box is 80 × 40 points.
    EXPECT_NEAR(field.fillRatio(), 200 / (1.05 * 80), 1e-12);
}

} // namespace
} // namespace corvane
