#pragma once

#include "tools/performance/PerformanceApplicationCounter.h"
#include "tools/performance/PerformanceMonitoring.h"

#include <QString>

#include <memory>
#include <optional>

namespace corvane {

class Clock;

// Measures this machine from /proc and /sys and quits apps through their processes. Keeps
// nothing between calls: two measurements share no reading.
class LocalPerformanceMonitorService final : public PerformanceMonitoring {
public:
    using ApplicationCounter = PerformanceApplicationCounter;

    struct Sources {
        QString procRoot = QStringLiteral("/proc");
        QString sysRoot = QStringLiteral("/sys");
        QString homePath; // its volume's space is measured
        // Waits the window and gives the elapsed time and the uptime (its time since the epoch),
        // so it must keep counting while the machine sleeps and start at boot.
        Clock* clock = nullptr;
        std::optional<QString> ownBundleIdentifier; // this application, never listed nor quit
    };

    // This host: the real /proc and /sys, the home folder, the boot-time clock and this
    // application's bundle identifier.
    static Sources hostSources();

    explicit LocalPerformanceMonitorService(Sources sources = hostSources());

    QFuture<PerformanceSnapshot> snapshot(double sampleWindow, std::stop_token stop = {}) override;
    QList<qint32> quitApplications(const QList<PerformanceAppObservation>& applications) override;

    // One reading of the application counters.
    PerformanceApplicationCounters readApplicationCounters() const;

private:
    std::shared_ptr<const Sources> sources_;
};

} // namespace corvane
