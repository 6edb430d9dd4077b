#pragma once

#include "tools/uninstaller/AppUninstallerViewModel.h"
#include "tools/uninstaller/InstalledApplicationListModel.h"

#include <QtQml/qqml.h>

// App Uninstaller's view model and its list as QML sees them. Never made from QML.
namespace corvane::qml {

struct AppUninstallerViewModelForeign {
    Q_GADGET
    QML_FOREIGN(corvane::AppUninstallerViewModel)
    QML_NAMED_ELEMENT(AppUninstallerViewModel)
    QML_UNCREATABLE("The tool container makes the App Uninstaller view model.")
};

struct InstalledApplicationListModelForeign {
    Q_GADGET
    QML_FOREIGN(corvane::InstalledApplicationListModel)
    QML_NAMED_ELEMENT(InstalledApplicationListModel)
    QML_UNCREATABLE("The App Uninstaller view model makes its list.")
};

} // namespace corvane::qml
