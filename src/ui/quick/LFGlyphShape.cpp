/*
 * Draws a glyph's stroke and fill paths into an image and shows it as a scene graph node. Setters
 * store into one Look and call changed(), which schedules a repaint. When painting, currentLook()
 * adds the item's size and the effective fill colour, and picture() finds or draws the image under
 * a key built from that look and the scale.
 */
#include "ui/quick/LFGlyphShape.h"

#include "ui/SvgPathData.h"
#include "ui/quick/SharedPicture.h"

#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QQuickWindow>
#include <QRectF>
#include <QtGlobal>

#include <algorithm>
#include <cmath>

namespace corvane {
namespace {

// Where a centred grid's middle lies along a side, as anchoring it in the centre puts it: a whole
// odd length rounds the middle up to a whole point, so a glyph's lines fall as they always have.
qreal alignedMiddle(qreal length)
{
    // The test uses the truncated length: 17 and 18 both give 9, and 17.5 counts as odd and gives
    // 9.25.
    return int(length) % 2 != 0 ? (length + 1) / 2 : length / 2;
}

QImage drawPicture(const LFGlyphShape::Look& look, qreal scale)
{
    // The shorter side decides, so a 36 by 48 item gets 1.5 points per grid unit and spare room
    // above and below.
    const qreal unit = std::min(look.width, look.height) / 24;
    const bool strokes = !look.strokePath.isEmpty() && look.strokeColor.alpha() > 0 && look.lineWidth > 0;
    const bool fills = !look.fillPath.isEmpty() && look.fillColor.alpha() > 0;
    if (unit <= 0 || (!strokes && !fills))
        return {};
    const qreal margin = LFGlyphShape::margin(look);
    const QSize size(int(std::ceil((look.width + 2 * margin) * scale)),
                     int(std::ceil((look.height + 2 * margin) * scale)));
    QImage picture(size, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(scale, scale);
    // The grid's square, centred in the item, then scaled about its middle.
    painter.translate(margin + alignedMiddle(look.width), margin + alignedMiddle(look.height));
    painter.scale(unit, unit);
    // Moves the grid's centre to the origin, so the scaling above happens about the middle and
    // grid point (12, 12) lands on the aligned middle.
    painter.translate(-12, -12);
    if (strokes) {
        // The painter is already scaled by unit, so the width is divided by it: 1.5 points at unit
        // 0.75 is a pen of 2 grid units, drawn 1.5 points wide.
        QPen pen(look.strokeColor, look.lineWidth / unit, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
        painter.strokePath(cachedSvgPathData(look.strokePath), pen);
    }
    if (fills) {
        // A copy, so setting the fill rule doesn't alter the cached path.
        QPainterPath fill = cachedSvgPathData(look.fillPath);
        fill.setFillRule(Qt::OddEvenFill);
        painter.fillPath(fill, look.fillColor);
    }
    return picture;
}

} // namespace

LFGlyphShape::LFGlyphShape(QQuickItem* parent)
    : QQuickItem(parent)
{
    look_.strokeColor = Qt::black;
    look_.lineWidth = 1.5;
    setFlag(ItemHasContents);
}

void LFGlyphShape::setStrokePath(const QString& path)
{
    if (look_.strokePath != path) {
        look_.strokePath = path;
        changed();
    }
}

void LFGlyphShape::setFillPath(const QString& path)
{
    if (look_.fillPath != path) {
        look_.fillPath = path;
        changed();
    }
}

void LFGlyphShape::setStrokeColor(const QColor& colour)
{
    if (look_.strokeColor != colour) {
        look_.strokeColor = colour;
        changed();
    }
}

void LFGlyphShape::setFillColor(const QColor& colour)
{
    // The flag is tested too, because resetFillColor() leaves the old colour stored: setting red,
    // resetting and setting red again must still take effect.
    if (!fillColorSet_ || look_.fillColor != colour) {
        fillColorSet_ = true;
        look_.fillColor = colour;
        changed();
    }
}

void LFGlyphShape::resetFillColor()
{
    if (fillColorSet_) {
        fillColorSet_ = false;
        changed();
    }
}

void LFGlyphShape::setLineWidth(qreal width)
{
    if (!qFuzzyCompare(look_.lineWidth, width)) {
        look_.lineWidth = width;
        changed();
    }
}

void LFGlyphShape::changed()
{
    update();
    Q_EMIT glyphChanged();
}

void LFGlyphShape::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    if (newGeometry.size() != oldGeometry.size())
        update();
}

LFGlyphShape::Look LFGlyphShape::currentLook() const
{
    Look look = look_;
    // Resolves a fill that follows the stroke, so both the key and the drawing use the colour
    // really shown.
    look.fillColor = fillColor();
    look.width = width();
    look.height = height();
    return look;
}

qreal LFGlyphShape::margin(const Look& look)
{
    // A 1.5-point line gives 3; a negative width counts as 0 and gives 1.
    return std::ceil(std::max<qreal>(look.lineWidth, 0)) + 1;
}

QImage LFGlyphShape::picture(const Look& look, qreal scale)
{
    // Everything drawPicture() reads has to be in the key. A field added to Look but not here
    // would let different glyphs share one picture.
    const QString key = QStringLiteral("glyph|%1|%2|%3|%4|%5|%6|%7|%8")
                            .arg(look.strokePath, look.fillPath)
                            .arg(look.strokeColor.rgba())
                            .arg(look.fillColor.rgba())
                            .arg(look.lineWidth, 0, 'g', 17)
                            .arg(look.width, 0, 'g', 17)
                            .arg(look.height, 0, 'g', 17)
                            .arg(scale, 0, 'g', 17);
    return sharedPicture(key, [&look, scale] { return drawPicture(look, scale); });
}

QSGNode* LFGlyphShape::updatePaintNode(QSGNode* oldNode, UpdatePaintNodeData*)
{
    QQuickWindow* const shown = window();
    const qreal scale = shown ? shown->effectiveDevicePixelRatio() : 1;
    const Look look = currentLook();
    const QImage image = shown ? picture(look, scale) : QImage();
    const qreal margin = LFGlyphShape::margin(look);
    // Starts at the negative margin so the glyph stays in place while its line may reach past the
    // item's edges.
    return pictureNode(oldNode, shown, image, QRectF(-margin, -margin, image.width() / scale, image.height() / scale),
                       shownKey_);
}

} // namespace corvane
