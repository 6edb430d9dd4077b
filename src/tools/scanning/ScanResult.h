#pragma once

#include "tools/scanning/ScanFinding.h"

#include <QDateTime>
#include <QList>

namespace corvane {

// A finished scan.
struct ScanResult {
    QList<ScanFinding> findings; // in the order found
    QDateTime completedAt;

    bool operator==(const ScanResult&) const = default;
};

} // namespace corvane
