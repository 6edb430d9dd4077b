/*
 * Checks how full disk access is deduced from what can actually be read: the privacy databases of
 * the user and the system, and the Safari, Mail and Messages folders in the home. One successful
 * probe is enough, and failed ones only pass the question on. The checker takes the home and the
 * system library as urls, so the tests can point both into a temporary directory and build there
 * whatever the probes should find.
 */
#include "access/FullDiskAccessChecker.h"

#include "support/TemporaryDirectory.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace corvane;
using corvane::test::TemporaryDirectory;

namespace {

// Both paths are relative to a test's directory. The system one has no "home/" in front because
// the checker is given that library as a url of its own.
const QString userDatabase = QStringLiteral("home/Library/Application Support/com.apple.TCC/TCC.db");
const QString systemDatabase = QStringLiteral("Library/Application Support/com.apple.TCC/TCC.db");

class FullDiskAccessCheckerTest : public ::testing::Test {
protected:
    // Builds a new checker on each call, over the same directory.
    MacFullDiskAccessChecker checker() const
    {
        return MacFullDiskAccessChecker(QUrl::fromLocalFile(root_.filePath(QStringLiteral("home"))),
                                        QUrl::fromLocalFile(root_.filePath(QStringLiteral("Library"))));
    }

    TemporaryDirectory root_;
};

TEST_F(FullDiskAccessCheckerTest, AnySuccessfulProbeGrantsAccess)
{
    struct ProbeCase {
        const char* name;
        QStringList files;
        QStringList emptyFolders;
        bool expected;
    };
    // An empty folder proves nothing, yet it must not end the search: with an empty Safari folder
    // and a file in Mail the answer is still true. A file where a folder is expected is passed
    // over in the same way.
    const ProbeCase cases[] = {
        {"nothing to probe", {}, {}, false},
        {"user privacy database", {userDatabase}, {}, true},
        {"system privacy database", {systemDatabase}, {}, true},
        {"non-empty Messages", {QStringLiteral("home/Library/Messages/chat.db")}, {}, true},
        {"a hidden entry counts", {QStringLiteral("home/Library/Safari/.hidden")}, {}, true},
        {"empty Safari tells nothing", {}, {QStringLiteral("home/Library/Safari")}, false},
        {"empty Safari, then non-empty Mail",
         {QStringLiteral("home/Library/Mail/V10/x")},
         {QStringLiteral("home/Library/Safari")},
         true},
        {"Safari as a file, then non-empty Messages",
         {QStringLiteral("home/Library/Safari"), QStringLiteral("home/Library/Messages/chat.db")},
         {},
         true},
        {"Safari as a file only", {QStringLiteral("home/Library/Safari")}, {}, false},
        {"all three empty",
         {},
         {QStringLiteral("home/Library/Safari"), QStringLiteral("home/Library/Mail"),
          QStringLiteral("home/Library/Messages")},
         false},
        {"other folders do not count", {QStringLiteral("home/Library/Notes/note")}, {}, false},
        {"database folder without the database",
         {},
         {QStringLiteral("home/Library/Application Support/com.apple.TCC")},
         false},
    };
    for (const ProbeCase& c : cases) {
        SCOPED_TRACE(c.name);
        // New for each row instead of the fixture's directory, where the files of one row would
        // grant access to the next.
        TemporaryDirectory fixture;
        for (const QString& file : c.files)
            fixture.writeFile(file, "x");
        for (const QString& folder : c.emptyFolders)
            fixture.makeDirectory(folder);
        const MacFullDiskAccessChecker fixtureChecker(QUrl::fromLocalFile(fixture.filePath(QStringLiteral("home"))),
                                                      QUrl::fromLocalFile(fixture.filePath(QStringLiteral("Library"))));

        EXPECT_EQ(fixtureChecker.hasFullDiskAccess(), c.expected);
    }
}

// The answer has to follow the disk in both directions, as access can be given or withdrawn
// between two calls. The checkers are separate objects, so nothing may be remembered outside them
// either.
TEST_F(FullDiskAccessCheckerTest, ProbesAgainOnEveryCall)
{
    EXPECT_FALSE(checker().hasFullDiskAccess());
    root_.writeFile(userDatabase, "x");
    EXPECT_TRUE(checker().hasFullDiskAccess());
    ASSERT_TRUE(QFile::remove(root_.filePath(userDatabase)));
    EXPECT_FALSE(checker().hasFullDiskAccess());
}

TEST_F(FullDiskAccessCheckerTest, NamedPipeInPlaceOfTheDatabaseDoesNotHang)
{
    // mkfifo does not create missing parent folders.
    root_.makeDirectory(QStringLiteral("home/Library/Application Support/com.apple.TCC"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(root_.filePath(userDatabase)).constData(), 0600), 0);

    // Opening a pipe for reading normally waits until someone opens it for writing, and nobody
    // does here, so a probe that waited would never return. The pipe still counts as a database
    // that could be opened.
    EXPECT_TRUE(checker().hasFullDiskAccess());
}

TEST_F(FullDiskAccessCheckerTest, TrailingSlashInTheHomeURLIsHarmless)
{
    root_.writeFile(QStringLiteral("home/Library/Mail/x"), "x");
    const MacFullDiskAccessChecker slashed(QUrl::fromLocalFile(root_.filePath(QStringLiteral("home")) + "/"),
                                           QUrl::fromLocalFile(root_.filePath(QStringLiteral("Library"))));

    EXPECT_TRUE(slashed.hasFullDiskAccess());
}

TEST(MacFullDiskAccessChecker, CurrentUserProbesHomeAndSystemLibrary)
{
    const MacFullDiskAccessChecker current = MacFullDiskAccessChecker::forCurrentUser();

    EXPECT_EQ(current.homeURL(), QUrl::fromLocalFile(qEnvironmentVariable("HOME")));
    EXPECT_EQ(current.systemLibraryURL(), QUrl::fromLocalFile(QStringLiteral("/Library")));
}

} // namespace
