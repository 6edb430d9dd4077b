/*
 * The adapter keeps just a reference to the view model and never deletes it.
 */
#include "app/shell/SmartScanLifecycle.h"

namespace corvane {

SmartScanLifecycle::~SmartScanLifecycle() = default;

ViewModelSmartScanLifecycle::ViewModelSmartScanLifecycle(SmartScanViewModel& viewModel)
    : viewModel_(viewModel)
{
}

} // namespace corvane
