/*
 * Flattens the view model's state into a plain value. The state's accessors return null where a
 * part is absent, so each progress or result block fills its fields just when its part is there,
 * and otherwise they keep the defaults of the value.
 */
#include "app/shell/SmartScanValue.h"

#include "tools/junk/JunkCleanupReceipt.h"
#include "tools/smartscan/SmartScanViewModel.h"

#include <QMetaEnum>

#include <algorithm>

namespace corvane {

namespace {

// The switch has no default, so a compiler can point out an unhandled case; the return after it
// covers a value outside the listed ones.
SmartScanModuleStatus moduleStatus(const SmartScanModuleState& module)
{
    switch (module.current()) {
    case SmartScanModuleState::Case::scanning:
        return SmartScanModuleStatus::scanning;
    case SmartScanModuleState::Case::complete:
        return SmartScanModuleStatus::complete;
    case SmartScanModuleState::Case::unavailable:
        return SmartScanModuleStatus::unavailable;
    case SmartScanModuleState::Case::waiting:
        return SmartScanModuleStatus::waiting;
    }
    return SmartScanModuleStatus::waiting;
}

} // namespace

SmartScanToolValue smartScanValue(const SmartScanViewModel& viewModel)
{
    SmartScanToolValue value;
    const SmartScanState& state = viewModel.state();
    // The case's own name, as the published enumeration spells it.
    value.state.phase = QString::fromLatin1(
        QMetaEnum::fromType<SmartScanViewModel::State>().valueToKey(static_cast<int>(viewModel.stateCase())));
    if (const ScanProgress* progress = state.scanProgress()) {
        value.state.fraction = progress->fraction;
        value.state.currentCategory = progress->currentCategory;
    }
    if (const SmartScanProgress* progress = state.smartScanProgress()) {
        // The status is set even when there is no cleanup progress to take a fraction from.
        value.state.cleanupModule = moduleStatus(progress->cleanup);
        if (progress->cleanupProgress)
            value.state.cleanupFraction = progress->cleanupProgress->fraction;
    }
    if (const SmartOptimizationResult* result = state.optimizationResult()) {
        const qint64 verified = result->cleanup ? result->cleanup->receipt.verifiedReclaimedBytes : 0;
        // Trash entries this app moved there this month are in the month's total already.
        const qint64 counted = result->junkReceipt ? result->junkReceipt->alreadyCountedBytes() : 0;
        // Takes off what the cleanup receipt verified and what was counted before: 900 freed, 600
        // verified and 100 counted leave 200. With 650 freed the result would be -50, so it is
        // held at 0.
        value.cleanFreedOutsideVerifiedBytes = std::max<qint64>(result->freedBytes() - verified - counted, 0);
    }
    value.developerFolderClean = {viewModel.developerFolderCleanSerial(), viewModel.developerFolderCleanPlaces(),
                                  viewModel.developerFolderCleanBytes()};
    value.scanKind = viewModel.scanKind() == SmartScanViewModel::ScanKind::smartScan ? SmartScanKind::smartScan
                                                                                     : SmartScanKind::developerCleanup;
    value.authorizedRoots = viewModel.authorizedRoots();
    return value;
}

} // namespace corvane
