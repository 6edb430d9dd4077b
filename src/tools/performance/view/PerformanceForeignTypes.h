#pragma once

#include "tools/performance/PerformanceViewModel.h"

#include <QtQml/qqml.h>

// The Performance view model as QML sees it: a known type with its states, made only by the shell.
namespace corvane::qml {

struct PerformanceViewModelForeign {
    Q_GADGET
    QML_FOREIGN(corvane::PerformanceViewModel)
    QML_NAMED_ELEMENT(PerformanceViewModel)
    QML_UNCREATABLE("The shell makes the Performance view model.")
};

} // namespace corvane::qml
