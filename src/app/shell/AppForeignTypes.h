/*
 * Registers the shell's C++ models with the QML type system from outside, so the model classes
 * need no registration macros of their own. Each empty gadget is only a carrier: QML_FOREIGN
 * points its registration at the real class, and the gadget holds no state. Anonymous entries can
 * be read through a property or context object but have no name a QML document could write. Named
 * ones may also serve as the declared type of a property, while the uncreatable text is the error
 * reported when a document tries to instantiate one. The model headers are included in full
 * because registration needs each class's meta-object.
 */
#pragma once

#include "app/FolderPickerPanel.h"
#include "app/shell/AppReveal.h"
#include "app/shell/RootViewController.h"
#include "app/shell/RouteTabListModel.h"
#include "app/shell/SidebarModel.h"
#include "app/shell/SidebarRailFreeSpaceModel.h"
#include "app/shell/SidebarRouteListModel.h"
#include "app/shell/SidebarSectionListModel.h"
#include "app/shell/StorageFooterModel.h"
#include "app/shell/ToolModels.h"
#include "navigation/AppModel.h"
#include "navigation/OptionalTools.h"
#include "platform/foundation/UserDefaults.h"
#include "selfupdate/AppUpdater.h"
#include "selfupdate/UpdateCommands.h"
#include "selfupdate/UpdateSettingsRowModel.h"
#include "status/StorageStatusModel.h"
#include "tools/health/MacHealthModel.h"

#include <QtQml/qqml.h>

// The application's models as QML sees them through the context: known types, so bindings to
// their properties are checked and compiled, but never made from QML.
namespace corvane::qml {

// Without a name, this type reaches QML only as the value of something that exposes it; the engine
// still knows its properties and signals.
struct AppModelForeign {
    Q_GADGET
    QML_FOREIGN(corvane::AppModel)
    QML_ANONYMOUS
};

struct FolderPickerPanelForeign {
    Q_GADGET
    QML_FOREIGN(corvane::FolderPickerPanel)
    QML_ANONYMOUS
};

struct StorageStatusModelForeign {
    Q_GADGET
    QML_FOREIGN(corvane::StorageStatusModel)
    QML_ANONYMOUS
};

struct MacHealthModelForeign {
    Q_GADGET
    QML_FOREIGN(corvane::MacHealthModel)
    QML_ANONYMOUS
};

struct AppUpdaterForeign {
    Q_GADGET
    QML_FOREIGN(corvane::AppUpdater)
    QML_ANONYMOUS
};

struct UpdateCommandsForeign {
    Q_GADGET
    QML_FOREIGN(corvane::UpdateCommands)
    QML_ANONYMOUS
};

struct UpdateSettingsRowModelForeign {
    Q_GADGET
    QML_FOREIGN(corvane::UpdateSettingsRowModel)
    QML_ANONYMOUS
};

struct ToolModelsForeign {
    Q_GADGET
    QML_FOREIGN(corvane::ToolModels)
    QML_ANONYMOUS
};

// The name lets a QML file declare a property of this type and have its bindings checked against
// it, while the object itself still has to be handed in from C++.
struct RootViewControllerForeign {
    Q_GADGET
    QML_FOREIGN(corvane::RootViewController)
    QML_NAMED_ELEMENT(RootViewController)
    QML_UNCREATABLE("The application context makes the one root view controller.")
};

struct AppRevealForeign {
    Q_GADGET
    QML_FOREIGN(corvane::AppReveal)
    QML_NAMED_ELEMENT(AppReveal)
    QML_UNCREATABLE("The application context makes the one reveal.")
};

struct RouteTabListModelForeign {
    Q_GADGET
    QML_FOREIGN(corvane::RouteTabListModel)
    QML_ANONYMOUS
};

struct OptionalToolsForeign {
    Q_GADGET
    QML_FOREIGN(corvane::OptionalTools)
    QML_ANONYMOUS
};

struct SidebarModelForeign {
    Q_GADGET
    QML_FOREIGN(corvane::SidebarModel)
    QML_NAMED_ELEMENT(SidebarModel)
    QML_UNCREATABLE("The application context makes the one sidebar model.")
};

struct SidebarSectionListModelForeign {
    Q_GADGET
    QML_FOREIGN(corvane::SidebarSectionListModel)
    QML_ANONYMOUS
};

// Named, unlike the section list model, so QML can declare a property that holds one section's
// list.
struct SidebarRouteListModelForeign {
    Q_GADGET
    QML_FOREIGN(corvane::SidebarRouteListModel)
    QML_NAMED_ELEMENT(SidebarRouteListModel)
    QML_UNCREATABLE("The sidebar model makes the lists of its sections.")
};

struct StorageFooterModelForeign {
    Q_GADGET
    QML_FOREIGN(corvane::StorageFooterModel)
    QML_NAMED_ELEMENT(StorageFooterModel)
    QML_UNCREATABLE("The application context makes the one storage footer model.")
};

struct SidebarRailFreeSpaceModelForeign {
    Q_GADGET
    QML_FOREIGN(corvane::SidebarRailFreeSpaceModel)
    QML_NAMED_ELEMENT(SidebarRailFreeSpaceModel)
    QML_UNCREATABLE("The application context makes the one rail free-space model.")
};

// Named because QML may need to spell the type when a mascot view is given its reactions; the
// instances come from C++.
struct FuzzleReactionsForeign {
    Q_GADGET
    QML_FOREIGN(corvane::FuzzleReactions)
    QML_NAMED_ELEMENT(FuzzleReactions)
    QML_UNCREATABLE("Each mascot's model makes its reactions.")
};

struct UserDefaultsForeign {
    Q_GADGET
    QML_FOREIGN(corvane::UserDefaults)
    QML_ANONYMOUS
};

} // namespace corvane::qml
