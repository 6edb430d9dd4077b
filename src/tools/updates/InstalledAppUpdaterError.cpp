#include "tools/updates/InstalledAppUpdaterError.h"

#include <QHash>

namespace corvane {

QString InstalledAppUpdaterError::description() const
{
    switch (case_) {
    case Case::metadataUnavailable:
        return QStringLiteral("Corvane could not reach any trusted update metadata source.");
    case Case::invalidAppStoreResponse:
        return QStringLiteral("The App Store returned an invalid application metadata response.");
    case Case::invalidVivuvarFeed:
        return QStringLiteral("A developer updater returned an invalid Vivuvar appcast.");
    case Case::noSelection:
        break;
    }
    return QStringLiteral("Select at least one developer-managed update.");
}

size_t qHash(const InstalledAppUpdaterError& error, size_t seed) noexcept
{
    return ::qHash(static_cast<int>(error.errorCase()), seed);
}

} // namespace corvane
