#pragma once

#include "tools/developer/screens/DeveloperFilesPageModel.h"
#include "tools/developer/screens/DeveloperFilesViewState.h"
#include "tools/developer/screens/DeveloperResultsList.h"
#include "tools/developer/screens/SimulatorScreenModel.h"
#include "tools/developercleanup/DeveloperCleanupPreferencesStore.h"
#include "tools/simulators/SimulatorManagementViewModel.h"

#include <QtQml/qqml.h>

// The simulator view model and the pins store as QML sees them, made only by the shell; the
// simulator screen's state, the results' state and their list, which the views make.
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

struct DeveloperFilesViewStateForeign {
    Q_GADGET
    QML_FOREIGN(corvane::DeveloperFilesViewState)
    QML_NAMED_ELEMENT(DeveloperFilesViewState)
};

struct DeveloperResultsListForeign {
    Q_GADGET
    QML_FOREIGN(corvane::DeveloperResultsList)
    QML_NAMED_ELEMENT(DeveloperResultsList)
};

struct DeveloperCleanupPreferencesStoreForeign {
    Q_GADGET
    QML_FOREIGN(corvane::DeveloperCleanupPreferencesStore)
    QML_NAMED_ELEMENT(DeveloperCleanupPreferencesStore)
    QML_UNCREATABLE("The shell makes the pins store.")
};

// The Developer Files page's own state, which the page makes for itself.
struct DeveloperFilesPageModelForeign {
    Q_GADGET
    QML_FOREIGN(corvane::DeveloperFilesPageModel)
    QML_NAMED_ELEMENT(DeveloperFilesPageModel)
};

} // namespace corvane::qml
