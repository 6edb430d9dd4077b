#pragma once

#include "tools/updates/InstalledApplicationUpdateAssessment.h"

#include <QList>

namespace corvane {

struct InstalledApplicationSummary;

// Says for each installed application who keeps it up to date, from the update mechanism its
// descriptor records. Reads nothing and never fails.
struct InstalledApplicationUpdateService {
    // One assessment per summary, in the same order.
    QList<InstalledApplicationUpdateAssessment> assess(const QList<InstalledApplicationSummary>& applications) const;
};

} // namespace corvane
