/*
 * Checks how an installer's file name is tied to an installed app: the name is cut down to a base
 * name, names are turned into comparison keys, and the keys pick the app. Most of this runs on
 * plain strings, while one test collects app names from folders in a fixture. The last tests pass
 * hand-made finds to installerFiles, which uses the matcher to attach an app to each row, counts
 * copies and sorts by size.
 */
#include "TrashFindsTestSupport.h"

#include "platform/foundation/SystemLocations.h"
#include "tools/smartscan/trashfinds/InstalledAppMatcher.h"
#include "tools/smartscan/trashfinds/InstallerFile.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

using test::HomeFixture;

TEST(InstalledAppMatcher, BaseNamesStopAtTheFirstVersionPlatformOrNoiseWord)
{
    // Only the last extension is dropped, then dots and dashes separate words:
    // "Slack-4.41.105-macOS.dmg" becomes Slack, 4, 41 and so on, and stops at 4. When the first
    // word already ends the name, as in "Setup Assistant.pkg", the base is empty. A "v" ends the
    // name only with a number behind it, so "v2" does and "v" alone does not.
    const std::pair<const char16_t*, const char16_t*> cases[] = {
        {u"Thing Installer (2).dmg", u"Thing"},
        {u"Firefox 120.0.dmg", u"Firefox"},
        {u"Slack-4.41.105-macOS.dmg", u"Slack"},
        {u"VirtualBox-7.0.12-OSX.dmg", u"VirtualBox"},
        {u"Setup Assistant.pkg", u""},
        {u"MyApp build20240101.dmg", u"MyApp"},
        {u"MyApp2.dmg", u"MyApp2"},
        {u"buildnumbr1.dmg", u"buildnumbr1"}, // a digit ends a word-long build tag only from 12 characters
        {u"buildnumber12.dmg", u""},
        {u"My App v2 Installer.dmg", u"My App"},
        {u"My App V10.dmg", u"My App"},
        {u"v.dmg", u"v"},
        {u"vlc-arm64.dmg", u"vlc"},
        {u"Zoom.pkg", u"Zoom"},
        {u"tool.tar.gz", u"tool tar"},
        {u"[Beta] Thing.dmg", u""},
        {u"Thing\u00BD.dmg", u"Thing\u00BD"}, // a number inside a word does not end it
        {u"Thing \u2167.dmg", u"Thing"}, // a Roman numeral is a number
        {u"Thing \U0001D7D9.dmg", u"Thing"}, // a digit outside the basic plane too
        {u".dmg", u"dmg"}, // a hidden name has no extension
        {u"Name", u"Name"},
    };
    for (const auto& [file, base] : cases)
        EXPECT_EQ(InstalledAppMatcher::baseName(QString::fromUtf16(file)), QString::fromUtf16(base))
            << QString::fromUtf16(file).toStdString();
}

TEST(InstalledAppMatcher, KeysKeepLettersMarksAndNumbersLowerCased)
{
    // Spaces, punctuation and symbols drop out, so a name of symbols alone gives an empty key. The
    // two spellings of an accented e, one character or a letter plus a mark, keep different keys
    // because nothing is normalised.
    const std::pair<const char16_t*, const char16_t*> keys[] = {
        {u"Visual Studio Code", u"visualstudiocode"},
        {u"zoom.us", u"zoomus"},
        {u"Caf\u00E9 & Co. 2", u"caf\u00E9co2"},
        {u"Cafe\u0301", u"cafe\u0301"}, // a combining mark stays
        {u"\U0001D400pp", u"\U0001D400pp"}, // a letter outside the basic plane stays whole
        {u"\u2318 \u2014 \u263A", u""},
    };
    for (const auto& [name, key] : keys)
        EXPECT_EQ(InstalledAppMatcher::matchingKey(QString::fromUtf16(name)), QString::fromUtf16(key));

    // Each key adds one more whole word to the one before, and the last equals the key of the full
    // name.
    EXPECT_EQ(
        InstalledAppMatcher::wordPrefixKeys(QStringLiteral("Visual Studio Code")),
        (QStringList{QStringLiteral("visual"), QStringLiteral("visualstudio"), QStringLiteral("visualstudiocode")}));
    // A dot splits words here too, which is what lets "Zoom.pkg" match the app "zoom.us" further
    // down.
    EXPECT_EQ(InstalledAppMatcher::wordPrefixKeys(QStringLiteral("zoom.us")),
              (QStringList{QStringLiteral("zoom"), QStringLiteral("zoomus")}));
    // A word of symbols alone still counts as a word.
    EXPECT_EQ(InstalledAppMatcher::wordPrefixKeys(QStringLiteral("A - & B")),
              (QStringList{QStringLiteral("a"), QStringLiteral("a"), QStringLiteral("ab")}));

    EXPECT_EQ(InstalledAppMatcher({QStringLiteral("\u2318"), QStringLiteral("Qt"), QStringLiteral("Qt")}).apps().size(),
              2);
}

struct MatchCase {
    const char16_t* file;
    QStringList installed;
    std::optional<QString> app;
};

TEST(InstalledAppMatcher, ExactKeysWinThenWholeWordPrefixes)
{
    const QString code = QStringLiteral("Visual Studio Code");
    // "Visual-1.2.dmg" has the base "Visual", whose key is the first word prefix of "Visual Studio
    // Code"; "visualstu" ends inside a word and matches nothing. If several apps share the prefix,
    // the first in the list wins, as with Microsoft Excel. An empty base matches no app, even one
    // named exactly like the file, and a single letter is too short even for an exact match.
    const MatchCase cases[] = {
        {u"Visual-1.2.dmg", {code}, code},
        {u"visualstu.dmg", {code}, std::nullopt},
        {u"Qt.dmg", {QStringLiteral("Qt")}, QStringLiteral("Qt")},
        {u"Qt.dmg", {QStringLiteral("Qt Creator")}, std::nullopt}, // two letters match exactly or not at all
        {u"Firefox 120.0.dmg", {QStringLiteral("Firefox")}, QStringLiteral("Firefox")},
        {u"googlechrome.dmg", {QStringLiteral("Google Chrome")}, QStringLiteral("Google Chrome")},
        {u"Zoom.pkg", {QStringLiteral("zoom.us")}, QStringLiteral("zoom.us")},
        {u"Microsoft.pkg",
         {QStringLiteral("Microsoft Excel"), QStringLiteral("Microsoft Word")},
         QStringLiteral("Microsoft Excel")},
        {u"Micro.dmg", {QStringLiteral("Microsoft Word")}, std::nullopt},
        {u"Setup Assistant.pkg", {QStringLiteral("Setup Assistant")}, std::nullopt},
        {u"v.dmg", {QStringLiteral("V")}, std::nullopt},
        {u"Zoom.pkg",
         {QStringLiteral("Zoom Helper"), QStringLiteral("zoom")},
         QStringLiteral("zoom")}, // exact beats earlier prefix
        {u"\u2318.dmg", {QStringLiteral("\u2318")}, std::nullopt},
        {u"Slack-4.41.dmg", {}, std::nullopt},
        // A byte that is not UTF-8 (carried as U+F7E9) is a letter of its name: "Caf" is not "Caf\xE9".
        {u"Caf\uF7E9-2.1.dmg", {QStringLiteral("Caf\uF7E9")}, QStringLiteral("Caf\uF7E9")},
        {u"Caf-2.1.dmg", {QStringLiteral("Caf\uF7E9")}, std::nullopt},
        {u"Caf\uF7E9s.dmg", {QStringLiteral("Caf")}, std::nullopt},
    };
    for (const MatchCase& example : cases) {
        const QString file = QString::fromUtf16(example.file);
        EXPECT_EQ(InstalledAppMatcher(example.installed).installedAppName(file), example.app)
            << file.toStdString() << " with " << example.installed.join(QStringLiteral(", ")).toStdString();
    }
}

TEST(InstalledAppMatcher, AppsAreCollectedOneFolderDeepWithoutHiddenEntries)
{
    HomeFixture home;
    const QString applications = home.applicationsPath();
    home.addDirectory(applications + QStringLiteral("/Safari.app/Contents"));
    // The upper-case extension checks that ".app" is recognised in either case.
    home.addDirectory(applications + QStringLiteral("/Utilities/Terminal.APP"));
    // Two folders below Applications, one level deeper than the search goes, so this app must not
    // appear.
    home.addDirectory(applications + QStringLiteral("/Utilities/Deeper/Hidden Away.app"));
    home.addDirectory(applications + QStringLiteral("/Utilities/.Secret.app"));
    home.addDirectory(applications + QStringLiteral("/.Hidden/Inside.app"));
    // An app is itself a folder, but the search must not enter it: a helper inside Safari is not a
    // separate installed app.
    home.addDirectory(applications + QStringLiteral("/Safari.app/Contents/Helper.app"));
    home.addFile(applications + QStringLiteral("/Notes.txt"));
    home.addDirectory(QStringLiteral("Applications/Own.app"));
    // A link is not a subfolder, though its name ending in ".app" still names an app.
    home.addSymlink(applications + QStringLiteral("/Linked"), applications + QStringLiteral("/Utilities"));
    home.addSymlink(applications + QStringLiteral("/Alias.app"), applications + QStringLiteral("/Safari.app"));

    QStringList collected = InstalledAppMatcher::collectAppNames(applications);
    // Sorted because the order in which a folder lists its entries is not fixed.
    collected.sort();
    EXPECT_EQ(collected, (QStringList{QStringLiteral("Alias"), QStringLiteral("Safari"), QStringLiteral("Terminal")}));

    // Rooting the system locations in the fixture keeps the apps of the machine running the test
    // out of the list.
    const InstalledAppMatcher matcher =
        InstalledAppMatcher::installedIn(SystemLocations::underRoot(home.rootPath()), home.homePath());
    // The three names collected above plus "Own" from the home folder. Being an ASSERT, it also
    // guards last() below against an empty list.
    ASSERT_EQ(matcher.apps().size(), 4);
    EXPECT_EQ(matcher.apps().last().name, QStringLiteral("Own")); // the home folder's apps come last

    EXPECT_TRUE(InstalledAppMatcher::collectAppNames(home.path(QStringLiteral("missing"))).isEmpty());
    HomeFixture bare;
    EXPECT_EQ(
        InstalledAppMatcher::installedIn(SystemLocations::underRoot(bare.rootPath()), bare.homePath()).apps().size(),
        0);
}

// Builds a find by hand, without a file on disk; only the fields set here carry meaning in these
// tests.
TrashFind installerAt(const QString& url, qint64 bytes)
{
    TrashFind find;
    find.url = url;
    // Drops the first two folders, so "/Users/me/Downloads/Tool.dmg" gives "Downloads/Tool.dmg".
    // This matches an id below home only for a home that is two levels deep, like /Users/me.
    find.id = url.section(QLatin1Char('/'), 3);
    find.group = TrashFindGroup::installer;
    find.ruleIdentifier = QStringLiteral("trash.installer.") + find.id;
    find.bytes = bytes;
    return find;
}

TEST(InstallerFiles, CopiesCountSameNamesAndRowsGoLargestFirst)
{
    // Three of the five have 20 bytes, to show that rows of equal size keep the order they came
    // in.
    const QList<TrashFind> finds{
        installerAt(QStringLiteral("/Users/me/Downloads/Tool.dmg"), 10),
        installerAt(QStringLiteral("/Users/me/Desktop/Tool (1).dmg"), 30),
        installerAt(QStringLiteral("/Users/me/Downloads/Zoom.pkg"), 20),
        installerAt(QStringLiteral("/Users/me/Desktop/ZOOM.pkg"), 20),
        installerAt(QStringLiteral("/Users/me/Documents/Zoom (1).pkg"), 20),
    };
    const QList<InstallerFile> files = installerFiles(finds, InstalledAppMatcher({QStringLiteral("zoom.us")}));

    QStringList order;
    QList<int> copies;
    for (const InstallerFile& file : files) {
        order.append(file.id());
        copies.append(file.copies);
    }
    EXPECT_EQ(order,
              (QStringList{QStringLiteral("Desktop/Tool (1).dmg"), QStringLiteral("Downloads/Zoom.pkg"),
                           QStringLiteral("Desktop/ZOOM.pkg"), QStringLiteral("Documents/Zoom (1).pkg"),
                           QStringLiteral("Downloads/Tool.dmg")}));
    // Copies are counted by the complete file name, ignoring case: Zoom.pkg and ZOOM.pkg count 2
    // each. A name with "(1)" is a different name, so both of those stay at 1.
    EXPECT_EQ(copies, (QList<int>{1, 2, 2, 1, 1}));
    EXPECT_EQ(files[0].installedApp, std::nullopt);
    // The "(1)" matters for copies but not for the app: the base name drops it, so the third Zoom
    // file matches as well.
    for (const int index : {1, 2, 3})
        EXPECT_EQ(files[index].installedApp, QStringLiteral("zoom.us")) << index;
    EXPECT_TRUE(installerFiles({}, InstalledAppMatcher()).isEmpty());
}

TEST(InstallerFiles, FolderLabelsAreBelowHomeOrInFull)
{
    const QString home = QStringLiteral("/Users/me");
    // "/Users/meadow" begins with the text of the home path but is not inside it, so a bare prefix
    // check would label it wrongly. A file directly in home has nothing left below it and shows
    // the full path.
    const std::pair<const char*, const char*> cases[] = {
        {"/Users/me/Downloads/x.pkg", "Downloads"},
        {"/Users/me/Desktop/Old installers/x.pkg", "Desktop/Old installers"},
        {"/Users/me/x.pkg", "/Users/me"},
        {"/Users/meadow/x.pkg", "/Users/meadow"},
        {"/Volumes/Data/x.pkg", "/Volumes/Data"},
    };
    for (const auto& [url, label] : cases) {
        const InstallerFile file{installerAt(QString::fromLatin1(url), 1), std::nullopt, 1};
        EXPECT_EQ(file.folder(home), QString::fromLatin1(label)) << url;
        // A home path with a trailing slash has to give the same label.
        EXPECT_EQ(file.folder(home + QStringLiteral("/")), QString::fromLatin1(label)) << url;
    }
}

} // namespace
} // namespace corvane
