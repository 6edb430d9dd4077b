/*
 * Writes screen capture settings into a temporary home, reads them back through
 * ScreenshotCapturePreferences::current and compares the resulting folder and name prefix. The two
 * table tests go through one helper that stores the settings and loads the preferences in one
 * step, while the last test calls current directly to see what applies without usable settings.
 * That last test builds on its own earlier steps, as the folder it creates stays in place for the
 * checks after it.
 */
#include "tools/screenshots/ScreenshotCapturePreferences.h"

#include "support/HomeFixture.h"

#include <QDir>

#include <gtest/gtest.h>

namespace corvane {
namespace {

using test::HomeFixture;
using test::PlistEntries;

const QString screenCaptureSettingsFile = QStringLiteral("Library/Preferences/com.apple.screencapture.plist");

// A folder's URL in directory form, as the location is kept.
QUrl folderUrl(const QString& path)
{
    return QUrl::fromLocalFile(path + QLatin1Char('/'));
}

// The tables call this repeatedly with the same home, so each call has to replace the settings
// file that the call before it left.
ScreenshotCapturePreferences capturePreferencesWith(const HomeFixture& home, const PlistEntries& settings)
{
    home.addFile(screenCaptureSettingsFile, test::plistXml(settings));
    return ScreenshotCapturePreferences::current(QUrl::fromLocalFile(home.homePath()));
}

TEST(ScreenshotCapturePreferencesTest, TheLocationSettingIsExpandedAndStandardized)
{
    const HomeFixture home;
    const QString desktop = home.path(QStringLiteral("Desktop"));
    struct Case {
        const char* name;
        PlistEntries settings;
        QString location;
    };
    // Expected locations are written without their final slash, which folderUrl adds: the root is
    // therefore an empty string, giving "/". In "/tmp/./a/../Shots" the single dot drops out and
    // "a/.." cancels itself, leaving "/tmp/Shots". A trailing space is part of the folder's name
    // and stays. Empty text and values that are not text count as unset.
    const Case cases[] = {
        {"tilde", {{QStringLiteral("location"), QStringLiteral("~")}}, home.homePath()},
        {"below the home",
         {{QStringLiteral("location"), QStringLiteral("~/Pictures/Shots/")}},
         home.path(QStringLiteral("Pictures/Shots"))},
        {"relative",
         {{QStringLiteral("location"), QStringLiteral("Pictures")}},
         QDir::current().absoluteFilePath(QStringLiteral("Pictures"))},
        {"dots", {{QStringLiteral("location"), QStringLiteral("/tmp/./a/../Shots")}}, QStringLiteral("/tmp/Shots")},
        {"the root", {{QStringLiteral("location"), QStringLiteral("/")}}, QString()},
        {"untrimmed", {{QStringLiteral("location"), QStringLiteral("/tmp/Shots ")}}, QStringLiteral("/tmp/Shots ")},
        {"empty", {{QStringLiteral("location"), QString()}}, desktop},
        {"a number", {{QStringLiteral("location"), 42}}, desktop},
        {"unset", {}, desktop},
    };
    for (const Case& example : cases) {
        SCOPED_TRACE(example.name);
        const QUrl location = capturePreferencesWith(home, example.settings).location;
        EXPECT_EQ(location, folderUrl(example.location));
        EXPECT_TRUE(location.path().endsWith(QLatin1Char('/'))) << location.toString().toStdString();
    }
}

TEST(ScreenshotCapturePreferencesTest, TheNameIsTrimmedAndNeverEmpty)
{
    const HomeFixture home;
    struct Case {
        const char* name;
        PlistEntries settings;
        const char* prefix;
    };
    // Trimming comes before the test for emptiness: three spaces and a line break shrink to
    // nothing, so the default applies just as for an unset name.
    const Case cases[] = {
        {"word and spaces", {{QStringLiteral("name"), QStringLiteral("Capture  ")}}, "Capture"},
        {"spaces", {{QStringLiteral("name"), QStringLiteral("   \n")}}, "Screenshot"},
        {"empty", {{QStringLiteral("name"), QString()}}, "Screenshot"},
        {"a number", {{QStringLiteral("name"), 7}}, "Screenshot"},
        {"unset", {}, "Screenshot"},
    };
    for (const Case& example : cases) {
        SCOPED_TRACE(example.name);
        EXPECT_EQ(capturePreferencesWith(home, example.settings).namePrefix, QString::fromUtf8(example.prefix));
    }
}

TEST(ScreenshotCapturePreferencesTest, WithoutSettingsScreenshotsGoToPicturesScreenshotsOrTheDesktop)
{
    const HomeFixture home;
    const QUrl homeUrl = QUrl::fromLocalFile(home.homePath());
    const ScreenshotCapturePreferences fallback{folderUrl(home.path(QStringLiteral("Desktop"))),
                                                QStringLiteral("Screenshot")};
    EXPECT_EQ(ScreenshotCapturePreferences::current(homeUrl), fallback);

    // A link named like the folder is not the folder.
    home.addSymlink(QStringLiteral("Pictures/Screenshots"), home.path(QStringLiteral("Documents")));
    EXPECT_EQ(ScreenshotCapturePreferences::current(homeUrl), fallback);
    // The link has to go first, because the real folder made next takes the same path.
    ASSERT_TRUE(QFile::remove(home.path(QStringLiteral("Pictures/Screenshots"))));

    const QString gnomeFolder = home.addDirectory(QStringLiteral("Pictures/Screenshots"));
    EXPECT_EQ(ScreenshotCapturePreferences::current(homeUrl).location, folderUrl(gnomeFolder));
    // A setting still wins.
    EXPECT_EQ(capturePreferencesWith(home, {{QStringLiteral("location"), QStringLiteral("~")}}).location,
              folderUrl(home.homePath()));

    // A settings file that is no property list counts as none.
    home.addFile(screenCaptureSettingsFile, "location=/tmp");
    // The fallback is now the Pictures folder and not the desktop, because the directory made
    // above still exists; reading the text leniently would have given /tmp.
    EXPECT_EQ(ScreenshotCapturePreferences::current(homeUrl).location, folderUrl(gnomeFolder));
}

} // namespace
} // namespace corvane
