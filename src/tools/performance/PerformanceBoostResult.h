#pragma once

#include "tools/performance/PerformanceSnapshot.h"

#include <QList>

namespace corvane {

// The outcome of one Performance Boost.
struct PerformanceBoostResult {
    PerformanceSnapshot before;
    PerformanceSnapshot after;
    // Observations from `before` of the apps that agreed to quit and are gone from `after`.
    QList<PerformanceAppObservation> closedApplications;

    bool operator==(const PerformanceBoostResult&) const = default;
};

} // namespace corvane
