/*
 * Copies the junk view model's state into a plain value, filling only the groups of fields for
 * which the present state has data.
 */
#include "app/shell/JunkValue.h"

#include "tools/junk/JunkCleanupViewModel.h"

#include <QMetaEnum>

namespace corvane {

JunkToolValue junkValue(const JunkCleanupViewModel& viewModel)
{
    JunkToolValue value;
    const JunkCleanupState& state = viewModel.state();
    // The case's own name, as the published enumeration spells it.
    value.state.phase = QString::fromLatin1(
        QMetaEnum::fromType<JunkCleanupViewModel::State>().valueToKey(static_cast<int>(viewModel.stateCase())));
    // Null when the state has no scan progress; the fraction and location then keep their
    // defaults. The two groups below are guarded in the same way.
    if (const JunkCleanupScanProgress* progress = state.scanProgress()) {
        value.state.scanFraction = progress->fraction;
        value.state.currentLocation = progress->currentLocation;
    }
    if (const JunkCleanupProgress* progress = state.cleanupProgress()) {
        value.state.completedItemCount = progress->completedItemCount;
        value.state.totalItemCount = progress->totalItemCount;
        value.state.currentItemName = progress->currentItemName;
    }
    // alreadyCountedBytes travels beside deletedBytes and is not subtracted here; that is left to
    // whoever reads the value.
    if (const JunkCleanupReceipt* receipt = state.receipt()) {
        value.state.deletedCount = receipt->deletedCount();
        value.state.deletedBytes = receipt->deletedBytes();
        value.state.alreadyCountedBytes = receipt->alreadyCountedBytes();
    }
    value.hasResult = viewModel.hasResult();
    return value;
}

} // namespace corvane
