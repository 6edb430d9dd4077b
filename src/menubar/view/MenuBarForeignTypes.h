#pragma once

#include "menubar/popover/MenuBarPopoverModel.h"

#include <QtQml/qqml.h>

// The popover's model as QML sees it: a known type, so bindings to it are checked, but made
// only by the menu-bar controller.
namespace corvane::qml {

struct MenuBarPopoverModelForeign {
    Q_GADGET
    QML_FOREIGN(corvane::MenuBarPopoverModel)
    QML_NAMED_ELEMENT(MenuBarPopoverModel)
    QML_UNCREATABLE("Made by the menu-bar controller")
};

} // namespace corvane::qml
