/*
 * Checks the rules that turn a file path into a cleanup category, a breakdown place, an owning app
 * and a project name. The paths are plain texts below an invented home folder and the clock is a
 * fixed moment, so no test has to create a file or wait for one to age. classify works from the
 * path, an optional modification date and the given time. breakdownDescriptor is then handed a
 * category together with the scan root split into components. Most cases stand in tables that run
 * through one parameterized body, so a new rule usually needs just a new row.
 */
#include "tools/developercleanup/DeveloperCleanupPaths.h"

#include <gtest/gtest.h>

#include <QDateTime>

namespace corvane {
namespace {

using C = DeveloperCleanupCategory;
namespace Paths = DeveloperCleanupPaths;

// Ends in a slash so that a relative path can be appended directly. homeComponents below is the
// same folder cut into parts, with the leading "/" as a part of its own; the two must change
// together, because the descriptor tests take the file from one and the root from the other.
const QString home = QStringLiteral("/Users/tester/");
const QStringList homeComponents{QStringLiteral("/"), QStringLiteral("Users"), QStringLiteral("tester")};
// Passed to classify as the current time, which keeps ages exact: the case of precisely 30 days
// would be unreliable against a running clock.
const QDateTime now = QDateTime::fromSecsSinceEpoch(1'800'000'000, Qt::UTC);

// Counts in milliseconds, 86'400'000 to a day, so daysAgo(6.0) lies 518'400'000 ms before now. A
// negative age gives a date in the future: -2.0 is two days after now.
QDateTime daysAgo(double days)
{
    return now.addMSecs(static_cast<qint64>(-days * 86'400'000));
}

struct ClassifyCase {
    const char* relativePath;
    // Empty means that no modification date is known, which is not the same as old: an archive
    // without a date gets no category, while download caches and the Trash are classified without
    // one.
    std::optional<double> ageInDays;
    // Empty means that the path belongs to no category, so the comparison in the test body covers
    // refusals as well as matches.
    std::optional<C> expected;
};

class ClassifyTest : public testing::TestWithParam<ClassifyCase> {};

TEST_P(ClassifyTest, SortsThePathIntoItsCategory)
{
    const ClassifyCase& param = GetParam();
    std::optional<QDateTime> modified;
    if (param.ageInDays)
        modified = daysAgo(*param.ageInDays);
    EXPECT_EQ(Paths::classify(home + QString::fromUtf8(param.relativePath), modified, now), param.expected)
        << param.relativePath;
}

// Pairs of rows close in on the age limits: a crash report is refused at 6 days and taken at 8, a
// tool's log is refused at 13 and taken at 15, and an archive is refused at 29 and taken at
// exactly 30, so that limit is inclusive. A date in the future counts as too young. Other rows
// show that letter case is ignored, that the logs rule also matches below another folder such as
// Work, and that Safari's cache is told apart from an ordinary application cache.
INSTANTIATE_TEST_SUITE_P(
    Rules, ClassifyTest,
    testing::Values(ClassifyCase{"Library/Developer/Xcode/DerivedData/MyApp-abcdefghijklmnopqrstuvwxyz/Build/x.o",
                                 std::nullopt, C::xcodeDerivedData},
                    ClassifyCase{"LIBRARY/Developer/XCODE/derivedData/MyApp-abc/x.o", std::nullopt,
                                 C::xcodeDerivedData},
                    ClassifyCase{".cache/pip/http/a/b", std::nullopt, C::packageDownloadCache},
                    ClassifyCase{".cache/pip/http/a/b", 400.0, C::packageDownloadCache},
                    ClassifyCase{".m2/repository/g/a/1/a.jar", std::nullopt, C::packageDownloadCache},
                    ClassifyCase{"Library/Caches/com.apple.Safari/fsCachedData/x", std::nullopt, C::browserCache},
                    ClassifyCase{"Library/Caches/com.spotify.client/x", std::nullopt, C::applicationCache},
                    ClassifyCase{"Library/Caches/com.apple.helpd/x", std::nullopt, C::knownTemporaryResource},
                    ClassifyCase{"Library/Developer/CoreSimulator/Caches/dyld/x", std::nullopt, C::xcodeCache},
                    ClassifyCase{"Library/Application Support/CrashReporter/x.plist", 8.0, C::diagnostics},
                    ClassifyCase{"Library/Application Support/CrashReporter/x.plist", 6.0, std::nullopt},
                    // A young crash report does not fall through to the logs rule.
                    ClassifyCase{"Library/Logs/DiagnosticReports/x.ips", 3.0, std::nullopt},
                    ClassifyCase{"Library/Logs/DiagnosticReports/x.ips", 10.0, C::diagnostics},
                    ClassifyCase{"Library/Logs/Tool/x.log", 13.0, std::nullopt},
                    ClassifyCase{"Library/Logs/Tool/x.log", 15.0, C::oldLogs},
                    ClassifyCase{"Work/library/logs/build.log", 20.0, C::oldLogs},
                    ClassifyCase{"Library/Developer/Xcode/Archives/a.xcarchive/x", std::nullopt, std::nullopt},
                    ClassifyCase{"Library/Developer/Xcode/Archives/a.xcarchive/x", 29.0, std::nullopt},
                    ClassifyCase{"Library/Developer/Xcode/Archives/a.xcarchive/x", 30.0, C::xcodeArchive},
                    ClassifyCase{"Library/Developer/CoreSimulator/Devices/D/x", -2.0, std::nullopt},
                    ClassifyCase{"Library/Developer/CoreSimulator/Devices/D/x", 31.0, C::simulatorData},
                    ClassifyCase{"Library/Application Support/MobileSync/Backup/b/x", 31.0, C::deviceBackup},
                    ClassifyCase{".Trash/old/file", std::nullopt, C::trash},
                    ClassifyCase{"Documents/report.pdf", 1000.0, std::nullopt}));

TEST(ClassifyTest, ComposedAndDecomposedNamesMatch)
{
    // "Library/Caches/Firefox" is a browser place; a decomposed "é" elsewhere must not stop the
    // match, and a catalogue name written decomposed matches its composed form.
    const QString decomposed = QStringLiteral("Cafe\u0301");
    // The matched place starts one folder below home here, so the rule cannot rely on Library
    // being the first component.
    EXPECT_EQ(Paths::classify(home + decomposed + QStringLiteral("/Library/Caches/Firefox/x"), std::nullopt, now),
              C::browserCache);
    // The two spellings differ in letter case and in composition, "e" plus U+0301 against the
    // single U+00C9, so they are equal only if folding evens out both.
    EXPECT_EQ(Paths::foldedComponent(decomposed), Paths::foldedComponent(QStringLiteral("CAF\u00C9")));
}

struct DescriptorCase {
    const char* relativePath;
    C category;
    // Expected in the spelling of the path, not in the catalogue's: a folder written HOMEBREW
    // stays HOMEBREW although it was matched without regard to case.
    const char* prefix;
    const char* name;
};

class DescriptorTest : public testing::TestWithParam<DescriptorCase> {};

TEST_P(DescriptorTest, NamesThePlaceBelowTheRoot)
{
    const DescriptorCase& param = GetParam();
    const auto descriptor =
        Paths::breakdownDescriptor(home + QString::fromUtf8(param.relativePath), homeComponents, param.category);
    const QString prefix = QString::fromUtf8(param.prefix);
    // The prefix is expected twice, as the first and the last value of the descriptor, with the
    // display name between them.
    EXPECT_EQ(descriptor, (DeveloperCleanupBreakdownDescriptor{prefix, QString::fromUtf8(param.name), prefix}))
        << param.relativePath;
}

// Fixed places such as .gradle/caches end the prefix at the place itself and bring their own
// title. Derived data and the Trash reach one component further and take the name from it:
// DerivedData/MyApp-abcdefghijklmnopqrstuvwxyz becomes "MyApp", and .Trash/Old Project keeps its
// folder name. With nothing below .Trash, the folder stands for itself.
INSTANTIATE_TEST_SUITE_P(
    Places, DescriptorTest,
    testing::Values(DescriptorCase{".gradle/caches/modules-2/x.jar", C::packageDownloadCache, ".gradle/caches",
                                   "Gradle Cache"},
                    DescriptorCase{"Library/Caches/HOMEBREW/downloads/x", C::packageDownloadCache,
                                   "Library/Caches/HOMEBREW", "Homebrew Cache"},
                    DescriptorCase{".npm/_cacache/content-v2/sha512/ab/cd", C::packageDownloadCache, ".npm/_cacache",
                                   "npm Download Cache"},
                    DescriptorCase{"Library/Logs/Tool/x.log", C::oldLogs, "Library/Logs", "Old Application Logs"},
                    DescriptorCase{"Library/Caches/Google/Chrome/Default/x", C::browserCache,
                                   "Library/Caches/Google/Chrome", "Google Chrome Cache"},
                    // The longer diagnostics row wins over the logs folder that holds it.
                    DescriptorCase{"Library/Logs/DiagnosticReports/x.ips", C::diagnostics,
                                   "Library/Logs/DiagnosticReports", "Diagnostic Reports"},
                    DescriptorCase{"Library/Developer/Xcode/DerivedData/MyApp-abcdefghijklmnopqrstuvwxyz/Build/x.o",
                                   C::xcodeDerivedData,
                                   "Library/Developer/Xcode/DerivedData/MyApp-abcdefghijklmnopqrstuvwxyz", "MyApp"},
                    DescriptorCase{"LIBRARY/Developer/XCODE/derivedData/App-abcdefghijklm/x.o", C::xcodeDerivedData,
                                   "LIBRARY/Developer/XCODE/derivedData/App-abcdefghijklm", "App"},
                    DescriptorCase{".Trash/Old Project/src/main.c", C::trash, ".Trash/Old Project", "Old Project"},
                    DescriptorCase{".Trash", C::trash, ".Trash", ".Trash"},
                    // Nothing of the category's places on the path: the file's folder, named after the category.
                    DescriptorCase{"Work/build/cache/x", C::xcodeCache, "Work/build/cache", "Xcode Caches"}));

TEST(DescriptorTest, PlacesAreReadBelowTheRootOnly)
{
    // The scan root is the DerivedData folder itself. classify still finds the category because it
    // is given the whole path, but the descriptor sees just MyApp-abcdefghijklmnop/Build/x.o,
    // where no known place is left. It falls back to the file's folder and the category's title,
    // so the name is not "MyApp".
    const QString derivedData = home + QStringLiteral("Library/Developer/Xcode/DerivedData");
    const QStringList derivedDataComponents = homeComponents
        + QStringList{QStringLiteral("Library"), QStringLiteral("Developer"), QStringLiteral("Xcode"),
                      QStringLiteral("DerivedData")};
    const QString file = derivedData + QStringLiteral("/MyApp-abcdefghijklmnop/Build/x.o");
    EXPECT_EQ(Paths::classify(file, std::nullopt, now), C::xcodeDerivedData);
    EXPECT_EQ(Paths::breakdownDescriptor(file, derivedDataComponents, C::xcodeDerivedData),
              (DeveloperCleanupBreakdownDescriptor{QStringLiteral("MyApp-abcdefghijklmnop/Build"),
                                                   QStringLiteral("Xcode Derived Data"),
                                                   QStringLiteral("MyApp-abcdefghijklmnop/Build")}));

    // A root above the home folder still finds the catalogue's own place.
    const QStringList usersComponents{QStringLiteral("/"), QStringLiteral("Users")};
    // Below /Users the path begins with tester, yet the expected prefix starts at Library, where
    // the catalogue's place starts.
    EXPECT_EQ(Paths::breakdownDescriptor(home + QStringLiteral("Library/Caches/com.apple.dt.Xcode/x"), usersComponents,
                                         C::xcodeCache)
                  .relativePathPrefix,
              QStringLiteral("Library/Caches/com.apple.dt.Xcode"));
}

// Three outcomes: an identifier that does not occur in the path and so belongs to the place, no
// owner for npm's shared cache, and an identifier read from the folder name below Library/Caches.
TEST(OwnerTest, TheLongestOwnedPlaceNamesTheApp)
{
    EXPECT_EQ(Paths::ownerBundleIdentifier(home + QStringLiteral("Library/Developer/CoreSimulator/Caches/dyld/x"),
                                           C::xcodeCache),
              QStringLiteral("com.apple.CoreSimulator.CoreSimulatorService"));
    EXPECT_EQ(Paths::ownerBundleIdentifier(home + QStringLiteral(".npm/_cacache/x"), C::packageDownloadCache),
              std::nullopt);
    EXPECT_EQ(
        Paths::ownerBundleIdentifier(home + QStringLiteral("Library/Caches/com.spotify.client/x"), C::applicationCache),
        QStringLiteral("com.spotify.client"));
}

TEST(ProjectNameTest, DropsOnlyALongLetterAndDigitTail)
{
    // The tail after the last hyphen goes when it has at least 12 characters, all letters or
    // digits: the 12 of My-App-abcdefghijkl are dropped, the 11 of App-abcdefghijk stay. An
    // underscore keeps the whole name, and so does a leading hyphen, where dropping the tail would
    // leave no name.
    const std::pair<const char*, const char*> cases[] = {
        {"MyApp-abcdefghijklmnopqrstuvwxyz", "MyApp"},  {"My-App-abcdefghijkl", "My-App"},
        {"ModuleCache.noindex", "ModuleCache.noindex"}, {"My-App-abc", "My-App-abc"},
        {"-abcdefghijklm", "-abcdefghijklm"},           {"App-abcdefghijk_l", "App-abcdefghijk_l"},
        {"App-abcdefghijk", "App-abcdefghijk"}, // 11 characters
    };
    for (const auto& [name, expected] : cases)
        EXPECT_EQ(Paths::derivedDataProjectName(QString::fromUtf8(name)), QString::fromUtf8(expected)) << name;
}

} // namespace
} // namespace corvane
