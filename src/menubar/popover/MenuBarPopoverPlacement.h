#pragma once

#include <QPointF>
#include <QRectF>
#include <QSizeF>

namespace corvane {

// Where the popover's window goes, in screen coordinates (y downwards): centred under the
// status item 4 below it, or above it when a tray at the bottom of the screen leaves no room
// below; then moved inside the available area, its left and top edges winning when the window
// is larger than the area.
QPointF menuBarPopoverOrigin(const QRectF& statusItem, const QSizeF& popover, const QRectF& available);

} // namespace corvane
