#include "ui/ContinuousRoundedRect.h"

#include <QPointF>

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace corvane {
namespace {

// One corner in units of the radius, with the corner at the origin, the incoming edge along
// +y and the outgoing edge along +x: the half from the incoming edge to the 45-degree point;
// the other half is its mirror image.
struct ContinuousCornerHalf {
    QPointF start;
    QPointF first;
    QPointF second;
    QPointF middle;
};

// How far along each edge the long ease starts, in radii.
constexpr qreal kContinuousCornerReach = 1.528;
// The 45-degree point of a circular corner of radius 1.
const qreal kContinuousCornerMiddle = 1 - std::sqrt(0.5);

// Control points on the edge's own line keep the curvature zero where the corner leaves it;
// the first one sits where the curvature at the 45-degree point comes to that of the circle.
ContinuousCornerHalf easedContinuousCorner()
{
    const qreal m = kContinuousCornerMiddle;
    return {{0, kContinuousCornerReach}, {0, 2 * m + 3 * std::sqrt(2.0) * m * m}, {0, 2 * m}, {m, m}};
}

// A quarter circle of radius 1 as two cubic curves of 45 degrees each.
ContinuousCornerHalf circularContinuousCorner()
{
    const qreal m = kContinuousCornerMiddle;
    const qreal handle = 4.0 / 3.0 * std::tan(std::numbers::pi / 16);
    const qreal along = handle * std::sqrt(0.5);
    return {{0, 1}, {0, 1 - handle}, {m - along, m + along}, {m, m}};
}

QPointF mixContinuousCorner(QPointF a, QPointF b, qreal t)
{
    return a + (b - a) * t;
}

} // namespace

QPainterPath continuousRoundedRect(const QRectF& rect, qreal radius)
{
    QPainterPath path;
    const QRectF box = rect.normalized();
    if (box.isEmpty())
        return path;
    const qreal limit = std::min(box.width(), box.height()) / 2;
    const qreal r = std::isfinite(radius) ? std::clamp(radius, qreal(0), limit) : qreal(0);
    if (r <= 0) {
        path.addRect(box);
        return path;
    }

    // 0 for a circular corner, 1 for the full ease, by how much room the edges leave.
    const qreal reach = std::min(kContinuousCornerReach * r, limit);
    const qreal ease = std::clamp((reach / r - 1) / (kContinuousCornerReach - 1), qreal(0), qreal(1));
    const ContinuousCornerHalf circle = circularContinuousCorner();
    const ContinuousCornerHalf eased = easedContinuousCorner();
    const ContinuousCornerHalf half{
        mixContinuousCorner(circle.start, eased.start, ease), mixContinuousCorner(circle.first, eased.first, ease),
        mixContinuousCorner(circle.second, eased.second, ease), mixContinuousCorner(circle.middle, eased.middle, ease)};

    struct Corner {
        QPointF at;
        QPointF incoming;
        QPointF outgoing;
    };
    const std::array<Corner, 4> corners = {{
        {box.topLeft(), {0, 1}, {1, 0}},
        {box.topRight(), {-1, 0}, {0, 1}},
        {box.bottomRight(), {0, -1}, {-1, 0}},
        {box.bottomLeft(), {1, 0}, {0, -1}},
    }};
    for (std::size_t index = 0; index < corners.size(); ++index) {
        const Corner& corner = corners[index];
        const auto place = [&](QPointF p) {
            return corner.at + (corner.outgoing * p.x() + corner.incoming * p.y()) * r;
        };
        const auto mirrored = [&](QPointF p) { return place(QPointF(p.y(), p.x())); };
        if (index == 0)
            path.moveTo(place(half.start));
        else
            path.lineTo(place(half.start));
        path.cubicTo(place(half.first), place(half.second), place(half.middle));
        path.cubicTo(mirrored(half.second), mirrored(half.first), mirrored(half.start));
    }
    path.closeSubpath();
    return path;
}

} // namespace corvane
