#pragma once

namespace corvane {

// The verdict on a measurement, ordered: a greater value is a worse state.
enum class PerformanceHealth : int {
    excellent = 0,
    good = 1,
    limited = 2,
    stressed = 3,
};

} // namespace corvane
