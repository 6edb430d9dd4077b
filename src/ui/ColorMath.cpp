/*
 * Works on packed colours one 8-bit channel at a time.
 */
#include "ui/ColorMath.h"

#include <algorithm>
#include <cmath>

namespace corvane {

Rgb mixHex(Rgb a, Rgb b, double t)
{
    Rgb result = 0;
    for (int shift : {16, 8, 0}) {
        const double x = double((a >> shift) & 0xFF);
        const double y = double((b >> shift) & 0xFF);
        // Clamped before the cast, as t may lie outside 0...1: from 16 to 32 at t = -2 comes to
        // -16, stored as 0.
        const double mixed = std::clamp(std::round(x + t * (y - x)), 0.0, 255.0);
        result |= Rgb(mixed) << shift;
    }
    return result;
}

bool isNearGreyHex(Rgb colour)
{
    const int r = int((colour >> 16) & 0xFF);
    const int g = int((colour >> 8) & 0xFF);
    const int b = int(colour & 0xFF);
    return std::max({r, g, b}) - std::min({r, g, b}) < 9;
}

} // namespace corvane
