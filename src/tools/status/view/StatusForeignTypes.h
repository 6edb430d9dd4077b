#pragma once

#include "tools/status/view/StatusModel.h"

#include <QtQml/qqml.h>

// The live status model as QML sees it: a known type with its enumerations, made only by the
// tool container.
namespace corvane::qml {

struct StatusModelForeign {
    Q_GADGET
    QML_FOREIGN(corvane::StatusModel)
    QML_NAMED_ELEMENT(StatusModel)
    QML_UNCREATABLE("The tool container makes the status model.")
};

} // namespace corvane::qml
