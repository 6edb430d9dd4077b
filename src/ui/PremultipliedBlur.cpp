#include "ui/PremultipliedBlur.h"

#include <QImage>
#include <QRect>

#include <algorithm>
#include <cmath>
#include <vector>

namespace corvane {
namespace {

// The recursive Gaussian of Young and van Vliet: y[n] = B x[n] + a1 y[n-1] + a2 y[n-2] + a3 y[n-3],
// run once forwards and once backwards.
struct RecursiveGaussian {
    float gain = 1;
    float a1 = 0;
    float a2 = 0;
    float a3 = 0;

    explicit RecursiveGaussian(qreal sigma)
    {
        const qreal q =
            sigma >= 2.5 ? 0.98711 * sigma - 0.96330 : 3.97156 - 4.14554 * std::sqrt(1 - 0.26891 * sigma);
        const qreal q2 = q * q;
        const qreal q3 = q2 * q;
        const qreal b0 = 1.57825 + 2.44413 * q + 1.4281 * q2 + 0.422205 * q3;
        const qreal b1 = 2.44413 * q + 2.85619 * q2 + 1.26661 * q3;
        const qreal b2 = -(1.4281 * q2 + 1.26661 * q3);
        const qreal b3 = 0.422205 * q3;
        a1 = float(b1 / b0);
        a2 = float(b2 / b0);
        a3 = float(b3 / b0);
        gain = float(1 - (b1 + b2 + b3) / b0);
    }
};

// Filters one line of `length` elements of `width` floats each, spaced `width` apart, with
// zeros before it and `tail` zeros after it (the picture's transparent outside).
void blurPremultipliedLine(float* line, int length, int width, int tail, const RecursiveGaussian& filter,
                           std::vector<float>& scratch)
{
    // Three zero elements on either side stand for the outside, so the loops need no edge cases.
    const int padded = length + tail;
    scratch.assign(std::size_t(padded + 6) * std::size_t(width), 0.0f);
    float* out = scratch.data() + std::ptrdiff_t(3) * width;
    for (int n = 0; n < padded; ++n) {
        float* y = out + std::ptrdiff_t(n) * width;
        const float* y1 = y - width;
        const float* y2 = y - 2 * width;
        const float* y3 = y - 3 * width;
        if (n < length) {
            const float* x = line + std::ptrdiff_t(n) * width;
            for (int c = 0; c < width; ++c)
                y[c] = filter.gain * x[c] + filter.a1 * y1[c] + filter.a2 * y2[c] + filter.a3 * y3[c];
        } else {
            for (int c = 0; c < width; ++c)
                y[c] = filter.a1 * y1[c] + filter.a2 * y2[c] + filter.a3 * y3[c];
        }
    }
    // Backwards in place: each element is read once more before it is replaced.
    for (int n = padded - 1; n >= 0; --n) {
        float* y = out + std::ptrdiff_t(n) * width;
        const float* y1 = y + width;
        const float* y2 = y + 2 * width;
        const float* y3 = y + 3 * width;
        for (int c = 0; c < width; ++c)
            y[c] = filter.gain * y[c] + filter.a1 * y1[c] + filter.a2 * y2[c] + filter.a3 * y3[c];
    }
    std::copy(out, out + std::ptrdiff_t(length) * width, line);
}

// The smallest rectangle holding every pixel that is not fully transparent.
QRect paintedPremultipliedBounds(const QImage& image)
{
    int left = image.width();
    int right = -1;
    int top = image.height();
    int bottom = -1;
    for (int y = 0; y < image.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        int first = 0;
        while (first < image.width() && row[first] == 0)
            ++first;
        if (first == image.width())
            continue;
        int last = image.width() - 1;
        while (row[last] == 0)
            --last;
        left = std::min(left, first);
        right = std::max(right, last);
        top = std::min(top, y);
        bottom = y;
    }
    return right < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
}

quint32 premultipliedChannel(float value, quint32 ceiling)
{
    return std::min(ceiling, quint32(std::clamp(std::lround(value), 0L, 255L)));
}

} // namespace

void blurPremultiplied(QImage& image, qreal radius)
{
    if (!(radius >= 0.5) || !std::isfinite(radius) || image.isNull())
        return;
    if (image.format() != QImage::Format_ARGB32_Premultiplied)
        image.convertTo(QImage::Format_ARGB32_Premultiplied);
    // Past four standard deviations a pixel moves its neighbours by far less than one step.
    const int reach = int(std::ceil(4 * radius));
    const QRect area = paintedPremultipliedBounds(image).adjusted(-reach, -reach, reach, reach) & image.rect();
    if (area.isEmpty())
        return;
    const int width = area.width();
    const int height = area.height();
    std::vector<float> pixels(std::size_t(width) * std::size_t(height) * 4);
    for (int y = 0; y < height; ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(area.top() + y)) + area.left();
        float* out = pixels.data() + std::ptrdiff_t(y) * width * 4;
        for (int x = 0; x < width; ++x) {
            out[4 * x] = float(qAlpha(row[x]));
            out[4 * x + 1] = float(qRed(row[x]));
            out[4 * x + 2] = float(qGreen(row[x]));
            out[4 * x + 3] = float(qBlue(row[x]));
        }
    }
    const RecursiveGaussian filter(radius);
    std::vector<float> scratch;
    for (int y = 0; y < height; ++y)
        blurPremultipliedLine(pixels.data() + std::ptrdiff_t(y) * width * 4, width, 4, reach, filter, scratch);
    // The columns all at once, a whole row being one element: the memory is read in order.
    blurPremultipliedLine(pixels.data(), height, width * 4, reach, filter, scratch);
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(area.top() + y)) + area.left();
        const float* in = pixels.data() + std::ptrdiff_t(y) * width * 4;
        for (int x = 0; x < width; ++x) {
            const quint32 alpha = premultipliedChannel(in[4 * x], 255);
            row[x] = (alpha << 24) | (premultipliedChannel(in[4 * x + 1], alpha) << 16) |
                     (premultipliedChannel(in[4 * x + 2], alpha) << 8) | premultipliedChannel(in[4 * x + 3], alpha);
        }
    }
}

} // namespace corvane
