#include "ui/motion/FuzzleGrowMotion.h"

#include <initializer_list>

namespace corvane {
namespace {

// Springs to three times its size, holds, stretches narrow and tall, settles: 2.65 s.
const FuzzlePoseTimeline& popTimeline()
{
    static const FuzzlePoseTimeline timeline{{
        {&FuzzlePose::sx,
         {springKeyframe(3, 0.4), linearKeyframe(3, 1.75), cubicKeyframe(0.9, 0.3), cubicKeyframe(1, 0.2)}},
        {&FuzzlePose::sy,
         {springKeyframe(3, 0.4), linearKeyframe(3, 1.75), cubicKeyframe(1.06, 0.3), cubicKeyframe(1, 0.2)}},
    }};
    return timeline;
}

// Springs to 2.7 while lifting 10 points, holds, comes back down: 2.7 s.
const FuzzlePoseTimeline& riseTimeline()
{
    static const KeyframeTrack scale{springKeyframe(2.7, 0.45), linearKeyframe(2.7, 1.75), cubicKeyframe(1, 0.5)};
    static const FuzzlePoseTimeline timeline{{
        {&FuzzlePose::sx, scale},
        {&FuzzlePose::sy, scale},
        {&FuzzlePose::y, {cubicKeyframe(-10, 0.45), linearKeyframe(-10, 1.75), cubicKeyframe(0, 0.5)}},
    }};
    return timeline;
}

// Cubic keyframes through the values, with the durations of the same places.
KeyframeTrack growMotionCubics(std::initializer_list<double> values, std::initializer_list<double> durations)
{
    KeyframeTrack track;
    auto duration = durations.begin();
    for (const double value : values)
        track.push_back(cubicKeyframe(value, *duration++));
    return track;
}

// Inflates in three uneven steps, floats and sways while breathing wide against tall, deflates
// spinning back and forth, settles: 2.3 s.
const FuzzlePoseTimeline& balloonTimeline()
{
    static const std::initializer_list<double> durations{0.15, 0.15, 0.15, 0.3, 0.3, 0.3,
                                                         0.3,  0.1,  0.1,  0.1, 0.1, 0.25};
    static const FuzzlePoseTimeline timeline{{
        {&FuzzlePose::sx, growMotionCubics({1.6, 2.4, 2.8, 2.6, 2.7, 2.6, 2.7, 2.2, 1.7, 1.3, 1.1, 1}, durations)},
        {&FuzzlePose::sy, growMotionCubics({1.4, 2.8, 2.5, 2.7, 2.6, 2.7, 2.6, 2.2, 1.7, 1.3, 1.1, 1}, durations)},
        {&FuzzlePose::y,
         {linearKeyframe(0, 0.45), cubicKeyframe(-6, 0.3), cubicKeyframe(-9, 0.3), cubicKeyframe(-6, 0.3),
          cubicKeyframe(-8, 0.3), cubicKeyframe(0, 0.4), linearKeyframe(0, 0.25)}},
        {&FuzzlePose::angle,
         {linearKeyframe(0, 0.45), cubicKeyframe(-4, 0.3), cubicKeyframe(4, 0.3), cubicKeyframe(-4, 0.3),
          cubicKeyframe(3, 0.3), cubicKeyframe(-14, 0.1), cubicKeyframe(16, 0.1), cubicKeyframe(-12, 0.1),
          cubicKeyframe(8, 0.1), cubicKeyframe(0, 0.25)}},
    }};
    return timeline;
}

// Swells in three springy steps, bulges and collapses to 0.6, settles by 2.25 s; as the collapse
// ends the vivuvar ring flashes in and flies outwards while it fades, until 2.55 s.
const FuzzlePoseTimeline& spurtTimeline()
{
    static const KeyframeTrack scale{springKeyframe(1.5, 0.25), linearKeyframe(1.5, 0.1), springKeyframe(2.1, 0.25),
                                     linearKeyframe(2.1, 0.1),  springKeyframe(2.9, 0.3), linearKeyframe(2.9, 0.7),
                                     cubicKeyframe(3.1, 0.12),  cubicKeyframe(0.6, 0.14), cubicKeyframe(1.15, 0.14),
                                     cubicKeyframe(1, 0.15)};
    static const FuzzlePoseTimeline timeline{{
        {&FuzzlePose::sx, scale},
        {&FuzzlePose::sy, scale},
        {&FuzzlePose::extra,
         {linearKeyframe(0, 1.95), linearKeyframe(1, 0.05), linearKeyframe(1, 0.25), cubicKeyframe(0, 0.3)}},
        {&FuzzlePose::spread, {linearKeyframe(0, 1.95), cubicKeyframe(1, 0.4), linearKeyframe(1.2, 0.2)}},
    }};
    return timeline;
}

// Grows to 3.1 then 3.3 tipping 6° anticlockwise and back, sinks and bobs, shrinks back: 2.7 s.
const FuzzlePoseTimeline& leanTimeline()
{
    static const KeyframeTrack scale{cubicKeyframe(3.1, 0.45), cubicKeyframe(3.3, 0.35), linearKeyframe(3.3, 1.4),
                                     cubicKeyframe(1, 0.5)};
    static const FuzzlePoseTimeline timeline{{
        {&FuzzlePose::sx, scale},
        {&FuzzlePose::sy, scale},
        {&FuzzlePose::angle, {cubicKeyframe(-6, 0.45), cubicKeyframe(0, 0.35), linearKeyframe(0, 1.9)}},
        {&FuzzlePose::y,
         {cubicKeyframe(4, 0.45), cubicKeyframe(6, 0.35), cubicKeyframe(3, 0.2), cubicKeyframe(6, 0.2),
          cubicKeyframe(3, 0.2), cubicKeyframe(6, 0.2), linearKeyframe(6, 0.6), cubicKeyframe(0, 0.5)}},
    }};
    return timeline;
}

} // namespace

const FuzzlePoseTimeline& FuzzleGrowMotion::timeline(FuzzleGrow grow)
{
    switch (grow) {
    case FuzzleGrow::Pop:
    case FuzzleGrow::Wink:
        return popTimeline();
    case FuzzleGrow::Rise:
        return riseTimeline();
    case FuzzleGrow::Balloon:
        return balloonTimeline();
    case FuzzleGrow::Spurt:
        return spurtTimeline();
    case FuzzleGrow::Lean:
        break;
    }
    return leanTimeline();
}

const std::array<QColor, 6>& FuzzleGrowMotion::vivuvarPalette()
{
    // A function-local static: built once, safely against a concurrent first use.
    static const std::array<QColor, 6> palette{QColor(240, 180, 58), QColor(74, 130, 234), QColor(45, 168, 104),
                                               QColor(245, 106, 95), QColor(134, 80, 222), QColor(240, 180, 58)};
    return palette;
}

} // namespace corvane
