/*
 * Holds the checks that keep a decode within fixed limits, and the arithmetic for fitting a
 * picture into a bound.
 */
#include "platform/images/ImageDecodeLimits.h"

#include "platform/images/JpegFrameHeader.h"

#include <QImageReader>
#include <QSize>

#include <algorithm>
#include <cmath>
#include <mutex>

namespace corvane {

void applyImageDecodeLimits()
{
    static std::once_flag applied;
    std::call_once(applied, [] { QImageReader::setAllocationLimit(imageDecodeAllocationLimitMegabytes); });
}

bool jpegFrameWithinDecodeLimits(const JpegFrameHeader& frame)
{
    // Widened first, since two 16-bit sides can multiply past an int.
    if (qint64(frame.width) * frame.height > declaredPixelLimit)
        return false;
    return !frame.keepsWholeImageCoefficients()
        || frame.coefficientBytes() <= qint64(imageDecodeAllocationLimitMegabytes) * 1024 * 1024;
}

QSize sizeFittingWithin(const QSize& size, int maximumPixelSize)
{
    const int longer = std::max(size.width(), size.height());
    if (size.isEmpty() || maximumPixelSize < 1 || longer <= maximumPixelSize)
        return size;
    // 4000 by 3000 within 1000 gives 0.25 and so 1000 by 750. For 5000 by 2 within 100 the short
    // side rounds to 0 and is raised to 1.
    const double scale = double(maximumPixelSize) / double(longer);
    const auto fitted = [scale](int side) { return std::max(1, int(std::lround(side * scale))); };
    return {fitted(size.width()), fitted(size.height())};
}

} // namespace corvane
