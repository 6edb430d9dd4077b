#pragma once

#include "tools/scanning/ScanIssue.h"
#include "tools/scanning/ScanResult.h"

#include <QStringList>

#include <optional>

namespace corvane {

// A scan that ended but met limits; one line per place or problem, in order.
struct LimitedScanResult {
    ScanResult result;
    QStringList inaccessibleLocations;

    bool operator==(const LimitedScanResult&) const = default;
};

// A scan that cannot go on, with what it had found, if anything.
struct FailedScan {
    ScanIssue issue;
    std::optional<ScanResult> partialResult;

    bool operator==(const FailedScan&) const = default;
};

} // namespace corvane
