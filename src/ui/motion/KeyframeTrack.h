#pragma once

#include <span>
#include <vector>

namespace corvane {

// How a keyframe takes its field from the value it stands at to its own value.
enum class KeyframeKind {
    // In a straight line at an even pace; to the value it already has, a hold.
    Linear,
    // On a smooth curve through the neighbouring keyframes' values; no velocities are given, so
    // they come from the neighbours and the motion has no kink where keyframes meet.
    Cubic,
    // At once, taking no time.
    Move,
    // On the mascot's one spring (0.5 s perceptual duration, bounce 0.3), from rest.
    Spring,
};

// Durations in seconds.
struct Keyframe {
    KeyframeKind kind = KeyframeKind::Linear;
    double value = 0;
    double duration = 0;

    bool operator==(const Keyframe&) const = default;
};

constexpr Keyframe linearKeyframe(double value, double duration)
{
    return {KeyframeKind::Linear, value, duration};
}
constexpr Keyframe cubicKeyframe(double value, double duration)
{
    return {KeyframeKind::Cubic, value, duration};
}
constexpr Keyframe moveKeyframe(double value)
{
    return {KeyframeKind::Move, value, 0};
}
constexpr Keyframe springKeyframe(double value, double duration)
{
    return {KeyframeKind::Spring, value, duration};
}

// The keyframes one field goes through in a play, in order.
using KeyframeTrack = std::vector<Keyframe>;

// The sum of the keyframes' durations (a move's counts 0, as does a negative one).
double keyframeTrackDuration(std::span<const Keyframe> keyframes);

// The field `seconds` into a track that started at `from`. Every keyframe ends exactly at its
// value; before the start the field is `from`, after the end the last keyframe's value.
double sampleKeyframeTrack(std::span<const Keyframe> keyframes, double from, double seconds);

} // namespace corvane
