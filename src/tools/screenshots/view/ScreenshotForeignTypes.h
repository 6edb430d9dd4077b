#pragma once

#include "tools/screenshots/view/ScreenshotFinderViewModel.h"

#include <QtQml/qqml.h>

// The Screenshots view model as QML sees it: a known type with its phases, made only by the shell.
namespace corvane::qml {

struct ScreenshotFinderViewModelForeign {
    Q_GADGET
    QML_FOREIGN(corvane::ScreenshotFinderViewModel)
    QML_NAMED_ELEMENT(ScreenshotFinderViewModel)
    QML_UNCREATABLE("The shell makes the Screenshots view model.")
};

} // namespace corvane::qml
