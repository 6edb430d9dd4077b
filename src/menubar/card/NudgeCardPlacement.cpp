/*
 * Works out where the card's panel goes and which part of it counts as window. The position is
 * found for the card alone, inside the room left beside the tray, and only at the end moved out by
 * the margin to give the panel's corner.
 */
#include "menubar/card/NudgeCardPlacement.h"

#include "menubar/TrayEdge.h"

#include <QPainterPath>
#include <QPolygon>

#include <algorithm>

namespace corvane {

QPointF nudgeCardPanelOrigin(const QRectF& statusItem, const QSizeF& panel, const QRectF& available, qreal margin)
{
    constexpr qreal gap = 4;
    const QSizeF card(panel.width() - 2 * margin, panel.height() - 2 * margin);
    const TrayEdge edge = trayEdgeOf(statusItem, available);
    QRectF room = roomAwayFromTray(statusItem, edge, available, gap);
    // With no room on that side the whole available area is used: the card may then overlap the
    // item, but it still gets a place.
    if (room.isEmpty())
        room = available;
    // The high bound wins when the length does not fit between the two.
    const auto heldInside = [](qreal start, qreal length, qreal low, qreal high) {
        return std::min(std::max(start, low), high - length);
    };
    QPointF cardOrigin;
    if (isHorizontal(edge)) {
        // With the item's right edge at 1000, a card 300 wide and the room's right edge at 1010,
        // the start would be 712, but the bound of 1004 holds it at 704.
        cardOrigin.setX(
            heldInside(statusItem.right() + 12 - card.width(), card.width(), room.left() + 4, room.right() - 6));
        cardOrigin.setY(heldInside(edge == TrayEdge::top ? room.top() : room.bottom() - card.height(), card.height(),
                                   room.top(), room.bottom()));
    } else {
        cardOrigin.setX(heldInside(edge == TrayEdge::left ? room.left() : room.right() - card.width(), card.width(),
                                   room.left(), room.right()));
        cardOrigin.setY(heldInside(statusItem.top(), card.height(), room.top() + 4, room.bottom() - 6));
    }
    return cardOrigin - QPointF(margin, margin);
}

QRegion nudgeCardPanelMask(const QSizeF& panel, qreal margin, qreal cornerRadius)
{
    QPainterPath card;
    card.addRoundedRect(QRectF(margin, margin, panel.width() - 2 * margin, panel.height() - 2 * margin), cornerRadius,
                        cornerRadius);
    return QRegion(card.toFillPolygon().toPolygon());
}

} // namespace corvane
