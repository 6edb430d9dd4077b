#pragma once

#include "app/shell/ToolValues.h"

namespace corvane {

class SimulatorManagementViewModel;

// Simulators as the shell reads it: the listed devices, the ones being deleted and the receipt
// of the last deletion.
SimulatorsToolValue simulatorsValue(const SimulatorManagementViewModel& viewModel);

} // namespace corvane
