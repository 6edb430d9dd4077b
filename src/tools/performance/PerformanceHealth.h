#pragma once

#include <QHashFunctions>

#include <array>
#include <optional>

namespace corvane {

struct PerformanceSnapshot;

// The verdict on a measurement, ordered: a greater value is a worse state.
enum class PerformanceHealth : int {
    excellent = 0,
    good = 1,
    limited = 2,
    stressed = 3,
};

inline constexpr std::array<PerformanceHealth, 4> allPerformanceHealths{
    PerformanceHealth::excellent,
    PerformanceHealth::good,
    PerformanceHealth::limited,
    PerformanceHealth::stressed,
};

constexpr int rawValue(PerformanceHealth health)
{
    return static_cast<int>(health);
}

// None outside 0–3.
constexpr std::optional<PerformanceHealth> performanceHealthFromRawValue(int rawValue)
{
    if (rawValue < 0 || rawValue > 3)
        return std::nullopt;
    return static_cast<PerformanceHealth>(rawValue);
}

inline size_t qHash(PerformanceHealth health, size_t seed = 0) noexcept
{
    return ::qHash(rawValue(health), seed);
}

// Grades a measurement from its memory pressure, heat, whole-machine processor share and the
// free share of the home volume; nothing else of the snapshot counts.
PerformanceHealth assessPerformanceHealth(const PerformanceSnapshot& snapshot);

} // namespace corvane
