#pragma once

#include "ui/remove/LFAppQuitter.h"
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

// The quit step's quitter, so the quitting list compares each app's status by name.
struct LFAppQuitterForeign {
    Q_GADGET
    QML_FOREIGN(corvane::LFAppQuitter)
    QML_NAMED_ELEMENT(LFAppQuitterModel)
    QML_UNCREATABLE("Each remove dialog makes its quitter.")
};

} // namespace corvane::qml
