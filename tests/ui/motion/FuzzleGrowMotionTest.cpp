/*
 * Checks the keyframe timelines of the six grows: their stored values, lengths, end poses, values
 * at chosen times and the ring shown by Spurt. Most tests sample a timeline directly from a
 * default pose, with no view or clock. Where the starting pose matters, a keyframe animator plays
 * the timeline instead: a changed trigger starts a play from the current pose, and advance() then
 * says how far into that play it is.
 */
#include "ui/motion/FuzzleGrowMotion.h"
#include "ui/motion/KeyframeAnimator.h"

#include <gtest/gtest.h>

#include <QSet>

#include <limits>
#include <string>

namespace corvane {
namespace {

using Grow = FuzzleGrow;

std::string growName(Grow grow)
{
    return std::to_string(int(grow));
}

// Samples a grow as it looks when played from the default pose. Times past the end are allowed, as
// the ring test does with 3 s.
FuzzlePose growPose(Grow grow, double seconds)
{
    return FuzzleGrowMotion::timeline(grow).sample(FuzzlePose{}, seconds);
}

TEST(FuzzleGrowMotionTest, StoredValuesAreTheSixGrowsInOrderAndNothingElse)
{
    const Grow order[] = {Grow::Pop, Grow::Rise, Grow::Balloon, Grow::Wink, Grow::Spurt, Grow::Lean};
    // The stored value is also the place in allFuzzleGrows(), so reordering one without the other
    // fails here.
    for (qint64 value = 0; value < 6; ++value) {
        EXPECT_EQ(fuzzleGrowFromStoredValue(value), order[value]) << value;
        EXPECT_EQ(allFuzzleGrows()[size_t(value)], order[value]) << value;
    }
    for (const qint64 value : {qint64(6), qint64(-1), std::numeric_limits<qint64>::max()})
        EXPECT_EQ(fuzzleGrowFromStoredValue(value), std::nullopt) << value;
}

TEST(FuzzleGrowMotionTest, EachGrowPlaysForItsLengthAndLeavesTheFigureAtRest)
{
    // Spurt is the one grow that ends away from the default pose: its ring stays spread at 1.2,
    // unseen because extra is back at 0.
    FuzzlePose spurtRest;
    spurtRest.spread = 1.2;
    const struct {
        Grow grow;
        double length;
        FuzzlePose rest;
    } cases[] = {
        {Grow::Pop, 2.65, {}},  {Grow::Rise, 2.7, {}},          {Grow::Balloon, 2.3, {}},
        {Grow::Wink, 2.65, {}}, {Grow::Spurt, 2.55, spurtRest}, {Grow::Lean, 2.7, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(growName(c.grow));
        const FuzzlePoseTimeline& timeline = FuzzleGrowMotion::timeline(c.grow);
        EXPECT_NEAR(timeline.duration(), c.length, 1e-9);
        // Compared exactly, since any remainder would leave the figure slightly off its rest pose
        // after the play.
        EXPECT_EQ(timeline.sample(FuzzlePose{}, timeline.duration()), c.rest);
        // No grow moves sideways or touches the second effect layer.
        for (double seconds = 0; seconds < c.length; seconds += 0.05) {
            const FuzzlePose pose = growPose(c.grow, seconds);
            EXPECT_EQ(pose.x, 0) << seconds;
            EXPECT_EQ(pose.extra2, 0) << seconds;
            EXPECT_EQ(pose.spread2, 0) << seconds;
        }
    }
}

TEST(FuzzleGrowMotionTest, GrowsPassThroughTheirKeyframeValues)
{
    const struct {
        Grow grow;
        // Points to the pose member under test, so one table can cover scales, offset and angle.
        double FuzzlePose::*field;
        const char* fieldName;
        double seconds;
        // Offsets grow downwards: Rise's y of -10 is a lift, Lean's 4 is a drop.
        double value;
    } cases[] = {
        {Grow::Pop, &FuzzlePose::sx, "sx", 0.4, 3},
        {Grow::Pop, &FuzzlePose::sy, "sy", 2.15, 3},
        {Grow::Pop, &FuzzlePose::sx, "sx", 2.45, 0.9},
        {Grow::Pop, &FuzzlePose::sy, "sy", 2.45, 1.06},
        {Grow::Rise, &FuzzlePose::sx, "sx", 2.2, 2.7},
        {Grow::Rise, &FuzzlePose::sy, "sy", 2.2, 2.7},
        {Grow::Rise, &FuzzlePose::y, "y", 2.2, -10},
        {Grow::Rise, &FuzzlePose::y, "y", 0.45, -10},
        {Grow::Rise, &FuzzlePose::sx, "sx", 2.7, 1},
        {Grow::Rise, &FuzzlePose::y, "y", 2.7, 0},
        {Grow::Balloon, &FuzzlePose::sx, "sx", 0.45, 2.8},
        {Grow::Balloon, &FuzzlePose::sy, "sy", 0.45, 2.5},
        {Grow::Balloon, &FuzzlePose::y, "y", 0.45, 0},
        {Grow::Balloon, &FuzzlePose::y, "y", 1.05, -9},
        {Grow::Balloon, &FuzzlePose::angle, "angle", 1.75, -14},
        {Grow::Balloon, &FuzzlePose::angle, "angle", 1.85, 16},
        {Grow::Balloon, &FuzzlePose::sx, "sx", 2.05, 1.1},
        {Grow::Lean, &FuzzlePose::angle, "angle", 0.45, -6},
        {Grow::Lean, &FuzzlePose::y, "y", 0.45, 4},
        {Grow::Lean, &FuzzlePose::y, "y", 1.0, 3},
        {Grow::Lean, &FuzzlePose::sx, "sx", 0.8, 3.3},
        {Grow::Lean, &FuzzlePose::sy, "sy", 2.2, 3.3},
        {Grow::Spurt, &FuzzlePose::sx, "sx", 0.7, 2.1},
        {Grow::Spurt, &FuzzlePose::sy, "sy", 1.0, 2.9},
        {Grow::Spurt, &FuzzlePose::sx, "sx", 1.82, 3.1},
        {Grow::Spurt, &FuzzlePose::sy, "sy", 1.96, 0.6},
        {Grow::Spurt, &FuzzlePose::sx, "sx", 2.25, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(growName(c.grow) + " " + c.fieldName + " at " + std::to_string(c.seconds));
        EXPECT_NEAR(growPose(c.grow, c.seconds).*c.field, c.value, 1e-9);
    }
}

TEST(FuzzleGrowMotionTest, PopAndWinkMoveAlike)
{
    // Runs on past the 2.65 s that both grows last, so the pose held after the end is compared
    // too.
    for (double seconds = 0; seconds <= 2.7; seconds += 0.01)
        EXPECT_EQ(growPose(Grow::Pop, seconds), growPose(Grow::Wink, seconds)) << seconds;
}

TEST(FuzzleGrowMotionTest, SpurtsRingFlashesInAtTheCollapseAndFliesOutFading)
{
    const struct {
        double seconds;
        // A -1 here or in radius means that value is not checked at that time.
        double opacity;
        double radius;
    } cases[] = {
        {1.95, 0, 6}, {2.0, 1, -1}, {2.1, 1, -1}, {2.25, 1, -1}, {2.35, -1, 20}, {2.55, 0, 22.8},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.seconds);
        const FuzzlePose pose = growPose(Grow::Spurt, c.seconds);
        if (c.opacity >= 0) {
            EXPECT_NEAR(pose.extra, c.opacity, 1e-9);
        }
        if (c.radius >= 0) {
            // The pose holds a spread, which this function turns into a radius: spread 0 gives 6,
            // and the final spread of 1.2 gives 22.8.
            EXPECT_NEAR(FuzzleGrowMotion::vivuvarRingRadius(pose.spread), c.radius, 1e-9);
        }
    }
    // Invisible all the while before the collapse ends, and after the fade.
    for (double seconds = 0; seconds <= 1.95; seconds += 0.05)
        EXPECT_EQ(growPose(Grow::Spurt, seconds).extra, 0) << seconds;
    EXPECT_EQ(growPose(Grow::Spurt, 3).extra, 0);

    // A second spurt takes the ring's spread back from 1.2 to 0 while it is still invisible.
    KeyframeAnimator<FuzzlePose> spurt(FuzzlePose{}, FuzzleGrowMotion::timeline(Grow::Spurt));
    // The first trigger value only sets what later ones are compared with; the change to 1 starts
    // the play.
    spurt.setTrigger(0);
    spurt.setTrigger(1);
    spurt.advance(3);
    ASSERT_TRUE(spurt.setTrigger(2));
    EXPECT_EQ(spurt.value().spread, 1.2);
    spurt.advance(1.95);
    EXPECT_NEAR(spurt.value().spread, 0, 1e-9);
    EXPECT_EQ(spurt.value().extra, 0);
}

TEST(FuzzleGrowMotionTest, TheRingsPaletteHasSixPlacesAndFiveColours)
{
    const auto& palette = FuzzleGrowMotion::vivuvarPalette();
    // The last place repeats the first colour, which is why six places hold five distinct ones.
    // The values carry no alpha, so the opaque byte is added before the comparison with rgba().
    const QRgb expected[] = {0xF0B43A, 0x4A82EA, 0x2DA868, 0xF56A5F, 0x8650DE, 0xF0B43A};
    QSet<QRgb> distinct;
    for (size_t i = 0; i < palette.size(); ++i) {
        EXPECT_EQ(palette[i].rgba(), expected[i] | 0xFF000000u) << i;
        distinct.insert(palette[i].rgb());
    }
    EXPECT_EQ(distinct.size(), 5);
    // Made once: every call hands out the same colours.
    EXPECT_EQ(&FuzzleGrowMotion::vivuvarPalette(), &palette);
}

TEST(FuzzleGrowMotionTest, ARestartMidPlayContinuesFromThePoseReached)
{
    KeyframeAnimator<FuzzlePose> balloon(FuzzlePose{}, FuzzleGrowMotion::timeline(Grow::Balloon));
    balloon.setTrigger(0);
    ASSERT_TRUE(balloon.setTrigger(1));
    balloon.advance(1.0);
    const FuzzlePose reached = balloon.value();
    // Makes sure the figure is well swollen by now; near rest, a restart that jumped back to the
    // default pose could pass unnoticed.
    EXPECT_GT(reached.sx, 2.5);
    ASSERT_TRUE(balloon.setTrigger(2));
    EXPECT_EQ(balloon.value(), reached);
    EXPECT_TRUE(balloon.isPlaying());
    // From there it takes its first keyframes again, and lasts its whole length.
    balloon.advance(0.45);
    EXPECT_NEAR(balloon.value().sx, 2.8, 1e-9);
    // advance() takes the time since the last trigger, not a step to add: 2.29 is just short of
    // the 2.3 s length and 2.31 just past it.
    balloon.advance(2.29);
    EXPECT_TRUE(balloon.isPlaying());
    balloon.advance(2.31);
    EXPECT_FALSE(balloon.isPlaying());
    EXPECT_EQ(balloon.value(), FuzzlePose{});
}

} // namespace
} // namespace corvane
