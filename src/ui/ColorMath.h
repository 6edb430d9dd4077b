#pragma once

#include <QtGlobal>

namespace corvane {

// A 24-bit sRGB colour 0xRRGGBB.
using Rgb = quint32;

// The colour t of the way from a to b, per channel, rounded half away from zero and
// clamped to 0...255. t is not limited to 0...1.
Rgb mixHex(Rgb a, Rgb b, double t);

// A near-neutral grey: the largest channel minus the smallest is below 9.
bool isNearGreyHex(Rgb colour);

} // namespace corvane
