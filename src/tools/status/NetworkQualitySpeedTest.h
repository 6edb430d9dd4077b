#pragma once

#include "platform/foundation/AppError.h"
#include "platform/foundation/SystemLocations.h"
#include "tools/status/SpeedTesting.h"

namespace corvane {

// Measures the connection with the system's network-quality tool, "/usr/bin/networkQuality -c",
// within 90 seconds. Where that tool is missing and Debian's speedtest-cli is installed, that
// one measures instead ("--json --secure"; no responsiveness). With neither, the answer names
// the tool that is missing. Holds no state.
class NetworkQualitySpeedTest final : public SpeedTesting {
public:
    // The tool finished but its output held no speeds.
    class Unreadable final : public AppError {
    public:
        QString description() const override;
    };
    // Neither tool is installed.
    class ToolMissing final : public AppError {
    public:
        QString description() const override;
    };

    static constexpr double timeLimitSeconds = 90;

    // The tools are looked for under `locations` (a fixture root in tests).
    explicit NetworkQualitySpeedTest(SystemLocations locations = SystemLocations::production());

    // speedtest-cli only where it is installed and the network-quality tool is not.
    SpeedTestTool tool() const override;
    // Throws ToolMissing, Unreadable, the process runner's errors unchanged, or CancellationError.
    SpeedTestResult run(std::stop_token stop) const override;

private:
    SystemLocations locations_;
};

} // namespace corvane
