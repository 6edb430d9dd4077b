/*
 * Checks two steps of drawing a path: the path text that angleArc writes, and the picture that
 * LFPaintedPath makes from such a path. The arc text is read back through svgPathData and measured
 * as a QPainterPath, so those tests cover writer and reader together. The picture tests vary one
 * ring look, and examine image identity, pixel alignment and the cases that give no image.
 */
#include "ui/SvgPathData.h"
#include "ui/quick/LFPaintedPath.h"
#include "ui/quick/LFPathData.h"

#include <QColor>
#include <QImage>
#include <QLineF>
#include <QPainterPath>
#include <QPointF>
#include <QRectF>
#include <QString>

#include <gtest/gtest.h>

#include <cmath>

namespace corvane {
namespace {

// Where the ellipse about (cx, cy) is at `degrees`, clockwise from 3 o'clock.
QPointF onEllipse(qreal cx, qreal cy, qreal rx, qreal ry, qreal degrees)
{
    // With y pointing down, a growing angle turns clockwise: 90 degrees gives (cx, cy + ry).
    const qreal radians = degrees * M_PI / 180;
    return {cx + rx * std::cos(radians), cy + ry * std::sin(radians)};
}

TEST(PathDataTest, AnAngleArcRunsAlongItsEllipseFromItsStartThroughItsSweep)
{
    struct Case {
        const char* name;
        qreal cx, cy, rx, ry, start, sweep;
        int curves; // one for each quarter of the turn it touches
    };
    // Curves are split at multiples of 90 degrees. From 120 back through 150 degrees the arc ends
    // at −30 and crosses 90 and 0, which makes three pieces; from 198 to 258 it crosses none and
    // stays one.
    const Case cases[] = {
        {"three quarters from 3 o'clock", 10, 10, 8, 8, 0, 270, 3},
        {"a whole turn, ending where it starts", 7, 9, 7, 9, 0, 360, 4},
        {"from just past 12 o'clock, across three quarters' edges", 37, 37, 37, 37, -90 + 28.8, 223.2, 3},
        {"backwards, counterclockwise", 40, 40, 20, 20, 120, -150, 3},
        {"within one quarter", 60, 60, 48, 48, 198, 60, 1},
        {"a pie's wedge from 12 o'clock", 4.5, 4.5, 4.5, 4.5, -90, 144, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QPainterPath arc = svgPathData(LFPathData::angleArc(c.cx, c.cy, c.rx, c.ry, c.start, c.sweep));
        int curves = 0;
        // QPainterPath stores a cubic as one CurveToElement followed by two data elements, so
        // counting only the first type counts each curve once.
        for (int i = 0; i < arc.elementCount(); ++i)
            curves += arc.elementAt(i).type == QPainterPath::CurveToElement ? 1 : 0;
        EXPECT_EQ(curves, c.curves);
        const QPointF first = arc.pointAtPercent(0);
        const QPointF last = arc.pointAtPercent(1);
        const QPointF start = onEllipse(c.cx, c.cy, c.rx, c.ry, c.start);
        const QPointF end = onEllipse(c.cx, c.cy, c.rx, c.ry, c.start + c.sweep);
        EXPECT_LT(QLineF(first, start).length(), 1e-6);
        EXPECT_LT(QLineF(last, end).length(), 1e-6);
        const QPointF halfway = onEllipse(c.cx, c.cy, c.rx, c.ry, c.start + c.sweep / 2);
        // Percentages along a curved path are not linear in its length, so the middle gets a
        // margin of 1 % of the larger radius while the ends must match to 1e-6.
        EXPECT_LT(QLineF(arc.pointAtPercent(0.5), halfway).length(), 0.01 * std::max(c.rx, c.ry));
        for (int step = 0; step <= 40; ++step) {
            const QPointF on = arc.pointAtPercent(step / 40.0);
            // Dividing by each radius maps the ellipse onto the unit circle, so one margin serves
            // all sizes. It cannot be zero, as cubics only approximate an ellipse.
            const qreal x = (on.x() - c.cx) / c.rx;
            const qreal y = (on.y() - c.cy) / c.ry;
            EXPECT_NEAR(std::sqrt(x * x + y * y), 1, 0.002) << step;
        }
    }
}

TEST(PathDataTest, AnAngleArcCarryingOnDrawsALineToItsStartAndNoSweepNoCurve)
{
    const QString carried = LFPathData::angleArc(10, 10, 5, 5, 90, 90, false);
    EXPECT_TRUE(carried.startsWith(QLatin1String("L "))) << carried.toStdString();
    // The carried-on text has no starting move of its own, so one is put in front. It becomes
    // element 0 and the line element 1, which ends at the arc's start: 90 degrees on a radius of 5
    // about (10, 10) is (10, 15).
    const QPainterPath read = svgPathData(QStringLiteral("M 10 10 ") + carried);
    ASSERT_GE(read.elementCount(), 3);
    EXPECT_EQ(read.elementAt(1).type, QPainterPath::LineToElement);
    EXPECT_NEAR(read.elementAt(1).x, 10, 1e-9);
    EXPECT_NEAR(read.elementAt(1).y, 15, 1e-9);
    const QPainterPath none = svgPathData(LFPathData::angleArc(10, 10, 5, 5, 30, 0));
    EXPECT_EQ(none.elementCount(), 1);
}

LFPaintedPath::Look ring()
{
    LFPaintedPath::Look look;
    look.path = LFPathData::angleArc(10, 10, 8, 8, 0, 270);
    look.strokeColor = QColor("#1b4f9c");
    // With no fill colour and no gradient the stroke is the only thing to draw, so a test that
    // takes away the stroke leaves nothing.
    look.fillColor = Qt::transparent;
    look.fillGradient = QBrush(Qt::NoBrush);
    look.strokeWidth = 2;
    look.capStyle = Qt::RoundCap;
    return look;
}

TEST(PaintedPathTest, PathsAlikeShareOnePictureUnlessDrawnForThemselves)
{
    const LFPaintedPath::Picture first = LFPaintedPath::picture(ring(), 1, true);
    ASSERT_FALSE(first.image.isNull());
    // Copies of a QImage that share their data have the same cacheKey, so equal keys show that the
    // second call returned the stored picture. Passing false, another stroke width or another
    // scale must each give a different one.
    EXPECT_EQ(LFPaintedPath::picture(ring(), 1, true).image.cacheKey(), first.image.cacheKey());
    EXPECT_NE(LFPaintedPath::picture(ring(), 1, false).image.cacheKey(), first.image.cacheKey());
    LFPaintedPath::Look thicker = ring();
    thicker.strokeWidth = 3;
    EXPECT_NE(LFPaintedPath::picture(thicker, 1, true).image.cacheKey(), first.image.cacheKey());
    const LFPaintedPath::Picture twice = LFPaintedPath::picture(ring(), 2, true);
    EXPECT_NE(twice.image.cacheKey(), first.image.cacheKey());
    EXPECT_EQ(twice.image.size(), (twice.rect.size() * 2).toSize());
    // Its margin is a device pixel, so half as wide in points.
    EXPECT_TRUE(first.rect.contains(twice.rect));
}

TEST(PaintedPathTest, APictureCoversThePenAndLandsOnWholePixelsWhereverTheItemLies)
{
    struct Case {
        const char* name;
        qreal scale;
        QPointF offset;
    };
    // The offset is in device pixels and is added after scaling. At scale 2 with an offset of
    // 0.25, a left edge at 0.375 would land on 0.75 + 0.25 = 1, a whole pixel.
    const Case cases[] = {
        {"on a whole pixel", 1, {0, 0}},
        {"half a pixel along", 1, {0.5, 0.5}},
        {"a quarter across, at twice the scale", 2, {0.25, 0.75}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const LFPaintedPath::Picture drawn = LFPaintedPath::picture(ring(), c.scale, true, c.offset);
        ASSERT_FALSE(drawn.image.isNull());
        // The ring reaches from 1 to 19 with its line; the picture holds all of it.
        EXPECT_LE(drawn.rect.left(), 1);
        EXPECT_LE(drawn.rect.top(), 1);
        EXPECT_GE(drawn.rect.right(), 19);
        EXPECT_GE(drawn.rect.bottom(), 19);
        const QPointF corner = drawn.rect.topLeft() * c.scale + c.offset;
        EXPECT_NEAR(corner.x(), std::round(corner.x()), 1e-9);
        EXPECT_NEAR(corner.y(), std::round(corner.y()), 1e-9);
        // One image pixel per device pixel: a rect of any other width would stretch the picture
        // when it is drawn.
        EXPECT_DOUBLE_EQ(drawn.rect.width() * c.scale, drawn.image.width());
    }
}

TEST(PaintedPathTest, NothingToDrawGivesNoPicture)
{
    // Each look removes one thing the drawing needs, namely the path, a usable stroke width or a
    // visible stroke colour, and keeps the rest of the ring.
    LFPaintedPath::Look empty = ring();
    empty.path.clear();
    EXPECT_TRUE(LFPaintedPath::picture(empty, 1, true).image.isNull());
    LFPaintedPath::Look unstroked = ring();
    unstroked.strokeWidth = -1;
    EXPECT_TRUE(LFPaintedPath::picture(unstroked, 1, true).image.isNull());
    LFPaintedPath::Look clear = ring();
    clear.strokeColor = Qt::transparent;
    EXPECT_TRUE(LFPaintedPath::picture(clear, 1, true).image.isNull());
}

} // namespace
} // namespace corvane
