#pragma once

#include "tools/junk/JunkCleanupScanResult.h"
#include "tools/leftovers/AppLeftoverFinding.h"
#include "tools/smartscan/CleanupScanResult.h"
#include "tools/smartscan/PerformanceAssessment.h"
#include "tools/smartscan/SmartScanCheckups.h"
#include "tools/smartscan/SmartScanModuleResult.h"
#include "tools/smartscan/trashfinds/TrashFind.h"

#include <QDateTime>
#include <QList>

#include <optional>

namespace corvane {

// Everything one unified Smart Scan found. Made once, when every module has reported; the
// first three fields never change, the others may be replaced on a copy.
struct SmartScanReport {
    SmartScanModuleResult<CleanupScanResult> cleanup;
    SmartScanModuleResult<PerformanceAssessment> performance;
    QDateTime generatedAt;
    std::optional<JunkCleanupScanResult> junk; // none when the junk module produced nothing
    QList<TrashFind> trashFinds;
    QList<AppLeftoverFinding> leftovers;
    SmartScanCheckups checkups;

    // The findings of the completed cleanup result; none when that module is unavailable.
    const QList<ScanFinding>& cleanupFindings() const;
    qint64 cleanupFindingCount() const;
    qint64 defaultTickedBytes() const;
    // The free disk space at the start of the performance observation, when there was one.
    std::optional<qint64> freeDiskBytesBefore() const;

    bool operator==(const SmartScanReport&) const = default;
};

} // namespace corvane
