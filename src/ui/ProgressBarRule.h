#pragma once

#include <QString>

#include <optional>

namespace corvane {

// How the scanning progress bar follows its fraction: it shows a share, or sweeps while it
// has none, and never moves back.
namespace ProgressBarRule {

enum class Animation { none, linear, easeInOut };

struct Update {
    double reached = 0;
    Animation animation = Animation::none;
    int milliseconds = 0;
};

// The share to show for a new fraction, and how to move to it; none when nothing changes
// (no fraction, or one not past the share shown). The fraction is held to 0…1, a value
// that is not finite counting as 0. Steps of more than 0.04 ease over 0.9 s, smaller ones
// run linearly over 0.45 s; with motion reduced nothing animates.
std::optional<Update> update(std::optional<double> reached, std::optional<double> fraction, bool reduceMotion);

// "In progress" without a share, else the whole percent: "99 percent" for 0.999.
QString accessibilityValue(std::optional<double> reached);

// Where the fill lies in a bar of width W, in points: the share from the leading edge,
// at least 6 points; without one a 0.3 W segment, still at 0.35 W with motion reduced,
// else just off the leading edge until the sweep carries it off the trailing edge.
struct Fill {
    double x = 0;
    double width = 0;
};
Fill fill(std::optional<double> reached, double barWidth, bool reduceMotion, bool slides);

} // namespace ProgressBarRule
} // namespace corvane
