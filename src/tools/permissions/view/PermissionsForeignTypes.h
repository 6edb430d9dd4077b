#pragma once

#include "PermissionRowModels.h"
#include "tools/permissions/ApplicationPermissionsViewModel.h"

#include <QtQml/qqml.h>

// The App Permissions view model and the page's rows as QML sees them. Never made from QML.
namespace corvane::qml {

struct ApplicationPermissionsViewModelForeign {
    Q_GADGET
    QML_FOREIGN(corvane::ApplicationPermissionsViewModel)
    QML_NAMED_ELEMENT(ApplicationPermissionsViewModel)
    QML_UNCREATABLE("The tool container makes the App Permissions view model.")
};

struct PermissionTileListModelForeign {
    Q_GADGET
    QML_FOREIGN(corvane::PermissionTileListModel)
    QML_NAMED_ELEMENT(PermissionTileListModel)
    QML_UNCREATABLE("The App Permissions page makes its tiles.")
};

struct PermissionListRowModelForeign {
    Q_GADGET
    QML_FOREIGN(corvane::PermissionListRowModel)
    QML_NAMED_ELEMENT(PermissionListRowModel)
    QML_UNCREATABLE("The App Permissions page makes its rows.")
};

} // namespace corvane::qml
