#pragma once

#include "tools/uninstaller/AppUninstallerViewModel.h"
#include "tools/uninstaller/InstalledApplicationListModel.h"
#include "tools/uninstaller/view/ApplicationFilterChips.h"
#include "tools/uninstaller/view/ApplicationListRows.h"

#include <QtQml/qqml.h>

// App Uninstaller's view model and its list as QML sees them. Never made from QML.
namespace corvane::qml {

struct AppUninstallerViewModelForeign {
    // Q_GADGET makes moc read the struct; without it the QML macros below would register nothing.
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

struct ApplicationListRowsForeign {
    Q_GADGET
    QML_FOREIGN(corvane::ApplicationListRows)
    QML_NAMED_ELEMENT(ApplicationListRows)
    QML_UNCREATABLE("The Applications page model makes its rows.")
};

struct ApplicationFilterChipsForeign {
    Q_GADGET
    QML_FOREIGN(corvane::ApplicationFilterChips)
    QML_NAMED_ELEMENT(ApplicationFilterChips)
    QML_UNCREATABLE("The Applications page model makes its chips.")
};

} // namespace corvane::qml
