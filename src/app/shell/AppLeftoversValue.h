#pragma once

#include "app/shell/ToolValues.h"

namespace corvane {

class AppLeftoversViewModel;

// App Leftovers as the shell reads it: the state's case with the count and bytes of a finished
// removal.
RemovalStateValue appLeftoversValue(const AppLeftoversViewModel& viewModel);

} // namespace corvane
