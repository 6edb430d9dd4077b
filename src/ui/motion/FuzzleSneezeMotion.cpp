#include "ui/motion/FuzzleSneezeMotion.h"

#include <initializer_list>

namespace corvane {
namespace {

// Keyframes of one kind and duration through the given values, in order.
KeyframeTrack sneezeMotionCubics(std::initializer_list<double> values, double duration)
{
    KeyframeTrack track;
    for (const double value : values)
        track.push_back(cubicKeyframe(value, duration));
    return track;
}

// `count` cubic keyframes of `duration` alternating between `first` and `second`, then a cubic
// back to 0.
KeyframeTrack sneezeMotionBobs(double first, double second, int count, double duration, double settle)
{
    KeyframeTrack track;
    for (int i = 0; i < count; ++i)
        track.push_back(cubicKeyframe(i % 2 == 0 ? first : second, duration));
    track.push_back(cubicKeyframe(0, settle));
    return track;
}

// Wobbles about its feet while two columns of dust specks fly up and apart.
const FuzzlePoseTimeline& shakeTimeline()
{
    static const FuzzlePoseTimeline timeline{{
        {&FuzzlePose::angle, sneezeMotionCubics({-11, 11, -11, 11, -9, 9, -6, 5, 0}, 0.075)},
        {&FuzzlePose::extra,
         {linearKeyframe(0, 0.08), linearKeyframe(1, 0.05), linearKeyframe(1, 0.3), cubicKeyframe(0, 0.35)}},
        {&FuzzlePose::spread, rampTrack(0.08, 0.7)},
    }};
    return timeline;
}

// Draws breath and sneezes twice, jerking left; each sneeze blows a puff cloud, the second larger.
const FuzzlePoseTimeline& doubleSneezeTimeline()
{
    static const FuzzlePoseTimeline timeline{{
        {&FuzzlePose::angle,
         {cubicKeyframe(7, 0.18), cubicKeyframe(9, 0.13), cubicKeyframe(-13, 0.09), cubicKeyframe(0, 0.18),
          cubicKeyframe(9, 0.22), cubicKeyframe(12, 0.18), cubicKeyframe(-20, 0.09), cubicKeyframe(-5, 0.2),
          cubicKeyframe(0, 0.26)}},
        {&FuzzlePose::sx,
         {cubicKeyframe(1.05, 0.18), cubicKeyframe(1.06, 0.13), cubicKeyframe(1.0, 0.27), cubicKeyframe(1.07, 0.22),
          cubicKeyframe(1.09, 0.18), cubicKeyframe(0.94, 0.09), cubicKeyframe(1.0, 0.46)}},
        {&FuzzlePose::sy,
         {cubicKeyframe(1.08, 0.18), cubicKeyframe(1.09, 0.13), cubicKeyframe(1.0, 0.27), cubicKeyframe(1.11, 0.22),
          cubicKeyframe(1.13, 0.18), cubicKeyframe(1.0, 0.09), linearKeyframe(1.0, 0.46)}},
        {&FuzzlePose::x,
         {linearKeyframe(0, 0.31), cubicKeyframe(-2, 0.09), cubicKeyframe(0, 0.18), linearKeyframe(0, 0.4),
          cubicKeyframe(-4, 0.09), cubicKeyframe(-1, 0.2), cubicKeyframe(0, 0.26)}},
        {&FuzzlePose::extra, flashTrack(0.36, 0.04, 0.45)},
        {&FuzzlePose::spread, rampTrack(0.36, 0.5)},
        {&FuzzlePose::extra2, {linearKeyframe(0, 0.96), linearKeyframe(1, 0.04), cubicKeyframe(0, 0.6)}},
        {&FuzzlePose::spread2, rampTrack(0.96, 0.64)},
    }};
    return timeline;
}

// Bobs and rocks on a quick beat while the "hehe" bubble pops up, stays and fades.
const FuzzlePoseTimeline& giggleTimeline()
{
    static const FuzzlePoseTimeline timeline{{
        {&FuzzlePose::y, sneezeMotionBobs(-1.2, 0, 14, 0.09, 0.14)},
        {&FuzzlePose::angle, sneezeMotionBobs(3, -2, 14, 0.09, 0.14)},
        {&FuzzlePose::extra, pulseTrack(0.95)},
    }};
    return timeline;
}

// Jumps up with a jolt, tipping over to the right, lands squashed, holds, wobbles home; the red
// mark springs up above it.
const FuzzlePoseTimeline& startledTimeline()
{
    static const FuzzlePoseTimeline timeline{{
        {&FuzzlePose::x,
         {cubicKeyframe(4, 0.13), cubicKeyframe(5, 0.22), linearKeyframe(5, 0.75), cubicKeyframe(3, 0.18),
          cubicKeyframe(1.5, 0.18), cubicKeyframe(0, 0.18)}},
        {&FuzzlePose::y, {cubicKeyframe(-8, 0.13), cubicKeyframe(0, 0.22), linearKeyframe(0, 1.29)}},
        {&FuzzlePose::angle,
         {cubicKeyframe(14, 0.13), cubicKeyframe(0, 0.22), linearKeyframe(0, 0.75), cubicKeyframe(-4, 0.18),
          cubicKeyframe(3, 0.18), cubicKeyframe(0, 0.18)}},
        {&FuzzlePose::sx, {cubicKeyframe(0.95, 0.13), cubicKeyframe(1.1, 0.22), cubicKeyframe(1, 0.2)}},
        {&FuzzlePose::sy, {cubicKeyframe(1.1, 0.13), cubicKeyframe(0.9, 0.22), cubicKeyframe(1, 0.2)}},
        {&FuzzlePose::extra, {springKeyframe(1, 0.25), linearKeyframe(1, 0.9), cubicKeyframe(0, 0.25)}},
    }};
    return timeline;
}

// Winds up leaning and swelling, snaps over, is thrown right and drifts home with two small
// hops, while a puff cloud blows out of its leading side.
const FuzzlePoseTimeline& recoilTimeline()
{
    static const FuzzlePoseTimeline timeline{{
        {&FuzzlePose::angle,
         {cubicKeyframe(8, 0.22), cubicKeyframe(11, 0.18), cubicKeyframe(-18, 0.09), cubicKeyframe(6, 0.26),
          cubicKeyframe(0, 0.2)}},
        {&FuzzlePose::sx, {cubicKeyframe(1.06, 0.22), cubicKeyframe(1.08, 0.18), cubicKeyframe(1, 0.2)}},
        {&FuzzlePose::sy, {cubicKeyframe(1.1, 0.22), cubicKeyframe(1.12, 0.18), cubicKeyframe(1, 0.2)}},
        {&FuzzlePose::x,
         {linearKeyframe(0, 0.4), cubicKeyframe(-3, 0.09), cubicKeyframe(6, 0.26), cubicKeyframe(7, 0.18),
          cubicKeyframe(5, 0.25), cubicKeyframe(4, 0.13), cubicKeyframe(2, 0.13), cubicKeyframe(1, 0.13),
          cubicKeyframe(0, 0.13)}},
        {&FuzzlePose::y,
         {linearKeyframe(0, 0.93), cubicKeyframe(-1, 0.12), cubicKeyframe(0, 0.13), cubicKeyframe(-1, 0.13),
          cubicKeyframe(0, 0.13)}},
        {&FuzzlePose::extra, {linearKeyframe(0, 0.42), linearKeyframe(1, 0.04), cubicKeyframe(0, 0.7)}},
        {&FuzzlePose::spread, rampTrack(0.42, 0.74)},
    }};
    return timeline;
}

} // namespace

const FuzzlePoseTimeline& FuzzleSneezeMotion::timeline(FuzzleTrick trick)
{
    static const FuzzlePoseTimeline none;
    switch (trick) {
    case FuzzleTrick::Shake:
        return shakeTimeline();
    case FuzzleTrick::DoubleSneeze:
        return doubleSneezeTimeline();
    case FuzzleTrick::Giggle:
        return giggleTimeline();
    case FuzzleTrick::Startled:
        return startledTimeline();
    case FuzzleTrick::Recoil:
        return recoilTimeline();
    default:
        return none;
    }
}

} // namespace corvane
