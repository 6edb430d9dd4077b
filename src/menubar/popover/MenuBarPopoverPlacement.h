#pragma once

#include <QRectF>
#include <QSizeF>

namespace corvane {

// The popover's window on screen (y downwards) for content of the given size: on the side of
// the status item away from its panel, 4 clear of it (under an item at the top, above one at the
// bottom, beside one at a side), centred on the item along the panel, inside the available area
// with its left and top edges winning when the window is larger. Never higher than that room:
// what does not fit scrolls.
QRectF menuBarPopoverFrame(const QRectF& statusItem, const QSizeF& content, const QRectF& available);

} // namespace corvane
