/*
 * Places the popover in steps: the tray edge decides which room is free, the item's centre and
 * that edge give an origin, and the origin is then held inside the room.
 */
#include "menubar/popover/MenuBarPopoverPlacement.h"

#include "menubar/TrayEdge.h"

#include <QPointF>

#include <algorithm>

namespace corvane {
namespace {

// The low bound wins when the length does not fit between the two.
qreal heldInside(qreal start, qreal length, qreal low, qreal high)
{
    // The order matters: with length 300 between 0 and 200, min gives at most -100 and max then
    // lifts it to 0.
    return std::max(std::min(start, high - length), low);
}

} // namespace

QRectF menuBarPopoverFrame(const QRectF& statusItem, const QSizeF& content, const QRectF& available)
{
    constexpr qreal gap = 4;
    const TrayEdge edge = trayEdgeOf(statusItem, available);
    QRectF room = roomAwayFromTray(statusItem, edge, available, gap);
    if (room.isEmpty())
        room = available;

    // The height is cut before placing, because the origins below and the final hold all use it.
    const QSizeF size(content.width(), std::min(content.height(), room.height()));
    QPointF origin;
    if (isHorizontal(edge)) {
        origin.setX(statusItem.center().x() - size.width() / 2);
        origin.setY(edge == TrayEdge::top ? room.top() : room.bottom() - size.height());
    } else {
        origin.setX(edge == TrayEdge::left ? room.left() : room.right() - size.width());
        origin.setY(statusItem.center().y() - size.height() / 2);
    }
    origin.setX(heldInside(origin.x(), size.width(), room.left(), room.right()));
    origin.setY(heldInside(origin.y(), size.height(), room.top(), room.bottom()));
    return {origin, size};
}

} // namespace corvane
