/*
 * Reduces a thumbnail to 9 × 8 pixels and reads a fingerprint from them in a single pass over the
 * rows. Drawing and reading are separate steps, and reading falls back on drawing when it is given
 * an image of another size.
 */
#include "tools/photos/PhotoWorkingImage.h"

#include <QPainter>

#include <algorithm>
#include <array>

namespace corvane {

namespace {

using CompositedPixel = std::array<int, 3>;

// A premultiplied pixel over white: c + (255 − a) per channel. A transparent pixel is white,
// an opaque one keeps its values, half-transparent black (alpha 128) gives 127.
CompositedPixel compositedOnWhite(const uchar* rgba)
{
    // Premultiplied channels do not exceed their alpha, so the sum normally stays within 255; the
    // clamp covers pixels that break this rule.
    const int uncovered = 255 - rgba[3];
    return {std::min(255, rgba[0] + uncovered), std::min(255, rgba[1] + uncovered), std::min(255, rgba[2] + uncovered)};
}

int workingPixelBrightness(const CompositedPixel& pixel)
{
    // The weights add up to 1000 and are not divided out, so brightness runs from 0 to 255000 and
    // two pixels are compared without rounding.
    return 299 * pixel[0] + 587 * pixel[1] + 114 * pixel[2];
}

} // namespace

QImage drawPhotoWorkingImage(const QImage& thumbnail)
{
    QImage working(photoWorkingImageWidth, photoWorkingImageHeight, QImage::Format_RGBA8888_Premultiplied);
    if (working.isNull() || thumbnail.isNull())
        return {};
    // A new QImage holds uninitialised pixels, and transparent parts of the thumbnail would let
    // them show through.
    working.fill(Qt::transparent);
    QPainter painter(&working);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    painter.drawImage(QRectF(0, 0, photoWorkingImageWidth, photoWorkingImageHeight), thumbnail,
                      QRectF(thumbnail.rect()));
    painter.end();
    return working;
}

PhotoFingerprint photoFingerprintOfWorkingImage(const QImage& workingImage, const QSize& storedPixelSize)
{
    const QSize workingSize(photoWorkingImageWidth, photoWorkingImageHeight);
    // The loop reads raw bytes as red, green, blue, alpha, so even an image of the right size is
    // converted to that format first.
    const QImage image = workingImage.size() == workingSize
        ? workingImage.convertToFormat(QImage::Format_RGBA8888_Premultiplied)
        : drawPhotoWorkingImage(workingImage);
    PhotoFingerprint fingerprint;
    // A size with either side negative, as a default QSize has, is invalid and sets both fields to
    // 0.
    fingerprint.width = storedPixelSize.isValid() ? storedPixelSize.width() : 0;
    fingerprint.height = storedPixelSize.isValid() ? storedPixelSize.height() : 0;
    fingerprint.visualSignature.reserve(photoVisualSignatureLength);
    std::array<int, 3> sums{};
    for (int row = 0; row < photoWorkingImageHeight; ++row) {
        const uchar* line = image.constScanLine(row);
        std::array<CompositedPixel, photoWorkingImageWidth> pixels{};
        for (int column = 0; column < photoWorkingImageWidth; ++column) {
            pixels[column] = compositedOnWhite(line + 4 * column);
            for (int channel = 0; channel < 3; ++channel)
                sums[channel] += pixels[column][channel];
        }
        for (int column = 0; column + 1 < photoWorkingImageWidth; ++column) {
            // Row 2, column 3 sets bit 19. Equal neighbours leave the bit clear, so a plain area
            // gives zeros.
            if (workingPixelBrightness(pixels[column]) > workingPixelBrightness(pixels[column + 1]))
                fingerprint.hash |= quint64(1) << (row * 8 + column);
            for (int channel = 0; channel < 3; ++channel)
                fingerprint.visualSignature.append(char(pixels[column][channel]));
        }
    }
    constexpr int pixelCount = photoWorkingImageWidth * photoWorkingImageHeight;
    // A sum of 9180 over 72 pixels gives 127, not 127.5; the largest sum, 18360, gives 255, so the
    // quint8 casts lose nothing.
    fingerprint.averageRed = quint8(sums[0] / pixelCount);
    fingerprint.averageGreen = quint8(sums[1] / pixelCount);
    fingerprint.averageBlue = quint8(sums[2] / pixelCount);
    return fingerprint;
}

} // namespace corvane
