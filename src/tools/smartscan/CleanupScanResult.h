#pragma once

#include "tools/scanning/ScanResult.h"

#include <QStringList>

namespace corvane {

// The result of the cleanup module of a Smart Scan.
struct CleanupScanResult {
    ScanResult scan;
    // One line per limit the scan met (an unreadable place, a failed part, an authorization
    // to refresh), in order; empty when nothing limited it.
    QStringList inaccessibleLocations;

    bool operator==(const CleanupScanResult&) const = default;
};

} // namespace corvane
