#pragma once

#include "tools/performance/PerformanceOpportunityKind.h"

#include <QList>
#include <QLocale>
#include <QString>

#include <optional>

namespace corvane {

struct PerformanceSnapshot;

// One finding drawn from a measurement.
struct PerformanceOpportunity {
    PerformanceOpportunityKind kind = PerformanceOpportunityKind::memoryPressure;
    QString title;
    QString detail;
    QString systemImage;
    std::optional<qint32> processIdentifier; // only for an app working hard

    // "<kind>-<process identifier>", or "<kind>-system" for a finding about the whole machine.
    QString id() const;

    // The findings of a measurement, memory first and the restart suggestion last; empty when
    // nothing applies. Figures are written in `locale`.
    static QList<PerformanceOpportunity> opportunities(const PerformanceSnapshot& snapshot,
                                                       const QLocale& locale = QLocale());

    bool operator==(const PerformanceOpportunity&) const = default;
};

// How long an app was watched, in whole units: "8 seconds", "1 minute", "2 minutes".
QString performanceObservationDurationText(double seconds);

} // namespace corvane
