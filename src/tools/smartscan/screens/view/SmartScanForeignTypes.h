#pragma once

#include "status/StorageStatusModel.h"
#include "tools/smartscan/SmartScanViewModel.h"

#include <QtQml/qqml.h>

// The Smart Scan view model as QML sees it, so the page compares states by name, and the
// storage status it reads. Never made from QML.
namespace corvane::qml {

struct SmartScanViewModelForeign {
    Q_GADGET
    QML_FOREIGN(corvane::SmartScanViewModel)
    QML_NAMED_ELEMENT(SmartScanViewModel)
    QML_UNCREATABLE("The tool container makes the Smart Scan view model.")
};

struct SmartScanStorageStatusForeign {
    Q_GADGET
    QML_FOREIGN(corvane::StorageStatusModel)
    QML_ANONYMOUS
};

} // namespace corvane::qml
