#pragma once

#include "app/shell/ToolValues.h"

namespace corvane {

class SmartScanViewModel;

// Smart Scan as the shell reads it: the state's phase and progress, the kind of the last scan
// and the authorized folders.
SmartScanToolValue smartScanValue(const SmartScanViewModel& viewModel);

} // namespace corvane
