#include "cleanup/rules/CleanupRecoverability.h"

#include "platform/foundation/EnumText.h"

namespace corvane {

namespace {

constexpr auto texts = enumTexts<CleanupRecoverability>({
    {CleanupRecoverability::recoveryVault, u"recoveryVault"},
    {CleanupRecoverability::trash, u"trash"},
    {CleanupRecoverability::permanent, u"permanent"},
});

} // namespace

QString toString(CleanupRecoverability recoverability)
{
    return texts.text(recoverability);
}

std::optional<CleanupRecoverability> cleanupRecoverabilityFromString(QStringView text)
{
    return texts.value(text);
}

} // namespace corvane
