/*
 * Plain calculations that keep no state: the share already shown comes in as an argument, and
 * update() returns the next one.
 */
#include "ui/ProgressBarRule.h"

#include <algorithm>
#include <cmath>

namespace corvane::ProgressBarRule {

std::optional<Update> update(std::optional<double> reached, std::optional<double> fraction, bool reduceMotion)
{
    if (!fraction)
        return std::nullopt;
    const double v = std::isfinite(*fraction) ? std::clamp(*fraction, 0.0, 1.0) : 0;
    // With 0.5 shown, 0.5 and 0.4 are both dropped. With no share yet even 0 passes, which turns
    // the sweep into a bar at 0.
    if (reached && !(v > *reached))
        return std::nullopt;
    if (reduceMotion)
        return Update{v, Animation::none, 0};
    // The margin keeps a step written as 0.04 (0.54 − 0.5 is 0.04000000000000004) small.
    if (v - reached.value_or(0) > 0.04 + 1e-9)
        return Update{v, Animation::easeInOut, 900};
    return Update{v, Animation::linear, 450};
}

QString accessibilityValue(std::optional<double> reached)
{
    if (!reached)
        return QStringLiteral("In progress");
    // Cut toward zero, as a whole percent; the nudge keeps 0.29 × 100 (28.999…) at 29.
    const long long percent = static_cast<long long>(std::floor(*reached * 100 + 1e-9));
    return QStringLiteral("%1 percent").arg(percent);
}

Fill fill(std::optional<double> reached, double barWidth, bool reduceMotion, bool slides)
{
    if (reached)
        return {0, std::max(barWidth * *reached, 6.0)};
    const double width = 0.3 * barWidth;
    if (reduceMotion)
        return {0.35 * barWidth, width};
    // In a bar 200 wide the segment is 60 wide and goes from -60 to 200, fully outside at both
    // ends.
    return {slides ? barWidth : -0.3 * barWidth, width};
}

} // namespace corvane::ProgressBarRule
