/*
 * Buffers item outcomes with the newest receipt and commits them as a group, then updates the
 * caller's records or, when the store refuses, puts the moved items back.
 */
#include "cleanup/execution/CleanupOutcomeRecorder.h"

#include "cleanup/execution/CleanupExecutionError.h"
#include "cleanup/recovery/RecoveryVaultStore.h"

#include <algorithm>

namespace corvane {

CleanupOutcomeRecorder::CleanupOutcomeRecorder(RecoveryVaultStore& store, std::size_t largestGroup)
    : store_(store)
    , largestGroup_(std::max<std::size_t>(largestGroup, 1))
{
}

CleanupOutcomeRecorder::~CleanupOutcomeRecorder() = default;

void CleanupOutcomeRecorder::record(RecoveryVaultItemRecord& stored, RecoveryVaultItemRecord outcome,
                                    const CleanupReceiptRecord& receipt, PutBack putBack, Recorded recorded)
{
    // Keeps a pointer to the caller's record, which must stay at its address until the group is
    // written.
    held_.push_back(Held{&stored, std::move(outcome), std::move(putBack), std::move(recorded)});
    receipt_ = receipt;
    if (largestGroup_ == 1)
        writeHeld();
}

bool CleanupOutcomeRecorder::groupIsFull() const
{
    return held_.size() >= group_;
}

void CleanupOutcomeRecorder::writeHeld()
{
    if (held_.empty())
        return;
    // Empties held_ before the write, so calling writeHeld again after a refusal does not write
    // items that were put back.
    std::vector<Held> group = std::exchange(held_, {});
    try {
        if (group.size() == 1) {
            store_.updateItem(group.front().outcome, receipt_);
        } else {
            std::vector<RecoveryVaultItemRecord> outcomes;
            outcomes.reserve(group.size());
            for (const Held& item : group)
                outcomes.push_back(item.outcome);
            store_.updateItems(outcomes, receipt_);
        }
    } catch (...) {
        // Latest first, so an item moved where an earlier one lay goes back before it.
        bool allBack = true;
        for (auto item = group.rbegin(); item != group.rend(); ++item) {
            // An item without putBack counts as in place, and one failure does not keep the
            // earlier items from being tried.
            if (item->putBack && !item->putBack())
                allBack = false;
        }
        if (!allBack)
            throw CleanupExecutionError(CleanupExecutionError::Case::persistenceFailedAfterMove);
        throw;
    }
    lastWritten_ = receipt_;
    // With a largest group of 4 the limit goes 1, 2, 4 and then stays at 4.
    group_ = std::min(group_ * 2, largestGroup_);
    for (Held& item : group) {
        *item.stored = std::move(item.outcome);
        if (item.recorded)
            item.recorded();
    }
}

} // namespace corvane
