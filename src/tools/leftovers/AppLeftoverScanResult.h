#pragma once

#include "tools/leftovers/AppLeftoverFinding.h"
#include "tools/leftovers/AppLeftoverScanCoverage.h"
#include "tools/leftovers/RoutedLeftoverFinding.h"

#include <QList>

namespace corvane {

// What one leftover scan found: the leftovers of each app whose data was found, the entries
// sent elsewhere, and how much of the Library the scan reached.
struct AppLeftoverScanResult {
    QList<AppLeftoverFinding> findings;
    QList<RoutedLeftoverFinding> routedFindings;
    AppLeftoverScanCoverage coverage;

    bool operator==(const AppLeftoverScanResult&) const = default;
};

} // namespace corvane
