/*
 * Builds tracks afresh on each call and returns them by value; every scale track ends at 1, so a
 * finished play leaves the figure unsquashed.
 */
#include "ui/motion/FuzzleSquash.h"

namespace corvane {

KeyframeTimeline<TileHop> tileHopTimeline(bool selected)
{
    // Swaps values but keeps durations, so both plays last 0.64 s: unselected, lift -7 becomes 0.
    const auto to = [selected](double value, double rest) { return selected ? value : rest; };
    return {{
        {&TileHop::lift,
         {linearKeyframe(0, 0.08), cubicKeyframe(to(-7, 0), 0.18), cubicKeyframe(0, 0.18), linearKeyframe(0, 0.2)}},
        {&TileHop::x,
         {cubicKeyframe(to(1.12, 1), 0.08), cubicKeyframe(to(0.94, 1), 0.18), cubicKeyframe(to(1.12, 1), 0.18),
          cubicKeyframe(1.0, 0.2)}},
        {&TileHop::y,
         {cubicKeyframe(to(0.86, 1), 0.08), cubicKeyframe(to(1.08, 1), 0.18), cubicKeyframe(to(0.88, 1), 0.18),
          cubicKeyframe(1.0, 0.2)}},
    }};
}

KeyframeTimeline<FuzzleSquash> fuzzleStageBumpTimeline()
{
    // Without a track, lift keeps its value from the play's start.
    return {{
        {&FuzzleSquash::x, {cubicKeyframe(1.18, 0.13), cubicKeyframe(0.95, 0.16), cubicKeyframe(1.0, 0.16)}},
        {&FuzzleSquash::y, {cubicKeyframe(0.75, 0.13), cubicKeyframe(1.06, 0.16), cubicKeyframe(1.0, 0.16)}},
    }};
}

} // namespace corvane
