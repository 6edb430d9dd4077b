#pragma once

#include "platform/system/PowerConditions.h"

#include <QList>
#include <QPointF>

#include <optional>

namespace corvane {

// The geometry of the Status tiles' small charts, for a chart area of the given size.

// The sparkline's points, oldest first across the full width: a value of 0 sits 2 points above
// the bottom, the top value 2 points below the top. Fewer than two values draw a flat line; no
// `top` scales to 1.15 × the largest value, and a scale of 1 or less never stretches values up.
QList<QPointF> statusSparklinePoints(const QList<double>& values, std::optional<double> top, double width,
                                     double height);

// One bar per load; with none yet, a stub for each of the `activeProcessorCount` cores.
QList<double> statusCoreBarLoads(const QList<double>& values, int activeProcessorCount);
// 3 points between fewer than 13 bars, 2 between more.
double statusCoreBarSpacing(qsizetype count);
// A load's bar height in an area `height` high: never below 2 points, never above the area.
double statusCoreBarHeight(double load, double height);

// The lit steps of the heat chart: nominal 1 to critical 4.
int statusHeatLevel(ThermalState state);
// Step 1 to 4 lit at `level`: its opacity (at most 1); 0 for an unlit step.
double statusHeatStepOpacity(int step, int level);

// A meter's fill, clamped to 0…1; not a number is empty.
double statusMeterFraction(double fraction);

} // namespace corvane
