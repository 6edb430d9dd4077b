#include "ui/quick/LFPathData.h"

#include <QStringList>
#include <QtMath>

#include <cmath>

namespace corvane {
namespace {

QString number(qreal value)
{
    return QString::number(value, 'g', 12);
}

} // namespace

LFPathData::LFPathData(QObject* parent)
    : QObject(parent)
{
}

QString LFPathData::angleArc(qreal cx, qreal cy, qreal rx, qreal ry, qreal startAngle, qreal sweepAngle,
                             bool moveToStart)
{
    const auto pointAt = [&](qreal degrees) {
        const qreal radians = qDegreesToRadians(degrees);
        return number(cx + rx * std::cos(radians)) + QLatin1Char(' ') + number(cy + ry * std::sin(radians));
    };
    QStringList parts{(moveToStart ? QStringLiteral("M ") : QStringLiteral("L ")) + pointAt(startAngle)};
    if (sweepAngle == 0 || rx <= 0 || ry <= 0)
        return parts.join(QLatin1Char(' '));
    // Pieces that end on the quarters of the turn, as a painter's arcs are cut, so the curves
    // fall where a painted arc's would; neither flag is ever in doubt, and a whole turn, which
    // ends where it starts, still draws.
    const QString sweepFlag = sweepAngle > 0 ? QStringLiteral("1") : QStringLiteral("0");
    const qreal end = startAngle + sweepAngle;
    const qreal direction = sweepAngle > 0 ? 1 : -1;
    qreal at = startAngle;
    while ((end - at) * direction > 1e-9) {
        qreal next = direction > 0 ? (std::floor(at / 90 + 1e-9) + 1) * 90 : (std::ceil(at / 90 - 1e-9) - 1) * 90;
        if ((next - end) * direction > 0)
            next = end;
        parts.append(QStringLiteral("A %1 %2 0 0 %3 %4").arg(number(rx), number(ry), sweepFlag, pointAt(next)));
        at = next;
    }
    return parts.join(QLatin1Char(' '));
}

} // namespace corvane
