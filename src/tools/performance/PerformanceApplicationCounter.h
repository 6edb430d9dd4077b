#pragma once

#include "tools/performance/PerformanceAppObservation.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QUrl>

#include <optional>

namespace corvane {

struct RunningApplication;

// What is read of one app at one instant.
struct PerformanceApplicationCounter {
    qint32 processIdentifier = 0;
    std::optional<QString> bundleIdentifier;
    QString name; // "Unknown App" when the application has none
    std::optional<QUrl> applicationURL; // the bundle
    quint64 cpuNanoseconds = 0; // user and system time since the process started
    qint64 residentBytes = 0;
    // When the process started, in clock ticks after boot: a process identifier whose start
    // changed between two readings belongs to another process.
    quint64 startTicks = 0;

    bool operator==(const PerformanceApplicationCounter&) const = default;
};

// The counters of one instant, by process identifier.
using PerformanceApplicationCounters = QHash<qint32, PerformanceApplicationCounter>;

// The counters of the regular, running applications among `running` other than the one whose
// bundle identifier is `ownBundleIdentifier` (two absent identifiers count as equal). An app
// whose process times cannot be read under procRoot is left out.
PerformanceApplicationCounters readPerformanceApplicationCounters(const QList<RunningApplication>& running,
                                                                  const std::optional<QString>& ownBundleIdentifier,
                                                                  const QString& procRoot);

// One observation for every app counted at both instants as the same process, when
// elapsedSeconds is above 0; busiest first, then the larger resident memory first.
QList<PerformanceAppObservation> performanceAppObservations(const PerformanceApplicationCounters& start,
                                                            const PerformanceApplicationCounters& end,
                                                            double elapsedSeconds);

} // namespace corvane
