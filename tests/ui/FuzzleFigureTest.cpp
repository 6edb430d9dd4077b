#include "ui/ContinuousRoundedRect.h"
#include "ui/FuzzleFigurePainter.h"
#include "ui/FuzzlePalette.h"

#include <QDir>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <cmath>

using namespace corvane;

namespace {

using Eyes = CorvaneFigure::Eyes;

[[maybe_unused]] QImage drawnFuzzle(const FuzzleFigure& figure, QSize size = {200, 200}, qreal saturation = 1)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    FuzzleFigurePainter::draw(painter, QSizeF(size), figure, saturation);
    painter.end();
    return image;
}

TEST(FuzzleFigureTest, ContactSheetForAPersonToLookAt)
{
    const int side = 120;
    QImage sheet(side * 7, side * 2 * 5, QImage::Format_ARGB32_Premultiplied);
    sheet.fill(Qt::white);
    QPainter painter(&sheet);
    int index = 0;
    for (const FuzzleStyle style : allFuzzleStyles()) {
        int column = 0;
        for (const Eyes eyes : {Eyes::Sleepy, Eyes::Open, Eyes::Happy, Eyes::Worried, Eyes::Wink}) {
            painter.save();
            painter.translate((index % 7) * side, (index / 7 * 5 + column) * side);
            FuzzleFigurePainter::draw(painter, QSizeF(side, side), {eyes, QPointF(1, 0.5), style});
            painter.restore();
            ++column;
        }
        ++index;
    }
    painter.end();
    EXPECT_TRUE(sheet.save(QDir::temp().filePath(QStringLiteral("corvane-fuzzle-figures.png"))));
}

} // namespace
