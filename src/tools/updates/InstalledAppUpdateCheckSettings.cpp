/*
 * Gathers what a check needs to know of its surroundings: the store's country from the default
 * locale, and the system's version as text. The two helpers take their input as arguments, so they
 * work for other locales and versions too.
 */
#include "tools/updates/InstalledAppUpdateCheckSettings.h"

#include "platform/system/OperatingSystemVersion.h"

#include <QLocale>

namespace corvane {

InstalledAppUpdateCheckSettings InstalledAppUpdateCheckSettings::current()
{
    InstalledAppUpdateCheckSettings settings;
    settings.storefront = appStoreStorefront(QLocale());
    settings.operatingSystemVersion = operatingSystemVersionText(hostOperatingSystemVersion());
    return settings;
}

QString appStoreStorefront(const QLocale& locale)
{
    const QString region =
        locale.territory() == QLocale::AnyTerritory ? QString() : QLocale::territoryToCode(locale.territory());
    // A locale for Germany gives "de"; one without a territory, such as the C locale, gives "us".
    return region.isEmpty() ? QStringLiteral("us") : region.toLower();
}

QString operatingSystemVersionText(const OperatingSystemVersion& version)
{
    return QStringLiteral("%1.%2.%3").arg(version.majorVersion).arg(version.minorVersion).arg(version.patchVersion);
}

} // namespace corvane
