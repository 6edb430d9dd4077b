#pragma once

#include "navigation/AppRoute.h"

#include <optional>

namespace corvane {

// The sidebar entry that lights up for the selected route: nothing chosen counts as Smart Scan,
// pages without an entry of their own light their host's, and Settings lights none.
std::optional<AppRoute> highlightedRoute(std::optional<AppRoute> selection);

} // namespace corvane
