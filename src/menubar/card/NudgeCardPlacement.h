#pragma once

#include <QPointF>
#include <QRectF>
#include <QRegion>
#include <QSizeF>

namespace corvane {

// Where the floating card's panel goes, in screen coordinates (y downwards). The panel holds
// the card inside a transparent border of `margin`. The card lies on the side of the status item
// away from its panel, 4 clear of it: under an item at the top, above one at the bottom, beside
// one at a side. Along a top or bottom panel its right edge lies 12 past the item's, along a side
// its top is level with the item's; then it stays at least 4 inside the available area on the
// left or top and 6 on the right or bottom (the right or bottom bound wins when both cannot hold).
QPointF nudgeCardPanelOrigin(const QRectF& statusItem, const QSizeF& panel, const QRectF& available, qreal margin);

// The part of the panel that is drawn and takes the pointer: the card's rounded shape, in the
// panel's coordinates. X11 gives clicks on a window's whole rectangle, clear pixels too, and
// without a compositor draws them black; the border above the card lies over the status item.
QRegion nudgeCardPanelMask(const QSizeF& panel, qreal margin, qreal cornerRadius);

} // namespace corvane
