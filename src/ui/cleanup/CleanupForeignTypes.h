#pragma once

#include "cleanup/plan/CleanupPlanRows.h"
#include "cleanup/plan/CleanupPlanViewModel.h"
#include "cleanup/plan/ProductionCleanupExecutionViewModel.h"

#include <QtQml/qqml.h>

// The verified cleanup's view models as QML sees them: known types with their enumerations, so
// pages compare states and roles by name, but never made from QML.
namespace corvane::qml {

struct CleanupPlanViewModelForeign {
    Q_GADGET
    QML_FOREIGN(corvane::CleanupPlanViewModel)
    QML_NAMED_ELEMENT(CleanupPlanViewModel)
    QML_UNCREATABLE("The application makes the cleanup plan.")
};

struct CleanupPlanRowsForeign {
    Q_GADGET
    QML_FOREIGN(corvane::CleanupPlanRows)
    QML_NAMED_ELEMENT(CleanupPlanRows)
    QML_UNCREATABLE("The cleanup plan view model makes its rows.")
};

struct ProductionCleanupExecutionViewModelForeign {
    Q_GADGET
    QML_FOREIGN(corvane::ProductionCleanupExecutionViewModel)
    QML_NAMED_ELEMENT(CleanupExecutionViewModel)
    QML_UNCREATABLE("The application makes the cleanup execution.")
};

} // namespace corvane::qml
