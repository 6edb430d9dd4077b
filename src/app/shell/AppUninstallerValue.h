#pragma once

#include "app/shell/ToolValues.h"

namespace corvane {

struct AppUninstallerState;

// App Uninstaller as the shell reads it: the state's case and, for a receipt, its items and
// the bytes of those that stayed removed.
AppUninstallerToolValue appUninstallerValue(const AppUninstallerState& state);

} // namespace corvane
