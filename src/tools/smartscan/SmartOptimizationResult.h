#pragma once

#include "cleanup/execution/CleanupExecutionResult.h"
#include "tools/junk/JunkCleanupReceipt.h"
#include "tools/performance/PerformanceBoostResult.h"
#include "tools/performance/PerformanceSnapshot.h"
#include "tools/smartscan/SmartCleanFixOutcome.h"
#include "tools/smartscan/SmartScanReport.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace corvane {

// What one Smart Scan clean did. Made once, when the last cleaning step has ended; the fields
// from `junkReceipt` on may be set again on a copy.
struct SmartOptimizationResult {
    SmartScanReport report; // the report the cleaned plan was made from
    std::optional<CleanupExecutionResult> cleanup; // the verified cleanup, when it ran to its end
    std::optional<QString> cleanupFailure;
    std::optional<PerformanceBoostResult> performance; // Smart Scan runs no boost
    std::optional<PerformanceSnapshot> verificationSnapshot;
    std::optional<QString> performanceFailure;
    QDateTime completedAt;
    std::optional<JunkCleanupReceipt> junkReceipt;
    qint64 trashedBytes = 0; // by the Trash-finds and leftovers steps
    qint64 trashedItemCount = 0;
    qint64 trashSkippedItemCount = 0; // Trash finds that could not be checked or moved
    qint64 goneItemCount = 0; // ticked items of the junk, Trash and leftovers steps found already gone
    qint64 folderFreedBytes = 0; // by the steps that empty folders and keep no receipt
    // Every quick fix the clean planned, in the order they were to run, with what each came to;
    // empty when it planned none.
    QList<SmartCleanFixOutcome> quickFixes;
    QStringList trashFailureReasons; // why Trash finds were not removed, as the Trash step said it

    // Bytes freed in all: verified cleanup, junk, Trash and folders.
    qint64 freedBytes() const;
    // Items that could not be removed by the verified cleanup and the junk step.
    qint64 failedItemCount() const;
    // Why items of the verified cleanup, the junk step and the Trash step were not removed, in that order.
    QStringList failureReasons() const;

    bool operator==(const SmartOptimizationResult&) const = default;
};

} // namespace corvane
