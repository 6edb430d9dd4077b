#pragma once

#include "tools/smartscan/screens/SmartCleanController.h"

#include <QtQml/qqml.h>

// The Smart Scan page's objects as QML sees them. Never made from QML.
namespace corvane::qml {

struct SmartCleanControllerForeign {
    Q_GADGET
    QML_FOREIGN(corvane::SmartCleanController)
    QML_NAMED_ELEMENT(SmartCleanController)
    QML_UNCREATABLE("The tool container makes the Smart Scan clean.")
};

} // namespace corvane::qml
