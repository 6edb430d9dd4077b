#include "app/shell/SimilarPhotosValue.h"

#include "tools/photos/SimilarPhotosViewModel.h"

#include <QMetaEnum>

namespace corvane {

GroupFinderToolValue similarPhotosValue(const SimilarPhotosViewModel& viewModel)
{
    GroupFinderToolValue value;
    // The shell names the phases by the state's case names, which the enumeration's keys are.
    value.state.phase =
        QString::fromLatin1(QMetaEnum::fromType<SimilarPhotosViewModel::Phase>().valueToKey(int(viewModel.phase())));
    value.state.progress = viewModel.progress();
    value.state.currentFile = viewModel.currentFile();
    value.state.itemCount = viewModel.completedItemCount();
    value.state.vaultedBytes = viewModel.vaultedBytes();
    value.hasGroups = viewModel.groupCount() > 0;
    return value;
}

} // namespace corvane
