/*
 * Checks the geometry and shading behind the status charts: sparkline points, core bars, heat
 * steps and the meter fraction. The functions are called with plain numbers, so nothing is drawn.
 * Many rows use values outside the normal range, including NaN, because the results must stay
 * inside the chart for such readings too.
 */
#include "tools/status/view/StatusCharts.h"

#include <gtest/gtest.h>

#include <limits>

namespace corvane {
namespace {

// NaN makes every ordering comparison false, so a plain clamp can let it through; the tables below
// expect it to count as the lowest value.
constexpr double nan = std::numeric_limits<double>::quiet_NaN();

QList<double> ysOf(const QList<QPointF>& points)
{
    QList<double> ys;
    for (const QPointF& point : points)
        ys.append(point.y());
    return ys;
}

TEST(StatusCharts, SparklinePoints)
{
    // An inset of 2 at the top and bottom leaves 40 of the 44 for the curve, so y is 42 - 40 *
    // value / top: 50 of 100 gives 22. The x values spread evenly from 0 to the width.
    EXPECT_EQ(statusSparklinePoints({0, 50, 100}, 100, 100, 44), (QList<QPointF>{{0, 42}, {50, 22}, {100, 2}}));

    struct Case {
        const char* name;
        QList<double> values;
        std::optional<double> top;
        QList<double> ys; // in 100 × 44
    };
    // Without a given top the scale is 1.15 times the largest value, but at least 1. For 200 it is
    // 230, which puts the point at about 7.2; for 0.5 it would be 0.575, so 1 is used and the
    // point lands at 22.
    const Case cases[] = {
        {"no values: flat at the bottom inset", {}, std::nullopt, {42, 42}},
        {"one value: flat at its height", {50}, 100, {22, 22}},
        {"above top and below zero are clamped", {150, -5, nan}, 100, {2, 42, 42}},
        {"a small scale never stretches up", {0, 0.5}, std::nullopt, {42, 42 - 40 * 0.5}},
        {"a top of 0.5 divides by 1", {0.5}, 0.5, {22, 22}},
        {"fitted to 1.15 × the largest", {0, 200}, std::nullopt, {42, 42 - 40 / 1.15}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QList<QPointF> points = statusSparklinePoints(c.values, c.top, 100, 44);
        // Ends the test on a mismatch, because the loop below indexes both lists by the same
        // position.
        ASSERT_EQ(points.size(), c.ys.size());
        EXPECT_EQ(points.first().x(), 0);
        EXPECT_EQ(points.last().x(), 100);
        for (qsizetype i = 0; i < points.size(); ++i)
            EXPECT_NEAR(points[i].y(), c.ys[i], 1e-9) << i;
    }
    EXPECT_EQ(ysOf(statusSparklinePoints({}, std::nullopt, 30, 44)).size(), 2);
}

TEST(StatusCharts, CoreBars)
{
    // The core count matters only while there are no loads; after that the reading decides, so two
    // loads give two bars even with 8 cores.
    EXPECT_EQ(statusCoreBarLoads({}, 8), QList<double>(8, 0.0)) << "a stub per core before the first reading";
    EXPECT_EQ(statusCoreBarLoads({5, 6}, 8), (QList<double>{5, 6}));
    EXPECT_EQ(statusCoreBarSpacing(8), 3);
    EXPECT_EQ(statusCoreBarSpacing(12), 3);
    EXPECT_EQ(statusCoreBarSpacing(13), 2);

    // The height is the load's share of 44, so 50 gives 22. It is held between 2 and 44, which
    // keeps an idle core visible as a stub.
    const std::pair<double, double> heights[] = {{50, 22}, {0, 2}, {-3, 2}, {250, 44}, {100, 44}, {nan, 2}};
    for (const auto& [load, height] : heights)
        EXPECT_EQ(statusCoreBarHeight(load, 44), height) << load;
}

TEST(StatusCharts, HeatStepsAndMeter)
{
    const std::pair<ThermalState, int> levels[] = {
        {ThermalState::nominal, 1}, {ThermalState::fair, 2}, {ThermalState::serious, 3}, {ThermalState::critical, 4}};
    for (const auto& [state, level] : levels)
        EXPECT_EQ(statusHeatLevel(state), level);

    // Serious lights three steps, each brighter; the fourth stays dark.
    const int serious = statusHeatLevel(ThermalState::serious);
    // A lit step has an opacity of 0.4 + 0.2 * step, and a step above the level has 0. Step 4
    // would reach 1.2, hence the cap checked below. The small tolerance covers binary rounding of
    // these decimals.
    EXPECT_NEAR(statusHeatStepOpacity(1, serious), 0.6, 1e-12);
    EXPECT_NEAR(statusHeatStepOpacity(2, serious), 0.8, 1e-12);
    EXPECT_NEAR(statusHeatStepOpacity(3, serious), 1.0, 1e-12);
    EXPECT_EQ(statusHeatStepOpacity(4, serious), 0);
    EXPECT_EQ(statusHeatStepOpacity(4, 4), 1) << "1.2 acts as 1";

    const std::pair<double, double> fractions[] = {{1.4, 1}, {-0.2, 0}, {nan, 0}, {0.3, 0.3}};
    for (const auto& [fraction, shown] : fractions)
        EXPECT_EQ(statusMeterFraction(fraction), shown) << fraction;
}

} // namespace
} // namespace corvane
