#pragma once

#include <QObject>
#include <QPointF>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace corvane {

// The Status tiles' chart geometry for QML, worked out for the size each chart is given.
class StatusChartGeometry : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit StatusChartGeometry(QObject* parent = nullptr);

    // Points of the sparkline of `values` (numbers) in a width × height area; `hasTop` false
    // fits the data.
    Q_INVOKABLE QList<QPointF> sparklinePoints(const QVariantList& values, bool hasTop, double top, double width,
                                               double height) const;
    Q_INVOKABLE double coreBarSpacing(int count) const;
    Q_INVOKABLE double coreBarHeight(double load, double height) const;
    Q_INVOKABLE double heatStepOpacity(int step, int level) const;
    Q_INVOKABLE double meterFraction(double fraction) const;
};

} // namespace corvane
