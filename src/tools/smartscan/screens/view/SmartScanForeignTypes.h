#pragma once

#include "status/StorageStatusModel.h"
#include "tools/smartscan/SmartScanViewModel.h"
#include "tools/smartscan/screens/SmartCleanController.h"

#include <QtQml/qqml.h>

// The Smart Scan page's objects as QML sees them: the view model, so the page compares states by
// name, the clean and the storage status it reads. Never made from QML.
namespace corvane::qml {

struct SmartScanViewModelForeign {
    Q_GADGET
    QML_FOREIGN(corvane::SmartScanViewModel)
    QML_NAMED_ELEMENT(SmartScanViewModel)
    QML_UNCREATABLE("The tool container makes the Smart Scan view model.")
};

struct SmartCleanControllerForeign {
    Q_GADGET
    QML_FOREIGN(corvane::SmartCleanController)
    QML_NAMED_ELEMENT(SmartCleanController)
    QML_UNCREATABLE("The tool container makes the Smart Scan clean.")
};

struct SmartScanStorageStatusForeign {
    Q_GADGET
    QML_FOREIGN(corvane::StorageStatusModel)
    QML_ANONYMOUS
};

} // namespace corvane::qml
