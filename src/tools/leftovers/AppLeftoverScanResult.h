#pragma once

#include "tools/leftovers/AppLeftoverFinding.h"

#include <QList>

namespace corvane {

// What one leftover scan found: the leftovers of each app whose data was found.
struct AppLeftoverScanResult {
    QList<AppLeftoverFinding> findings;

    bool operator==(const AppLeftoverScanResult&) const = default;
};

} // namespace corvane
