#include "platform/foundation/DistributionEdition.h"

#include <array>
#include <utility>

namespace corvane {

namespace {

struct EditionName {
    DistributionEdition edition;
    const char16_t* storedValue;
};

constexpr std::array<EditionName, 2> editionNames { {
    { DistributionEdition::direct, u"Direct" },
    { DistributionEdition::appStore, u"AppStore" },
} };

} // namespace

QString toString(DistributionEdition edition)
{
    for (const EditionName& name : editionNames) {
        if (name.edition == edition)
            return QString::fromUtf16(name.storedValue);
    }
    return {};
}

std::optional<DistributionEdition> distributionEditionFromString(const QString& storedValue)
{
    for (const EditionName& name : editionNames) {
        if (storedValue == QStringView(name.storedValue))
            return name.edition;
    }
    return std::nullopt;
}

} // namespace corvane
