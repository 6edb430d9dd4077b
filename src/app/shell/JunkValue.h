#pragma once

#include "app/shell/ToolValues.h"

namespace corvane {

class JunkCleanupViewModel;

// System Junk as the shell reads it: the state's phase, where a scan looks and how far it came,
// how far a clean came, the deleted items of a finished clean and whether a result is present.
JunkToolValue junkValue(const JunkCleanupViewModel& viewModel);

} // namespace corvane
