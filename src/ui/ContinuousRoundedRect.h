#pragma once

#include <QPainterPath>
#include <QRectF>

namespace corvane {

// A rounded rectangle with continuous corners: each corner eases out of its straight edges
// with no jump in curvature, starting about 1.53 radius before the corner instead of at one
// radius as a circular corner does, and passes the point a circular corner of that radius
// would at 45 degrees. The radius is capped at half the shorter side; where the side is too
// short for the long ease, the corner blends towards the circular one, so a radius of half the
// side gives a capsule. An empty rectangle gives an empty path.
QPainterPath continuousRoundedRect(const QRectF& rect, qreal radius);

} // namespace corvane
