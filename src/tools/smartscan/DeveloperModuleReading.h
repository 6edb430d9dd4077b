#pragma once

#include "tools/scanning/ScanResult.h"
#include "tools/smartscan/CleanupScanResult.h"
#include "tools/smartscan/SmartScanModuleResult.h"

#include <optional>

namespace corvane {

class ScanEvent;

// What the developer module of a Smart Scan makes of its scan's events, read one at a time. A
// closing event does not end the reading: a later one replaces what was remembered, and the
// module ends when the stream does. Only a cancelled event, or the run's stop, ends it early.
class DeveloperModuleReading {
public:
    static QString cancelledReason(); // "Cancelled"
    static QString noResultReason(); // "Cleanup scan ended before producing a result."

    // Takes one event in; false when the reading ends here (the scan was cancelled). Progress
    // is left to the caller, which shows it.
    bool take(const ScanEvent& event);
    // The run stopped, or its scan is no longer current: the module ends as cancelled with the
    // partial result remembered so far.
    void stop();

    // The remembered result; once the stream has ended without one, the reason it gives.
    SmartScanModuleResult<CleanupScanResult> result() const;
    const std::optional<ScanResult>& partialResult() const { return partial_; }

private:
    std::optional<SmartScanModuleResult<CleanupScanResult>> result_;
    std::optional<ScanResult> partial_;
};

} // namespace corvane
