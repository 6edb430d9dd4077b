#pragma once

#include "platform/concurrency/Clock.h"
#include "platform/system/NetworkInterfaces.h"
#include "platform/system/ProcessorTicks.h"
#include "status/MemoryPressureLevel.h"
#include "status/ProcessUsageTracker.h"
#include "status/SystemStatsReading.h"

#include <QList>
#include <QString>

#include <mutex>
#include <optional>

namespace corvane {

// Turns the kernel's running counters into one reading per call. Most values are rates, so it
// keeps the counters of its previous call: the first call primes it and reads 0 for every
// rate and load, and no core list. Each owner has its own sampler; two never share counters.
class SystemStatsSampler {
public:
    struct Sources {
        QString procRoot = QStringLiteral("/proc");
        QString sysRoot = QStringLiteral("/sys");
        QString devRoot = QStringLiteral("/dev");
        const Clock* clock = &Clock::system();
        ProcessUsageTracker::RunningApplicationLookup runningApplication;
        qint64 ownProcessIdentifier = 0;
    };

    // This host: the real /proc, /sys and /dev, the system clock, this process and the
    // running-application lookup.
    static Sources hostSources();

    explicit SystemStatsSampler(Sources sources = hostSources());

    // Thread-safe; callers run it on a worker, never on the GUI thread. Never fails: a value
    // that cannot be read gives its fallback (0, none, false, normal).
    SystemStatsReading sample();

    // Needs no sampler; synchronous, on any thread.
    static MemoryPressureLevel memoryPressureLevel(const QString& procRoot = QStringLiteral("/proc"));

private:
    QList<double> coreLoads(const QList<ProcessorTicks>& cores);

    const Sources sources_;
    std::mutex mutex_;
    std::optional<ProcessorTicks> lastCPU_;
    QList<ProcessorTicks> lastCores_;
    std::optional<InterfaceByteCounts> lastNetwork_;
    std::optional<Clock::TimePoint> lastReadAt_;
    ProcessUsageTracker processes_;
};

} // namespace corvane
