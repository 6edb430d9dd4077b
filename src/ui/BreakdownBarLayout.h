#pragma once

#include <QtGlobal>

#include <span>
#include <vector>

namespace corvane {

// The arithmetic of the breakdown bar: which parts show and how wide each segment is.
namespace BreakdownBarLayout {

inline constexpr double kGap = 2;
inline constexpr double kMinimumSegment = 3;
inline constexpr double kHeight = 10;

// Parts of zero or fewer bytes are neither drawn nor listed.
inline bool isVisible(qint64 bytes)
{
    return bytes > 0;
}

// The bar's width less the 2-point gaps between n segments; never below 0.
double usableWidth(double barWidth, std::size_t visibleCount);

// max(u × bytes ÷ max(total, 1), 3): the total stands for the whole usable width, so a
// total below the parts' sum makes segments that together pass the bar's trailing edge.
double segmentWidth(double usableWidth, qint64 bytes, qint64 total);

// The widths of the visible parts, in their order.
std::vector<double> segmentWidths(std::span<const qint64> bytes, qint64 total, double barWidth);

} // namespace BreakdownBarLayout
} // namespace corvane
