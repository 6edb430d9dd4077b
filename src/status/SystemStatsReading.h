#pragma once

#include "platform/system/BatteryReading.h"
#include "platform/system/PowerConditions.h"
#include "status/MemoryPressureLevel.h"
#include "status/ProcessUsage.h"

#include <QDateTime>
#include <QList>

#include <optional>

namespace corvane {

// One sample of the machine, as the live views show it.
struct SystemStatsReading {
    double cpuPercent = 0; // whole machine, 0–100
    qint64 memoryUsedBytes = 0;
    qint64 memoryTotalBytes = 0;
    MemoryPressureLevel memoryPressure = MemoryPressureLevel::normal;
    double downloadBytesPerSecond = 0; // physical interfaces only
    double uploadBytesPerSecond = 0;
    std::optional<double> gpuPercent; // none when no driver reports one
    std::optional<BatteryReading> battery; // none without an internal battery
    bool cameraInUse = false;
    bool microphoneInUse = false;
    ThermalState thermalState = ThermalState::nominal;
    QList<ProcessUsage> topProcesses; // at most 3, busiest first
    QDateTime capturedAt;
    QList<ProcessUsage> heaviestApps; // at most 3, most memory first
    QList<ProcessUsage> processes; // every group, busiest first
    QList<double> corePercents; // one per processor in the kernel's order; empty when not computable

    bool operator==(const SystemStatsReading&) const = default;
};

} // namespace corvane
