#pragma once

#include "app/shell/ToolEvents.h"
#include "cleanup/removal/InterruptedRemovalSweep.h"

#include <optional>

namespace corvane {

// The cleanup report of what a removal killed before it could report had removed: its bytes go
// into the month's tally and its notice tells that it was cut short and what went where. None
// when it had removed nothing.
std::optional<CleanupReport> interruptedRemovalReport(const InterruptedRemovalSweep::CutShortRemovals& removed);

} // namespace corvane
