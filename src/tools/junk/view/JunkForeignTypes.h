#pragma once

#include "tools/junk/JunkCleanupViewModel.h"

#include <QtQml/qqml.h>

// The System Junk view model as QML sees it: a known type with its enumerations, made only by
// the shell.
namespace corvane::qml {

struct JunkCleanupViewModelForeign {
    Q_GADGET
    QML_FOREIGN(corvane::JunkCleanupViewModel)
    QML_NAMED_ELEMENT(JunkCleanupViewModel)
    QML_UNCREATABLE("The shell makes the System Junk view model.")
};

} // namespace corvane::qml
