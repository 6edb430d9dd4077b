#pragma once

#include "app/shell/ToolValues.h"

namespace corvane {

class ScreenshotFinderViewModel;

// Screenshots as the shell reads it: the state's case, where a scan looks now, and what a finished
// removal took.
ScreenshotsToolValue screenshotsValue(const ScreenshotFinderViewModel& viewModel);

} // namespace corvane
