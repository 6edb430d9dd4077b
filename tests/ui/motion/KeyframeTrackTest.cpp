#include "ui/motion/KeyframeTrack.h"
#include "ui/motion/KeyframeAnimator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace corvane {
namespace {

// The slope just before and just after a moment, from the track's own samples.
struct Slopes {
    double before = 0;
    double after = 0;
};
Slopes slopesAround(const KeyframeTrack& track, double from, double at)
{
    constexpr double step = 1e-5;
    return {(sampleKeyframeTrack(track, from, at) - sampleKeyframeTrack(track, from, at - step)) / step,
            (sampleKeyframeTrack(track, from, at + step) - sampleKeyframeTrack(track, from, at)) / step};
}

TEST(KeyframeTrackTest, EveryKeyframeEndsExactlyOnItsValueAndTheTrackRestsOnTheLast)
{
    const struct {
        const char* name;
        double from;
        KeyframeTrack track;
    } cases[] = {
        {"cubics",
         0,
         {cubicKeyframe(-18, 0.2), cubicKeyframe(14, 0.2), cubicKeyframe(-18, 0.2), cubicKeyframe(0, 0.25)}},
        {"linear into cubic", 3, {linearKeyframe(0, 0.18), cubicKeyframe(-16, 0.3), cubicKeyframe(0, 0.26)}},
        {"spring, hold, cubic", 0, {springKeyframe(1, 0.25), linearKeyframe(1, 0.9), cubicKeyframe(0, 0.25)}},
        {"move first", 30, {moveKeyframe(1), linearKeyframe(1, 0.75), cubicKeyframe(0, 0.9)}},
        {"zero-length linear", 13, {linearKeyframe(8, 0), linearKeyframe(8, 0.01), cubicKeyframe(13, 2.2)}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        double end = 0;
        for (size_t i = 0; i < c.track.size(); ++i) {
            end += c.track[i].kind == KeyframeKind::Move ? 0 : c.track[i].duration;
            EXPECT_EQ(sampleKeyframeTrack(c.track, c.from, end), c.track[i].value) << "keyframe " << i;
        }
        EXPECT_DOUBLE_EQ(keyframeTrackDuration(c.track), end);
        EXPECT_EQ(sampleKeyframeTrack(c.track, c.from, end + 5), c.track.back().value);
        EXPECT_EQ(sampleKeyframeTrack(c.track, c.from, -1), c.from);
    }
    EXPECT_EQ(sampleKeyframeTrack({}, 4, 1), 4);
}

TEST(KeyframeTrackTest, CubicKeyframesMeetTheirNeighboursWithoutAKink)
{
    const struct {
        const char* name;
        KeyframeTrack track;
        double knot;
        double slope; // where the slope at the knot is known
    } cases[] = {
        // Between two cubics the curve passes the peak level, with the slope between its neighbours.
        {"peak", {cubicKeyframe(10, 0.3), cubicKeyframe(0, 0.3)}, 0.3, 0},
        {"slope", {cubicKeyframe(10, 0.2), cubicKeyframe(20, 0.4)}, 0.2, 20 / 0.6},
        // Into and out of holds it eases.
        {"into a hold", {cubicKeyframe(1, 0.15), linearKeyframe(1, 0.65), cubicKeyframe(0, 0.25)}, 0.15, 0},
        {"out of a hold", {cubicKeyframe(1, 0.15), linearKeyframe(1, 0.65), cubicKeyframe(0, 0.25)}, 0.8, 0},
        // Beside a moving linear keyframe it takes that keyframe's pace.
        {"out of a ramp", {linearKeyframe(2, 0.5), cubicKeyframe(0, 0.5)}, 0.5, 4},
        {"into a ramp", {cubicKeyframe(2, 0.5), linearKeyframe(0, 0.5)}, 0.5, -4},
        // A spring leaves from rest.
        {"into a spring", {cubicKeyframe(3, 0.4), springKeyframe(1, 0.4)}, 0.4, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Slopes slopes = slopesAround(c.track, 0, c.knot);
        EXPECT_NEAR(slopes.before, c.slope, 1e-2);
        EXPECT_NEAR(slopes.after, c.slope, 1e-2);
    }
    // The ends of a track are at rest.
    const KeyframeTrack wave{cubicKeyframe(-18, 0.2), cubicKeyframe(14, 0.2), cubicKeyframe(0, 0.25)};
    EXPECT_NEAR(slopesAround(wave, 0, 0).after, 0, 1e-1);
    EXPECT_NEAR(slopesAround(wave, 0, 0.65).before, 0, 1e-1);
}

TEST(KeyframeTrackTest, ASpringKeyframeLandsOnItsValueAndTheNextStartsThere)
{
    const KeyframeTrack track{springKeyframe(1, 0.25), linearKeyframe(3, 0.5)};
    EXPECT_EQ(sampleKeyframeTrack(track, 0, 0.25), 1);
    EXPECT_NEAR(sampleKeyframeTrack(track, 0, 0.25 + 1e-6), 1, 1e-4);
    EXPECT_DOUBLE_EQ(sampleKeyframeTrack(track, 0, 0.5), 2);
    // It starts from rest, well behind a straight line...
    EXPECT_LT(sampleKeyframeTrack(track, 0, 0.01), 0.02);
    // ...and, given the time, overshoots by about 5 % (bounce 0.3) before it settles.
    const KeyframeTrack settling{springKeyframe(1, 1.2)};
    double peak = 0;
    for (double t = 0; t <= 1.2; t += 0.01)
        peak = std::max(peak, sampleKeyframeTrack(settling, 0, t));
    EXPECT_GT(peak, 1.03);
    EXPECT_LT(peak, 1.06);
    EXPECT_NEAR(sampleKeyframeTrack(settling, 0, 1.1), 1, 0.005);
}

TEST(KeyframeTrackTest, AMoveTakesNoTimeAndALinearKeyframeStartsWhereTheFieldStands)
{
    const KeyframeTrack extra{moveKeyframe(1), linearKeyframe(1, 0.75)};
    EXPECT_EQ(sampleKeyframeTrack(extra, 0, 0), 1);
    EXPECT_EQ(keyframeTrackDuration(extra), 0.75);
    // A second stripe begins where the first one rested: 30 points shrinking to none in 0.1 s.
    const KeyframeTrack spread{linearKeyframe(0, 0.1), cubicKeyframe(30, 0.5)};
    EXPECT_DOUBLE_EQ(sampleKeyframeTrack(spread, 30, 0), 30);
    EXPECT_DOUBLE_EQ(sampleKeyframeTrack(spread, 30, 0.05), 15);
    EXPECT_EQ(sampleKeyframeTrack(spread, 30, 0.1), 0);
    // Durations below zero count as none.
    EXPECT_EQ(keyframeTrackDuration(KeyframeTrack{linearKeyframe(1, -2), cubicKeyframe(2, 0.5)}), 0.5);
}

struct TwoFields {
    double a = 0;
    double b = 0;
};

TEST(KeyframeAnimatorTest, OnlyAChangedTriggerPlaysAndEachPlayStartsFromTheHeldValue)
{
    const KeyframeTimeline<TwoFields> timeline{{{&TwoFields::a, {linearKeyframe(10, 1), linearKeyframe(4, 1)}}}};
    KeyframeAnimator<TwoFields> animator({0, 7}, timeline);

    // The count the view is first shown with plays nothing, nor does setting it again.
    EXPECT_FALSE(animator.setTrigger(3));
    EXPECT_FALSE(animator.setTrigger(3));
    EXPECT_FALSE(animator.isPlaying());
    animator.advance(1);
    EXPECT_EQ(animator.value().a, 0);

    // Up, down: both play; a field without a track keeps its value.
    for (const std::int64_t trigger : {4, 2}) {
        SCOPED_TRACE(trigger);
        ASSERT_TRUE(animator.setTrigger(trigger));
        EXPECT_TRUE(animator.isPlaying());
        animator.advance(1);
        EXPECT_EQ(animator.value().a, 10);
        EXPECT_EQ(animator.value().b, 7);
        animator.advance(2);
        EXPECT_FALSE(animator.isPlaying());
        EXPECT_EQ(animator.value().a, 4);
    }

    // A change during a play starts again from where the value stands, not from the start.
    ASSERT_TRUE(animator.setTrigger(5));
    animator.advance(0.5); // 4 → 10: at 7
    ASSERT_TRUE(animator.setTrigger(6));
    EXPECT_DOUBLE_EQ(animator.value().a, 7);
    animator.advance(0.5);
    EXPECT_DOUBLE_EQ(animator.value().a, 8.5);
    // Time past the end lands on the end values, and later frames change nothing.
    animator.advance(30);
    EXPECT_EQ(animator.value().a, 4);
    EXPECT_FALSE(animator.isPlaying());
}

} // namespace
} // namespace corvane
