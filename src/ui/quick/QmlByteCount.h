#pragma once

#include <QtGlobal>

#include <algorithm>
#include <cmath>

namespace corvane {

// A byte count handed over by QML, where numbers are doubles (and 64-bit integer properties
// cannot take a written number in Qt 6.4): the nearest whole byte, held to what a signed
// 64-bit count holds; a value that is not a number counts as 0.
inline qint64 byteCountFromQml(double value)
{
    if (std::isnan(value))
        return 0;
    // The largest double below 2^63, so the conversion never overflows.
    constexpr double largest = 9223372036854774784.0;
    return qint64(std::llround(std::clamp(value, -largest, largest)));
}

} // namespace corvane
