#pragma once

#include "app/shell/ToolValues.h"

namespace corvane {

class LargeOldFilesViewModel;

// Large & Old Files as the shell reads it: the state's case, whether records are shown, the
// personal scan and its closing sentence, and the last removal with its serial.
LargeOldFilesToolValue largeOldFilesValue(const LargeOldFilesViewModel& viewModel);

} // namespace corvane
