#pragma once

#include <QString>
#include <QUrl>

#include <optional>

namespace corvane {

// One running app within a measurement; its identity is the process identifier.
struct PerformanceAppObservation {
    qint32 processIdentifier = 0;
    std::optional<QString> bundleIdentifier;
    QString name;
    std::optional<QUrl> applicationURL; // the bundle
    double averageCPUPercent = 0; // of one core: above 100 when busy on several
    qint64 residentBytes = 0;
    double observedDuration = 0; // seconds

    bool operator==(const PerformanceAppObservation&) const = default;
};

} // namespace corvane
