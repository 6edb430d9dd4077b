/*
 * Turns running apps into cumulative counters, and two sets of such counters into a ranked list of
 * shares. The first function reads process times from procRoot; the second only calculates, so it
 * gives the same result for the same input. They are meant to be used as a pair: counters taken
 * before and after a wait go into the second function with the seconds between them, and entries
 * are matched by process identifier and start time.
 */
#include "tools/performance/PerformanceApplicationCounter.h"

#include "platform/apps/RunningApplications.h"
#include "platform/system/ProcessTimes.h"

#include <algorithm>
#include <limits>

namespace corvane {

PerformanceApplicationCounters readPerformanceApplicationCounters(const QList<RunningApplication>& running,
                                                                  const std::optional<QString>& ownBundleIdentifier,
                                                                  const QString& procRoot)
{
    constexpr quint64 largestSigned = quint64(std::numeric_limits<qint64>::max());
    constexpr qint64 largestIdentifier = std::numeric_limits<qint32>::max();
    PerformanceApplicationCounters counters;
    counters.reserve(running.size());
    for (const RunningApplication& application : running) {
        // The range check on the identifier comes before the narrowing to 32 bits below, which
        // could otherwise turn an oversized value into the identifier of another process.
        if (application.activationPolicy != ApplicationActivationPolicy::regular || application.isTerminated
            || application.processIdentifier <= 0 || application.processIdentifier > largestIdentifier
            || application.bundleIdentifier == ownBundleIdentifier)
            continue;
        // Resident memory comes from the same line as the times, so both describe one instant.
        const std::optional<ProcessTimes> times = readProcessTimes(application.processIdentifier, procRoot);
        // A process can end between the listing and this read. It is skipped rather than entered
        // with zero times, which would distort the difference between two readings.
        if (!times)
            continue;
        PerformanceApplicationCounter counter;
        counter.processIdentifier = qint32(application.processIdentifier);
        counter.bundleIdentifier = application.bundleIdentifier;
        counter.name = application.localizedName.value_or(QStringLiteral("Unknown App"));
        if (!application.bundlePath.isEmpty())
            counter.applicationURL = QUrl::fromLocalFile(application.bundlePath);
        counter.cpuNanoseconds = times->processorNanoseconds();
        counter.residentBytes = qint64(std::min(times->residentBytes, largestSigned));
        counter.startTicks = times->startTicks;
        // The identifier is the key, so if the list named one twice, the later entry would replace
        // the earlier.
        counters.insert(counter.processIdentifier, std::move(counter));
    }
    return counters;
}

QList<PerformanceAppObservation> performanceAppObservations(const PerformanceApplicationCounters& start,
                                                            const PerformanceApplicationCounters& end,
                                                            double elapsedSeconds)
{
    QList<PerformanceAppObservation> observations;
    // Written as a negation so that NaN is refused along with zero and negative times; past this
    // point the division is sound.
    if (!(elapsedSeconds > 0))
        return observations;
    observations.reserve(end.size());
    for (const PerformanceApplicationCounter& last : end) {
        const auto first = start.constFind(last.processIdentifier);
        // An app started during the window has no first reading. Differing start ticks mean the
        // identifier was reused, and subtracting the counters of two processes would give a
        // meaningless share.
        if (first == start.constEnd() || first->startTicks != last.startTicks)
            continue;
        // Processor time that appears to go backwards counts as none, since the unsigned
        // subtraction would wrap.
        const quint64 used =
            last.cpuNanoseconds >= first->cpuNanoseconds ? last.cpuNanoseconds - first->cpuNanoseconds : 0;
        PerformanceAppObservation observation;
        observation.processIdentifier = last.processIdentifier;
        observation.bundleIdentifier = last.bundleIdentifier;
        observation.name = last.name;
        observation.applicationURL = last.applicationURL;
        // Nanoseconds become seconds, then a percentage of one core: 3,000,000,000 ns used in 2
        // seconds is 3 / 2 * 100, or 150. The share is not divided by the number of cores.
        observation.averageCPUPercent = std::max(double(used) / 1e9 / elapsedSeconds * 100, 0.0);
        // Memory is a level, not a running total, so the last reading is taken as it is.
        observation.residentBytes = last.residentBytes;
        observation.observedDuration = elapsedSeconds;
        observations.append(std::move(observation));
    }
    // The hash has no order of its own; the process identifier settles full ties so that the
    // same counters always give the same list.
    std::sort(observations.begin(), observations.end(),
              [](const PerformanceAppObservation& left, const PerformanceAppObservation& right) {
                  // Shares cannot be NaN here because the elapsed time is above 0, so this stays
                  // the strict ordering std::sort requires.
                  if (left.averageCPUPercent != right.averageCPUPercent)
                      return left.averageCPUPercent > right.averageCPUPercent;
                  if (left.residentBytes != right.residentBytes)
                      return left.residentBytes > right.residentBytes;
                  return left.processIdentifier < right.processIdentifier;
              });
    return observations;
}

} // namespace corvane
