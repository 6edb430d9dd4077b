#pragma once

#include "tools/scanning/ScanProgress.h"
#include "tools/smartscan/SmartScanModuleState.h"

#include <QSet>
#include <QString>

#include <optional>

namespace corvane {

// The live progress of a unified Smart Scan, module by module.
struct SmartScanProgress {
    SmartScanModuleState cleanup; // the cleanup modules taken together
    SmartScanModuleState performance;
    std::optional<ScanProgress> cleanupProgress;
    QSet<QString> finishedCategories; // finding categories that are finished

    bool operator==(const SmartScanProgress&) const = default;
};

} // namespace corvane
