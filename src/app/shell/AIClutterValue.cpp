#include "app/shell/AIClutterValue.h"

#include "tools/aiclutter/AIClutterViewModel.h"

#include <QMetaEnum>

namespace corvane {

AIClutterToolValue aiClutterValue(const AIClutterViewModel& viewModel)
{
    AIClutterToolValue value;
    const AIClutterState& state = viewModel.state();
    // The case's own name, as the published enumeration spells it.
    value.state.phase = QString::fromLatin1(
        QMetaEnum::fromType<AIClutterViewModel::State>().valueToKey(static_cast<int>(viewModel.stateCase())));
    if (const AIClutterScanProgress* progress = state.scanProgress())
        value.state.scanFraction = progress->fraction;
    if (const AIClutterReceipt* receipt = state.receipt()) {
        value.state.removedCount = receipt->removedCount;
        value.state.removedBytes = receipt->removedBytes;
        value.state.deletedPermanently = receipt->method == LFRemovalMethod::deletePermanently;
    }
    value.hasResult = viewModel.result().has_value();
    return value;
}

} // namespace corvane
