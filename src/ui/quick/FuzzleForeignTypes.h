#pragma once

#include "ui/Fuzzle.h"

#include <QtQml/qqml.h>

// The mascot's cases as QML names them (FuzzleMood.Asleep, FuzzleEyes.Open, ...): enumerations
// only, so each is registered as a namespace.
namespace corvane::qml {

namespace FuzzleMoodForeign {
Q_NAMESPACE
QML_FOREIGN_NAMESPACE(corvane::SidebarFuzzle)
QML_NAMED_ELEMENT(FuzzleMood)
} // namespace FuzzleMoodForeign

namespace FuzzleEyesForeign {
Q_NAMESPACE
QML_FOREIGN_NAMESPACE(corvane::CorvaneFigure)
QML_NAMED_ELEMENT(FuzzleEyes)
} // namespace FuzzleEyesForeign

namespace FuzzleMovesForeign {
Q_NAMESPACE
QML_FOREIGN_NAMESPACE(corvane::FuzzleMoves)
QML_NAMED_ELEMENT(FuzzleMoves)
} // namespace FuzzleMovesForeign

namespace FuzzleLookForeign {
Q_NAMESPACE
QML_FOREIGN_NAMESPACE(corvane::FuzzleLook)
QML_NAMED_ELEMENT(FuzzleLook)
} // namespace FuzzleLookForeign

} // namespace corvane::qml
