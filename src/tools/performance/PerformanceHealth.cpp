/*
 * Tests the worst grade first and returns at the first match, so one bad reading decides the grade
 * however good the rest are.
 */
#include "tools/performance/PerformanceHealth.h"

#include "tools/performance/PerformanceSnapshot.h"

namespace corvane {

PerformanceHealth assessPerformanceHealth(const PerformanceSnapshot& snapshot)
{
    // The processor thresholds read the whole machine's share; a NaN share meets neither.
    const double cpu = snapshot.averageCPUPercent;
    const std::optional<double> disk = snapshot.diskShare();
    if (snapshot.memoryPressure == MemoryPressureLevel::critical
        || snapshot.thermalState == PerformanceThermalState::critical)
        return PerformanceHealth::stressed;
    // A free share of 0.04 is not below 0.03 but is below 0.08, so on its own it gives good; an
    // absent share meets neither test.
    if (snapshot.memoryPressure == MemoryPressureLevel::warning
        || snapshot.thermalState == PerformanceThermalState::serious || cpu >= 82 || (disk && *disk < 0.03))
        return PerformanceHealth::limited;
    if (snapshot.thermalState == PerformanceThermalState::fair || cpu >= 55 || (disk && *disk < 0.08))
        return PerformanceHealth::good;
    return PerformanceHealth::excellent;
}

} // namespace corvane
