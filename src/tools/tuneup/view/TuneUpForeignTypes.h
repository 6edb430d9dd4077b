#pragma once

#include "tools/tuneup/TuneUpModel.h"

#include <QtQml/qqml.h>

// The tune-up model as QML sees it: a known type with its enumerations, made only by the shell.
namespace corvane::qml {

struct TuneUpModelForeign {
    Q_GADGET
    QML_FOREIGN(corvane::TuneUpModel)
    QML_NAMED_ELEMENT(TuneUpModel)
    QML_UNCREATABLE("The tool container makes the tune-up model.")
};

} // namespace corvane::qml
