#pragma once

#include <memory>

namespace corvane {

// Lets go of `value` on the application's thread pool: when this was its last holder, a large
// value (thousands of records and their texts) is freed there rather than on the GUI thread.
void releaseInBackground(std::shared_ptr<const void> value);

} // namespace corvane
