#pragma once

#include "ui/motion/FuzzleTrickMotion.h"

#include <QColor>

#include <array>

namespace corvane {

// The mascot's six grows: it swells to about three times its size, holds and settles back.
class FuzzleGrowMotion {
public:
    // The tracks of one play of a grow.
    static const FuzzlePoseTimeline& timeline(FuzzleGrow grow);

    // The colours of spurt's ring of six vivuvars, by place on the ring; made once.
    static const std::array<QColor, 6>& vivuvarPalette();
    // The ring's radius in points at a given spread.
    static double vivuvarRingRadius(double spread) { return 6 + 14 * spread; }
};

} // namespace corvane
