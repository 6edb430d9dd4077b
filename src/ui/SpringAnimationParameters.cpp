#include "ui/SpringAnimationParameters.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace corvane {

QtSpringParameters qtSpringParameters(SpringMotion motion)
{
    constexpr double dt = kQtSpringStepSeconds;
    // No time to move: land on the target in one step and stay there.
    if (!(motion.response > 0))
        return {1.0 / dt, 1.0};
    const double fraction = std::isfinite(motion.dampingFraction) ? std::max(motion.dampingFraction, 0.0) : 1.0;
    const double omega = 2.0 * std::numbers::pi / motion.response;
    const double decay = std::exp(-fraction * omega * dt);
    // The oscillating part of one step: cos of the damped frequency, or cosh when the
    // spring is overdamped and does not oscillate.
    const double spread = omega * std::sqrt(std::abs(1.0 - fraction * fraction)) * dt;
    const double turn = fraction < 1.0 ? std::cos(spread) : std::cosh(spread);
    // One Qt step maps (distance, velocity) through a matrix whose determinant is
    // 1 − damping and whose trace is 2 − damping − spring × dt; both are set to those of the
    // spring's exact motion over 16 ms, so it decays and swings at the spring's own rate.
    const double damping = 1.0 - decay * decay;
    const double spring = (1.0 + decay * decay - 2.0 * decay * turn) / dt;
    return {spring, damping};
}

} // namespace corvane
