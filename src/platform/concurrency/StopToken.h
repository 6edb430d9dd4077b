#pragma once

#include <stop_token>

namespace corvane {

// Cooperative cancellation: long work checks its token between items and leaves
// with CancellationError, changing nothing more.
void throwIfStopped(const std::stop_token& stop);

} // namespace corvane
