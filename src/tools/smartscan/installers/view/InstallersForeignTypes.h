#pragma once

#include "tools/smartscan/installers/InstallerRowListModel.h"
#include "tools/smartscan/installers/InstallersViewModel.h"

#include <QtQml/qqml.h>

// The Installers view model and its rows as QML sees them: their enumerations are known, so the
// page compares states by name. Never made from QML.
namespace corvane::qml {

struct InstallersViewModelForeign {
    Q_GADGET
    QML_FOREIGN(corvane::InstallersViewModel)
    QML_NAMED_ELEMENT(InstallersViewModel)
    QML_UNCREATABLE("The tool container makes the Installers view model.")
};

struct InstallerRowListModelForeign {
    Q_GADGET
    QML_FOREIGN(corvane::InstallerRowListModel)
    QML_NAMED_ELEMENT(InstallerRowListModel)
    QML_UNCREATABLE("The Installers view model makes its rows.")
};

} // namespace corvane::qml
