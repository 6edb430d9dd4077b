#pragma once

#include "app/shell/ToolValues.h"

namespace corvane {

class AIClutterViewModel;

// AI Clutter as the shell reads it: the state's phase, the fraction of a scan, the receipt of a
// finished clean and whether a result is present.
AIClutterToolValue aiClutterValue(const AIClutterViewModel& viewModel);

} // namespace corvane
