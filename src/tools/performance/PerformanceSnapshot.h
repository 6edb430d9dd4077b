#pragma once

#include "status/MemoryPressureLevel.h"
#include "tools/performance/PerformanceAppObservation.h"
#include "tools/performance/PerformanceThermalState.h"

#include <QDateTime>
#include <QList>

#include <algorithm>
#include <optional>

namespace corvane {

// One measurement of the whole machine over a short window. Doubles compare numerically, so a
// NaN member makes two snapshots unequal.
struct PerformanceSnapshot {
    double averageCPUPercent = 0; // all cores together, 0 to 100
    double observedDuration = 0; // seconds
    MemoryPressureLevel memoryPressure = MemoryPressureLevel::normal;
    qint64 availableMemoryBytes = 0;
    qint64 totalMemoryBytes = 0;
    PerformanceThermalState thermalState = PerformanceThermalState::nominal;
    bool isLowPowerModeEnabled = false;
    qint64 availableDiskBytes = 0; // of the volume holding the home folder
    qint64 totalDiskBytes = 0;
    double systemUptime = 0; // seconds
    QList<PerformanceAppObservation> applications; // busiest first
    QDateTime capturedAt;

    // Available over total disk bytes, at most 1 and negative when the available count is; none
    // without a total, so that a volume that reported nothing never counts as full.
    std::optional<double> diskShare() const
    {
        if (totalDiskBytes < 1)
            return std::nullopt;
        return std::min(double(availableDiskBytes) / double(totalDiskBytes), 1.0);
    }

    bool operator==(const PerformanceSnapshot&) const = default;
};

} // namespace corvane
