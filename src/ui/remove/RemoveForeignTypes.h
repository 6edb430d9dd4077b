#pragma once

#include "ui/remove/LFRemoveDialog.h"

#include <QtQml/qqml.h>

// The remove dialog's view model as QML sees it, under its own name beside the LFRemoveDialog
// card: its enumerations are known, so the card compares states by name. Never made from QML.
namespace corvane::qml {

struct LFRemoveDialogForeign {
    Q_GADGET
    QML_FOREIGN(corvane::LFRemoveDialog)
    QML_NAMED_ELEMENT(LFRemoveDialogModel)
    QML_UNCREATABLE("Each page's presentation makes its remove dialog.")
};

} // namespace corvane::qml
