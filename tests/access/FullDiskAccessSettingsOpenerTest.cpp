/*
 * Checks the order in which the settings are opened: the specific link, then the general one, then
 * the settings application. The opener gets one callback for links and one for applications, so
 * the tests record the attempts and nothing opens on the host.
 */
#include "access/FullDiskAccessSettingsOpener.h"

#include <QUrl>

#include <gtest/gtest.h>

#include <optional>

using namespace corvane;

namespace {

const QString specificLink =
    QStringLiteral("x-apple.systempreferences:com.apple.settings.PrivacySecurity.extension?Privacy_AllFiles");
const QString generalLink = QStringLiteral("x-apple.systempreferences:com.apple.preference.security?Privacy_AllFiles");
const QString settingsApplication = QStringLiteral("/System/Applications/System Settings.app");

TEST(MacFullDiskAccessSettingsOpener, TriesTheLinksInOrderThenTheSettingsApplication)
{
    struct OpenCase {
        const char* name;
        // The one link that the fake desktop accepts; nullopt refuses both.
        std::optional<QString> acceptedLink;
        bool expected;
        QStringList linksTried;
        QStringList applicationsOpened;
    };
    // In the last row the application is opened but the result is still false: true is kept for a
    // link that was accepted.
    const OpenCase cases[] = {
        {"specific link opens", specificLink, true, {specificLink}, {}},
        {"general link opens", generalLink, true, {specificLink, generalLink}, {}},
        {"no link opens", std::nullopt, false, {specificLink, generalLink}, {settingsApplication}},
    };
    for (const OpenCase& c : cases) {
        SCOPED_TRACE(c.name);
        QStringList linksTried;
        QStringList applicationsOpened;
        MacFullDiskAccessSettingsOpener opener(
            [&](const QUrl& url) {
                // Recorded before the answer, so refused links show up in the list too.
                linksTried << url.toString();
                return c.acceptedLink && url.toString() == *c.acceptedLink;
            },
            [&](const QString& application) { applicationsOpened << application; });

        EXPECT_EQ(opener.openFullDiskAccessSettings(), c.expected);
        EXPECT_EQ(linksTried, c.linksTried);
        EXPECT_EQ(applicationsOpened, c.applicationsOpened);
    }
}

TEST(MacFullDiskAccessSettingsOpener, ThisHostOpensNothingAndSaysSo)
{
    // Built without callbacks, it has to report failure from both methods.
    MacFullDiskAccessSettingsOpener opener;
    EXPECT_FALSE(opener.canOpenSettings());
    EXPECT_FALSE(opener.openFullDiskAccessSettings());
    // One that is handed a desktop's openers can.
    EXPECT_TRUE(
        MacFullDiskAccessSettingsOpener([](const QUrl&) { return true; }, [](const QString&) {}).canOpenSettings());
}

} // namespace
