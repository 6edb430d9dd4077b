/*
 * Computes points, bar heights, opacities and fills with stateless functions, which
 * StatusChartGeometry forwards to for QML.
 */
#include "tools/status/view/StatusCharts.h"

#include <algorithm>
#include <cmath>

namespace corvane {

QList<QPointF> statusSparklinePoints(const QList<double>& values, std::optional<double> top, double width,
                                     double height)
{
    QList<double> series = values;
    // At least two points are needed, since x is divided by the last index; a lone 30 becomes 30,
    // 30.
    if (series.size() < 2)
        series = QList<double>(2, series.isEmpty() ? 0.0 : series.first());
    double largest = 0;
    for (const double value : series) {
        if (std::isfinite(value))
            largest = std::max(largest, value);
    }
    const double scale = top ? *top : 1.15 * largest;
    // With no top and a largest value of 40 the scale is 46, so 40 reaches about 0.87. The floor
    // of 1 also rules out dividing by zero.
    const double divisor = scale > 1 ? scale : 1;
    const qsizetype last = series.size() - 1;
    QList<QPointF> points;
    points.reserve(series.size());
    for (qsizetype index = 0; index < series.size(); ++index) {
        double fraction = series[index] / divisor;
        if (!(fraction >= 0)) // also not a number
            fraction = 0;
        fraction = std::min(fraction, 1.0);
        // In a height of 40, a fraction of 0.5 gives 40 - 2 - 36 × 0.5 = 20.
        points.append(QPointF(width * double(index) / double(last), height - 2 - (height - 4) * fraction));
    }
    return points;
}

QList<double> statusCoreBarLoads(const QList<double>& values, int activeProcessorCount)
{
    if (!values.isEmpty())
        return values;
    return QList<double>(std::max(activeProcessorCount, 1), 0.0);
}

double statusCoreBarSpacing(qsizetype count)
{
    return count < 13 ? 3 : 2;
}

double statusCoreBarHeight(double load, double height)
{
    const double shown = std::isfinite(load) ? std::min(load, 100.0) : 0;
    // In a height of 40, load 50 gives 20 and load 1 gives 0.4, raised to 2. The outer limit is
    // itself at least 2, so a flatter area still gets a stub.
    return std::min(std::max(2.0, shown * height / 100), std::max(height, 2.0));
}

int statusHeatLevel(ThermalState state)
{
    switch (state) {
    case ThermalState::nominal:
        return 1;
    case ThermalState::fair:
        return 2;
    case ThermalState::serious:
        return 3;
    case ThermalState::critical:
        return 4;
    }
    return 1;
}

double statusHeatStepOpacity(int step, int level)
{
    if (step > level)
        return 0;
    // Steps 1 and 2 give 0.6 and 0.8, step 3 reaches 1, and step 4's 1.2 is cut to 1.
    return std::min(0.4 + 0.2 * step, 1.0);
}

double statusMeterFraction(double fraction)
{
    if (!(fraction >= 0))
        return 0;
    return std::min(fraction, 1.0);
}

} // namespace corvane
