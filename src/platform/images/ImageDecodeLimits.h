#pragma once

#include <QtGlobal>

class QSize;

namespace corvane {

// What one decode may take: beyond these a picture is unreadable, never a crash.
inline constexpr int imageDecodeAllocationLimitMegabytes = 256; // Qt's decoders
inline constexpr qint64 heifDecodePixelLimit = 100'000'000; // libheif, which has no such setting

// Qt's allocation limit is process-wide; set once before the first decode.
void applyImageDecodeLimits();

// The size of a picture of `size` whose longer side is at most `maximumPixelSize`, aspect kept,
// each side at least 1. A picture within the bound keeps its size: nothing is enlarged.
QSize sizeFittingWithin(const QSize& size, int maximumPixelSize);

} // namespace corvane
