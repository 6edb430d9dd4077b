/*
 * Paints a filled and optionally stroked shape from five properties. Each setter goes through
 * change(), which schedules a repaint and emits the one signal the properties share. paint() then
 * reads the fields afresh, laying the fill down first and the stroke over it.
 */
#include "ui/quick/ContinuousRoundedRectItem.h"

#include "ui/ContinuousRoundedRect.h"

#include <QLinearGradient>
#include <QPainter>

namespace corvane {

ContinuousRoundedRectItem::ContinuousRoundedRectItem(QQuickItem* parent)
    : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
}

// An equal value stops here, so rebinding a property to what it already holds causes neither a
// repaint nor a signal.
template <typename T>
void ContinuousRoundedRectItem::change(T& field, const T& value)
{
    if (field == value)
        return;
    field = value;
    update();
    Q_EMIT shapeChanged();
}

void ContinuousRoundedRectItem::setRadius(qreal radius)
{
    change(radius_, radius);
}

void ContinuousRoundedRectItem::setColor(const QColor& color)
{
    change(color_, color);
}

void ContinuousRoundedRectItem::setTrailingColor(const QColor& color)
{
    change(trailingColor_, color);
}

void ContinuousRoundedRectItem::setStrokeColor(const QColor& color)
{
    change(strokeColor_, color);
}

void ContinuousRoundedRectItem::setStrokeWidth(qreal width)
{
    change(strokeWidth_, width);
}

void ContinuousRoundedRectItem::paint(QPainter* painter)
{
    const QRectF frame(QPointF(0, 0), size());
    if (frame.isEmpty())
        return;
    painter->setRenderHint(QPainter::Antialiasing);
    // A default QColor is invalid and means a plain fill. Qt::transparent is valid, so setting it
    // gives a gradient that fades out.
    if (trailingColor_.isValid()) {
        QLinearGradient gradient(frame.topLeft(), frame.topRight());
        gradient.setColorAt(0, color_);
        gradient.setColorAt(1, trailingColor_);
        painter->fillPath(continuousRoundedRect(frame, radius_), gradient);
    } else {
        painter->fillPath(continuousRoundedRect(frame, radius_), color_);
    }
    // The width test also matters to Qt, where a pen of width 0 still draws a one-pixel line.
    if (strokeWidth_ > 0 && strokeColor_.alpha() > 0) {
        // Inside the edge: the line's middle runs half a width in.
        const qreal inset = strokeWidth_ / 2;
        QPen pen(strokeColor_, strokeWidth_);
        pen.setMiterLimit(10);
        // With radius 10 and width 2 the inset is 1: the path has radius 9 and the stroke covers
        // the outermost 2 units of the item.
        painter->strokePath(continuousRoundedRect(frame.adjusted(inset, inset, -inset, -inset), radius_ - inset), pen);
    }
}

} // namespace corvane
