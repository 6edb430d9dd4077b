/*
 * Flattens the cleanup coordinator's state into a plain value; progress and result are separate
 * optionals, each copied only when present.
 */
#include "app/shell/CleanupExecutionValue.h"

#include "cleanup/execution/CleanupExecutionCoordinatorState.h"

namespace corvane {

CleanupExecutionToolValue cleanupExecutionValue(const CleanupExecutionCoordinatorState& state)
{
    CleanupExecutionToolValue value;
    value.phase = toString(state.kind);
    if (state.progress) {
        // Tells a run that stands at 0 items from one with no progress at all, since the counts
        // alone could look the same.
        value.hasProgress = true;
        value.completedItemCount = state.progress->completedItemCount;
        value.totalItemCount = state.progress->totalItemCount;
        value.currentItemName = state.progress->currentItemName;
    }
    if (state.result) {
        value.processedItemCount = state.result->receipt.processedItemCount;
        value.verifiedReclaimedBytes = state.result->receipt.verifiedReclaimedBytes;
    }
    return value;
}

} // namespace corvane
