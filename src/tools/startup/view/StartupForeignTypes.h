#pragma once

#include "tools/startup/BackgroundItemsViewModel.h"
#include "tools/startup/LoginItemsViewModel.h"
#include "tools/startup/StartupItemListViewModel.h"

#include <QtQml/qqml.h>

// The two view models of the Startup Items page as QML sees them. Never made from QML.
namespace corvane::qml {

// What both view models share; QML knows it only through them.
struct StartupItemListViewModelForeign {
    Q_GADGET
    QML_FOREIGN(corvane::StartupItemListViewModel)
    QML_ANONYMOUS
};

struct LoginItemsViewModelForeign {
    Q_GADGET
    QML_FOREIGN(corvane::LoginItemsViewModel)
    QML_NAMED_ELEMENT(LoginItemsViewModel)
    QML_UNCREATABLE("The tool container makes the login items view model.")
};

struct BackgroundItemsViewModelForeign {
    Q_GADGET
    QML_FOREIGN(corvane::BackgroundItemsViewModel)
    QML_NAMED_ELEMENT(BackgroundItemsViewModel)
    QML_UNCREATABLE("The tool container makes the background items view model.")
};

} // namespace corvane::qml
