/*
 * Builds one reading of the whole machine by comparing the kernel's counters with those kept from
 * the previous call. One mutex is held for the whole of a sample, because the kept counters and
 * the process tracker must move forward together. Elapsed time is measured once per sample and
 * serves both the network rates and the process usage. Values that aren't differences, such as
 * memory or battery, are simply read anew.
 */
#include "status/SystemStatsSampler.h"

#include "platform/apps/RunningApplicationProcess.h"
#include "platform/system/CaptureDevices.h"
#include "platform/system/GraphicsLoad.h"
#include "platform/system/HostMemoryStatistics.h"

#include <QDateTime>

#include <unistd.h>

#include <chrono>
#include <limits>

namespace corvane {

namespace {

// Gives no value when the process can't be opened. A missing bundle path becomes an empty string,
// while a missing identifier or name stays missing.
std::optional<RunningApplication> hostRunningApplication(qint64 processIdentifier)
{
    const std::shared_ptr<RunningApplicationProcess> process = RunningApplicationProcess::open(processIdentifier);
    if (!process)
        return std::nullopt;
    RunningApplication application;
    application.processIdentifier = processIdentifier;
    application.bundlePath = process->bundlePath().value_or(QString());
    application.bundleIdentifier = process->bundleIdentifier();
    application.localizedName = process->localizedName();
    application.activationPolicy = process->activationPolicy();
    application.isTerminated = process->isTerminated();
    return application;
}

// The caller must pass an elapsed time above zero. Going from 1,000,000 to 3,000,000 bytes in 2
// seconds gives 1,000,000 bytes per second; comparing first also keeps the unsigned subtraction
// from wrapping.
double byteRate(quint64 earlier, quint64 later, double elapsedSeconds)
{
    // A counter that went down belongs to an interface that went away or was reset.
    return later >= earlier ? double(later - earlier) / elapsedSeconds : 0;
}

qint64 bytesAsInt64(quint64 bytes)
{
    constexpr quint64 largest = quint64(std::numeric_limits<qint64>::max());
    return qint64(std::min(bytes, largest));
}

} // namespace

SystemStatsSampler::Sources SystemStatsSampler::hostSources()
{
    Sources sources;
    sources.runningApplication = hostRunningApplication;
    sources.ownProcessIdentifier = qint64(::getpid());
    return sources;
}

// The tracker is built from sources_, not from the parameter, which has been moved from by then.
// This relies on sources_ being declared before processes_ in the class, since members are
// initialized in declaration order.
SystemStatsSampler::SystemStatsSampler(Sources sources)
    : sources_(std::move(sources))
    , processes_({sources_.procRoot, sources_.runningApplication, sources_.ownProcessIdentifier})
{
}

MemoryPressureLevel SystemStatsSampler::memoryPressureLevel(const QString& procRoot)
{
    return currentMemoryPressureLevel(procRoot);
}

// Pairs processors by position in the list. It replaces the kept list, so it must run once per
// sample and with the mutex held.
QList<double> SystemStatsSampler::coreLoads(const QList<ProcessorTicks>& cores)
{
    QList<double> loads;
    // A processor that went offline or came back changes the count; this call then has no
    // pairs to compare and the next one does again.
    if (cores.size() == lastCores_.size()) {
        loads.reserve(cores.size());
        for (qsizetype index = 0; index < cores.size(); ++index)
            loads.append(busyPercentBetween(lastCores_.at(index), cores.at(index)));
    }
    lastCores_ = cores;
    return loads;
}

SystemStatsReading SystemStatsSampler::sample()
{
    const std::lock_guard lock(mutex_);
    SystemStatsReading reading;

    // Elapsed time comes from the monotonic clock, so setting the system time doesn't distort the
    // rates; capturedAt uses the other clock reading.
    const Clock::TimePoint now = sources_.clock->monotonicNow();
    const double elapsed = lastReadAt_ ? std::chrono::duration<double>(now - *lastReadAt_).count() : 0;
    lastReadAt_ = now;

    const std::optional<ProcessorTickCounts> ticks = readProcessorTicks(sources_.procRoot);
    if (ticks && lastCPU_)
        reading.cpuPercent = busyPercentBetween(*lastCPU_, ticks->machine);
    // A failed read clears the kept total, so the next successful sample reports 0 and only the
    // one after it has a pair to compare.
    lastCPU_ = ticks ? std::optional(ticks->machine) : std::nullopt;

    const InterfaceByteCounts network = readPhysicalInterfaceByteCounts(sources_.sysRoot);
    // The first sample has nothing to compare with, and two samples at the same clock instant
    // would divide by zero; both leave the rates at 0.
    if (lastNetwork_ && elapsed > 0) {
        reading.downloadBytesPerSecond = byteRate(lastNetwork_->received, network.received, elapsed);
        reading.uploadBytesPerSecond = byteRate(lastNetwork_->sent, network.sent, elapsed);
    }
    lastNetwork_ = network;

    if (const std::optional<HostMemoryStatistics> memory = readHostMemoryStatistics(sources_.procRoot)) {
        reading.memoryUsedBytes = bytesAsInt64(memory->inUseBytes());
        reading.memoryTotalBytes = bytesAsInt64(memory->totalBytes);
    }

    // Runs on the first sample too, with an elapsed time of 0.
    ProcessUsageLists usage = processes_.measure(elapsed);
    reading.topProcesses = std::move(usage.topProcesses);
    reading.heaviestApps = std::move(usage.heaviestApps);
    reading.processes = std::move(usage.processes);

    reading.memoryPressure = memoryPressureLevel(sources_.procRoot);
    reading.gpuPercent = readGraphicsBusyPercent(sources_.sysRoot);
    reading.battery = readBatteryReading(sources_.sysRoot);
    reading.cameraInUse = isCameraInUse(sources_.procRoot, sources_.devRoot);
    reading.microphoneInUse = isMicrophoneInUse(sources_.procRoot);
    reading.thermalState = readPowerConditions(sources_.sysRoot).thermalState;
    reading.capturedAt = sources_.clock->now();
    // An unreadable statistics file leaves the previous cores to compare against next time.
    if (ticks)
        reading.corePercents = coreLoads(ticks->cores);
    return reading;
}

} // namespace corvane
