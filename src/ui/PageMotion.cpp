#include "ui/PageMotion.h"

#include <algorithm>
#include <cmath>

namespace corvane::PageMotion {
namespace {

double unit(double x)
{
    // NaN fails both comparisons and ends up 0, as a value that was never set.
    if (!(x > 0))
        return 0;
    return std::min(x, 1.0);
}

double easeOutCubic(double x)
{
    const double rest = 1 - x;
    return 1 - rest * rest * rest;
}

} // namespace

double leanProgress(double arrival, double departure)
{
    const double folded = unit(departure / 0.3);
    const double opened = unit((arrival - 0.5) * 2);
    const double stillOpen = 1 - folded;
    return stillOpen * stillOpen * stillOpen * easeOutCubic(opened);
}

Stagger staggeredProgress(int slot, double arrival, double departure)
{
    const double arriveStart = 0.25 + 0.06 * slot;
    // From slot 6 on a 0.4-long window would end after the arrival and leave the element
    // faded on a page at rest; those windows end with the arrival instead. A window that
    // starts after it never opens.
    const double arriveLength = arriveStart < 1 ? std::min(0.4, 1 - arriveStart) : 0.4;
    const double departStart = 0.03 * slot;
    const double arrive = easeOutCubic(unit((arrival - arriveStart) / arriveLength));
    const double depart = easeOutCubic(unit((departure - departStart) / 0.3));
    return {arrive * (1 - depart), 6 * (1 - arrive) - 4 * depart};
}

double arrivingOpacity(double progress)
{
    return easeOutCubic(unit(progress / 0.6));
}

double arrivingBackingOpacity(double progress, bool overStartPage, bool arrivingIsStartPage)
{
    return (progress < 1 && overStartPage && arrivingIsStartPage) ? 0 : 1;
}

double leavingOpacity(double progress)
{
    return 1 - unit((progress - 0.25) / 0.75);
}

InsideDrop insideDrop(double drop, double depth)
{
    return {80 * drop * depth, 1 - drop};
}

} // namespace corvane::PageMotion
