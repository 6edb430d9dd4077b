#pragma once

#include "tools/developer/screens/DeveloperFilesPageModel.h"
#include "tools/developer/screens/SimulatorScreenModel.h"
#include "tools/simulators/SimulatorManagementViewModel.h"

#include <QtQml/qqml.h>

// The simulator view model as QML sees it, made only by the shell, and the simulator screen's
// state, which each view makes over it.
namespace corvane::qml {

struct SimulatorManagementViewModelForeign {
    Q_GADGET
    QML_FOREIGN(corvane::SimulatorManagementViewModel)
    QML_NAMED_ELEMENT(SimulatorManagementViewModel)
    QML_UNCREATABLE("The shell makes the simulator view model.")
};

struct SimulatorScreenModelForeign {
    Q_GADGET
    QML_FOREIGN(corvane::SimulatorScreenModel)
    QML_NAMED_ELEMENT(SimulatorScreenModel)
};

// The Developer Files page's own state, which the page makes for itself.
struct DeveloperFilesPageModelForeign {
    Q_GADGET
    QML_FOREIGN(corvane::DeveloperFilesPageModel)
    QML_NAMED_ELEMENT(DeveloperFilesPageModel)
};

} // namespace corvane::qml
