/*
 * Maps an edition to its stored text and back through one table, so both directions agree.
 */
#include "platform/foundation/DistributionEdition.h"

#include "platform/foundation/EnumText.h"

namespace corvane {

namespace {

// Changing a literal here makes values stored under the old text read as none.
constexpr auto editionNames = enumTexts<DistributionEdition>({
    {DistributionEdition::direct, u"Direct"},
    {DistributionEdition::appStore, u"AppStore"},
});

} // namespace

QString toString(DistributionEdition edition)
{
    return editionNames.text(edition);
}

std::optional<DistributionEdition> distributionEditionFromString(const QString& storedValue)
{
    return editionNames.value(storedValue);
}

} // namespace corvane
