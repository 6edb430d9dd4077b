#pragma once

#include "app/shell/ToolValues.h"

namespace corvane {

class DuplicateFinderViewModel;

// Duplicates as the shell reads it: the state's phase with the progress of a scan and the count
// and bytes of a finished removal, and whether there are groups to show.
GroupFinderToolValue duplicatesValue(const DuplicateFinderViewModel& viewModel);

} // namespace corvane
