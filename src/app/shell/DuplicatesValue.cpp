/*
 * Copies the Duplicates view model into the value shared by group finders, translating the phase
 * through a compile-time table. A new phase needs its own entry in that table.
 */
#include "app/shell/DuplicatesValue.h"

#include "tools/duplicates/DuplicateFinderViewModel.h"

#include "platform/foundation/EnumText.h"

namespace corvane {

namespace {

// The phases as the shell names them: the state's case names.
constexpr auto kDuplicatesPhaseNames = enumTexts<DuplicateFinderViewModel::Phase>({
    {DuplicateFinderViewModel::Phase::idle, u"idle"},
    {DuplicateFinderViewModel::Phase::scanning, u"scanning"},
    {DuplicateFinderViewModel::Phase::loaded, u"loaded"},
    {DuplicateFinderViewModel::Phase::executing, u"executing"},
    {DuplicateFinderViewModel::Phase::completed, u"completed"},
    {DuplicateFinderViewModel::Phase::failed, u"failed"},
});

} // namespace

GroupFinderToolValue duplicatesValue(const DuplicateFinderViewModel& viewModel)
{
    GroupFinderToolValue value;
    value.state.phase = kDuplicatesPhaseNames.text(viewModel.phase());
    value.state.progress = viewModel.progress();
    value.state.currentFile = viewModel.currentFile();
    // Copied in whatever phase the model is in, unlike the phase name, which is looked up; the
    // view model decides what these figures hold outside a finished removal.
    value.state.itemCount = viewModel.completedItemCount();
    value.state.vaultedBytes = viewModel.vaultedBytes();
    value.hasGroups = viewModel.groupCount() > 0;
    return value;
}

} // namespace corvane
