/*
 * Measures the machine by reading cumulative counters twice, a short window apart, and working
 * with the differences; it also asks chosen apps to quit. snapshot moves the blocking wait and all
 * reading to background work and delivers the result or the exception through a future.
 * quitApplications runs on the caller's thread and takes observations that may be old, so it
 * checks each process again before signalling it. The two paths share only the immutable sources.
 */
#include "tools/performance/LocalPerformanceMonitorService.h"

#include "platform/apps/ResolvedPathText.h"
#include "platform/apps/RunningApplicationProcess.h"
#include "platform/apps/RunningApplications.h"
#include "platform/concurrency/BackgroundWork.h"
#include "platform/concurrency/BootTimeClock.h"
#include "platform/concurrency/StopToken.h"
#include "platform/foundation/AppPaths.h"
#include "platform/system/HostMemoryStatistics.h"
#include "platform/system/PowerConditions.h"
#include "platform/system/ProcessorTicks.h"
#include "platform/system/VolumeSpace.h"
#include "status/MemoryPressureLevel.h"
#include "tools/performance/PerformanceMonitorError.h"

#include <QDir>
#include <QPromise>
#include <QSet>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <exception>
#include <limits>

namespace corvane {

namespace {

using MonitorSources = LocalPerformanceMonitorService::Sources;

// Sizes are read as unsigned but reported as signed 64-bit values; capping at this limit before
// the conversion keeps a huge reading from turning negative.
constexpr quint64 monitorLargestBytes = quint64(std::numeric_limits<qint64>::max());

double sampleWindowSeconds(double requested)
{
    // NaN needs its own test because std::clamp would hand it back unchanged, and it would then
    // reach the conversion to a clock duration. Other values are clamped: 0 becomes 0.25 and 60
    // becomes 5.
    if (std::isnan(requested))
        return 0.25;
    return std::clamp(requested, 0.25, 5.0);
}

ProcessorTicks readMonitorProcessorTicks(const QString& procRoot)
{
    const std::optional<ProcessorTickCounts> ticks = readProcessorTicks(procRoot);
    if (!ticks)
        throw PerformanceMonitorError::systemMetricsUnavailable();
    return ticks->machine;
}

// Busy is user, nice and system time with the interrupts the kernel counts apart; idle takes
// in the time spent waiting for the disk. Time stolen by a hypervisor is in neither sum: this
// machine neither worked nor rested then.
double machineProcessorSharePercent(const ProcessorTicks& start, const ProcessorTicks& end)
{
    const auto busyOf = [](const ProcessorTicks& ticks) {
        return ticks.user + ticks.nice + ticks.system + ticks.irq + ticks.softirq;
    };
    const auto totalOf = [&busyOf](const ProcessorTicks& ticks) { return busyOf(ticks) + ticks.idle + ticks.iowait; };
    // The counts are unsigned, so a sum that went backwards would wrap to an enormous difference;
    // it counts as no work instead.
    const quint64 busy = busyOf(end) >= busyOf(start) ? busyOf(end) - busyOf(start) : 0;
    // Equal or shrinking totals leave nothing to divide by. Otherwise, busy going from 100 to 150
    // while the total goes from 1000 to 1200 gives 50 / 200, or 25 percent of the whole machine.
    if (totalOf(end) <= totalOf(start))
        return 0;
    return std::clamp(double(busy) / double(totalOf(end) - totalOf(start)) * 100, 0.0, 100.0);
}

PerformanceThermalState performanceThermalStateOf(ThermalState state)
{
    switch (state) {
    case ThermalState::nominal:
        return PerformanceThermalState::nominal;
    case ThermalState::fair:
        return PerformanceThermalState::fair;
    case ThermalState::serious:
        return PerformanceThermalState::serious;
    case ThermalState::critical:
        return PerformanceThermalState::critical;
    }
    // Reached only by a value that matches no case above.
    return PerformanceThermalState::fair;
}

double monitorSecondsOf(Clock::Duration duration)
{
    return std::chrono::duration<double>(duration).count();
}

PerformanceApplicationCounters readMonitorApplicationCounters(const MonitorSources& sources)
{
    return readPerformanceApplicationCounters(listRunningApplications(sources.procRoot), sources.ownBundleIdentifier,
                                              sources.procRoot);
}

PerformanceSnapshot measurePerformance(const MonitorSources& sources, double sampleWindow, const std::stop_token& stop)
{
    // The clock is a plain pointer that the sources do not own. It must be set, and it must
    // outlive any measurement still running in the background.
    Clock& clock = *sources.clock;
    const double window = sampleWindowSeconds(sampleWindow);

    const ProcessorTicks ticksAtStart = readMonitorProcessorTicks(sources.procRoot);
    const PerformanceApplicationCounters countersAtStart = readMonitorApplicationCounters(sources);
    // The clock is read after both first readings, so the time spent listing the apps is not
    // counted as part of the window.
    const Clock::TimePoint start = clock.monotonicNow();
    // A wait that reports false was cut short, and the measurement ends as cancelled. The check
    // after it catches a stop requested just as the wait ran out, before the second readings are
    // made.
    if (!clock.sleepUntil(start + std::chrono::duration_cast<Clock::Duration>(std::chrono::duration<double>(window)),
                          stop))
        throw CancellationError();
    throwIfStopped(stop);

    const ProcessorTicks ticksAtEnd = readMonitorProcessorTicks(sources.procRoot);
    const std::optional<HostMemoryStatistics> memory = readHostMemoryStatistics(sources.procRoot);
    const std::optional<VolumeSpace> volume = readVolumeSpace(sources.homePath);
    // Memory and disk space are both required: a snapshot is not delivered with either of them
    // missing.
    if (!memory || !volume)
        throw PerformanceMonitorError::systemMetricsUnavailable();
    const Clock::TimePoint end = clock.monotonicNow();
    // The shares of the apps are divided by this measured time, not by the requested window,
    // because a sleep can end late: 0.5 seconds asked for may turn out as 0.52.
    const double elapsed = monitorSecondsOf(end - start);
    const PerformanceApplicationCounters countersAtEnd = readMonitorApplicationCounters(sources);
    const PowerConditions power = readPowerConditions(sources.sysRoot);

    PerformanceSnapshot snapshot;
    snapshot.averageCPUPercent = machineProcessorSharePercent(ticksAtStart, ticksAtEnd);
    snapshot.observedDuration = elapsed;
    snapshot.memoryPressure = currentMemoryPressureLevel(sources.procRoot);
    // The capped total also bounds the subtraction below, so available memory stays between 0 and
    // the total: 16 GiB with 10 GiB in use leaves 6 GiB.
    snapshot.totalMemoryBytes = qint64(std::min(memory->totalBytes, monitorLargestBytes));
    // inUseBytes() never exceeds the total it is read with.
    snapshot.availableMemoryBytes =
        snapshot.totalMemoryBytes - qint64(std::min(memory->inUseBytes(), quint64(snapshot.totalMemoryBytes)));
    snapshot.thermalState = performanceThermalStateOf(power.thermalState);
    snapshot.isLowPowerModeEnabled = power.isLowPowerModeEnabled;
    snapshot.availableDiskBytes = qint64(std::min(volume->availableBytes, monitorLargestBytes));
    snapshot.totalDiskBytes = qint64(std::min(volume->totalBytes, monitorLargestBytes));
    snapshot.systemUptime = monitorSecondsOf(clock.monotonicNow().time_since_epoch());
    // Only apps present in both readings appear, so one launched or ended during the window is
    // absent from the snapshot.
    snapshot.applications = performanceAppObservations(countersAtStart, countersAtEnd, elapsed);
    snapshot.capturedAt = clock.now();
    return snapshot;
}

QString quitResolvedBundlePath(const QString& path)
{
    return resolvedPathText(path);
}

} // namespace

LocalPerformanceMonitorService::Sources LocalPerformanceMonitorService::hostSources()
{
    // The roots for /proc and /sys keep the defaults of the struct; only the fields without a
    // usable default are filled in.
    Sources sources;
    sources.homePath = QDir::homePath();
    sources.clock = &BootTimeClock::shared();
    sources.ownBundleIdentifier = AppPaths::bundleIdentifier();
    return sources;
}

LocalPerformanceMonitorService::LocalPerformanceMonitorService(Sources sources)
    : sources_(std::make_shared<const Sources>(std::move(sources)))
{
}

QFuture<PerformanceSnapshot> LocalPerformanceMonitorService::snapshot(double sampleWindow, std::stop_token stop)
{
    // A QPromise cannot be copied. Shared ownership lets the lambda carry it and keeps it alive
    // until the work ends, even after this method has returned.
    auto promise = std::make_shared<QPromise<PerformanceSnapshot>>();
    promise->start();
    QFuture<PerformanceSnapshot> future = promise->future();
    // The work holds the sources, so it may outlive this service.
    startInBackground(WorkPriority::userInitiated, [sources = sources_, sampleWindow, stop, promise] {
        try {
            promise->addResult(measurePerformance(*sources, sampleWindow, stop));
        } catch (...) {
            // Cancellation and unavailable metrics travel this way too, and are thrown again where
            // the caller takes the result. finish follows on both paths, so a waiting caller is
            // released either way.
            promise->setException(std::current_exception());
        }
        promise->finish();
    });
    return future;
}

PerformanceApplicationCounters LocalPerformanceMonitorService::readApplicationCounters() const
{
    return readMonitorApplicationCounters(*sources_);
}

QList<qint32> LocalPerformanceMonitorService::quitApplications(const QList<PerformanceAppObservation>& applications)
{
    QList<qint32> accepted;
    QSet<qint32> asked;
    for (const PerformanceAppObservation& application : applications) {
        if (asked.contains(application.processIdentifier))
            continue;
        // Marked before the checks, so an identifier that fails them is not tried again through a
        // later duplicate, and no process is signalled twice in one call.
        asked.insert(application.processIdentifier);
        if (!application.applicationURL || !application.applicationURL->isLocalFile())
            continue;
        // Held by a pidfd from here on, so the checks below and the signal concern one process.
        const std::shared_ptr<RunningApplicationProcess> process =
            RunningApplicationProcess::open(application.processIdentifier);
        // The observation may be out of date: the process may have ended since, or its identifier
        // may now belong to something else. The live process must therefore still be a regular
        // app, and not this application itself.
        if (!process || process->activationPolicy() != ApplicationActivationPolicy::regular
            || process->bundleIdentifier() == sources_->ownBundleIdentifier || process->isTerminated())
            continue;
        const std::optional<QString> bundle = process->bundlePath();
        // The bundle ties the live process to the app the caller chose. Both paths go through the
        // same resolution first, so they are compared in one form.
        if (!bundle
            || quitResolvedBundlePath(*bundle) != quitResolvedBundlePath(application.applicationURL->toLocalFile()))
            continue;
        // The result lists, in the order given, the identifiers whose request was accepted; it
        // does not wait for the processes to exit.
        if (process->terminate())
            accepted.append(application.processIdentifier);
    }
    return accepted;
}

} // namespace corvane
