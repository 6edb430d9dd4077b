/*
 * Copies what the Large & Old Files view model holds into a plain value for the shell.
 */
#include "app/shell/LargeOldFilesValue.h"

#include "tools/largefiles/LargeOldFilesViewModel.h"

#include <QMetaEnum>

namespace corvane {

LargeOldFilesToolValue largeOldFilesValue(const LargeOldFilesViewModel& viewModel)
{
    LargeOldFilesToolValue value;
    // The case's own name, as the published enumeration spells it.
    value.phase = QString::fromLatin1(
        QMetaEnum::fromType<LargeOldFilesViewModel::State>().valueToKey(static_cast<int>(viewModel.state())));
    // Taken from the records themselves, not derived from the phase.
    value.hasRecords = !viewModel.records().isEmpty();
    value.isScanningPersonalFiles = viewModel.isScanningPersonalFiles();
    value.hasPersonalScanMessage = viewModel.hasPersonalScanMessage();
    // Serial, count and bytes are read together in one call, so they describe the same removal.
    value.lastRemoval = {viewModel.removalSerial(), viewModel.lastRemovedCount(), viewModel.lastRemovedBytes()};
    return value;
}

} // namespace corvane
