#include "platform/images/ImageDecodeLimits.h"

#include "platform/images/JpegFrameHeader.h"
#include "platform/images/PngChunkLayout.h"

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
    if (qint64(frame.width) * frame.height > declaredPixelLimit)
        return false;
    return !frame.keepsWholeImageCoefficients()
        || frame.coefficientBytes() <= qint64(imageDecodeAllocationLimitMegabytes) * 1024 * 1024;
}

bool encodedImageWithinDecodeLimits(QByteArrayView bytes)
{
    if (bytes.startsWith("\x89PNG\r\n\x1a\n"))
        return pngChunksLieWithinBytes(bytes);
    if (bytes.startsWith("\xff\xd8")) {
        const std::optional<JpegFrameHeader> frame = readJpegFrameHeader(bytes);
        return frame && jpegFrameWithinDecodeLimits(*frame);
    }
    return true;
}

QSize sizeFittingWithin(const QSize& size, int maximumPixelSize)
{
    const int longer = std::max(size.width(), size.height());
    if (size.isEmpty() || maximumPixelSize < 1 || longer <= maximumPixelSize)
        return size;
    const double scale = double(maximumPixelSize) / double(longer);
    const auto fitted = [scale](int side) { return std::max(1, int(std::lround(side * scale))); };
    return {fitted(size.width()), fitted(size.height())};
}

} // namespace corvane
