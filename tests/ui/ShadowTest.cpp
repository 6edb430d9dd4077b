/*
 * Compares the shadow painter's results with slower, plainer ways of reaching the same pixels.
 * Shadows cut into stretched pieces are drawn out and matched with one tinted from the full mask,
 * and the painter's blur is matched with box passes computed straight from their definition.
 * Another test uses image cache keys to check that shadows of one look share an image across
 * sizes. Pixels must match exactly, so even a change in rounding makes a test fail.
 */
#include "ui/quick/LFShadowPainter.h"

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QRect>
#include <QSize>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace corvane {
namespace {

// The shadow as its whole mask draws it, tinted.
QImage wholeShadow(QSize size, qreal cornerRadius, qreal blur, const QColor& colour)
{
    QImage tinted(size, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds uninitialised pixels, so it has to be cleared before anything is blended
    // onto it.
    tinted.fill(Qt::transparent);
    QPainter tint(&tinted);
    tint.drawImage(0, 0, LFShadowPainter::shadowMask(size, cornerRadius, blur));
    // SourceIn keeps the fill colour only in proportion to the alpha already there, which gives
    // the colour the mask's shape.
    tint.setCompositionMode(QPainter::CompositionMode_SourceIn);
    tint.fillRect(tinted.rect(), colour);
    tint.end();
    return tinted;
}

// The pieces drawn as the scene graph draws them: each source stretched to its target, unsmoothed.
QImage drawnPieces(const LFShadowPainter::Pieces& shadow, QSize size)
{
    QImage drawn(size, QImage::Format_ARGB32_Premultiplied);
    drawn.fill(Qt::transparent);
    QPainter painter(&drawn);
    // Pieces blend over what is already drawn, so an overlap would darken a translucent shadow
    // twice and a gap would stay transparent; either breaks the comparison.
    for (const LFShadowPainter::Pieces::Piece& piece : shadow.pieces)
        painter.drawImage(piece.target, shadow.image, piece.source);
    painter.end();
    return drawn;
}

struct ShadowCase {
    const char* name;
    QSize size;
    qreal cornerRadius;
    qreal blur;
    QColor colour;
    // Nine means cut along both axes, three along one, and one means left whole. One long side is
    // not enough for a cut: 1400 by 40 stays whole.
    int pieces;
};

TEST(ShadowTest, AShadowDrawsPixelForPixelAsItsWholeMaskWhetherWholeOrInPieces)
{
    const ShadowCase cases[] = {
        {"a wide card's soft shadow", {1040, 720}, 22, 20, QColor::fromRgbF(0, 0, 0, 0.10), 9},
        {"a card's faint close shadow", {602, 401}, 22, 1, QColor::fromRgbF(0, 0, 0, 0.04), 9},
        {"a fractional blur and corner", {517, 389}, 13.5, 10.8, QColor(200, 40, 40, 110), 9},
        {"a tall narrow panel", {300, 1200}, 18, 18, QColor::fromRgbF(0, 0, 0, 0.08), 9},
        {"a dialog's card, just over its reach each way", {600, 277}, 26, 40, QColor::fromRgbF(0, 0, 0, 0.30), 9},
        {"a tile too small for pieces", {100, 110}, 14, 6, QColor::fromRgbF(0, 0, 0, 0.10), 1},
        {"a disc", {90, 90}, 45, 16, QColor::fromRgbF(0, 0, 0, 0.14), 1},
        {"a long thin bar", {1400, 40}, 8, 4, QColor::fromRgbF(0, 0, 0, 0.06), 1},
        {"a narrow tall strip", {30, 2400}, 6, 6, QColor::fromRgbF(0, 0, 0, 0.06), 3},
        {"a wide low band", {2400, 30}, 6, 6, QColor::fromRgbF(0, 0, 0, 0.06), 3},
    };
    for (const ShadowCase& c : cases) {
        SCOPED_TRACE(c.name);
        const LFShadowPainter::Pieces shadow = LFShadowPainter::shadowPieces(c.size, c.cornerRadius, c.blur, c.colour);
        ASSERT_FALSE(shadow.pieces.isEmpty());
        EXPECT_EQ(shadow.pieces.size(), c.pieces);
        // In pieces, the blur ran over less than the shadow's whole length along a long axis.
        if (c.pieces > 1) {
            // The products are taken in 64 bits so that large sizes cannot overflow int.
            EXPECT_LT(qint64(shadow.image.width()) * shadow.image.height(), qint64(c.size.width()) * c.size.height());
        }
        EXPECT_TRUE(drawnPieces(shadow, c.size) == wholeShadow(c.size, c.cornerRadius, c.blur, c.colour));
    }
}

TEST(ShadowTest, ShadowsOfOneLookAndDifferentSizesShareOneImageOnceInPieces)
{
    const QColor colour = QColor::fromRgbF(0, 0, 0, 0.10);
    const auto first = LFShadowPainter::shadowPieces({900, 600}, 22, 20, colour);
    const auto taller = LFShadowPainter::shadowPieces({900, 660}, 22, 20, colour);
    const auto otherColour = LFShadowPainter::shadowPieces({900, 600}, 22, 20, QColor::fromRgbF(0, 0, 0, 0.2));
    // Equal cache keys mean that both results share the same pixel data, not just equal pixels.
    // The colour counts as part of the look because the image is already tinted.
    EXPECT_EQ(first.image.cacheKey(), taller.image.cacheKey());
    EXPECT_NE(first.image.cacheKey(), otherColour.image.cacheKey());
    // A card whose height moves frame by frame blurs its shadow once.
    const QColor deep = QColor::fromRgbF(0, 0, 0, 0.30);
    EXPECT_EQ(LFShadowPainter::shadowPieces({600, 339}, 26, 40, deep).image.cacheKey(),
              LFShadowPainter::shadowPieces({600, 277}, 26, 40, deep).image.cacheKey());
    // A shadow without width has nothing to draw and yields no pieces.
    EXPECT_TRUE(LFShadowPainter::shadowPieces({0, 600}, 22, 20, colour).pieces.isEmpty());
}

// One box pass along rows or columns by its definition: each pixel the mean (rounded down) of the
// window around it, what lies past the edges counting as nothing.
QImage boxPassByDefinition(const QImage& image, int radius, bool alongRows)
{
    // Sums are read from image and written to the copy, so a pixel already averaged never feeds
    // the next one.
    QImage result = image.copy();
    const int width = image.width();
    const int height = image.height();
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            int sum = 0;
            for (int step = -radius; step <= radius; ++step) {
                const int sampleX = alongRows ? x + step : x;
                const int sampleY = alongRows ? y : y + step;
                if (sampleX >= 0 && sampleX < width && sampleY >= 0 && sampleY < height)
                    sum += image.constScanLine(sampleY)[sampleX];
            }
            // The divisor stays the full window even at an edge. With radius 1, an edge pixel of
            // 255 beside another of 255 gives 510 / 3 = 170, so the blur fades towards the
            // borders.
            result.scanLine(y)[x] = uchar(sum / (2 * radius + 1));
        }
    }
    return result;
}

TEST(ShadowTest, TheBlurIsThreeBoxPassesEachWayWhateverTheImagesShape)
{
    struct BlurCase {
        const char* name;
        QSize size;
        qreal blur;
    };
    const BlurCase cases[] = {
        {"one pixel", {1, 1}, 3},     {"a window wider than the image", {5, 4}, 12},
        {"a single row", {37, 1}, 6}, {"a single column", {1, 29}, 6},
        {"a tall strip", {6, 80}, 9}, {"a wide block", {64, 23}, 4.4},
    };
    for (const BlurCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A pattern with hard edges and every level, so a sum that drifts shows.
        QImage alpha(c.size, QImage::Format_Alpha8);
        for (int y = 0; y < c.size.height(); ++y) {
            for (int x = 0; x < c.size.width(); ++x)
                alpha.scanLine(y)[x] = uchar((x * 37 + y * 91 + (x * y) % 13 * 17) % 256);
        }
        // A third of the blur, rounded, and at least 1: a blur of 12 gives 4, a window of 9 over
        // an image 5 wide, and 4.4 gives 1.
        const int radius = std::max(1, int(std::lround(c.blur / 3.0)));
        QImage expected = alpha;
        // Each pass rounds down, so the order is part of the expected result: rows, then columns,
        // three times over.
        for (int pass = 0; pass < 3; ++pass)
            expected = boxPassByDefinition(boxPassByDefinition(expected, radius, true), radius, false);
        LFShadowPainter::blurAlpha(alpha, c.blur);
        EXPECT_TRUE(alpha == expected);
    }
}

} // namespace
} // namespace corvane
