#pragma once

#include "tools/startup/LoginItemsViewState.h"

namespace corvane {

// Where the background-items feature stands: the same cases and payloads as the login items'
// (completed carries the number of distinct tokens the helper removed).
using BackgroundItemsViewState = LoginItemsViewState;

} // namespace corvane
