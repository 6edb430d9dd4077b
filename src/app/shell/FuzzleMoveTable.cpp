/*
 * Maps each trick and grow to its timing and faces; the functions keep no state. In each entry
 * that has faces, the awake time is the hold plus 4 seconds, as in 2.7 and 6.7, so the mascot
 * stays awake after its face is cleared.
 */
#include "app/shell/FuzzleMoveTable.h"

namespace corvane {
namespace {

using Eyes = CorvaneFigure::Eyes;

// One happy face from the start, cleared after `hold` seconds.
FuzzleMove happyFor(double keepAwake, double hold)
{
    return {keepAwake, {{0, Eyes::Happy, {}}}, hold};
}

} // namespace

FuzzleMove fuzzleMove(FuzzleTrick trick)
{
    switch (trick) {
    case FuzzleTrick::Wave:
        return {5.05, {}, 0};
    case FuzzleTrick::Sneeze:
        return {5.1, {}, 0};
    case FuzzleTrick::Jump:
        return {5.1, {}, 0};
    case FuzzleTrick::Stripe:
        return {5.65, {}, 0};
    case FuzzleTrick::Shake:
        return happyFor(4.9, 0.9);
    case FuzzleTrick::DoubleSneeze:
        return {5.6, {}, 0};
    case FuzzleTrick::Giggle:
        return happyFor(5.4, 1.4);
    case FuzzleTrick::Startled:
        return {5.8, {}, 0};
    case FuzzleTrick::Recoil:
        return {5.7, {}, 0};
    }
    // Reached only by a value outside the enumeration: no face and no awake time.
    return {};
}

FuzzleMove fuzzleMove(FuzzleGrow grow)
{
    switch (grow) {
    case FuzzleGrow::Pop:
        // Two blinks of 0.12 seconds, at 0.9 and 1.3, then a happy face from 1.75 to 2.7. Steps
        // must stay in ascending order, because the player waits for the difference between
        // neighbouring times.
        return {6.7,
                {{0, Eyes::Open, {}},
                 {0.9, Eyes::Sleepy, {}},
                 {1.02, Eyes::Open, {}},
                 {1.3, Eyes::Sleepy, {}},
                 {1.42, Eyes::Open, {}},
                 {1.75, Eyes::Happy, {}}},
                2.7};
    case FuzzleGrow::Rise:
        return {6.7,
                {{0, Eyes::Open, {}}, {0.6, Eyes::Open, {-1, 0}}, {1.2, Eyes::Open, {1, 0}}, {1.8, Eyes::Happy, {}}},
                2.7};
    case FuzzleGrow::Balloon:
        return {6.4, {{0, Eyes::Open, {}}, {0.6, Eyes::Happy, {}}, {1.6, Eyes::Open, {}}}, 2.4};
    case FuzzleGrow::Wink:
        return {6.7, {{0, Eyes::Open, {}}, {1.2, Eyes::Wink, {}}, {1.75, Eyes::Happy, {}}}, 2.7};
    case FuzzleGrow::Spurt:
        return {6.6, {{0, Eyes::Open, {}}, {1.5, Eyes::Happy, {}}}, 2.6};
    case FuzzleGrow::Lean:
        return {6.7, {{0, Eyes::Open, {0, 0.6}}, {1.6, Eyes::Happy, {}}}, 2.7};
    }
    return {};
}

} // namespace corvane
