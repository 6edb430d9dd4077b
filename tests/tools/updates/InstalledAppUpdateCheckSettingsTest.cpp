/*
 * Checks how the settings of an update check are derived from the system: the store country from a
 * locale and the version text from three numbers. The last test reads the combined settings while
 * the default locale of the process is replaced.
 */
#include "tools/updates/InstalledAppUpdateCheckSettings.h"

#include "platform/system/OperatingSystemVersion.h"

#include <QLocale>

#include <gtest/gtest.h>

using namespace corvane;

TEST(InstalledAppUpdateCheckSettingsTest, TheStorefrontIsTheLocalesRegionInLowerCaseOrUSWithoutOne)
{
    const struct {
        QLocale locale;
        const char* storefront;
    } cases[] = {
        {QLocale(QLocale::German, QLocale::Germany), "de"},
        {QLocale(QLocale::French, QLocale::Canada), "ca"},
        {QLocale(QLocale::English, QLocale::UnitedKingdom), "gb"},
        {QLocale::c(), "us"},
    };
    for (const auto& example : cases)
        EXPECT_EQ(appStoreStorefront(example.locale), QString::fromLatin1(example.storefront))
            << example.locale.name().toStdString();
}

TEST(InstalledAppUpdateCheckSettingsTest, TheSystemVersionIsItsThreeNumbersJoinedWithDots)
{
    EXPECT_EQ(operatingSystemVersionText(hostOperatingSystemVersion()), QStringLiteral("15.0.0"));
    // Each number is written in full and without padding, so the 10 keeps both digits.
    EXPECT_EQ(operatingSystemVersionText(OperatingSystemVersion{14, 10, 2}), QStringLiteral("14.10.2"));
}

TEST(InstalledAppUpdateCheckSettingsTest, TheCurrentSettingsFollowTheDefaultLocaleAndFallBackToUS)
{
    // A default-constructed QLocale is a copy of the current default, kept here to be put back.
    const QLocale before;
    QLocale::setDefault(QLocale::c());
    const InstalledAppUpdateCheckSettings withoutRegion = InstalledAppUpdateCheckSettings::current();
    QLocale::setDefault(QLocale(QLocale::Swedish, QLocale::Sweden));
    const InstalledAppUpdateCheckSettings swedish = InstalledAppUpdateCheckSettings::current();
    // The default is shared by the whole process, so it is restored before the checks; the two
    // results were already taken.
    QLocale::setDefault(before);

    EXPECT_EQ(withoutRegion.storefront, QStringLiteral("us"));
    EXPECT_EQ(withoutRegion.fallbackStorefront, QStringLiteral("us"));
    EXPECT_EQ(withoutRegion.operatingSystemVersion, QStringLiteral("15.0.0"));
    EXPECT_EQ(swedish.storefront, QStringLiteral("se"));
}
