#pragma once

#include "tools/aiclutter/AIClutterItemListModel.h"
#include "tools/aiclutter/AIClutterKindListModel.h"
#include "tools/aiclutter/AIClutterViewModel.h"

#include <QtQml/qqml.h>

// The AI Clutter view model and its lists as QML sees them: known types with their
// enumerations, made only by the shell.
namespace corvane::qml {

struct AIClutterViewModelForeign {
    Q_GADGET
    QML_FOREIGN(corvane::AIClutterViewModel)
    QML_NAMED_ELEMENT(AIClutterViewModel)
    QML_UNCREATABLE("The shell makes the AI Clutter view model.")
};

struct AIClutterItemListModelForeign {
    Q_GADGET
    QML_FOREIGN(corvane::AIClutterItemListModel)
    QML_NAMED_ELEMENT(AIClutterItemListModel)
    QML_UNCREATABLE("The AI Clutter view model makes its lists.")
};

struct AIClutterKindListModelForeign {
    Q_GADGET
    QML_FOREIGN(corvane::AIClutterKindListModel)
    QML_NAMED_ELEMENT(AIClutterKindListModel)
    QML_UNCREATABLE("The AI Clutter view model makes its lists.")
};

} // namespace corvane::qml
