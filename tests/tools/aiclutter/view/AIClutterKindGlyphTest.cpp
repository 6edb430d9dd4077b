#include "tools/aiclutter/view/AIClutterKindGlyph.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace corvane {
namespace {

// The glyph drawn at one point per design unit, times scale, on a clear square.
QImage drawn(AIClutterKind kind, double scale = 1)
{
    const int side = int(AIClutterKindGlyph::kDesignSide * scale);
    QImage image(side, side, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.scale(scale, scale);
    AIClutterKindGlyph::draw(painter, kind);
    return image;
}

TEST(AIClutterKindGlyphTest, EveryGlyphKeepsClearOfTheEdgesForItsShadow)
{
    // The shadow falls 1.5 down and blurs by 1 inside the icon's own square: a glyph that
    // reached the edges would have its shadow cut off.
    for (const AIClutterKind kind : allAIClutterKinds) {
        SCOPED_TRACE(toString(kind).toStdString());
        const QImage image = drawn(kind);
        int inked = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                if (qAlpha(image.pixel(x, y)) == 0)
                    continue;
                ++inked;
                EXPECT_TRUE(x >= 3 && x < 37 && y >= 3 && y < 36) << x << "," << y;
            }
        }
        EXPECT_GT(inked, 200);
    }
}

TEST(AIClutterKindGlyphTest, PartsAreDrawnInTheirOwnColoursAndPlaces)
{
    struct Row {
        const char* name;
        AIClutterKind kind;
        QPoint at;
        QColor expected; // transparent: nothing drawn there
    };
    const QColor white(Qt::white);
    const QColor nothing(Qt::transparent);
    const Row rows[] = {
        // The second speech bubble is filled, not outlined: its right edge is the tint.
        {"second bubble's edge", AIClutterKind::sessions, {35, 25}, AIClutterKindGlyph::tint(AIClutterKind::sessions)},
        {"first bubble's outline", AIClutterKind::sessions, {3, 15}, AIClutterKindGlyph::outline()},
        // The lowest back sheet is turned back by 9°: below the upright front sheet its
        // bottom edge rises from left to right.
        {"caches back sheet, low on the left", AIClutterKind::caches, {12, 32}, AIClutterKindGlyph::backSheet()},
        {"caches back sheet, higher on the right", AIClutterKind::caches, {28, 33}, nothing},
        {"caches front sheet", AIClutterKind::caches, {12, 27}, white},
        {"clock face over the page",
         AIClutterKind::oldVersions,
         {22, 31},
         AIClutterKindGlyph::tint(AIClutterKind::oldVersions)},
        {"chip core", AIClutterKind::models, {20, 20}, AIClutterKindGlyph::tint(AIClutterKind::models)},
        {"chip pin", AIClutterKind::models, {15, 6}, AIClutterKindGlyph::outline()},
        {"picture's sky", AIClutterKind::madeFiles, {13, 13}, AIClutterKindGlyph::tint(AIClutterKind::madeFiles)},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const QColor pixel = drawn(row.kind).pixelColor(row.at);
        if (row.expected.alpha() == 0) {
            EXPECT_EQ(pixel.alpha(), 0);
            continue;
        }
        // Edges may be partly covered; their colour is still the part's own.
        EXPECT_GT(pixel.alpha(), 100);
        EXPECT_NEAR(pixel.red(), row.expected.red(), 2) << pixel.name().toStdString();
        EXPECT_NEAR(pixel.green(), row.expected.green(), 2) << pixel.name().toStdString();
        EXPECT_NEAR(pixel.blue(), row.expected.blue(), 2) << pixel.name().toStdString();
    }
}

TEST(AIClutterKindGlyphTest, LinesScaleWithTheIcon)
{
    // A grey pin of the chip, 1.6 wide at 40: across it at 80 twice as many pixels are inked.
    const auto inkedAcross = [](const QImage& image, int row, int from, int to) {
        int inked = 0;
        for (int x = from; x < to; ++x)
            inked += qAlpha(image.pixel(x, row)) > 128 ? 1 : 0;
        return inked;
    };
    const int atForty = inkedAcross(drawn(AIClutterKind::models), 6, 12, 18);
    const int atEighty = inkedAcross(drawn(AIClutterKind::models, 2), 12, 24, 36);
    EXPECT_GE(atForty, 1);
    EXPECT_NEAR(atEighty, 2 * atForty, 1);
}

} // namespace
} // namespace corvane
