/*
 * Flattens the uninstaller's state into a plain value, with the phase spelled by the enum's
 * meta-object, so renaming a case changes the text.
 */
#include "app/shell/AppUninstallerValue.h"

#include "tools/uninstaller/AppUninstallerState.h"

#include <QMetaEnum>

namespace corvane {

AppUninstallerToolValue appUninstallerValue(const AppUninstallerState& state)
{
    AppUninstallerToolValue value;
    // The case's own name, as the published enumeration spells it.
    value.phase =
        QString::fromLatin1(QMetaEnum::fromType<AppUninstallerState::Kind>().valueToKey(static_cast<int>(state.kind)));
    // The receipt is read only here; in other cases both figures keep their defaults.
    if (state.kind == AppUninstallerState::Kind::completed) {
        value.receiptItemCount = state.receipt.items.size();
        value.receiptRemovedBytes = state.receipt.removedBytes();
    }
    return value;
}

} // namespace corvane
