#pragma once

namespace corvane {

// The system's thermal scale, ordered from cool to hot.
enum class PerformanceThermalState : int {
    nominal = 0,
    fair = 1,
    serious = 2,
    critical = 3,
};

} // namespace corvane
