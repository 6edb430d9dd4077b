#pragma once

#include "tools/performance/PerformanceSnapshot.h"

#include <QFuture>
#include <QList>

#include <stop_token>

namespace corvane {

// Measures the machine over a short window and asks chosen apps to quit.
class PerformanceMonitoring {
public:
    virtual ~PerformanceMonitoring() = default;

    // One measurement over `sampleWindow` seconds, held to 0.25–5 (NaN: 0.25). The readings
    // and the wait run off the calling thread. The future fails with PerformanceMonitorError
    // when a system reading fails, and with CancellationError once `stop` is asked during or
    // right after the wait.
    virtual QFuture<PerformanceSnapshot> snapshot(double sampleWindow, std::stop_token stop = {}) = 0;

    // Asks each of these apps to quit the ordinary way, never forcing it, and returns the
    // process identifiers whose request went out, in the list's order. An app is asked only
    // while its process still runs the bundle its observation names: a selection may be
    // minutes old, and a process identifier may since belong to another program.
    virtual QList<qint32> quitApplications(const QList<PerformanceAppObservation>& applications) = 0;
};

} // namespace corvane
