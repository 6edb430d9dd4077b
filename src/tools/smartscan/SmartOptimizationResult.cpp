/*
 * Adds up what the separate cleaning steps reported. A step that left no receipt counts as zero
 * and gives no reasons, and sums saturate instead of overflowing.
 */
#include "tools/smartscan/SmartOptimizationResult.h"

#include "cleanup/recovery/RecoveryStates.h"
#include "platform/foundation/SaturatingSum.h"

namespace corvane {

qint64 SmartOptimizationResult::freedBytes() const
{
    qint64 total = cleanup ? cleanup->receipt.verifiedReclaimedBytes : 0;
    total = saturatingAdd(total, junkReceipt ? junkReceipt->deletedBytes() : 0);
    total = saturatingAdd(total, trashedBytes);
    return saturatingAdd(total, folderFreedBytes);
}

// Trash finds that were skipped are not in this count; they have trashSkippedItemCount.
qint64 SmartOptimizationResult::failedItemCount() const
{
    const qint64 verifiedFailures = cleanup ? cleanup->receipt.failedItemCount : 0;
    return saturatingAdd(verifiedFailures, junkReceipt ? junkReceipt->failedCount() : 0);
}

QStringList SmartOptimizationResult::failureReasons() const
{
    QStringList reasons;
    if (cleanup) {
        for (const RecoveryVaultItemRecord& item : cleanup->items) {
            // A failed item without a message adds nothing, so there can be fewer reasons than
            // failed items.
            if (item.restorationState == RecoveryVaultItemState::failed && item.statusMessage)
                reasons.append(*item.statusMessage);
        }
    }
    if (junkReceipt)
        reasons.append(junkReceipt->failureMessages());
    reasons.append(trashFailureReasons);
    return reasons;
}

} // namespace corvane
