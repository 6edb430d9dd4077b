/*
 * Flattens the App Leftovers view model into a plain value, spelling the phase through the enum's
 * meta-object, so renaming a case changes the text the shell receives.
 */
#include "app/shell/AppLeftoversValue.h"

#include "tools/leftovers/AppLeftoversViewModel.h"

#include <QMetaEnum>

namespace corvane {

RemovalStateValue appLeftoversValue(const AppLeftoversViewModel& viewModel)
{
    RemovalStateValue value;
    // The case's own name, as the published enumeration spells it.
    value.phase = QString::fromLatin1(
        QMetaEnum::fromType<AppLeftoversState::Kind>().valueToKey(static_cast<int>(viewModel.stateKind())));
    // Outside the completed case, count and bytes keep their defaults.
    if (viewModel.stateKind() == AppLeftoversState::Kind::completed) {
        value.count = viewModel.completedItemCount();
        value.bytes = viewModel.completedBytes();
    }
    return value;
}

} // namespace corvane
