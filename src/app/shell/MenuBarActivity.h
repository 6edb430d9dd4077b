#pragma once

#include "status/MenuBarActivityStatus.h"

#include <optional>

namespace corvane {

struct ToolValues;

// The one busy tool the menu bar names, in a fixed order of precedence: a simulator deletion,
// the verified cleanup, Smart Scan, the finders, the uninstaller, System Junk. None when no
// tool works.
std::optional<MenuBarActivityStatus> menuBarActivity(const ToolValues& tools);

} // namespace corvane
