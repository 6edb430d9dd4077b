#include "platform/images/ImageDecodeLimits.h"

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
