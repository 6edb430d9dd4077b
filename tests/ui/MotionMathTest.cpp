/*
 * Checks the arithmetic behind page transitions, canvas fitting, springs, folder layout and folder
 * colours. Most tests walk a table of inputs and expected results, including values out of range,
 * infinite or not a number. The spring tests instead step a small simulation with the parameters
 * that qtSpringParameters returns, and compare its motion with the damped-spring formulas or with
 * the target it has to reach.
 */
#include "ui/ColorMath.h"
#include "ui/DynamicColor.h"
#include "ui/FolderArtPalette.h"
#include "ui/FolderViewLayout.h"
#include "ui/LFDesk.h"
#include "ui/LivingFolderCanvasFit.h"
#include "ui/PageMotion.h"
#include "ui/SpringAnimationParameters.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>

using namespace corvane;

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// The lean follows two eased ramps, arrival from 0.5 to 1 and departure from 0 to 0.3. An arrival
// of 0.75 is halfway up its ramp and gives 1 − 0.5³ = 0.875; a departure of 0.15 is halfway
// through its own and leaves 0.5³ = 0.125.
TEST(PageMotionTest, FrontLeansOpenInTheSecondHalfOfArrivalAndFoldsEarlyInDeparture)
{
    struct Case {
        double arrival;
        double departure;
        double lean;
    };
    const Case cases[] = {
        {1, 0, 1}, // at rest
        {0.75, 0, 0.875}, // 1 − 0.5³
        {1, 0.15, 0.125}, // 0.5³
        {0.5, 0, 0}, // upright through the first half
        {0.3, 0, 0},      {1, 0.3, 0}, // folded from 30 % of the departure on
        {1, 0.9, 0},      {1.2, -0.1, 1}, // a spring's overshoot stays clamped
        {kNaN, 0, 0}, // not a number counts as 0
        {1, kNaN, 1},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(PageMotion::leanProgress(c.arrival, c.departure), c.lean, 1e-12)
            << "arrival " << c.arrival << " departure " << c.departure;
}

// The arrival cases fit a window that opens at 0.25 + 0.06 × slot, lasts 0.4 and is cut off at 1.
// Slot 0 runs from 0.25 to 0.65, so 0.45 is its middle; slot 12 opens at 0.97 and has 0.03 left;
// slot 13 would open at 1.03 and stays hidden.
TEST(PageMotionTest, StaggerRaisesElementsIntoPlaceSlotBySlot)
{
    struct Case {
        int slot;
        double arrival;
        double departure;
        double opacity;
        double offset;
    };
    // Opacity and offset share one eased value. Halfway in, it is 0.875, which leaves 6 × 0.125 =
    // 0.75 of the offset still to go. Halfway out, at a departure of 0.15, the offset is −4 ×
    // 0.875 = −3.5 and the opacity 0.125.
    const Case cases[] = {
        {0, 1, 0, 1, 0},
        {5, 1, 0, 1, 0},
        {12, 1, 0, 1, 0}, // the last slot that starts within the arrival
        {12, 0.985, 0, 0.875, 0.75}, // its window is squeezed into the arrival's last 3 %
        {6, 0.805, 0, 0.875, 0.75}, // 0.61 … 1.0, the first slot squeezed
        {13, 1, 0, 0, 6}, // its window starts after 1: never arrives
        {40, 1, 0, 0, 6},
        {0, 0, 0, 0, 6}, // nothing has arrived yet
        {7, 0, 0, 0, 6},
        {0, 0.45, 0, 0.875, 0.75}, // halfway through slot 0's window
        {0, 1, 0.3, 0, -4}, // gone, risen 4 more
        {0, 1, 0.15, 0.125, -3.5},
        {10, 1, 0.3, 1, 0}, // a later slot has not begun to leave
    };
    for (const Case& c : cases) {
        const PageMotion::Stagger s = PageMotion::staggeredProgress(c.slot, c.arrival, c.departure);
        EXPECT_NEAR(s.opacity, c.opacity, 1e-12) << "slot " << c.slot << " arrival " << c.arrival;
        EXPECT_NEAR(s.offset, c.offset, 1e-12) << "slot " << c.slot << " arrival " << c.arrival;
    }
}

TEST(PageMotionTest, PagesCrossInTheirOwnTime)
{
    struct Case {
        double progress;
        double arriving;
        double leaving;
    };
    // The arriving page eases in over the first 0.6 of the progress. The leaving page holds until
    // 0.25 and then fades evenly over the remaining 0.75, so at 0.6 it still has 1 − 0.35 / 0.75,
    // about 0.53. Progress below 0 or above 1 gives the values at the ends.
    const Case cases[] = {
        {0, 0, 1},
        {0.25, 1 - std::pow(1 - 0.25 / 0.6, 3), 1}, // the leaving page holds for a quarter
        {0.6, 1, 1 - 0.35 / 0.75}, // the arriving page is opaque from 0.6
        {1, 1, 0},
        {-0.2, 0, 1},
        {1.3, 1, 0},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(PageMotion::arrivingOpacity(c.progress), c.arriving, 1e-12) << c.progress;
        EXPECT_NEAR(PageMotion::leavingOpacity(c.progress), c.leaving, 1e-12) << c.progress;
    }
}

TEST(PageMotionTest, BackingHidesOnlyWhileAStartPageReplacesAStartPage)
{
    struct Case {
        double progress;
        bool overStartPage;
        bool arrivingIsStartPage;
        double opacity;
    };
    // The backing is a switch and not a fade: with both flags set it is still 0 at 0.99 and
    // becomes 1 at 1. With either flag false it is 1 from the start. The results are whole
    // numbers, so they are compared exactly.
    const Case cases[] = {
        {0, true, true, 0},  {0.99, true, true, 0}, {1, true, true, 1},
        {0, false, true, 1}, {0, true, false, 1},   {0, false, false, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PageMotion::arrivingBackingOpacity(c.progress, c.overStartPage, c.arrivingIsStartPage), c.opacity)
            << c.progress << ' ' << c.overStartPage << ' ' << c.arrivingIsStartPage;
}

TEST(PageMotionTest, InsideDropSinksByEightyTimesDepth)
{
    EXPECT_EQ(PageMotion::insideDrop(0, 2).offset, 0);
    EXPECT_EQ(PageMotion::insideDrop(0, 2).opacity, 1);
    // The second argument is the depth: 80 × 1.5 = 120 at full progress. At progress 0 the depth
    // makes no difference to the offset.
    EXPECT_EQ(PageMotion::insideDrop(1, 1.5).offset, 120);
    EXPECT_EQ(PageMotion::insideDrop(1, 1.5).opacity, 0);
}

TEST(LivingFolderCanvasFitTest, KeepsProportionsAndCentresOnTheLooseAxis)
{
    struct Case {
        QSizeF offered;
        QSizeF base;
        double k;
        QRectF frame;
    };
    // The scale is the smaller of the two ratios, and the spare room is halved. For 1000 × 480
    // over 250 × 240 the ratios are 4 and 2, so k is 2, the scene is 500 wide and its left edge
    // lies at (1000 − 500) / 2 = 250. A side that is zero, negative or infinite gives k = 0 and an
    // empty frame.
    const Case cases[] = {
        {{500, 240}, {250, 240}, 1, {125, 0, 250, 240}}, // wide: centred across
        {{250, 480}, {250, 240}, 1, {0, 120, 250, 240}}, // tall: centred down
        {{125, 120}, {250, 240}, 0.5, {0, 0, 125, 120}}, // a tie takes the width's ratio
        {{1000, 480}, {250, 240}, 2, {250, 0, 500, 480}},
        {{500, 240}, {0, 240}, 0, {}}, // a base of no width draws nothing
        {{500, 240}, {250, -1}, 0, {}},
        {{0, 240}, {250, 240}, 0, {}},
        {{std::numeric_limits<double>::infinity(), 240}, {250, 240}, 0, {}},
    };
    for (const Case& c : cases) {
        const LivingFolderCanvasFit fit = fitLivingFolderScene(c.offered, c.base);
        EXPECT_DOUBLE_EQ(fit.k, c.k) << c.offered.width() << 'x' << c.offered.height();
        EXPECT_EQ(fit.sceneFrame, c.frame) << c.offered.width() << 'x' << c.offered.height();
    }
}

// Qt Quick's SpringAnimation advances in 16 ms steps: velocity += spring × distance −
// damping × velocity, then position += velocity × 0.016. Run it on a unit step.
struct StepResponse {
    // Both fields stay 0 when the position never passes the target.
    double overshoot = 0;
    double firstPeakSeconds = 0;
};

StepResponse simulateQtSpring(QtSpringParameters p)
{
    double position = 0;
    double velocity = 0;
    StepResponse response;
    for (int step = 1; step <= 500; ++step) {
        // The velocity is updated first and the position then moves by the new velocity. Swapping
        // the two lines would simulate a different spring from the one described above.
        velocity += p.spring * (1 - position) - p.damping * velocity;
        position += velocity * kQtSpringStepSeconds;
        // The strict comparison keeps the time of the highest point: later, smaller swings do not
        // replace it. The steps count from 1 because the position has already moved by one step
        // here.
        if (position - 1 > response.overshoot) {
            response.overshoot = position - 1;
            response.firstPeakSeconds = step * kQtSpringStepSeconds;
        }
    }
    return response;
}

TEST(SpringAnimationParametersTest, QtSpringMovesLikeTheResponseAndDampingItWasGiven)
{
    struct Case {
        SpringMotion motion;
    };
    // The damping fractions must lie below 1, since the expected values divide by √(1 − ζ²), which
    // is 0 at 1 and not a number above it.
    const Case cases[] = {{kLfSpring}, {kLfSettle}, {{0.5, 0.55}}, {{0.38, 0.9}}, {{0.6, 0.7}}, {{0.5, 0.78}}};
    for (const Case& c : cases) {
        const QtSpringParameters p = qtSpringParameters(c.motion);
        // In Qt's useful ranges.
        EXPECT_GT(p.spring, 0);
        EXPECT_LT(p.spring, 5);
        EXPECT_GT(p.damping, 0);
        EXPECT_LT(p.damping, 1);

        // A damped spring overshoots by exp(−πζ/√(1−ζ²)) and peaks half a damped period in.
        const double zeta = c.motion.dampingFraction;
        const double omega = 2 * std::numbers::pi / c.motion.response;
        // For a response of 0.5 and a fraction of 0.55 the overshoot comes to about 0.126 and the
        // peak to about 0.30 s.
        const double overshoot = std::exp(-std::numbers::pi * zeta / std::sqrt(1 - zeta * zeta));
        const double peak = std::numbers::pi / (omega * std::sqrt(1 - zeta * zeta));
        const StepResponse simulated = simulateQtSpring(p);
        // The margins are relative plus a small fixed part, because coarse 16 ms steps cannot
        // follow the continuous curve exactly. The fixed part keeps the margin usable where the
        // expected overshoot is close to 0.
        EXPECT_NEAR(simulated.overshoot, overshoot, 0.25 * overshoot + 0.002) << c.motion.response << ' ' << zeta;
        EXPECT_NEAR(simulated.firstPeakSeconds, peak, 0.1 * peak + 0.02) << c.motion.response << ' ' << zeta;
    }
}

TEST(SpringAnimationParametersTest, UnusableSpecsStillSettle)
{
    // The response is zero, negative or not a number in the first three, and the damping fraction
    // is not a number or far above 1 in the last two. Each must still give finite parameters that
    // bring the position to 1 within 2000 steps.
    const SpringMotion cases[] = {{0, 0.8}, {-1, 0.8}, {kNaN, 0.8}, {0.4, kNaN}, {0.4, 3}};
    for (const SpringMotion& motion : cases) {
        const QtSpringParameters p = qtSpringParameters(motion);
        EXPECT_TRUE(std::isfinite(p.spring) && std::isfinite(p.damping))
            << motion.response << ' ' << motion.dampingFraction;
        // Position and velocity both shrink each step: the integration stays stable.
        EXPECT_LE(p.damping, 1);
        double position = 0;
        double velocity = 0;
        for (int step = 0; step < 2000; ++step) {
            velocity += p.spring * (1 - position) - p.damping * velocity;
            position += velocity * kQtSpringStepSeconds;
        }
        EXPECT_NEAR(position, 1, 1e-3) << motion.response << ' ' << motion.dampingFraction;
    }
}

TEST(FolderViewLayoutTest, OpeningLiftsAndFansThePapers)
{
    const double w = 200;
    const double h = 100;
    struct Case {
        int index;
        double extraRise; // in paper heights, when open
        double closedTilt;
    };
    // A paper is 0.6 of the drawing's height, here 60, so paper 0 rises by 0.10 × 60 = 6 when it
    // opens and each later paper by 2.4 more. Opening also widens the tilt by 1.3, from −4 to −5.2
    // degrees for paper 0. The y axis points down, so a rise makes y smaller.
    const Case cases[] = {{0, 0.10, -4}, {1, 0.14, 3}, {2, 0.18, -1}, {3, 0.22, 5}, {4, 0.26, -6}};
    for (const Case& c : cases) {
        const FolderViewLayout::Paper closed = FolderViewLayout::paper(c.index, w, h, 0, 0);
        const FolderViewLayout::Paper open = FolderViewLayout::paper(c.index, w, h, 1, 0);
        EXPECT_NEAR(closed.y - open.y, c.extraRise * 0.6 * h, 1e-9) << c.index;
        EXPECT_DOUBLE_EQ(closed.rotation, c.closedTilt) << c.index;
        EXPECT_DOUBLE_EQ(open.rotation, c.closedTilt * 1.3) << c.index;
        EXPECT_DOUBLE_EQ(closed.x, 0.08 * w);
        EXPECT_DOUBLE_EQ(closed.width, 0.84 * w);
        EXPECT_DOUBLE_EQ(closed.height, 0.6 * h);
    }
    // The first paper rests at 0.17 of the drawing; a sunk paper sits a quarter lower.
    EXPECT_DOUBLE_EQ(FolderViewLayout::paper(0, w, h, 0, 0).y, 17);
    EXPECT_DOUBLE_EQ(FolderViewLayout::paper(0, w, h, 0, 1).y, 17 + 0.25 * 60);
}

TEST(FolderViewLayoutTest, CountsSizesGlowAndFlap)
{
    // The count is held between 0 and 5: a negative number draws no paper and 12 draws five.
    const std::pair<int, int> counts[] = {{-3, 0}, {0, 0}, {3, 3}, {5, 5}, {12, 5}};
    for (const auto& [papers, drawn] : counts)
        EXPECT_EQ(FolderViewLayout::drawnPapers(papers), drawn) << papers;

    struct Size {
        double w;
        double h;
        bool drawable;
    };
    // Both sides must be finite and greater than 1; a side of exactly 1 is refused while 1.5
    // passes.
    const Size sizes[] = {{180, 140, true}, {1, 140, false},  {180, 1, false},
                          {0, 0, false},    {1.5, 1.5, true}, {std::numeric_limits<double>::infinity(), 10, false},
                          {kNaN, 10, false}};
    for (const Size& s : sizes)
        EXPECT_EQ(FolderViewLayout::drawable(s.w, s.h), s.drawable) << s.w << 'x' << s.h;

    EXPECT_DOUBLE_EQ(FolderViewLayout::glowOpacity(1, false), 0.55);
    EXPECT_DOUBLE_EQ(FolderViewLayout::glowOpacity(0, false), 0.34);
    // The flag overrides the first argument: at 1, where the glow would be 0.55 and the tilt −10,
    // both drop to 0.
    EXPECT_DOUBLE_EQ(FolderViewLayout::glowOpacity(1, true), 0);
    EXPECT_DOUBLE_EQ(FolderViewLayout::frontTilt(1, false), -10);
    EXPECT_DOUBLE_EQ(FolderViewLayout::frontTilt(1, true), 0);
}

TEST(FolderArtPaletteTest, LightShowsTheColourAndDarkTheSameGreysForEveryColour)
{
    const ColorLook light{false, nullptr};
    const ColorLook dark{true, nullptr};
    const LivingFolderPalette darkOrange = livingFolderPalette(LFFolderColor::orange, dark);
    // The mask drops the alpha byte that rgb() carries on top, so only red, green and blue are
    // compared.
    EXPECT_EQ(darkOrange.back.rgb() & 0xFFFFFFu, 0x2A2A2Eu);
    EXPECT_EQ(darkOrange.top.rgb() & 0xFFFFFFu, 0x5A5A62u);
    EXPECT_EQ(darkOrange.bottom.rgb() & 0xFFFFFFu, 0x3A3A40u);
    for (LFFolderColor colour : allFolderColors()) {
        const FolderArtHexes hexes = folderArtHexes(colour);
        const LivingFolderPalette lit = livingFolderPalette(colour, light);
        EXPECT_EQ(lit.back.rgb() & 0xFFFFFFu, hexes.deep) << toString(colour).toStdString();
        EXPECT_EQ(lit.top.rgb() & 0xFFFFFFu, hexes.bright) << toString(colour).toStdString();
        EXPECT_EQ(lit.bottom.rgb() & 0xFFFFFFu, hexes.mid) << toString(colour).toStdString();
        const LivingFolderPalette unlit = livingFolderPalette(colour, dark);
        // Orange serves as the reference: in the dark look without a desk, every colour must give
        // the same greys.
        EXPECT_EQ(unlit.back, darkOrange.back) << toString(colour).toStdString();
        EXPECT_EQ(unlit.top, darkOrange.top) << toString(colour).toStdString();
    }
    // A desk leans the dark greys toward its accent; the light look stays the colour's own.
    const ColorLook sageDark{true, deskPalette(LFDesk::sage)};
    const ColorLook sageLight{false, deskPalette(LFDesk::sage)};
    EXPECT_NE(livingFolderPalette(LFFolderColor::orange, sageDark).back, darkOrange.back);
    EXPECT_EQ(livingFolderPalette(LFFolderColor::orange, sageLight).back.rgb() & 0xFFFFFFu, 0xA9480Bu);
}

} // namespace
