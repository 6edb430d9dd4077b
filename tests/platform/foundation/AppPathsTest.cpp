/*
 * Tests how AppPaths derives its folders, when it accepts or refuses an existing private temporary
 * folder, and how SystemLocations places fixed paths under a root. Apart from the check of HOME,
 * the AppPaths tests work on locations inside a TemporaryDirectory of their own. Refusals arrive
 * as PrivateFolderError, whose reason text is compared exactly, so rewording a reason means
 * changing the tables here too.
 */
#include "platform/foundation/AppPaths.h"
#include "platform/foundation/SystemLocations.h"

#include "support/TemporaryDirectory.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

using namespace corvane;
using corvane::test::TemporaryDirectory;

namespace {

// Just the temporary directory is really created here; the home, data and cache locations are
// plain path texts. The slash at the end of genericData is deliberate input: the derived folder
// must still come out with a single slash. With the default empty runtime directory, the private
// folder falls back to the temporary one.
AppPaths pathsIn(const TemporaryDirectory& dir, const QString& runtime = QString())
{
    return AppPaths(AppPaths::Locations{
        .home = dir.filePath(QStringLiteral("home")),
        .genericData = dir.filePath(QStringLiteral("home/.local/share/")),
        .genericCache = dir.filePath(QStringLiteral("home/.cache")),
        .runtimeDirectory = runtime,
        .temporaryDirectory = dir.makeDirectory(QStringLiteral("tmp")),
    });
}

// Uses lstat so that a symbolic link reports its own mode and not that of its target. The mask
// drops the file type and keeps the permission, set-id and sticky bits. A path that cannot be
// examined gives 0.
mode_t modeOf(const QString& path)
{
    struct stat info {};
    if (::lstat(QFile::encodeName(path).constData(), &info) != 0)
        return 0;
    return info.st_mode & 07777;
}

// The effective user id is part of the name, so users who share one temporary directory get
// different folders. For id 1000 the name ends in "-1000".
QString expectedName()
{
    return QStringLiteral("app.corvane.Corvane-") + QString::number(::geteuid());
}

} // namespace

TEST(AppPaths, FoldersDeriveFromTheirLocations)
{
    TemporaryDirectory dir;
    const AppPaths paths = pathsIn(dir);
    EXPECT_EQ(paths.home(), dir.filePath(QStringLiteral("home")));
    EXPECT_EQ(paths.applicationSupport(), dir.filePath(QStringLiteral("home/.local/share/Corvane")));
    EXPECT_EQ(paths.caches(), dir.filePath(QStringLiteral("home/.cache/app.corvane.Corvane")));
}

TEST(AppPaths, ProductionHomeComesFromTheEnvironment)
{
    EXPECT_EQ(AppPaths::fromEnvironment().home(), qEnvironmentVariable("HOME"));
}

TEST(AppPaths, PrivateTemporaryFolderIsCreatedForThisUserOnly)
{
    TemporaryDirectory dir;
    const AppPaths paths = pathsIn(dir);
    const QString folder = paths.privateTemporaryFolder();
    EXPECT_EQ(folder, dir.filePath(QStringLiteral("tmp/")) + expectedName());
    EXPECT_TRUE(QFileInfo(folder).isDir());
    // An exact comparison: any bit for the group or for others would fail it, as would a missing
    // bit for the owner.
    EXPECT_EQ(modeOf(folder), mode_t(0700));
    EXPECT_EQ(paths.privateTemporaryFolder(), folder); // the second call reuses it
}

TEST(AppPaths, RuntimeDirectoryIsPreferredWhenItIsOurs)
{
    TemporaryDirectory dir;
    const QString runtime = dir.makeDirectory(QStringLiteral("run"));
    // The slash is part of the prefix, so a sibling such as "run2" would not pass for a folder
    // inside "run".
    EXPECT_TRUE(pathsIn(dir, runtime).privateTemporaryFolder().startsWith(runtime + QLatin1Char('/')));
    // Missing runtime directory: the temporary directory takes its place.
    EXPECT_TRUE(pathsIn(dir, dir.filePath(QStringLiteral("missing")))
                    .privateTemporaryFolder()
                    .startsWith(dir.filePath(QStringLiteral("tmp/"))));
}

TEST(AppPaths, UntrustworthyExistingFoldersAreRefusedAndLeftAlone)
{
    // Each row puts something in the way at the exact path AppPaths is going to use, and names the
    // reason the refusal must give.
    struct Case {
        const char* name;
        // ASSERT macros return from the function they stand in, so these lambdas must return void.
        // A failed one leaves the lambda, not the whole test.
        void (*prepare)(const QString& folder, const TemporaryDirectory& dir);
        const char* reason;
    };
    const Case cases[] = {
        {"symbolic link to a folder elsewhere",
         [](const QString& folder, const TemporaryDirectory& dir) {
             // The target is a real folder, so a check that followed links would see nothing wrong
             // with it.
             QFile::link(dir.makeDirectory(QStringLiteral("elsewhere")), folder);
         },
         "it is a link or not a folder"},
        {"plain file",
         [](const QString& folder, const TemporaryDirectory&) {
             QFile file(folder);
             ASSERT_TRUE(file.open(QIODevice::WriteOnly));
         },
         "it is a link or not a folder"},
        {"open to other users",
         [](const QString& folder, const TemporaryDirectory&) {
             // mkdir filters its mode through the umask while chmod does not, so it takes the
             // second call to open the folder to others whatever umask the test runs under.
             ASSERT_EQ(::mkdir(QFile::encodeName(folder).constData(), 0700), 0);
             ::chmod(QFile::encodeName(folder).constData(), 0777);
         },
         "other users have access to it"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new directory for each row, since the obstacle left by the previous row would occupy
        // the same name.
        TemporaryDirectory dir;
        const AppPaths paths = pathsIn(dir);
        const QString folder = dir.filePath(QStringLiteral("tmp/")) + expectedName();
        c.prepare(folder, dir);
        // Taken after the obstacle is in place and before AppPaths sees it, so the comparison at
        // the end shows that a refusal does not repair the permissions.
        const mode_t before = modeOf(folder);
        try {
            paths.privateTemporaryFolder();
            // Reached only when no exception was thrown. ADD_FAILURE records the failure and lets
            // the remaining rows run.
            ADD_FAILURE() << "the folder was accepted";
        } catch (const PrivateFolderError& error) {
            EXPECT_EQ(error.path(), folder);
            EXPECT_EQ(error.reason(), QString::fromLatin1(c.reason));
            EXPECT_TRUE(error.description().contains(folder));
        }
        EXPECT_EQ(modeOf(folder), before);
    }
}

TEST(AppPaths, AFolderOwnedByAnotherUserIsRefused)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root can give a folder to another user";
    TemporaryDirectory dir;
    const AppPaths paths = pathsIn(dir);
    const QString folder = dir.filePath(QStringLiteral("tmp/")) + expectedName();
    // The mode is the one a good private folder has, which leaves the owner as the only thing to
    // object to.
    ASSERT_EQ(::mkdir(QFile::encodeName(folder).constData(), 0700), 0);
    ASSERT_EQ(::chown(QFile::encodeName(folder).constData(), 65534, 65534), 0);
    try {
        paths.privateTemporaryFolder();
        ADD_FAILURE() << "a folder of another user was accepted";
    } catch (const PrivateFolderError& error) {
        EXPECT_EQ(error.reason(), QStringLiteral("it belongs to another user"));
    }
}

TEST(SystemLocations, ProductionPathsAndFixtureRoot)
{
    const SystemLocations production = SystemLocations::production();
    // The root is given with a slash at its end, and the expected paths below have none doubled.
    const SystemLocations fixture = SystemLocations::underRoot(QStringLiteral("/tmp/fixture/"));
    struct Case {
        // A pointer to a const member function lets one loop call each accessor on both objects,
        // with the .* operator.
        QString (SystemLocations::*accessor)() const;
        const char* path;
    };
    const Case cases[] = {
        {&SystemLocations::applications, "/Applications"},
        {&SystemLocations::systemApplications, "/System/Applications"},
        {&SystemLocations::library, "/Library"},
        {&SystemLocations::launchDaemons, "/Library/LaunchDaemons"},
        {&SystemLocations::launchAgents, "/Library/LaunchAgents"},
        {&SystemLocations::usersShared, "/Users/Shared"},
        {&SystemLocations::privateVar, "/private/var"},
        {&SystemLocations::libraryApplicationSupport, "/Library/Application Support"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ((production.*c.accessor)(), QString::fromLatin1(c.path));
        EXPECT_EQ((fixture.*c.accessor)(), QStringLiteral("/tmp/fixture") + QString::fromLatin1(c.path));
    }
    EXPECT_EQ(production.path(u"/usr/bin/du"), QStringLiteral("/usr/bin/du"));
    EXPECT_EQ(fixture.path(u"/usr/bin/du"), QStringLiteral("/tmp/fixture/usr/bin/du"));
    // A root of "/" must give the plain production path and not one that starts with two slashes.
    EXPECT_EQ(SystemLocations::underRoot(QStringLiteral("/")).applications(), QStringLiteral("/Applications"));
}
