/*
 * Checks how one desktop setting, given as namespace, key and value, becomes a yes, a no or no
 * answer about reducing motion. No bus is needed, as the values are built by hand.
 */
#include "ui/PortalReduceMotion.h"

#include <QDBusVariant>

#include <gtest/gtest.h>

using namespace corvane;

namespace {

TEST(PortalReduceMotionTest, ReadsTheDesktopsAnimationSwitches)
{
    const QString gnome = QStringLiteral("org.gnome.desktop.interface");
    const QString kde = QStringLiteral("org.kde.kdeglobals.KDE");
    // A D-Bus variant can hold another variant, so the plain false has to be unwrapped twice.
    const QVariant wrapped = QVariant::fromValue(QDBusVariant(QVariant::fromValue(QDBusVariant(false))));
    struct Case {
        QString nameSpace;
        QString key;
        QVariant value;
        std::optional<bool> reduces;
    };
    // The GNOME switch is inverted: animations off means reduce. The KDE factor reduces at 0 and
    // may come as text, so "0" counts while "fast" gives no answer. A text "false" is no boolean
    // for GNOME, and an unrelated key gives none either.
    const Case cases[] = {
        {gnome, QStringLiteral("enable-animations"), false, true},
        {gnome, QStringLiteral("enable-animations"), true, false},
        {gnome, QStringLiteral("enable-animations"), wrapped, true}, // two variants deep
        {gnome, QStringLiteral("enable-animations"), QStringLiteral("false"), std::nullopt},
        {kde, QStringLiteral("AnimationDurationFactor"), 0.0, true},
        {kde, QStringLiteral("AnimationDurationFactor"), 0.5, false},
        {kde, QStringLiteral("AnimationDurationFactor"), QStringLiteral("0"), true},
        {kde, QStringLiteral("AnimationDurationFactor"), QStringLiteral("fast"), std::nullopt},
        {gnome, QStringLiteral("color-scheme"), 1u, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PortalReduceMotion::reducesFromSetting(c.nameSpace, c.key, c.value), c.reduces)
            << c.key.toStdString() << ' ' << c.value.toString().toStdString();
}

} // namespace
