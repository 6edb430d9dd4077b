#pragma once

#include "tools/duplicates/DuplicateFinderViewModel.h"

#include <QtQml/qqml.h>

// The Duplicates view model as QML sees it: a known type with its enumerations, made only by
// the shell.
namespace corvane::qml {

struct DuplicateFinderViewModelForeign {
    Q_GADGET
    QML_FOREIGN(corvane::DuplicateFinderViewModel)
    QML_NAMED_ELEMENT(DuplicateFinderViewModel)
    QML_UNCREATABLE("The shell makes the Duplicates view model.")
};

} // namespace corvane::qml
