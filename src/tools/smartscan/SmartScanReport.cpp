#include "tools/smartscan/SmartScanReport.h"

namespace corvane {

const QList<ScanFinding>& SmartScanReport::cleanupFindings() const
{
    static const QList<ScanFinding> none;
    const CleanupScanResult* result = cleanup.completedValue();
    return result ? result->scan.findings : none;
}

qint64 SmartScanReport::cleanupFindingCount() const
{
    return cleanupFindings().size();
}

qint64 SmartScanReport::defaultTickedBytes() const
{
    const CleanupScanResult* result = cleanup.completedValue();
    return result ? result->scan.defaultTickedBytes() : 0;
}

std::optional<qint64> SmartScanReport::freeDiskBytesBefore() const
{
    const PerformanceAssessment* assessment = performance.completedValue();
    if (!assessment)
        return std::nullopt;
    return assessment->baseline.availableDiskBytes;
}

} // namespace corvane
