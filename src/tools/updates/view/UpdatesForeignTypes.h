#pragma once

#include "UpdateCardRows.h"
#include "tools/updates/InstalledAppUpdaterViewModel.h"

#include <QtQml/qqml.h>

// The Updates view model and the page's cards as QML sees them. Never made from QML.
namespace corvane::qml {

struct InstalledAppUpdaterViewModelForeign {
    Q_GADGET
    QML_FOREIGN(corvane::InstalledAppUpdaterViewModel)
    QML_NAMED_ELEMENT(InstalledAppUpdaterViewModel)
    QML_UNCREATABLE("The tool container makes the Updates view model.")
};

struct UpdateCardListModelForeign {
    Q_GADGET
    QML_FOREIGN(corvane::UpdateCardListModel)
    QML_NAMED_ELEMENT(UpdateCardListModel)
    QML_UNCREATABLE("The Updates page makes its cards.")
};

} // namespace corvane::qml
