#pragma once

#include <QtGlobal>

#include <limits>

namespace corvane {

// Adds a non-negative amount, stopping at the largest qint64 instead of wrapping: byte totals
// of a whole disk must never turn negative.
constexpr qint64 saturatingAdd(qint64 total, qint64 amount)
{
    constexpr qint64 largest = std::numeric_limits<qint64>::max();
    return amount > largest - total ? largest : total + amount;
}

} // namespace corvane
