/*
 * Paints an SVG path into an image at the window's pixel density and shows that image as a scene
 * graph node. The setters fill look_ and call changed, which asks for a repaint. At paint time
 * updatePaintNode takes currentLook, which adds the gradient's present brush and key, and the
 * item's offset within a device pixel. From these picture works out the area covered, gets an
 * image, drawn directly or through the shared pictures under keyOf, and turns the area back into
 * item units. An empty area at any step means nothing is drawn.
 */
#include "ui/quick/LFPaintedPath.h"

#include "ui/SvgPathData.h"
#include "ui/quick/LFPathGradient.h"
#include "ui/quick/SharedPicture.h"

#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QPointF>
#include <QQuickWindow>
#include <QRect>
#include <QStringList>
#include <QtGlobal>

#include <algorithm>
#include <cmath>

namespace corvane {
namespace {

// A width below zero strokes nothing; zero is a hairline, as a pen of no width draws.
bool strokes(const LFPaintedPath::Look& look)
{
    return look.strokeWidth >= 0 && look.strokeColor.alpha() > 0;
}

bool fills(const LFPaintedPath::Look& look)
{
    // Any gradient counts as a fill, whatever its colours; a flat colour counts only when it is
    // not fully transparent.
    return look.fillGradient.style() != Qt::NoBrush || look.fillColor.alpha() > 0;
}

QPen penOf(const LFPaintedPath::Look& look)
{
    // Starts as a solid line; a dash pattern turns it into a dashed one, with lengths counted in
    // pen widths, not path units.
    QPen pen(look.strokeColor, look.strokeWidth, Qt::SolidLine, look.capStyle, look.joinStyle);
    pen.setMiterLimit(look.miterLimit);
    if (!look.dashPattern.isEmpty())
        pen.setDashPattern(look.dashPattern);
    return pen;
}

// The device pixels a look's drawing may cover, counted from the item's origin; empty when it
// draws nothing.
QRect deviceRect(const LFPaintedPath::Look& look, qreal scale, QPointF offset)
{
    if (look.path.isEmpty() || look.pathScale <= 0 || scale <= 0 || (!strokes(look) && !fills(look)))
        return {};
    // The box around the control points holds the whole curve, though it may be larger than the
    // curve needs.
    QRectF reach = cachedSvgPathData(look.path).controlPointRect();
    if (strokes(look)) {
        // Far enough for any cap, join or miter the pen can draw.
        const qreal half = std::max<qreal>(look.strokeWidth, 1) / 2 * std::max<qreal>(look.miterLimit, 1.5);
        // Width 2 with a miter limit of 4 reaches 2 / 2 * 4 = 4 path units on each side. A
        // hairline counts as 1 wide, and the floor of 1.5 covers the corner of a square cap, about
        // 1.41 half widths away.
        reach.adjust(-half, -half, half, half);
    } else if (reach.isEmpty()) {
        // A box with no width or no height has nothing inside to fill. A stroke along the same
        // line would still show, which is why only the unstroked case ends here.
        return {};
    }
    const qreal toDevice = scale * look.pathScale;
    // Rounded outwards with a pixel to spare for soft edges: a reach of 0 to 10 at scale 2 and
    // offset 0.25 spans 0.25 to 20.25, so left is -1, right is 22 and the image is 23 wide.
    const int left = int(std::floor(reach.left() * toDevice + offset.x())) - 1;
    const int top = int(std::floor(reach.top() * toDevice + offset.y())) - 1;
    const int right = int(std::ceil(reach.right() * toDevice + offset.x())) + 1;
    const int bottom = int(std::ceil(reach.bottom() * toDevice + offset.y())) + 1;
    // A path far larger than any drawing is a fault of its data: nothing rather than a picture
    // too big to hold.
    if (right - left > 8192 || bottom - top > 8192)
        return {};
    return QRect(left, top, right - left, bottom - top);
}

QImage drawPicture(const LFPaintedPath::Look& look, qreal scale, QPointF offset, const QRect& area)
{
    if (area.isEmpty())
        return {};
    QPainterPath path = cachedSvgPathData(look.path);
    // Set on a local copy, since the same cached path may be drawn with either rule.
    path.setFillRule(look.fillRule);
    QImage image(area.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // Offset and area are in device pixels, so the shift must come before the scaling, which would
    // otherwise multiply it. It puts the area's top left corner at pixel (0, 0) of the image.
    painter.translate(offset.x() - area.left(), offset.y() - area.top());
    painter.scale(scale * look.pathScale, scale * look.pathScale);
    painter.setPen(strokes(look) ? penOf(look) : QPen(Qt::NoPen));
    // A gradient takes precedence over the flat colour, even when both are set.
    if (look.fillGradient.style() != Qt::NoBrush)
        painter.setBrush(look.fillGradient);
    else
        painter.setBrush(look.fillColor.alpha() > 0 ? QBrush(look.fillColor) : QBrush(Qt::NoBrush));
    painter.drawPath(path);
    painter.end();
    return image;
}

QString keyOf(const LFPaintedPath::Look& look, qreal scale, QPointF offset)
{
    // The key must hold everything drawPicture depends on, or two different looks would share one
    // picture; a new field in Look that affects drawing belongs here too. Seventeen digits tell
    // any two doubles apart, while the offset's shorter form is enough for quarters of a pixel.
    // The area is left out because it follows from the other values.
    QStringList dashes;
    for (const qreal dash : look.dashPattern)
        dashes.append(QString::number(dash, 'g', 17));
    // Filling all the places in one call matters: a percent sign and digit inside the path text
    // are not taken for another place.
    return QStringLiteral("path|%1|%2|%3|%4|%5|%6|%7|%8|%9")
               .arg(look.path, QString::number(look.pathScale, 'g', 17), QString::number(look.fillColor.rgba()),
                    QString::number(int(look.fillRule)), look.gradientKey, QString::number(look.strokeColor.rgba()),
                    QString::number(look.strokeWidth, 'g', 17),
                    QStringLiteral("%1,%2,%3")
                        .arg(int(look.capStyle))
                        .arg(int(look.joinStyle))
                        .arg(look.miterLimit, 0, 'g', 17),
                    dashes.join(QLatin1Char(' ')))
        + QStringLiteral("|%1|%2,%3").arg(scale, 0, 'g', 17).arg(offset.x()).arg(offset.y());
}

} // namespace

LFPaintedPath::LFPaintedPath(QQuickItem* parent)
    : QQuickItem(parent)
{
    // A default QColor is invalid yet reports full alpha, which fills and strokes would take for a
    // visible colour.
    look_.fillColor = Qt::transparent;
    look_.strokeColor = Qt::transparent;
    setFlag(ItemHasContents);
}

void LFPaintedPath::setPath(const QString& path)
{
    if (look_.path != path) {
        look_.path = path;
        changed();
    }
}

void LFPaintedPath::setPathScale(qreal scale)
{
    // The comparison is relative, so rounding noise causes no repaint, while a change to or from
    // exactly zero still counts.
    if (!qFuzzyCompare(look_.pathScale, scale)) {
        look_.pathScale = scale;
        changed();
    }
}

void LFPaintedPath::setFillColor(const QColor& colour)
{
    if (look_.fillColor != colour) {
        look_.fillColor = colour;
        changed();
    }
}

void LFPaintedPath::setFillRule(Qt::FillRule rule)
{
    if (look_.fillRule != rule) {
        look_.fillRule = rule;
        changed();
    }
}

void LFPaintedPath::setFillGradient(LFPathGradient* gradient)
{
    if (gradient_ == gradient)
        return;
    // Otherwise the previous gradient would go on repainting this item whenever it changed.
    disconnect(gradientConnection_);
    gradient_ = gradient;
    if (gradient != nullptr)
        gradientConnection_ = connect(gradient, &LFPathGradient::gradientChanged, this, &LFPaintedPath::changed);
    changed();
}

void LFPaintedPath::setStrokeColor(const QColor& colour)
{
    if (look_.strokeColor != colour) {
        look_.strokeColor = colour;
        changed();
    }
}

void LFPaintedPath::setStrokeWidth(qreal width)
{
    if (look_.strokeWidth != width) {
        look_.strokeWidth = width;
        changed();
    }
}

void LFPaintedPath::setCapStyle(Qt::PenCapStyle style)
{
    if (look_.capStyle != style) {
        look_.capStyle = style;
        changed();
    }
}

void LFPaintedPath::setJoinStyle(Qt::PenJoinStyle style)
{
    if (look_.joinStyle != style) {
        look_.joinStyle = style;
        changed();
    }
}

void LFPaintedPath::setMiterLimit(qreal limit)
{
    if (look_.miterLimit != limit) {
        look_.miterLimit = limit;
        changed();
    }
}

void LFPaintedPath::setDashPattern(const QList<qreal>& pattern)
{
    if (look_.dashPattern != pattern) {
        look_.dashPattern = pattern;
        changed();
    }
}

void LFPaintedPath::setShared(bool shared)
{
    if (shared_ != shared) {
        shared_ = shared;
        changed();
    }
}

void LFPaintedPath::changed()
{
    // One signal serves every setter and the gradient's own changes, so a binding on it runs for
    // any change of look.
    update();
    Q_EMIT pathChanged();
}

LFPaintedPath::Look LFPaintedPath::currentLook() const
{
    // Works on a copy, so look_ keeps only what the setters gave it and the gradient is read as it
    // stands at this moment.
    Look look = look_;
    if (gradient_) {
        look.fillGradient = gradient_->brush();
        look.gradientKey = gradient_->key();
    } else {
        look.fillGradient = QBrush(Qt::NoBrush);
    }
    return look;
}

LFPaintedPath::Picture LFPaintedPath::picture(const Look& look, qreal scale, bool shared, QPointF offset)
{
    // Worked out once and used for both the drawing and the rectangle below, which must agree or
    // the picture would be stretched.
    const QRect area = deviceRect(look, scale, offset);
    if (area.isEmpty())
        return {};
    const QImage image = shared
        ? sharedPicture(keyOf(look, scale, offset), [&] { return drawPicture(look, scale, offset, area); })
        : drawPicture(look, scale, offset, area);
    if (image.isNull())
        return {};
    // Back from device pixels to item units, with the offset taken out again. An area 23 wide from
    // -1, at scale 2 and offset 0.25, starts at (-1 - 0.25) / 2 = -0.625 and is 11.5 wide, so each
    // image pixel meets one device pixel.
    return {image,
            QRectF((area.left() - offset.x()) / scale, (area.top() - offset.y()) / scale, area.width() / scale,
                   area.height() / scale)};
}

QPointF LFPaintedPath::pixelOffset(qreal scale) const
{
    // Quarters of a pixel are as near as antialiasing tells apart, and keep the pictures a
    // moving drawing needs few.
    const QPointF at = mapToScene(QPointF(0, 0)) * scale;
    const auto quarter = [](qreal value) {
        // Taking the floor keeps the fraction positive for negative positions too: -0.3 gives 0.7
        // and rounds to 0.75. The remainder by 4 brings a full pixel back to zero: 10.9 gives 0.9,
        // rounds to 4 quarters and ends as 0.
        const qreal fraction = value - std::floor(value);
        return std::fmod(std::round(fraction * 4), 4) / 4;
    };
    return {quarter(at.x()), quarter(at.y())};
}

void LFPaintedPath::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    // A move can change the offset within a pixel and so the picture; a change of size alone does
    // not, since the path is scaled by pathScale and not fitted to the item.
    if (newGeometry.topLeft() != oldGeometry.topLeft())
        update();
}

QSGNode* LFPaintedPath::updatePaintNode(QSGNode* oldNode, UpdatePaintNodeData*)
{
    QQuickWindow* const shown = window();
    const qreal scale = shown ? shown->effectiveDevicePixelRatio() : 1;
    // Without a window there is no pixel density to draw for, so an empty picture is handed on.
    const Picture drawn = shown ? picture(currentLook(), scale, shared_, pixelOffset(scale)) : Picture{};
    return pictureNode(oldNode, shown, drawn.image, drawn.rect, shownKey_);
}

} // namespace corvane
