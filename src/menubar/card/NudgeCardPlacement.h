#pragma once

#include <QPointF>
#include <QRectF>
#include <QRegion>
#include <QSizeF>

namespace corvane {

// Where the floating card's panel goes, in screen coordinates (y downwards). The panel holds
// the card inside a transparent border of `margin`. The card's right edge lies 12 past the
// status item's, then at least 4 inside the available area on the left and 6 on the right
// (the right bound wins when both cannot hold); its top lies 4 under the item.
QPointF nudgeCardPanelOrigin(const QRectF& statusItem, const QSizeF& panel, const QRectF& available, qreal margin);

// The part of the panel that is drawn and takes the pointer: the card's rounded shape, in the
// panel's coordinates. X11 gives clicks on a window's whole rectangle, clear pixels too, and
// without a compositor draws them black; the border above the card lies over the status item.
QRegion nudgeCardPanelMask(const QSizeF& panel, qreal margin, qreal cornerRadius);

} // namespace corvane
