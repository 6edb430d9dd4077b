#pragma once

#include "ui/motion/KeyframeTimeline.h"

namespace corvane {

// A squash and stretch of a figure about its bottom centre: `lift` moves it (points, negative is
// up), `x` and `y` scale it. The style picker's tile hop and its stage bump (width and height as
// `x` and `y`, no lift) both animate one.
struct FuzzleSquash {
    double lift = 0;
    double x = 1;
    double y = 1;

    bool operator==(const FuzzleSquash&) const = default;
};

// The hop of a style tile's figure, played each time the tile's selection changes.
using TileHop = FuzzleSquash;

// Squash 0.08 s, leap 7 points up stretched (0.26 s), land squashed (0.44 s), settle (0.64 s);
// for a tile that has just lost the selection the same timeline with every value at rest.
KeyframeTimeline<TileHop> tileHopTimeline(bool selected);

// The stage figure's bump on a pick: wider and lower, narrower and taller, settled by 0.45 s.
KeyframeTimeline<FuzzleSquash> fuzzleStageBumpTimeline();

} // namespace corvane
