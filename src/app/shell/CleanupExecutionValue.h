#pragma once

#include "app/shell/ToolValues.h"

namespace corvane {

struct CleanupExecutionCoordinatorState;

// The verified cleanup's state as the shell reads it.
CleanupExecutionToolValue cleanupExecutionValue(const CleanupExecutionCoordinatorState& state);

} // namespace corvane
