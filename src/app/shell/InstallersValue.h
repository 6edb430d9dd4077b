#pragma once

#include "app/shell/ToolValues.h"

namespace corvane {

class InstallersViewModel;

// Installers as the shell reads it: the state's case with the count and bytes of a finished
// removal, whether that removal was permanent, and whether the tab is offered.
InstallersToolValue installersValue(const InstallersViewModel& viewModel);

} // namespace corvane
