/*
 * Turns byte counts into segment widths: the gaps come off the bar first, then each visible part
 * takes its share of the rest.
 */
#include "ui/BreakdownBarLayout.h"

#include <algorithm>

namespace corvane::BreakdownBarLayout {

double usableWidth(double barWidth, std::size_t visibleCount)
{
    // The count is unsigned, so zero is handled apart: 0 - 1 would wrap to a huge number.
    const double gaps = visibleCount > 0 ? kGap * double(visibleCount - 1) : 0;
    return std::max(barWidth - gaps, 0.0);
}

double segmentWidth(double usableWidth, qint64 bytes, qint64 total)
{
    const double divisor = double(std::max<qint64>(total, 1));
    // With 300 usable points, 1 byte of 1000 comes to 0.3 and is raised to 3.
    return std::max(usableWidth * double(bytes) / divisor, kMinimumSegment);
}

std::vector<double> segmentWidths(std::span<const qint64> bytes, qint64 total, double barWidth)
{
    const auto visible = std::count_if(bytes.begin(), bytes.end(), isVisible);
    const double usable = usableWidth(barWidth, std::size_t(visible));
    std::vector<double> widths;
    widths.reserve(std::size_t(visible));
    for (qint64 part : bytes) {
        if (isVisible(part))
            widths.push_back(segmentWidth(usable, part, total));
    }
    return widths;
}

} // namespace corvane::BreakdownBarLayout
