/*
 * Sweeps and shares are both fractions of divisor(), so a folder of 0 bytes gets zero-length arcs
 * and 0% instead of NaN. The constructor fixes total and arcs, and the later calls only read them.
 */
#include "tools/veviroduz/view/SpaceMapRing.h"

#include "platform/foundation/SaturatingSum.h"

#include <cmath>
#include <numbers>

namespace corvane {

SpaceMapRing::SpaceMapRing(std::span<const qint64> sliceBytes)
{
    for (const qint64 bytes : sliceBytes)
        shownTotal_ = saturatingAdd(shownTotal_, bytes);
    const double total = double(divisor());
    arcs_.reserve(sliceBytes.size());
    double angle = -90;
    for (const qint64 bytes : sliceBytes) {
        const double start = angle;
        // Sizes 1 and 3 add up to 4 and give arcs from -90 to 0 and from 0 to 270.
        angle += double(bytes) / total * 360;
        arcs_.push_back({start, angle});
    }
}

std::optional<qsizetype> SpaceMapRing::sliceAt(QPointF point, double side) const
{
    const double centre = side * 0.5;
    const double distance = std::hypot(point.x() - centre, point.y() - centre);
    // Written as a negation so that a NaN distance is rejected too.
    if (!(innerRatio * centre <= distance && distance <= centre))
        return std::nullopt;
    // Shifted so that up is 0: up-left is -135 from atan2, becomes -45, then 315.
    double angle = std::atan2(point.y() - centre, point.x() - centre) * 180 / std::numbers::pi + 90;
    if (angle < 0)
        angle += 360;
    for (qsizetype index = 0; index < qsizetype(arcs_.size()); ++index) {
        const Arc& arc = arcs_[size_t(index)];
        if (arc.start + 90 <= angle && angle < arc.end + 90)
            return index;
    }
    return std::nullopt;
}

int SpaceMapRing::sharePercent(qint64 bytes) const
{
    return int(std::round(double(bytes) / double(divisor()) * 100));
}

QString SpaceMapRing::shareText(qint64 bytes) const
{
    return QString::number(sharePercent(bytes)) + QStringLiteral("% of this folder");
}

} // namespace corvane
