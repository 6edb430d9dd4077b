#pragma once

#include "app/shell/ToolValues.h"

namespace corvane {

class SimilarPhotosViewModel;

// Similar Photos as the shell reads it: the state's phase with the progress of a scan and the
// count and bytes of a finished removal, and whether there are sets to show.
GroupFinderToolValue similarPhotosValue(const SimilarPhotosViewModel& viewModel);

} // namespace corvane
