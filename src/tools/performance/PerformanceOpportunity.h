#pragma once

#include "tools/performance/PerformanceOpportunityKind.h"

#include <QString>

#include <optional>

namespace corvane {

// One suggestion drawn from a measurement.
struct PerformanceOpportunity {
    PerformanceOpportunityKind kind = PerformanceOpportunityKind::memoryPressure;
    QString title;
    QString detail;
    QString systemImage;
    std::optional<qint32> processIdentifier; // only for an app working hard

    bool operator==(const PerformanceOpportunity&) const = default;
};

} // namespace corvane
