#pragma once

#include <QPainterPath>
#include <QRectF>

namespace corvane {

// The mascot icon's sparkle: a four-pointed star with concave sides, drawn on a grid of 40 by
// 40 units scaled by the rectangle's shorter side, its tips 2 units inside the middle of each
// side, from the rectangle's top-left corner.
QPainterPath iconVivuvarPath(const QRectF& rect);

} // namespace corvane
