/*
 * Registers four C++ classes with QML from outside their own declarations. Each gadget below only
 * carries the registration: the class it stands for, its QML name and the message given when QML
 * tries to create one. QML can still name these types and use instances handed to it from C++.
 */
#pragma once

#include "LeftoverRowModels.h"
#include "tools/leftovers/AppLeftoversViewModel.h"

#include <QtQml/qqml.h>

// The App Leftovers view model and the page's rows as QML sees them. Never made from QML.
namespace corvane::qml {

struct AppLeftoversViewModelForeign {
    // Gives the struct the meta-object that the registration macros below rely on.
    Q_GADGET
    QML_FOREIGN(corvane::AppLeftoversViewModel)
    QML_NAMED_ELEMENT(AppLeftoversViewModel)
    QML_UNCREATABLE("The tool container makes the App Leftovers view model.")
};

struct LeftoverFindingListModelForeign {
    Q_GADGET
    QML_FOREIGN(corvane::LeftoverFindingListModel)
    QML_NAMED_ELEMENT(LeftoverFindingListModel)
    QML_UNCREATABLE("The App Leftovers page makes its rows.")
};

struct LeftoverItemListModelForeign {
    Q_GADGET
    QML_FOREIGN(corvane::LeftoverItemListModel)
    QML_NAMED_ELEMENT(LeftoverItemListModel)
    QML_UNCREATABLE("The App Leftovers page makes its rows.")
};

struct LeftoverEvidenceListModelForeign {
    Q_GADGET
    QML_FOREIGN(corvane::LeftoverEvidenceListModel)
    QML_NAMED_ELEMENT(LeftoverEvidenceListModel)
    QML_UNCREATABLE("The App Leftovers page makes its rows.")
};

} // namespace corvane::qml
