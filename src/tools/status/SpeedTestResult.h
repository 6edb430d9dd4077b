#pragma once

#include <optional>

namespace corvane {

// One measurement of the internet connection.
struct SpeedTestResult {
    double downloadMbps = 0; // megabits per second, decimal
    double uploadMbps = 0;
    std::optional<int> responsiveness; // the tool's figure, rounded; none when it gave none

    bool operator==(const SpeedTestResult&) const = default;
};

} // namespace corvane
