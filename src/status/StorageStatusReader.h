#pragma once

#include "platform/apps/RunningApplications.h"
#include "platform/system/HostMemoryStatistics.h"
#include "status/MemoryPressureLevel.h"
#include "status/MemoryReadings.h"
#include "status/StorageCapacitySnapshot.h"

#include <QList>
#include <QString>

#include <functional>
#include <optional>

namespace corvane {

class Clock;

// The readings behind the storage status: free space, memory and the applications that use
// the most of it. Every member runs on any thread, never throws, and answers a failed query
// with no value.
class StorageStatusReader {
public:
    // What a volume reports; a figure it does not report is none.
    struct VolumeCapacities {
        std::optional<qint64> availableForImportantUsage;
        std::optional<qint64> available;
        std::optional<qint64> total;
    };

    // Where the readings come from. Each function is called from worker threads.
    struct Sources {
        std::function<QString()> homePath;
        // None when the volume cannot be asked.
        std::function<std::optional<VolumeCapacities>(const QString& path)> volumeCapacities;
        std::function<std::optional<HostMemoryStatistics>()> memoryStatistics;
        std::function<MemoryPressureLevel()> memoryPressureLevel;
        std::function<QList<RunningApplication>()> runningApplications;
        // The resident memory of a process; none when it cannot be read.
        std::function<std::optional<quint64>(qint64 processIdentifier)> residentBytes;
        // This application's own identifier; its own processes are never listed.
        std::optional<QString> ownBundleIdentifier;
        const Clock* clock = nullptr;
    };

    // This host: HOME, statvfs, the process file system and the system clock.
    static Sources hostSources(const QString& procRoot = QStringLiteral("/proc"));

    explicit StorageStatusReader(Sources sources = hostSources());

    std::optional<StorageCapacitySnapshot> readStorageSnapshot(qint64 recoveryVaultBytes) const;
    std::optional<MemoryUsageSnapshot> readMemorySnapshot() const;
    // Largest resident memory first; applications with equal figures keep the system's order.
    QList<MemoryConsumer> topMemoryConsumers(int limit) const;
    std::optional<MemoryConsumer> memoryConsumer(const RunningApplication& application) const;

private:
    Sources sources_;
};

} // namespace corvane
