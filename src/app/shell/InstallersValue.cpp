/*
 * Copies the Installers view model's present state into a plain value for the shell, with its
 * phase as text.
 */
#include "app/shell/InstallersValue.h"

#include "tools/smartscan/installers/InstallersViewModel.h"

#include <QMetaEnum>

namespace corvane {

InstallersToolValue installersValue(const InstallersViewModel& viewModel)
{
    InstallersToolValue value;
    // The case's own name, as the published enumeration spells it.
    value.state.phase = QString::fromLatin1(
        QMetaEnum::fromType<InstallersViewModel::State>().valueToKey(static_cast<int>(viewModel.state())));
    // In other states the count and bytes stay at the value type's defaults, so they mean
    // something only together with the phase.
    if (viewModel.state() == InstallersViewModel::State::completed) {
        value.state.count = viewModel.completedCount();
        value.state.bytes = viewModel.completedBytes();
    }
    value.lastRemovalWasPermanent = viewModel.lastRemovalWasPermanent();
    value.showsTab = viewModel.showsTab();
    return value;
}

} // namespace corvane
