#pragma once

#include <QRectF>

namespace corvane {

// The side of the screen whose panel holds the status item.
enum class TrayEdge { top, bottom, left, right };

// Judged from where the item lies in the available area (screen coordinates, y downwards): the
// side its centre lies beyond, since a panel that reserves its strip is left out of the area;
// else the top or bottom when its centre lies within 48 of it, since an icon at the end of a
// panel there is as near a side; else the nearest side.
TrayEdge trayEdgeOf(const QRectF& item, const QRectF& available);

bool isHorizontal(TrayEdge edge);

// The part of the available area that a window opened from the item may take: on the side away
// from the panel, `gap` clear of the item. Empty when the item leaves no room there.
QRectF roomAwayFromTray(const QRectF& item, TrayEdge edge, const QRectF& available, qreal gap);

} // namespace corvane
