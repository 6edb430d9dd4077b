#pragma once

#include "ui/Fuzzle.h"

#include <QList>
#include <QPointF>

namespace corvane {

// One face the mascot shows while a move plays, from `at` seconds after the move starts.
struct FuzzleFaceStep {
    double at = 0;
    CorvaneFigure::Eyes eyes = CorvaneFigure::Eyes::Open;
    QPointF look; // zero looks straight ahead

    bool operator==(const FuzzleFaceStep&) const = default;
};

// How long a trick or grow keeps the mascot awake, and the faces it plays: the steps, then the
// last one held until `hold` seconds after the start. A move without steps plays no face.
struct FuzzleMove {
    double keepAwake = 0;
    QList<FuzzleFaceStep> faceSteps;
    double hold = 0;
};

FuzzleMove fuzzleMove(FuzzleTrick trick);
FuzzleMove fuzzleMove(FuzzleGrow grow);

} // namespace corvane
