/*
 * Converts CleanupRecoverability to its stored text and back through one shared table, so both
 * directions agree; a new enumerator needs a row here, and changed texts affect stored rules.
 */
#include "cleanup/rules/CleanupRecoverability.h"

#include "platform/foundation/EnumText.h"

namespace corvane {

namespace {

constexpr auto recoverabilityTexts = enumTexts<CleanupRecoverability>({
    {CleanupRecoverability::recoveryVault, u"recoveryVault"},
    {CleanupRecoverability::trash, u"trash"},
    {CleanupRecoverability::permanent, u"permanent"},
});

} // namespace

QString toString(CleanupRecoverability recoverability)
{
    return recoverabilityTexts.text(recoverability);
}

std::optional<CleanupRecoverability> cleanupRecoverabilityFromString(QStringView text)
{
    return recoverabilityTexts.value(text);
}

} // namespace corvane
