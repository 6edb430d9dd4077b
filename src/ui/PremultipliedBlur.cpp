#include "ui/PremultipliedBlur.h"

#include <QImage>
#include <QRect>

#include <algorithm>
#include <cmath>
#include <vector>

namespace corvane {
namespace {

// The recursive Gaussian of Young and van Vliet: y[n] = B x[n] + a1 y[n-1] + a2 y[n-2] + a3 y[n-3],
// run once forwards and once backwards. Its response is a little wider in the tails than a
// Gaussian; with the published scale q an edge stays within about 1.5 % of the exact blur.
struct RecursiveGaussian {
    float gain = 1;
    float a1 = 0;
    float a2 = 0;
    float a3 = 0;

    explicit RecursiveGaussian(qreal sigma)
    {
        const qreal q = sigma >= 2.5 ? 0.98711 * sigma - 0.96330 : 3.97156 - 4.14554 * std::sqrt(1 - 0.26891 * sigma);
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

// Filters one line of `length` elements of `width` floats each, spaced `width` apart, in place,
// with zeros before it and `tail` zeros after it (the picture's transparent outside), whose
// response is kept in `tailValues`.
void blurPremultipliedLine(float* line, int length, int width, int tail, const RecursiveGaussian& filter,
                           std::vector<float>& tailValues, const std::vector<float>& zeros)
{
    tailValues.resize(std::size_t(tail) * std::size_t(width));
    const int padded = length + tail;
    const auto element = [&](int n) -> float* {
        if (n < length)
            return line + std::ptrdiff_t(n) * width;
        return tailValues.data() + std::ptrdiff_t(n - length) * width;
    };
    const auto history = [&](int n) -> const float* { return n < 0 || n >= padded ? zeros.data() : element(n); };
    for (int n = 0; n < padded; ++n) {
        float* y = element(n);
        const float* y1 = history(n - 1);
        const float* y2 = history(n - 2);
        const float* y3 = history(n - 3);
        const float* x = n < length ? y : zeros.data();
        for (int c = 0; c < width; ++c)
            y[c] = filter.gain * x[c] + filter.a1 * y1[c] + filter.a2 * y2[c] + filter.a3 * y3[c];
    }
    // Backwards in place: each element is read once more before it is replaced.
    for (int n = padded - 1; n >= 0; --n) {
        float* y = element(n);
        const float* y1 = history(n + 1);
        const float* y2 = history(n + 2);
        const float* y3 = history(n + 3);
        for (int c = 0; c < width; ++c)
            y[c] = filter.gain * y[c] + filter.a1 * y1[c] + filter.a2 * y2[c] + filter.a3 * y3[c];
    }
}

// The smallest rectangle holding every pixel that is not fully transparent.
QRect paintedPremultipliedBounds(const QImage& image, int channels)
{
    const int rowBytes = image.width() * channels;
    int left = rowBytes;
    int right = -1;
    int top = image.height();
    int bottom = -1;
    for (int y = 0; y < image.height(); ++y) {
        const uchar* row = image.constScanLine(y);
        int first = 0;
        while (first < rowBytes && row[first] == 0)
            ++first;
        if (first == rowBytes)
            continue;
        int last = rowBytes - 1;
        while (row[last] == 0)
            --last;
        left = std::min(left, first / channels);
        right = std::max(right, last / channels);
        top = std::min(top, y);
        bottom = y;
    }
    return right < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
}

} // namespace

void blurPremultiplied(QImage& image, qreal radius)
{
    if (!(radius >= 0.5) || !std::isfinite(radius) || image.isNull())
        return;
    if (image.format() != QImage::Format_ARGB32_Premultiplied && image.format() != QImage::Format_Alpha8)
        image.convertTo(QImage::Format_ARGB32_Premultiplied);
    // A 32-bit pixel's bytes in memory are its channels, whatever their order: each is filtered
    // alike, and a colour never exceeds the alpha after it, as sums of products keep that order.
    const int channels = image.format() == QImage::Format_Alpha8 ? 1 : 4;
    // Past four standard deviations a pixel moves its neighbours by far less than one step.
    const int reach = int(std::ceil(4 * radius));
    const QRect area =
        paintedPremultipliedBounds(image, channels).adjusted(-reach, -reach, reach, reach) & image.rect();
    if (area.isEmpty())
        return;
    const int lineFloats = area.width() * channels;
    const int height = area.height();
    std::vector<float> values(std::size_t(lineFloats) * std::size_t(height));
    for (int y = 0; y < height; ++y) {
        const uchar* row = image.constScanLine(area.top() + y) + area.left() * channels;
        std::copy(row, row + lineFloats, values.begin() + std::ptrdiff_t(y) * lineFloats);
    }
    const RecursiveGaussian filter(radius);
    const std::vector<float> zeros(std::size_t(lineFloats), 0.0f);
    std::vector<float> tailValues;
    for (int y = 0; y < height; ++y)
        blurPremultipliedLine(values.data() + std::ptrdiff_t(y) * lineFloats, area.width(), channels, reach, filter,
                              tailValues, zeros);
    // The columns all at once, a whole row being one element: the memory is read in order.
    blurPremultipliedLine(values.data(), height, lineFloats, reach, filter, tailValues, zeros);
    for (int y = 0; y < height; ++y) {
        uchar* row = image.scanLine(area.top() + y) + area.left() * channels;
        const float* in = values.data() + std::ptrdiff_t(y) * lineFloats;
        for (int i = 0; i < lineFloats; ++i)
            row[i] = uchar(std::clamp(in[i] + 0.5f, 0.0f, 255.0f));
    }
    if (channels == 4) {
        // Rounding may leave a colour a step above its alpha; premultiplied data must not.
        for (int y = area.top(); y <= area.bottom(); ++y) {
            auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
            for (int x = area.left(); x <= area.right(); ++x) {
                const int alpha = qAlpha(row[x]);
                row[x] = qRgba(std::min(qRed(row[x]), alpha), std::min(qGreen(row[x]), alpha),
                               std::min(qBlue(row[x]), alpha), alpha);
            }
        }
    }
}

} // namespace corvane
