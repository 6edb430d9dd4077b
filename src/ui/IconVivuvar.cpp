/*
 * Draws a closed star of four cubic curves, clockwise from the top tip.
 */
#include "ui/IconVivuvar.h"

#include <algorithm>

namespace corvane {

QPainterPath iconVivuvarPath(const QRectF& rect)
{
    // In an 80 by 60 rectangle the unit is 1.5, so the top tip lies 30 right of and 3 below the
    // corner.
    const qreal unit = std::min(rect.width(), rect.height()) / 40;
    const auto at = [&](qreal a, qreal b) { return QPointF(rect.left() + a * unit, rect.top() + b * unit); };
    QPainterPath path;
    path.moveTo(at(20, 2));
    path.cubicTo(at(21.5, 14), at(26, 18.5), at(38, 20));
    path.cubicTo(at(26, 21.5), at(21.5, 26), at(20, 38));
    path.cubicTo(at(18.5, 26), at(14, 21.5), at(2, 20));
    path.cubicTo(at(14, 18.5), at(18.5, 14), at(20, 2));
    path.closeSubpath();
    return path;
}

} // namespace corvane
