#include "menubar/card/NudgeCardPlacement.h"

#include <QPainterPath>
#include <QPolygon>

#include <algorithm>

namespace corvane {

QPointF nudgeCardPanelOrigin(const QRectF& statusItem, const QSizeF& panel, const QRectF& available, qreal margin)
{
    qreal x = statusItem.right() + margin - panel.width() + 12;
    x = std::max(x, available.left() + 4 - margin);
    x = std::min(x, available.right() - panel.width() + margin - 6);
    const qreal y = statusItem.bottom() + 4 - margin;
    return {x, y};
}

QRegion nudgeCardPanelMask(const QSizeF& panel, qreal margin, qreal cornerRadius)
{
    QPainterPath card;
    card.addRoundedRect(QRectF(margin, margin, panel.width() - 2 * margin, panel.height() - 2 * margin), cornerRadius,
                        cornerRadius);
    return QRegion(card.toFillPolygon().toPolygon());
}

} // namespace corvane
