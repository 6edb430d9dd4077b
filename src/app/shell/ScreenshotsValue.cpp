/*
 * Flattens the screenshot finder's state into a plain value for the shell. The phase travels as
 * text that RouteState.cpp compares with words such as "loaded" and "moving", so renaming a Phase
 * case would silently lose those marks.
 */
#include "app/shell/ScreenshotsValue.h"

#include "tools/screenshots/view/ScreenshotFinderViewModel.h"

#include <QMetaEnum>

namespace corvane {

ScreenshotsToolValue screenshotsValue(const ScreenshotFinderViewModel& viewModel)
{
    ScreenshotsToolValue value;
    // The case's own name, as the published enumeration spells it.
    value.phase = QString::fromLatin1(
        QMetaEnum::fromType<ScreenshotFinderViewModel::Phase>().valueToKey(static_cast<int>(viewModel.phase())));
    // Fields belonging to a state that is not current keep their defaults.
    if (const auto* scanning = viewModel.state().as<ScreenshotFinderState::Scanning>())
        value.currentLocation = scanning->progress.currentLocation;
    if (const auto* completed = viewModel.state().as<ScreenshotFinderState::Completed>()) {
        value.itemCount = completed->itemCount;
        value.vaultedBytes = completed->vaultedBytes;
    }
    return value;
}

} // namespace corvane
