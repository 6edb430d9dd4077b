/*
 * Defines a four-step heat scale whose integer values carry its order, its conversions and its
 * hash.
 */
#pragma once

#include <QHashFunctions>

#include <array>
#include <optional>

namespace corvane {

// The system's thermal scale, ordered from cool to hot.
enum class PerformanceThermalState : int {
    nominal = 0,
    fair = 1,
    serious = 2,
    critical = 3,
};

inline constexpr std::array<PerformanceThermalState, 4> allPerformanceThermalStates{
    PerformanceThermalState::nominal,
    PerformanceThermalState::fair,
    PerformanceThermalState::serious,
    PerformanceThermalState::critical,
};

constexpr int rawValue(PerformanceThermalState state)
{
    return static_cast<int>(state);
}

// None outside 0–3.
constexpr std::optional<PerformanceThermalState> performanceThermalStateFromRawValue(int rawValue)
{
    // Checked before the cast, which would accept 4 and yield a state no enumerator names; a fifth
    // step needs this bound and the array above extended.
    if (rawValue < 0 || rawValue > 3)
        return std::nullopt;
    return static_cast<PerformanceThermalState>(rawValue);
}

inline size_t qHash(PerformanceThermalState state, size_t seed = 0) noexcept
{
    // Without the leading :: the plain name would find the overloads of this namespace, not Qt's
    // for int.
    return ::qHash(rawValue(state), seed);
}

} // namespace corvane
