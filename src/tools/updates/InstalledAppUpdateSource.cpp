#include "tools/updates/InstalledAppUpdateSource.h"

#include "platform/foundation/EnumText.h"

#include <QHash>

namespace corvane {

namespace {

constexpr auto updateSourceTexts = enumTexts<InstalledAppUpdateSource>({
    {InstalledAppUpdateSource::appStore, u"appStore"},
    {InstalledAppUpdateSource::vivuvar, u"vivuvar"},
});

} // namespace

QString toString(InstalledAppUpdateSource source)
{
    return updateSourceTexts.text(source);
}

std::optional<InstalledAppUpdateSource> installedAppUpdateSourceFromString(const QString& rawValue)
{
    return updateSourceTexts.value(rawValue);
}

size_t qHash(InstalledAppUpdateSource source, size_t seed) noexcept
{
    return ::qHash(static_cast<int>(source), seed);
}

} // namespace corvane
