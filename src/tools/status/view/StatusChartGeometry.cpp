/*
 * Exposes the functions of StatusCharts to QML by converting arguments and forwarding them; it
 * holds no state, so the results depend on the arguments alone.
 */
#include "tools/status/view/StatusChartGeometry.h"

#include "tools/status/view/StatusCharts.h"

namespace corvane {

StatusChartGeometry::StatusChartGeometry(QObject* parent)
    : QObject(parent)
{
}

QList<QPointF> StatusChartGeometry::sparklinePoints(const QVariantList& values, bool hasTop, double top, double width,
                                                    double height) const
{
    QList<double> series;
    series.reserve(values.size());
    for (const QVariant& value : values)
        series.append(value.toDouble());
    // `top` is ignored unless `hasTop` is set, which keeps a top of 0 distinct from none.
    return statusSparklinePoints(series, hasTop ? std::optional<double>(top) : std::nullopt, width, height);
}

double StatusChartGeometry::coreBarSpacing(int count) const
{
    return statusCoreBarSpacing(count);
}

double StatusChartGeometry::coreBarHeight(double load, double height) const
{
    return statusCoreBarHeight(load, height);
}

double StatusChartGeometry::heatStepOpacity(int step, int level) const
{
    return statusHeatStepOpacity(step, level);
}

double StatusChartGeometry::meterFraction(double fraction) const
{
    return statusMeterFraction(fraction);
}

} // namespace corvane
