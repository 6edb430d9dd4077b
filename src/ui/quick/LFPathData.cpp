#include "ui/quick/LFPathData.h"

#include <QStringList>
#include <QtMath>

#include <algorithm>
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
    // Pieces of at most half a turn, so that neither flag is ever in doubt and a whole turn,
    // which ends where it starts, still draws.
    const int pieces = std::max(1, int(std::ceil(std::abs(sweepAngle) / 180 - 1e-9)));
    const QString sweepFlag = sweepAngle >= 0 ? QStringLiteral("1") : QStringLiteral("0");
    if (sweepAngle != 0 && rx > 0 && ry > 0) {
        for (int i = 1; i <= pieces; ++i) {
            parts.append(QStringLiteral("A %1 %2 0 0 %3 %4")
                             .arg(number(rx), number(ry), sweepFlag, pointAt(startAngle + sweepAngle * i / pieces)));
        }
    }
    return parts.join(QLatin1Char(' '));
}

} // namespace corvane
