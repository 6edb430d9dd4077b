#pragma once

#include "tools/performance/PerformanceHealth.h"
#include "tools/performance/PerformanceOpportunity.h"
#include "tools/performance/PerformanceSnapshot.h"

#include <QList>

namespace corvane {

// The performance side of a Smart Scan report. Nothing makes one yet: the unified scan
// reports its performance module as unavailable.
struct PerformanceAssessment {
    PerformanceSnapshot baseline; // when the observation began
    PerformanceSnapshot observation; // at its end
    PerformanceHealth health = PerformanceHealth::excellent;
    QList<PerformanceOpportunity> opportunities;
    qint64 historicalEvidenceCount = 0; // earlier readings behind the verdict

    bool operator==(const PerformanceAssessment&) const = default;
};

} // namespace corvane
