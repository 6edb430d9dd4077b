/*
 * Holds four tricks' tracks, the lookup that covers all nine tricks, and the track recipes they
 * share. Each timeline is a function-local static, built on first use and handed out by reference,
 * so callers may keep the reference but share one object. The tracks in a play start together and
 * know nothing of each other, so effects meet the body's movement only because their durations add
 * up to the same moments.
 */
#include "ui/motion/FuzzleTrickMotion.h"

#include "ui/motion/FuzzleSneezeMotion.h"

namespace corvane {
namespace {

// Tips 18° anticlockwise and 14° clockwise, twice, while the "hi!" bubble pops in and fades.
const FuzzlePoseTimeline& waveTimeline()
{
    // The hold of 0.65 makes the bubble last 0.15 + 0.65 + 0.25 = 1.05 s, exactly as long as the
    // rocking.
    static const FuzzlePoseTimeline timeline{{
        {&FuzzlePose::angle,
         {cubicKeyframe(-18, 0.2), cubicKeyframe(14, 0.2), cubicKeyframe(-18, 0.2), cubicKeyframe(14, 0.2),
          cubicKeyframe(0, 0.25)}},
        {&FuzzlePose::extra, pulseTrack(0.65)},
    }};
    return timeline;
}

// Tilts right and swells, snaps over to the left, settles; the droplets flash up at 0.5 s.
const FuzzlePoseTimeline& sneezeTimeline()
{
    // The snap to the left runs from 0.45 to 0.57 s, so a wait of 0.5 s puts the droplets inside
    // it. Every track ends at 1.1 s.
    static const FuzzlePoseTimeline timeline{{
        {&FuzzlePose::angle,
         {cubicKeyframe(7, 0.25), cubicKeyframe(9, 0.2), cubicKeyframe(-16, 0.12), cubicKeyframe(-4, 0.23),
          cubicKeyframe(0, 0.3)}},
        {&FuzzlePose::sx,
         {cubicKeyframe(1.05, 0.25), cubicKeyframe(1.07, 0.2), cubicKeyframe(0.96, 0.12), cubicKeyframe(1, 0.53)}},
        {&FuzzlePose::sy,
         {cubicKeyframe(1.08, 0.25), cubicKeyframe(1.1, 0.2), cubicKeyframe(1, 0.12), linearKeyframe(1, 0.53)}},
        {&FuzzlePose::x,
         {linearKeyframe(0, 0.45), cubicKeyframe(-3, 0.12), cubicKeyframe(-1, 0.23), cubicKeyframe(0, 0.3)}},
        {&FuzzlePose::extra, flashTrack(0.5, 0.05, 0.55)},
        {&FuzzlePose::spread, rampTrack(0.5, 0.6)},
    }};
    return timeline;
}

// Squats, rises 16 points stretched tall, lands at 0.74 s and squashes; dust from 0.72 s.
const FuzzlePoseTimeline& jumpTimeline()
{
    // The dust outlasts the body: the figure is at rest after 1.09 s, but the spread track runs
    // 0.72 + 0.5 = 1.22 s and sets the play's length.
    static const FuzzlePoseTimeline timeline{{
        {&FuzzlePose::y,
         {linearKeyframe(0, 0.18), cubicKeyframe(-16, 0.3), cubicKeyframe(0, 0.26), linearKeyframe(0, 0.35)}},
        {&FuzzlePose::sx, squashTrack(1.14, 0.94, 1.16)},
        {&FuzzlePose::sy, squashTrack(0.82, 1.1, 0.84)},
        {&FuzzlePose::extra, flashTrack(0.72, 0.04, 0.45)},
        {&FuzzlePose::spread, rampTrack(0.72, 0.5)},
    }};
    return timeline;
}

// Slides 30 points left leaning into it, pauses, slides back; the stripe shows at once, grows
// to 30 points with the slide and fades over the last 0.9 s.
const FuzzlePoseTimeline& stripeTimeline()
{
    // Spread is a length in points here, not a 0 to 1 share. Its first three keyframes mirror
    // those of x in time and size, so the stripe's growth keeps pace with the slide; change them
    // together.
    static const FuzzlePoseTimeline timeline{{
        {&FuzzlePose::x,
         {linearKeyframe(0, 0.1), cubicKeyframe(-30, 0.5), linearKeyframe(-30, 0.15), cubicKeyframe(0, 0.6),
          linearKeyframe(0, 0.3)}},
        {&FuzzlePose::angle,
         {cubicKeyframe(-10, 0.15), cubicKeyframe(-14, 0.45), cubicKeyframe(10, 0.15), cubicKeyframe(6, 0.6),
          cubicKeyframe(0, 0.3)}},
        {&FuzzlePose::spread, {linearKeyframe(0, 0.1), cubicKeyframe(30, 0.5), linearKeyframe(30, 1.05)}},
        {&FuzzlePose::extra, {moveKeyframe(1), linearKeyframe(1, 0.75), cubicKeyframe(0, 0.9)}},
    }};
    return timeline;
}

} // namespace

const FuzzlePoseTimeline& FuzzleTrickMotion::timeline(FuzzleTrick trick)
{
    // An empty timeline has duration 0 and samples to the record it was given, so an unhandled
    // trick leaves the pose as it is.
    static const FuzzlePoseTimeline none;
    switch (trick) {
    case FuzzleTrick::Wave:
        return waveTimeline();
    case FuzzleTrick::Sneeze:
        return sneezeTimeline();
    case FuzzleTrick::Jump:
        return jumpTimeline();
    case FuzzleTrick::Stripe:
        return stripeTimeline();
    default:
        return none;
    }
}

const FuzzlePoseTimeline& fuzzleTrickTimeline(FuzzleTrick trick)
{
    switch (trick) {
    case FuzzleTrick::Wave:
    case FuzzleTrick::Sneeze:
    case FuzzleTrick::Jump:
    case FuzzleTrick::Stripe:
        return FuzzleTrickMotion::timeline(trick);
    case FuzzleTrick::Shake:
    case FuzzleTrick::DoubleSneeze:
    case FuzzleTrick::Giggle:
    case FuzzleTrick::Startled:
    case FuzzleTrick::Recoil:
        break;
    }
    // A value outside the enumerators also ends up here and gets the empty timeline from that
    // function's default case.
    return FuzzleSneezeMotion::timeline(trick);
}

// The linear hold has slope 0, which the cubics on both sides take over, so the value eases into 1
// and out of it without overshooting.
KeyframeTrack pulseTrack(double hold)
{
    return {cubicKeyframe(1, 0.15), linearKeyframe(1, hold), cubicKeyframe(0, 0.25)};
}

KeyframeTrack flashTrack(double wait, double rise, double fade)
{
    return {linearKeyframe(0, wait), linearKeyframe(0.9, rise), cubicKeyframe(0, fade)};
}

// A finished play leaves the field at 1, so the wait also brings it back to 0 before the next
// growth.
KeyframeTrack rampTrack(double wait, double grow)
{
    return {linearKeyframe(0, wait), cubicKeyframe(1, grow)};
}

// The durations are tied to the jump's y track: a at 0.18 s as it leaves the ground, b at 0.48 s
// at the top, 1 at 0.74 s on landing, then c at 0.87 s and rest at 1.09 s.
KeyframeTrack squashTrack(double a, double b, double c)
{
    return {cubicKeyframe(a, 0.18), cubicKeyframe(b, 0.3), cubicKeyframe(1, 0.26), cubicKeyframe(c, 0.13),
            cubicKeyframe(1, 0.22)};
}

} // namespace corvane
