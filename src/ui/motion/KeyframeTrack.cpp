#include "ui/motion/KeyframeTrack.h"

#include <cmath>
#include <numbers>

namespace corvane {
namespace {

double keyframeSeconds(const Keyframe& keyframe)
{
    if (keyframe.kind == KeyframeKind::Move || !(keyframe.duration > 0))
        return 0;
    return keyframe.duration;
}

// The mascot's one spring: unit mass, stiffness (2π / 0.5)² and damping 4π (1 − 0.3) / 0.5 for
// a perceptual duration of 0.5 s and a bounce of 0.3. That is 0.7 of critical damping, so it
// overshoots by about 5 % and settles.
constexpr double kKeyframeSpringDuration = 0.5;
constexpr double kKeyframeSpringBounce = 0.3;
constexpr double kKeyframeSpringOmega = 2 * std::numbers::pi / kKeyframeSpringDuration;
constexpr double kKeyframeSpringDamping = 4 * std::numbers::pi * (1 - kKeyframeSpringBounce) / kKeyframeSpringDuration;
constexpr double kKeyframeSpringZeta = kKeyframeSpringDamping / (2 * kKeyframeSpringOmega);

// How far the spring has carried a step of 1 after t seconds from rest, and how fast it moves.
double keyframeSpringStep(double t)
{
    const double decay = kKeyframeSpringZeta * kKeyframeSpringOmega;
    const double ringing = kKeyframeSpringOmega * std::sqrt(1 - kKeyframeSpringZeta * kKeyframeSpringZeta);
    return 1 - std::exp(-decay * t) * (std::cos(ringing * t) + decay / ringing * std::sin(ringing * t));
}

double keyframeSpringSpeed(double t)
{
    const double decay = kKeyframeSpringZeta * kKeyframeSpringOmega;
    const double ringing = kKeyframeSpringOmega * std::sqrt(1 - kKeyframeSpringZeta * kKeyframeSpringZeta);
    return kKeyframeSpringOmega * kKeyframeSpringOmega / ringing * std::exp(-decay * t) * std::sin(ringing * t);
}

// A spring keyframe cut off before the spring has settled would end short of (or past) its
// value, so the spring's path is stretched to land on the value at the keyframe's end. The
// step is above 0 for every t > 0 at this damping.
double keyframeSpringProgress(double t, double duration)
{
    return keyframeSpringStep(t) / keyframeSpringStep(duration);
}

// One side of a knot: the keyframe that arrives at it or leaves it, that keyframe's time and
// the value at its far end.
struct KnotNeighbour {
    const Keyframe* keyframe = nullptr;
    double seconds = 0;
    double farValue = 0;

    bool is(KeyframeKind kind) const { return keyframe != nullptr && keyframe->kind == kind; }
    bool takesTime() const { return keyframe != nullptr && seconds > 0; }
};

// The velocity a cubic keyframe has at a knot. Where a linear keyframe meets it, its slope, so
// a cubic eases into and out of holds without a kink; a spring leaves from rest and arrives with
// its own speed; between two cubic keyframes the slope between the neighbouring values; at the
// ends of a track, and beside a jump, at rest.
double knotVelocity(const KnotNeighbour& arriving, double value, const KnotNeighbour& leaving)
{
    if (leaving.is(KeyframeKind::Linear) && leaving.takesTime())
        return (leaving.farValue - value) / leaving.seconds;
    if (arriving.is(KeyframeKind::Linear) && arriving.takesTime())
        return (value - arriving.farValue) / arriving.seconds;
    if (leaving.is(KeyframeKind::Spring))
        return 0;
    if (arriving.is(KeyframeKind::Spring) && arriving.takesTime()) {
        return (value - arriving.farValue) * keyframeSpringSpeed(arriving.seconds)
            / keyframeSpringStep(arriving.seconds);
    }
    if (arriving.is(KeyframeKind::Cubic) && arriving.takesTime() && leaving.is(KeyframeKind::Cubic)
        && leaving.takesTime())
        return (leaving.farValue - arriving.farValue) / (arriving.seconds + leaving.seconds);
    return 0;
}

// A cubic from p0 to p1 over h seconds with the given velocities at its ends, u in 0...1.
double keyframeHermite(double p0, double v0, double p1, double v1, double h, double u)
{
    const double u2 = u * u;
    const double u3 = u2 * u;
    return (2 * u3 - 3 * u2 + 1) * p0 + (u3 - 2 * u2 + u) * h * v0 + (-2 * u3 + 3 * u2) * p1 + (u3 - u2) * h * v1;
}

} // namespace

double keyframeTrackDuration(std::span<const Keyframe> keyframes)
{
    double total = 0;
    for (const Keyframe& keyframe : keyframes)
        total += keyframeSeconds(keyframe);
    return total;
}

double sampleKeyframeTrack(std::span<const Keyframe> keyframes, double from, double seconds)
{
    if (std::isnan(seconds))
        seconds = 0;
    if (seconds < 0)
        return from;
    // Knots i−1, i and i+1 of the keyframe i being looked at: where each keyframe starts and ends.
    double beforeValue = from;
    double start = 0;
    double value = from;
    for (size_t i = 0; i < keyframes.size(); ++i) {
        const Keyframe& keyframe = keyframes[i];
        const double h = keyframeSeconds(keyframe);
        const double end = start + h;
        if (seconds >= end) {
            beforeValue = value;
            value = keyframe.value;
            start = end;
            continue;
        }
        const double u = (seconds - start) / h;
        switch (keyframe.kind) {
        case KeyframeKind::Linear:
            return value + (keyframe.value - value) * u;
        case KeyframeKind::Spring:
            return value + (keyframe.value - value) * keyframeSpringProgress(seconds - start, h);
        case KeyframeKind::Move:
            return keyframe.value;
        case KeyframeKind::Cubic: {
            const KnotNeighbour arriving = i > 0
                ? KnotNeighbour{&keyframes[i - 1], keyframeSeconds(keyframes[i - 1]), beforeValue}
                : KnotNeighbour{};
            const KnotNeighbour leaving = i + 1 < keyframes.size()
                ? KnotNeighbour{&keyframes[i + 1], keyframeSeconds(keyframes[i + 1]), keyframes[i + 1].value}
                : KnotNeighbour{};
            const double startVelocity = knotVelocity(arriving, value, {&keyframe, h, keyframe.value});
            const double endVelocity = knotVelocity({&keyframe, h, value}, keyframe.value, leaving);
            return keyframeHermite(value, startVelocity, keyframe.value, endVelocity, h, u);
        }
        }
    }
    return value;
}

} // namespace corvane
