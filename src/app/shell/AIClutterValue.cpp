/*
 * Flattens the view model's current state into a plain value: the phase becomes text through a
 * compile-time table, and the other fields are copied from whichever optional parts the state
 * holds.
 */
#include "app/shell/AIClutterValue.h"

#include "tools/aiclutter/AIClutterViewModel.h"

#include "platform/foundation/EnumText.h"

namespace corvane {

namespace {

// The phases as the shell names them: the state's case names.
constexpr auto kPhaseNames = enumTexts<AIClutterState::Case>({
    {AIClutterState::Case::idle, u"idle"},
    {AIClutterState::Case::scanning, u"scanning"},
    {AIClutterState::Case::ready, u"ready"},
    {AIClutterState::Case::cleaning, u"cleaning"},
    {AIClutterState::Case::completed, u"completed"},
});

} // namespace

AIClutterToolValue aiClutterValue(const AIClutterViewModel& viewModel)
{
    AIClutterToolValue value;
    const AIClutterState& state = viewModel.state();
    value.state.phase = kPhaseNames.text(state.current());
    // Both pointers are null when the state has no such part. The matching fields then keep what
    // AIClutterToolValue starts them with, so they mean something only together with the phase.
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
