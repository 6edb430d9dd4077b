/*
 * Finds the side of the screen on which the status item's panel lies and the room this leaves for
 * a window opened from the item. The edge from trayEdgeOf goes into roomAwayFromTray, which trims
 * the available area on that side alone.
 */
#include "menubar/TrayEdge.h"

#include <QPointF>

#include <algorithm>

namespace corvane {

TrayEdge trayEdgeOf(const QRectF& item, const QRectF& available)
{
    // Panels are rarely thicker than this.
    constexpr qreal panelReach = 48;
    const QPointF centre = item.center();
    const qreal toTop = centre.y() - available.top();
    const qreal toBottom = available.bottom() - centre.y();
    const qreal toLeft = centre.x() - available.left();
    const qreal toRight = available.right() - centre.x();
    const qreal vertical = std::min(toTop, toBottom);
    const qreal horizontal = std::min(toLeft, toRight);
    // A negative distance means that the centre lies outside the area.
    const bool beyondSide = horizontal < 0 && vertical >= 0;
    // In an area of 1920 by 1040, a centre at (1910, 1000) is 10 from the right and 40 from the
    // bottom; 40 is within 48, so bottom wins.
    if (!beyondSide && (vertical < 0 || vertical <= panelReach || vertical <= horizontal))
        return toTop <= toBottom ? TrayEdge::top : TrayEdge::bottom;
    return toLeft <= toRight ? TrayEdge::left : TrayEdge::right;
}

bool isHorizontal(TrayEdge edge)
{
    return edge == TrayEdge::top || edge == TrayEdge::bottom;
}

QRectF roomAwayFromTray(const QRectF& item, TrayEdge edge, const QRectF& available, qreal gap)
{
    QRectF room = available;
    switch (edge) {
    case TrayEdge::top:
        room.setTop(std::max(available.top(), item.bottom() + gap));
        break;
    case TrayEdge::bottom:
        room.setBottom(std::min(available.bottom(), item.top() - gap));
        break;
    case TrayEdge::left:
        room.setLeft(std::max(available.left(), item.right() + gap));
        break;
    case TrayEdge::right:
        room.setRight(std::min(available.right(), item.left() - gap));
        break;
    }
    return room.isValid() ? room : QRectF();
}

} // namespace corvane
