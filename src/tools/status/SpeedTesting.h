#pragma once

#include "tools/status/SpeedTestResult.h"

#include <stop_token>

namespace corvane {

// The system's network-quality tool, or Debian's speedtest-cli standing in for it.
enum class SpeedTestTool { networkQuality, speedtestCli };

// Measures the internet connection. Blocks the calling worker thread (never the GUI thread)
// until the measurement ends; a stop ends it early with CancellationError. Other failures
// throw an AppError whose description the speed panel shows.
class SpeedTesting {
public:
    virtual ~SpeedTesting() = default;

    // Which tool a test started now would measure with; its servers are named to the user.
    virtual SpeedTestTool tool() const { return SpeedTestTool::networkQuality; }

    virtual SpeedTestResult run(std::stop_token stop) const = 0;
};

} // namespace corvane
