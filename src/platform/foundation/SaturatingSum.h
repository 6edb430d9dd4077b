#pragma once

#include <QtGlobal>

#include <limits>

namespace corvane {

// Adds, stopping at the largest (or smallest) qint64 instead of wrapping: byte totals of a
// whole disk must never turn negative, and a sum that goes out of range is never undefined.
constexpr qint64 saturatingAdd(qint64 total, qint64 amount)
{
    qint64 sum = 0;
    if (__builtin_add_overflow(total, amount, &sum))
        return amount > 0 ? std::numeric_limits<qint64>::max() : std::numeric_limits<qint64>::min();
    return sum;
}

// The same for a difference.
constexpr qint64 saturatingSubtract(qint64 total, qint64 amount)
{
    qint64 difference = 0;
    if (__builtin_sub_overflow(total, amount, &difference))
        return amount < 0 ? std::numeric_limits<qint64>::max() : std::numeric_limits<qint64>::min();
    return difference;
}

} // namespace corvane
