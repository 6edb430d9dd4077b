/*
 * Derives figures from a report's module results on each call, treating an unavailable module as
 * having no findings or no disk figure.
 */
#include "tools/smartscan/SmartScanReport.h"

#include "platform/foundation/SaturatingSum.h"
#include "tools/smartscan/FindingSelectionReading.h"

namespace corvane {

const QList<ScanFinding>& SmartScanReport::cleanupFindings() const
{
    // A static empty list gives the returned reference something lasting to point to; otherwise it
    // points into the report and must not outlive it.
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
    qint64 total = 0;
    for (const ScanFinding& finding : cleanupFindings()) {
        if (isTickedByDefault(finding))
            total = saturatingAdd(total, finding.bytes);
    }
    return total;
}

std::optional<qint64> SmartScanReport::freeDiskBytesBefore() const
{
    const PerformanceAssessment* assessment = performance.completedValue();
    if (!assessment)
        return std::nullopt;
    return assessment->baseline.availableDiskBytes;
}

} // namespace corvane
