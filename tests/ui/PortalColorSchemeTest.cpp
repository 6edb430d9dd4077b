/*
 * Checks that a colour scheme value is taken out of its D-Bus variants and read as dark, light or
 * no preference.
 */
#include "ui/PortalColorScheme.h"

#include <QDBusVariant>

#include <gtest/gtest.h>

using namespace corvane;

TEST(PortalColorScheme, ReadsThePortalsNumberThroughItsWrappers)
{
    struct Case {
        const char* name;
        QVariant value;
        // Empty means no preference and differs from false, which means light; unknown numbers,
        // text and an invalid QVariant end up empty too.
        std::optional<bool> prefersDark;
    };
    const Case cases[] = {
        {"1 prefers dark", QVariant(1u), true},
        {"2 prefers light", QVariant(2u), false},
        {"0 has no preference", QVariant(0u), std::nullopt},
        {"unknown number", QVariant(7u), std::nullopt},
        {"wrapped once", QVariant::fromValue(QDBusVariant(QVariant(1u))), true},
        {"wrapped twice", QVariant::fromValue(QDBusVariant(QVariant::fromValue(QDBusVariant(QVariant(2u))))), false},
        {"a string", QVariant(QStringLiteral("dark")), std::nullopt},
        {"nothing", QVariant(), std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PortalColorScheme::schemeFromValue(c.value), c.prefersDark) << c.name;
}
