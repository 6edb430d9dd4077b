#pragma once

#include "tools/status/SpeedTestResult.h"

#include <stop_token>

namespace corvane {

// Measures the internet connection. Blocks the calling worker thread (never the GUI thread)
// until the measurement ends; a stop ends it early with CancellationError. Other failures
// throw an AppError whose description the speed panel shows.
class SpeedTesting {
public:
    virtual ~SpeedTesting() = default;

    virtual SpeedTestResult run(std::stop_token stop) const = 0;
};

} // namespace corvane
