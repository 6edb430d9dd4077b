#pragma once

#include <QtGlobal>

class QSize;

namespace corvane {

struct JpegFrameHeader;

// What one decode may take: beyond these a picture is unreadable, never a crash.
inline constexpr int imageDecodeAllocationLimitMegabytes = 256; // Qt's decoders
// No picture declaring more is opened: decoders take the size a file declares and allocate for
// it, libheif with no allocation limit, libjpeg and libtiff beneath Qt's, whose limit counts only
// the picture handed back.
inline constexpr qint64 declaredPixelLimit = 100'000'000;

// Qt's allocation limit is process-wide; set once before the first decode.
void applyImageDecodeLimits();

// Whether a JPEG of this frame can be decoded within the limits: no more than declaredPixelLimit
// pixels and, where the decoder keeps the whole picture's coefficients (progressive files), no
// more coefficient bytes than Qt's allocation limit. A file of a few kilobytes can declare 60,000
// by 60,000 pixels.
bool jpegFrameWithinDecodeLimits(const JpegFrameHeader& frame);

// The size of a picture of `size` whose longer side is at most `maximumPixelSize`, aspect kept,
// each side at least 1. A picture within the bound keeps its size: nothing is enlarged.
QSize sizeFittingWithin(const QSize& size, int maximumPixelSize);

} // namespace corvane
