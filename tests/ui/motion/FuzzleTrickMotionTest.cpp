#include "ui/motion/FuzzleTrickMotion.h"
#include "ui/motion/FuzzleSneezeMotion.h"
#include "ui/motion/KeyframeAnimator.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace corvane {
namespace {

using Trick = FuzzleTrick;

std::string trickName(Trick trick)
{
    return std::to_string(int(trick));
}

// The pose `seconds` into a play from the identity.
FuzzlePose trickPose(Trick trick, double seconds)
{
    return fuzzleTrickTimeline(trick).sample(FuzzlePose{}, seconds);
}

TEST(FuzzleTrickMotionTest, StoredValuesAreTheNineTricksInOrderAndNothingElse)
{
    for (qint64 value = 0; value < 9; ++value)
        EXPECT_EQ(fuzzleTrickFromStoredValue(value), allFuzzleTricks()[size_t(value)]);
    EXPECT_EQ(fuzzleTrickFromStoredValue(0), Trick::Wave);
    EXPECT_EQ(fuzzleTrickFromStoredValue(8), Trick::Recoil);
    for (const qint64 value : {qint64(9), qint64(-1), std::numeric_limits<qint64>::min()})
        EXPECT_EQ(fuzzleTrickFromStoredValue(value), std::nullopt) << value;
}

TEST(FuzzleTrickMotionTest, EachTrickPlaysForItsLengthAndRestsWhereItsTracksEnd)
{
    FuzzlePose spreadOne;
    spreadOne.spread = 1;
    FuzzlePose bothSpread = spreadOne;
    bothSpread.spread2 = 1;
    FuzzlePose stripeRest;
    stripeRest.spread = 30;
    const struct {
        Trick trick;
        double length;
        FuzzlePose rest;
    } cases[] = {
        {Trick::Wave, 1.05, {}},           {Trick::Sneeze, 1.1, spreadOne}, {Trick::Jump, 1.22, spreadOne},
        {Trick::Stripe, 1.65, stripeRest}, {Trick::Shake, 0.78, spreadOne}, {Trick::DoubleSneeze, 1.6, bothSpread},
        {Trick::Giggle, 1.4, {}},          {Trick::Startled, 1.64, {}},     {Trick::Recoil, 1.7, spreadOne},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(trickName(c.trick));
        const FuzzlePoseTimeline& timeline = fuzzleTrickTimeline(c.trick);
        EXPECT_NEAR(timeline.duration(), c.length, 1e-9);
        EXPECT_EQ(timeline.sample(FuzzlePose{}, timeline.duration()), c.rest);
        // Each trick is played by exactly one of the two modifiers.
        const bool byTrickMotion = !FuzzleTrickMotion::timeline(c.trick).tracks.empty();
        const bool bySneezeMotion = !FuzzleSneezeMotion::timeline(c.trick).tracks.empty();
        EXPECT_NE(byTrickMotion, bySneezeMotion);
        EXPECT_EQ(byTrickMotion, int(c.trick) < 4);
    }
}

TEST(FuzzleTrickMotionTest, TricksPassThroughTheirKeyframeValues)
{
    const struct {
        Trick trick;
        double FuzzlePose::*field;
        const char* fieldName;
        double seconds;
        double value;
    } cases[] = {
        {Trick::Wave, &FuzzlePose::angle, "angle", 0.4, 14},
        {Trick::Wave, &FuzzlePose::extra, "extra", 0.5, 1},
        {Trick::Sneeze, &FuzzlePose::x, "x", 0.57, -3},
        {Trick::Sneeze, &FuzzlePose::angle, "angle", 0.57, -16},
        {Trick::Jump, &FuzzlePose::y, "y", 0.48, -16},
        {Trick::Jump, &FuzzlePose::y, "y", 0.74, 0},
        {Trick::Jump, &FuzzlePose::sy, "sy", 0.18, 0.82},
        {Trick::Jump, &FuzzlePose::extra, "extra", 0.76, 0.9},
        {Trick::Stripe, &FuzzlePose::x, "x", 0.6, -30},
        {Trick::Stripe, &FuzzlePose::x, "x", 0.68, -30},
        {Trick::Stripe, &FuzzlePose::x, "x", 0.75, -30},
        {Trick::Stripe, &FuzzlePose::x, "x", 1.35, 0},
        {Trick::Stripe, &FuzzlePose::extra, "extra", 0, 1},
        {Trick::Stripe, &FuzzlePose::spread, "spread", 0.9, 30},
        {Trick::Shake, &FuzzlePose::angle, "angle", 0.3, 11},
        {Trick::Shake, &FuzzlePose::extra, "extra", 0.3, 1},
        {Trick::DoubleSneeze, &FuzzlePose::angle, "angle", 0.4, -13},
        {Trick::DoubleSneeze, &FuzzlePose::x, "x", 1.07, -4},
        {Trick::DoubleSneeze, &FuzzlePose::extra2, "extra2", 1.0, 1},
        {Trick::Giggle, &FuzzlePose::y, "y", 0.09, -1.2},
        {Trick::Giggle, &FuzzlePose::y, "y", 0.18, 0},
        {Trick::Giggle, &FuzzlePose::angle, "angle", 1.26, -2},
        {Trick::Startled, &FuzzlePose::x, "x", 0.35, 5},
        {Trick::Startled, &FuzzlePose::x, "x", 0.7, 5},
        {Trick::Startled, &FuzzlePose::x, "x", 1.1, 5},
        {Trick::Startled, &FuzzlePose::sx, "sx", 0.13, 0.95},
        {Trick::Startled, &FuzzlePose::extra, "extra", 0.25, 1},
        {Trick::Recoil, &FuzzlePose::x, "x", 0.93, 7},
        {Trick::Recoil, &FuzzlePose::angle, "angle", 0.49, -18},
        {Trick::Recoil, &FuzzlePose::y, "y", 1.05, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(trickName(c.trick) + " " + c.fieldName + " at " + std::to_string(c.seconds));
        EXPECT_NEAR(trickPose(c.trick, c.seconds).*c.field, c.value, 1e-9);
    }
}

TEST(FuzzleTrickMotionTest, AReplayStartsFromThePoseThePreviousPlayLeft)
{
    // A second stripe: the stripe shows at once at its resting 30 points and shrinks to nothing
    // in 0.1 s before it grows again.
    KeyframeAnimator<FuzzlePose> stripe(FuzzlePose{}, fuzzleTrickTimeline(Trick::Stripe));
    stripe.setTrigger(0);
    ASSERT_TRUE(stripe.setTrigger(1));
    stripe.advance(5);
    ASSERT_TRUE(stripe.setTrigger(2));
    EXPECT_EQ(stripe.value().spread, 30);
    EXPECT_EQ(stripe.value().extra, 1);
    stripe.advance(0.1);
    EXPECT_NEAR(stripe.value().spread, 0, 1e-9);

    // A second recoil takes its cloud's growth back to 0 while the cloud is still invisible.
    KeyframeAnimator<FuzzlePose> recoil(FuzzlePose{}, fuzzleTrickTimeline(Trick::Recoil));
    recoil.setTrigger(0);
    recoil.setTrigger(1);
    recoil.advance(5);
    recoil.setTrigger(2);
    for (int frame = 0; frame < 14; ++frame) {
        recoil.advance(frame * 0.03);
        EXPECT_EQ(recoil.value().extra, 0) << frame;
    }
    recoil.advance(0.21);
    EXPECT_NEAR(recoil.value().spread, 0.5, 1e-9);
    recoil.advance(0.42);
    EXPECT_NEAR(recoil.value().spread, 0, 1e-9);
}

} // namespace
} // namespace corvane
