#include "ui/FuzzleAppIcon.h"
#include "ui/FuzzleAppIconRenderer.h"
#include "ui/PremultipliedBlur.h"

#include "platform/foundation/UserDefaults.h"
#include "support/TemporaryDirectory.h"

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>

namespace corvane {
namespace {

using Look = FuzzleAppIcon::Look;

constexpr int kArtSide = 256;
// Design points per pixel at 256.
constexpr qreal kArtPointsPerPixel = 1024.0 / kArtSide;

QImage artAt256(FuzzleStyle style, Look look, FuzzleAppIconRenderer::Layers layers)
{
    return FuzzleAppIconRenderer::render(style, look, kArtSide, layers)
        .convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

// Where a patch of one colour lies and which way it runs: its centre and the angle of its long
// axis, in degrees, from the pixels within a small distance of the colour.
struct ColourPatch {
    QPointF centre;
    qreal degrees = 0;
    int pixels = 0;
};

ColourPatch colourPatch(const QImage& image, QRgb colour, qreal belowY = -1)
{
    qreal sx = 0, sy = 0, sxx = 0, syy = 0, sxy = 0;
    int n = 0;
    for (int y = int(belowY) + 1; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            if (qAlpha(pixel) == 255 && std::abs(qRed(pixel) - qRed(colour)) <= 6
                && std::abs(qGreen(pixel) - qGreen(colour)) <= 6 && std::abs(qBlue(pixel) - qBlue(colour)) <= 6) {
                sx += x;
                sy += y;
                sxx += qreal(x) * x;
                syy += qreal(y) * y;
                sxy += qreal(x) * y;
                ++n;
            }
        }
    }
    if (n == 0)
        return {};
    const qreal mx = sx / n, my = sy / n;
    const qreal cxx = sxx / n - mx * mx, cyy = syy / n - my * my, cxy = sxy / n - mx * my;
    return {QPointF(mx + 0.5, my + 0.5), 0.5 * std::atan2(2 * cxy, cxx - cyy) * 180 / std::numbers::pi, n};
}

int channelSum(QRgb pixel)
{
    return qRed(pixel) + qGreen(pixel) + qBlue(pixel);
}

TEST(FuzzleAppIconLooks, EightLooksInOrderStoredByExactText)
{
    struct Row {
        Look look;
        const char* rawValue;
        const char* title;
    };
    const Row rows[] = {
        {Look::tinted, "tinted", "Tinted"},     {Look::flat, "flat", "Flat"},
        {Look::twoTone, "twoTone", "Two-tone"}, {Look::glass, "glass", "Glass"},
        {Look::sticker, "sticker", "Sticker"},  {Look::halo, "halo", "Halo"},
        {Look::fluted, "fluted", "Fluted"},     {Look::hologram, "hologram", "Hologram"},
    };
    ASSERT_EQ(FuzzleAppIcon::allLooks().size(), std::size(rows));
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        SCOPED_TRACE(rows[i].rawValue);
        EXPECT_EQ(FuzzleAppIcon::allLooks()[i], rows[i].look);
        EXPECT_EQ(FuzzleAppIcon::rawValue(rows[i].look), QLatin1String(rows[i].rawValue));
        EXPECT_EQ(FuzzleAppIcon::title(rows[i].look), QLatin1String(rows[i].title));
        EXPECT_EQ(FuzzleAppIcon::lookFromRawValue(QString::fromLatin1(rows[i].rawValue)), rows[i].look);
    }

    test::TemporaryDirectory dir;
    UserDefaults defaults(dir.filePath(QStringLiteral("defaults.plist")));
    EXPECT_EQ(FuzzleAppIcon::storedLook(defaults), Look::tinted);
    for (const QVariant& stored : {QVariant(QStringLiteral("Glass")), QVariant(QStringLiteral("two-tone")),
                                   QVariant(QStringLiteral("")), QVariant(qint64(3))}) {
        SCOPED_TRACE(stored.toString().toStdString());
        EXPECT_FALSE(FuzzleAppIcon::lookFromRawValue(stored.toString()).has_value());
        defaults.setValue(FuzzleAppIcon::lookKey(), stored);
        EXPECT_EQ(FuzzleAppIcon::storedLook(defaults), Look::tinted);
    }
    defaults.setValue(FuzzleAppIcon::lookKey(), QStringLiteral("hologram"));
    EXPECT_EQ(FuzzleAppIcon::storedLook(defaults), Look::hologram);
}

TEST(FuzzleAppIconColours, BaseDeepLightenAndGlow)
{
    struct Row {
        FuzzleStyle style;
        Rgb base;
        Rgb deep;
        Rgb glow;
    };
    const Row rows[] = {
        {FuzzleStyle::Coral, 0xF56A5F, 0xB8322C, 0xF56A5F},     {FuzzleStyle::Mint, 0x6FD3B4, 0x1F8A6C, 0x6FD3B4},
        {FuzzleStyle::Lavender, 0xB9A3F0, 0x6B4FC2, 0xB9A3F0},  {FuzzleStyle::Sunny, 0xFFD45C, 0xE07B1F, 0xFFD45C},
        {FuzzleStyle::Sky, 0x7DB4F5, 0x2459C8, 0x7DB4F5},       {FuzzleStyle::Midnight, 0x3A3A42, 0x1A1A1E, 0xC9C4FF},
        {FuzzleStyle::Bubblegum, 0xFF9EC4, 0xD9558A, 0xFF9EC4}, {FuzzleStyle::Duster, 0xFFB3C7, 0x8A6BE0, 0xFFB3C7},
        {FuzzleStyle::Broom, 0xE9C46A, 0x8A5A2B, 0xE9C46A},     {FuzzleStyle::Ghost, 0xFFFFFF, 0xCFCFD6, 0xFFFFFF},
        {FuzzleStyle::Bandana, 0xF56A5F, 0xB8322C, 0xF56A5F},   {FuzzleStyle::Specs, 0x6FD3B4, 0x1F8A6C, 0x6FD3B4},
        {FuzzleStyle::Bow, 0xFFB59A, 0xE07B62, 0xFFB59A},       {FuzzleStyle::Pirate, 0xF56A5F, 0xB8322C, 0xF56A5F},
    };
    ASSERT_EQ(allFuzzleStyles().size(), std::size(rows));
    for (const Row& row : rows) {
        SCOPED_TRACE(toString(row.style).toStdString());
        EXPECT_EQ(FuzzleAppIcon::baseHex(row.style), row.base);
        EXPECT_EQ(FuzzleAppIcon::deepHex(row.style), row.deep);
        EXPECT_EQ(FuzzleAppIcon::haloGlowHex(row.style), row.glow);
    }

    EXPECT_EQ(FuzzleAppIcon::lighten(0xF56A5F, 0).rgb(), QColor(0xF5, 0x6A, 0x5F).rgb());
    EXPECT_EQ(FuzzleAppIcon::lighten(0x1A1A1E, 1).rgb(), QColor(Qt::white).rgb());
    // (c + t (255 - c)) / 255 per channel: 0x00 halfway is 127.5, 0x80 a quarter of the way 159.75.
    const QColor mixed = FuzzleAppIcon::lighten(0x0080FF, 0.25);
    EXPECT_NEAR(mixed.redF(), 63.75 / 255, 1e-4);
    EXPECT_NEAR(mixed.greenF(), 159.75 / 255, 1e-4);
    EXPECT_NEAR(mixed.blueF(), 1, 1e-4);
    EXPECT_EQ(mixed.alpha(), 255);
}

// A reference: an opaque square blurred exactly, the product of two differences of the normal
// distribution's integral.
qreal blurredSquareCoverage(qreal x, qreal y, qreal from, qreal to, qreal sigma)
{
    const auto along = [&](qreal p) {
        const auto cdf = [&](qreal edge) { return 0.5 * std::erfc(-(edge - p) / (sigma * std::sqrt(2.0))); };
        return cdf(to) - cdf(from);
    };
    return along(x) * along(y);
}

TEST(PremultipliedBlur, BlursAsAGaussianWithTheOutsideTransparent)
{
    struct Case {
        const char* what;
        int side;
        int from; // the opaque square's first row and column
        int to; // one past its last
        qreal sigma;
    };
    const Case cases[] = {
        {"a small radius", 48, 18, 30, 2.5},
        {"a wide radius", 160, 60, 100, 14},
        // The picture is opaque to its edges: the outside is transparent, so they fade.
        {"an opaque picture's edges fade", 120, 0, 120, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QImage image(c.side, c.side, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        {
            QPainter painter(&image);
            painter.fillRect(QRect(c.from, c.from, c.to - c.from, c.to - c.from), QColor(200, 40, 120));
        }
        QImage coverage = image.convertToFormat(QImage::Format_Alpha8);
        blurPremultiplied(image, c.sigma);
        blurPremultiplied(coverage, c.sigma);
        int worst = 0;
        for (int y = 0; y < c.side; ++y) {
            for (int x = 0; x < c.side; ++x) {
                const qreal expected = 255 * blurredSquareCoverage(x + 0.5, y + 0.5, c.from, c.to, c.sigma);
                const QRgb pixel = image.pixel(x, y);
                worst = std::max(worst, int(std::abs(qAlpha(pixel) - std::lround(expected))));
                // Premultiplied: no channel above the alpha, and the colour's proportions kept.
                ASSERT_LE(qRed(pixel), qAlpha(pixel));
                if (qAlpha(pixel) > 100) {
                    ASSERT_NEAR(qRed(image.pixel(x, y)) * 255.0 / qAlpha(pixel), 200, 3);
                }
                ASSERT_NEAR(coverage.constScanLine(y)[x], qAlpha(pixel), 1);
            }
        }
        // The recursive filter stays within 4 % of full strength of the exact Gaussian, at the
        // square's corners where the errors of the two passes multiply.
        EXPECT_LE(worst, 10);
    }

    // Too small a radius, or none at all, leaves the picture as it was.
    QImage sharp(8, 8, QImage::Format_ARGB32_Premultiplied);
    sharp.fill(Qt::transparent);
    sharp.setPixel(4, 4, qRgba(255, 0, 0, 255));
    for (const qreal radius : {0.0, 0.4, -3.0, std::nan("")}) {
        QImage copy = sharp;
        blurPremultiplied(copy, radius);
        EXPECT_EQ(copy, sharp) << radius;
    }
}

TEST(FuzzleAppIconArt, TheStickerFigureStandsUprightSixPointsBelowTheTintedOne)
{
    const QImage tinted = artAt256(FuzzleStyle::Coral, Look::tinted, FuzzleAppIconRenderer::Layers::figure);
    const QImage sticker = artAt256(FuzzleStyle::Coral, Look::sticker, FuzzleAppIconRenderer::Layers::figure);
    // Coral's handle runs down the figure's middle; its ferrule band lies across, below it (the
    // cap on top has the band's colour too).
    const QRgb handle = qRgb(0xD8, 0xB2, 0x7A);
    const QRgb band = qRgb(0xB8, 0x32, 0x2C);
    const ColourPatch tintedHandle = colourPatch(tinted, handle);
    const ColourPatch stickerHandle = colourPatch(sticker, handle);
    ASSERT_GT(tintedHandle.pixels, 100);
    ASSERT_GT(stickerHandle.pixels, 100);
    EXPECT_NEAR(std::abs(stickerHandle.degrees), 90, 1);
    // Turned 8 degrees counter-clockwise, the handle's top leans left.
    EXPECT_NEAR(tintedHandle.degrees, 82, 1.5);

    const ColourPatch tintedBand = colourPatch(tinted, band, tintedHandle.centre.y());
    const ColourPatch stickerBand = colourPatch(sticker, band, stickerHandle.centre.y());
    ASSERT_GT(tintedBand.pixels, 300);
    ASSERT_GT(stickerBand.pixels, 300);
    EXPECT_NEAR(std::abs(stickerBand.degrees), 0, 1);
    // The band sits near the frame's centre, so turning moves it by a small fraction of a point.
    EXPECT_NEAR((stickerBand.centre.y() - tintedBand.centre.y()) * kArtPointsPerPixel, 6, 1);
    EXPECT_NEAR(stickerBand.centre.x() * kArtPointsPerPixel, 512, 1.5);
}

TEST(FuzzleAppIconArt, StylesSharingColoursShareEveryBackground)
{
    for (const Look look : FuzzleAppIcon::allLooks()) {
        SCOPED_TRACE(FuzzleAppIcon::rawValue(look).toStdString());
        const QImage coral = artAt256(FuzzleStyle::Coral, look, FuzzleAppIconRenderer::Layers::tile);
        EXPECT_EQ(artAt256(FuzzleStyle::Bandana, look, FuzzleAppIconRenderer::Layers::tile), coral);
        EXPECT_EQ(artAt256(FuzzleStyle::Pirate, look, FuzzleAppIconRenderer::Layers::tile), coral);
        EXPECT_EQ(artAt256(FuzzleStyle::Specs, look, FuzzleAppIconRenderer::Layers::tile),
                  artAt256(FuzzleStyle::Mint, look, FuzzleAppIconRenderer::Layers::tile));
        // Flat and hologram ignore the style; every other look shows it.
        const bool styled = look != Look::flat && look != Look::hologram;
        EXPECT_EQ(artAt256(FuzzleStyle::Mint, look, FuzzleAppIconRenderer::Layers::tile) != coral, styled);
    }
}

TEST(FuzzleAppIconArt, BackgroundsShowTheirLook)
{
    // Ghost's base is white, so tinted runs from white to white, top to bottom (inside the
    // 2-point border).
    const QImage ghost = artAt256(FuzzleStyle::Ghost, Look::tinted, FuzzleAppIconRenderer::Layers::tile);
    for (int y = 27; y <= 228; ++y)
        ASSERT_EQ(ghost.pixel(128, y), qRgb(255, 255, 255)) << y;

    // The glass pane, inset 66 with a 6-point bright edge, is lighter than the tile around it.
    const QImage glass = artAt256(FuzzleStyle::Sky, Look::glass, FuzzleAppIconRenderer::Layers::tile);
    const int paneEdge = int((100 + 66) / kArtPointsPerPixel); // 41
    for (const int y : {80, 128, 176}) {
        SCOPED_TRACE(y);
        EXPECT_GT(channelSum(glass.pixel(paneEdge + 4, y)), channelSum(glass.pixel(paneEdge - 6, y)) + 8);
        EXPECT_GT(channelSum(glass.pixel(255 - paneEdge - 4, y)), channelSum(glass.pixel(255 - paneEdge + 6, y)) + 8);
    }

    // Flat has no shadow under its tile and no sparkle; tinted has both.
    const QImage flat = artAt256(FuzzleStyle::Coral, Look::flat, FuzzleAppIconRenderer::Layers::all);
    const QImage tinted = artAt256(FuzzleStyle::Coral, Look::tinted, FuzzleAppIconRenderer::Layers::all);
    EXPECT_EQ(qAlpha(flat.pixel(128, 235)), 0);
    EXPECT_GT(qAlpha(tinted.pixel(128, 235)), 10);
    const QPoint sparkle(int((512 + 241) / kArtPointsPerPixel), int((512 - 220) / kArtPointsPerPixel));
    EXPECT_EQ(flat.pixel(sparkle), qRgb(0xEE, 0xEE, 0xEA));
    EXPECT_EQ(tinted.pixel(sparkle), qRgb(0xF5, 0xC5, 0x5A));
}

TEST(FuzzleAppIconArt, FigureLayersOfTheLooks)
{
    // Inside the hologram's figure the tile's gradient shows: only the band around it is inked.
    const QImage hologram = artAt256(FuzzleStyle::Coral, Look::hologram, FuzzleAppIconRenderer::Layers::all);
    const QImage sheen = artAt256(FuzzleStyle::Coral, Look::hologram, FuzzleAppIconRenderer::Layers::tile);
    // The head's middle, (50, 80) of the 540 frame, turned by -8 degrees about its centre.
    const qreal turn = -8 * std::numbers::pi / 180;
    const QPointF fromCentre(0, 30 * 5.4);
    const QPointF head =
        QPointF(512, 512 - 30) + QPointF(-fromCentre.y() * std::sin(turn), fromCentre.y() * std::cos(turn));
    const QPoint inside = (head / kArtPointsPerPixel).toPoint();
    EXPECT_EQ(hologram.pixel(inside), sheen.pixel(inside));
    int inked = 0;
    for (int x = 0; x < kArtSide; ++x)
        inked += channelSum(hologram.pixel(x, inside.y())) < 3 * 0x30 ? 1 : 0;
    EXPECT_GE(inked, 6); // the outline on both sides of the head, 17 points (4 pixels) each

    // The halo glows in the base colour, or in soft violet for a base too dark to glow.
    struct Glow {
        FuzzleStyle style;
        bool redder;
    };
    for (const Glow& glow : {Glow{FuzzleStyle::Coral, true}, Glow{FuzzleStyle::Midnight, false}}) {
        SCOPED_TRACE(toString(glow.style).toStdString());
        const QImage halo = artAt256(glow.style, Look::halo, FuzzleAppIconRenderer::Layers::figure);
        // Left of the head, beyond the 28-point white ring, in the glow.
        const QRgb pixel = halo.pixel(int(262 / kArtPointsPerPixel), int(670 / kArtPointsPerPixel));
        ASSERT_GT(qAlpha(pixel), 20);
        EXPECT_EQ(qRed(pixel) > qBlue(pixel), glow.redder);
    }
}

const char* const fuzzleAppIconArtPage = R"(
import QtQuick
import Corvane.UI
Window {
    width: 300; height: 200; visible: true; color: "#00FF00"
    FuzzleAppIconArt { anchors.fill: parent; fuzzle: FuzzleLook.Sky; look: "halo" }
}
)";

TEST(FuzzleAppIconArt, TheItemDrawsInTheLargestSquareFromItsTopLeft)
{
    QQmlEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    QQmlComponent component(&engine);
    component.setData(fuzzleAppIconArtPage, QUrl(QStringLiteral("file:///art.qml")));
    std::unique_ptr<QObject> root(component.create());
    ASSERT_NE(root, nullptr) << component.errorString().toStdString();
    auto* window = qobject_cast<QQuickWindow*>(root.get());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    const QImage shown = window->grabWindow().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(shown.size(), QSize(300, 200) * window->effectiveDevicePixelRatio());

    // Offered 300 by 200, the art takes 200 by 200 on the left: the rest shows the window.
    const QImage art = FuzzleAppIconRenderer::render(FuzzleStyle::Sky, Look::halo, 200);
    for (const QPoint at : {QPoint(30, 100), QPoint(100, 30), QPoint(150, 150)}) {
        SCOPED_TRACE(at.x() * 1000 + at.y());
        const QRgb expected = art.pixel(at);
        ASSERT_EQ(qAlpha(expected), 255);
        EXPECT_NEAR(qRed(shown.pixel(at)), qRed(expected), 2);
        EXPECT_NEAR(qGreen(shown.pixel(at)), qGreen(expected), 2);
        EXPECT_NEAR(qBlue(shown.pixel(at)), qBlue(expected), 2);
    }
    for (const QPoint at : {QPoint(230, 100), QPoint(290, 10), QPoint(260, 190)})
        EXPECT_EQ(shown.pixel(at), qRgb(0, 255, 0)) << at.x() << "," << at.y();
}

} // namespace
} // namespace corvane
