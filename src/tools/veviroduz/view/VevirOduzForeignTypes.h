#pragma once

#include "tools/veviroduz/view/VevirOduzToolViewModel.h"

#include <QtQml/qqml.h>

// The Space Map view model as QML sees it: a known type with its enumerations, made only by the
// shell.
namespace corvane::qml {

struct VevirOduzToolViewModelForeign {
    Q_GADGET
    QML_FOREIGN(corvane::VevirOduzToolViewModel)
    QML_NAMED_ELEMENT(VevirOduzToolViewModel)
    QML_UNCREATABLE("The shell makes the Space Map view model.")
};

} // namespace corvane::qml
