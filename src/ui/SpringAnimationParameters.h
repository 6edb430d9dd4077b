#pragma once

namespace corvane {

// A spring as the motion tokens give it: the time of one undamped oscillation, in
// seconds, and the fraction of critical damping (1 settles without overshoot).
struct SpringMotion {
    double response = 0.5;
    double dampingFraction = 0.825;

    bool operator==(const SpringMotion&) const = default;
};

// The shared springs.
inline constexpr SpringMotion kLfSpring{0.45, 0.82};
inline constexpr SpringMotion kLfSettle{0.62, 0.9};

// The parameters of Qt Quick's SpringAnimation (mass left at 1) that move like motion.
struct QtSpringParameters {
    double spring = 0;
    double damping = 0;
};

// Qt Quick's spring advances in fixed 16 ms steps, adding spring × distance − damping ×
// velocity to the velocity each step. The two are chosen so that each step shrinks and
// turns the motion exactly as the spring of stiffness (2π / response)² and that damping
// fraction would over 16 ms; scaling the stiffness and damping by the step instead would
// damp far more than asked. A response of 0 or less, or not a number, lands at once.
QtSpringParameters qtSpringParameters(SpringMotion motion);

// The step Qt Quick's spring integrates with, in seconds.
inline constexpr double kQtSpringStepSeconds = 0.016;

} // namespace corvane
