#include "menubar/popover/MenuBarPopoverPlacement.h"

#include <algorithm>

namespace corvane {

QPointF menuBarPopoverOrigin(const QRectF& statusItem, const QSizeF& popover, const QRectF& available)
{
    constexpr qreal gap = 4;
    qreal x = statusItem.center().x() - popover.width() / 2;
    qreal y = statusItem.bottom() + gap;
    if (y + popover.height() > available.bottom() && statusItem.top() - gap - popover.height() >= available.top())
        y = statusItem.top() - gap - popover.height();
    x = std::max(std::min(x, available.right() - popover.width()), available.left());
    y = std::max(std::min(y, available.bottom() - popover.height()), available.top());
    return {x, y};
}

} // namespace corvane
