#pragma once

#include <chrono>

namespace corvane::process_internal {

// A time limit in seconds as a clock duration: anything below 10 ms, NaN included, waits 10 ms,
// and a limit far beyond any real one is capped so that adding it to the clock cannot overflow.
inline std::chrono::steady_clock::duration processTimeLimit(double seconds)
{
    constexpr double minimumSeconds = 0.01;
    constexpr double maximumSeconds = 1.0e9;
    if (!(seconds >= minimumSeconds))
        seconds = minimumSeconds;
    if (seconds > maximumSeconds)
        seconds = maximumSeconds;
    return std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(seconds));
}

} // namespace corvane::process_internal
