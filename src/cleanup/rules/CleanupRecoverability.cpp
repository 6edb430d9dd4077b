#include "cleanup/rules/CleanupRecoverability.h"

#include <array>
#include <utility>

namespace corvane {

namespace {

constexpr std::array<std::pair<CleanupRecoverability, const char16_t*>, 3> texts{{
    {CleanupRecoverability::recoveryVault, u"recoveryVault"},
    {CleanupRecoverability::trash, u"trash"},
    {CleanupRecoverability::permanent, u"permanent"},
}};

} // namespace

QString toString(CleanupRecoverability recoverability)
{
    for (const auto& [value, text] : texts) {
        if (value == recoverability)
            return QString::fromUtf16(text);
    }
    return {};
}

std::optional<CleanupRecoverability> cleanupRecoverabilityFromString(QStringView text)
{
    for (const auto& [value, stored] : texts) {
        if (text == QStringView(stored))
            return value;
    }
    return std::nullopt;
}

} // namespace corvane
