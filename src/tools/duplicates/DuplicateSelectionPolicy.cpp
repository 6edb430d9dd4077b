/*
 * Converts selection policies to their texts and back through one table, so the two directions
 * can't drift apart.
 */
#include "tools/duplicates/DuplicateSelectionPolicy.h"

#include "platform/foundation/EnumText.h"

#include <QHash>

namespace corvane {

namespace {

// Changing a text here also changes what is read back: a policy stored under the old text would no
// longer be recognised.
constexpr auto duplicateSelectionPolicyTexts = enumTexts<DuplicateSelectionPolicy>({
    {DuplicateSelectionPolicy::smart, u"Smart Selection"},
    {DuplicateSelectionPolicy::keepOldest, u"Keep Oldest"},
    {DuplicateSelectionPolicy::keepNewest, u"Keep Newest"},
    {DuplicateSelectionPolicy::keepShallowest, u"Keep Shortest Path"},
    {DuplicateSelectionPolicy::deselectAll, u"None"},
});

} // namespace

QString toString(DuplicateSelectionPolicy policy)
{
    return duplicateSelectionPolicyTexts.text(policy);
}

// "None" is a policy of its own and gives deselectAll; only a text outside the table gives an
// empty optional.
std::optional<DuplicateSelectionPolicy> duplicateSelectionPolicyFromString(QStringView text)
{
    return duplicateSelectionPolicyTexts.value(text);
}

size_t qHash(DuplicateSelectionPolicy policy, size_t seed) noexcept
{
    return ::qHash(static_cast<std::uint8_t>(policy), seed);
}

} // namespace corvane
