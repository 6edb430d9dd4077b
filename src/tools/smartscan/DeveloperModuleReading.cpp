/*
 * Folds a stream of scan events into one module result plus the latest partial scan. The caller
 * feeds events to take until it returns false or the stream ends, calls stop if the run is halted,
 * and then reads both values.
 */
#include "tools/smartscan/DeveloperModuleReading.h"

#include "tools/scanning/ScanEvent.h"

namespace corvane {

QString DeveloperModuleReading::cancelledReason()
{
    return QStringLiteral("Cancelled");
}

QString DeveloperModuleReading::noResultReason()
{
    return QStringLiteral("Cleanup scan ended before producing a result.");
}

bool DeveloperModuleReading::take(const ScanEvent& event)
{
    using Result = SmartScanModuleResult<CleanupScanResult>;
    switch (event.current()) {
    case ScanEvent::Case::progress:
        return true;
    case ScanEvent::Case::completed:
        result_ = Result::completed(CleanupScanResult{*event.completedResult(), {}});
        // The full scan is kept here as well, because stop replaces only the result: after a
        // completed event and then a stop, the module reads as cancelled while this scan is still
        // available.
        partial_ = *event.completedResult();
        return true;
    case ScanEvent::Case::completedLimited: {
        const LimitedScanResult& limited = *event.limitedResult();
        result_ = Result::completed(CleanupScanResult{limited.result, limited.inaccessibleLocations});
        partial_ = limited.result;
        return true;
    }
    case ScanEvent::Case::failed:
        result_ = Result::unavailable(event.failure()->issue.message());
        partial_ = event.failure()->partialResult;
        return true;
    case ScanEvent::Case::cancelled:
        result_ = Result::unavailable(cancelledReason());
        partial_ = *event.cancelledPartialResult();
        return false;
    }
    return true;
}

void DeveloperModuleReading::stop()
{
    result_ = SmartScanModuleResult<CleanupScanResult>::unavailable(cancelledReason());
}

SmartScanModuleResult<CleanupScanResult> DeveloperModuleReading::result() const
{
    // Nothing is remembered if the stream brought only progress events, or none.
    return result_ ? *result_ : SmartScanModuleResult<CleanupScanResult>::unavailable(noResultReason());
}

} // namespace corvane
