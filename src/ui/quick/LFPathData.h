#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace corvane {

// SVG path data for the pieces drawings are made of that the data has no word for.
class LFPathData : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit LFPathData(QObject* parent = nullptr);

    // The arc of the ellipse about (cx, cy) with radii rx, ry from startAngle sweeping by
    // sweepAngle, in degrees growing clockwise from 3 o'clock; it starts with a move to its
    // first point, or with a line to it when it carries on from the point before.
    Q_INVOKABLE static QString angleArc(qreal cx, qreal cy, qreal rx, qreal ry, qreal startAngle, qreal sweepAngle,
                                        bool moveToStart = true);
};

} // namespace corvane
