#include "tools/developercleanup/StagingDeveloperFolderCleanupService.h"

#include "support/AllocatedBytes.h"
#include "support/FileEntries.h"
#include "support/HomeFixture.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <future>
#include <mutex>
#include <sys/file.h>
#include <sys/mount.h>
#include <unistd.h>

namespace corvane {
namespace {

using Service = StagingDeveloperFolderCleanupService;
using C = DeveloperCleanupCategory;
using Progress = DeveloperFolderCleanupService::Progress;

// The default for clean(). Places of all three categories are looked at in each such run, so a
// test's cleanedPlaces count relies on its home holding nothing but what it added.
const QList<C> allFolderCategories{C::xcodeDerivedData, C::xcodeCache, C::packageDownloadCache};

class StagingFolderCleanupTest : public testing::Test {
protected:
    // The staging path is copied when this is called, so a test that changes it has to do so
    // before clean(). The running apps are read through the lambda when the service asks, which
    // ties the settings to the fixture's lifetime.
    Service::Settings settings(const QString& homePath = {}) const
    {
        return {homePath.isEmpty() ? home.homePath() : homePath, staging, 4,
                [this] { return std::optional<QSet<QString>>(running); }};
    }

    Service::Result clean(const QSet<QString>& kept = {}, const QList<C>& categories = allFolderCategories,
                          Service::Environment environment = {})
    {
        return Service(settings(), std::move(environment)).cleanNow(categories, kept, breakdowns, recordProgress());
    }

    DeveloperFolderCleanupService::ProgressHandler recordProgress()
    {
        // The lock allows reports from several threads. Tests read the list without it, which is
        // fine once cleanNow has returned.
        return [this](const Progress& progress) {
            const std::lock_guard lock(mutex);
            reports.append(progress);
        };
    }

    bool exists(const QString& relative) const { return QFileInfo::exists(home.path(relative)); }

    test::HomeFixture home;
    // Initialised from home, so it has to stay declared after it. The folder lies beside the
    // user's home and not inside it, which keeps staged items out of listings of the home.
    QString staging = home.rootPath() + QStringLiteral("/cache/Removing");
    QSet<QString> running;
    QList<DeveloperCleanupBreakdown> breakdowns;
    std::mutex mutex;
    QList<Progress> reports;
};

// A project folder with nothing to keep goes whole, while one that holds a kept path or a
// protected name is taken apart: Logs goes, and Build/Keep and Desktop stay. The first project is
// listed twice in the breakdowns, yet it counts as one cleaned place.
TEST_F(StagingFolderCleanupTest, DerivedDataGoesByProjectAndPinsStay)
{
    const QString derived = QStringLiteral("Library/Developer/Xcode/DerivedData/");
    home.addFile(derived + QStringLiteral("One-abcdefghijklmnop/Build/a.o"), QByteArray("a"));
    home.addFile(derived + QStringLiteral("Two-abcdefghijklmnop/Build/Keep/b.o"), QByteArray("b"));
    home.addFile(derived + QStringLiteral("Two-abcdefghijklmnop/Logs/c.log"), QByteArray("c"));
    home.addFile(derived + QStringLiteral("Two-abcdefghijklmnop/Desktop/d"), QByteArray("d"));
    breakdowns = {{derived + QStringLiteral("One-abcdefghijklmnop"),
                   QStringLiteral("One"),
                   derived + QStringLiteral("One-abcdefghijklmnop"),
                   100,
                   1,
                   std::nullopt,
                   {}},
                  {derived + QStringLiteral("One-abcdefghijklmnop"),
                   QStringLiteral("One"),
                   derived + QStringLiteral("One-abcdefghijklmnop"),
                   20,
                   1,
                   std::nullopt,
                   {}}};

    // What went, as it went; the breakdowns' figures are the scan's.
    const qint64 held = test::allocatedTreeBytes({home.path(derived + QStringLiteral("One-abcdefghijklmnop")),
                                                  home.path(derived + QStringLiteral("Two-abcdefghijklmnop/Logs"))});
    const Service::Result result = clean({derived + QStringLiteral("Two-abcdefghijklmnop/Build/Keep")});
    EXPECT_TRUE(result.failures.isEmpty());
    EXPECT_FALSE(exists(derived + QStringLiteral("One-abcdefghijklmnop")));
    EXPECT_TRUE(exists(derived + QStringLiteral("Two-abcdefghijklmnop/Build/Keep/b.o")));
    EXPECT_FALSE(exists(derived + QStringLiteral("Two-abcdefghijklmnop/Logs")));
    EXPECT_TRUE(exists(derived + QStringLiteral("Two-abcdefghijklmnop/Desktop/d"))); // a protected name
    EXPECT_TRUE(exists(QStringLiteral("Library/Developer/Xcode/DerivedData")));
    EXPECT_EQ(result.cleanedPlaces, 2); // the two project folders
    // Measured on disk before the run, since the files are gone afterwards. The result has to
    // match that and not the 120 bytes the two breakdowns add up to.
    EXPECT_EQ(result.freedBytes, held);
    // Nothing is left in the staging folder.
    EXPECT_TRUE(QDir(staging).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).isEmpty());
    ASSERT_FALSE(reports.isEmpty());
    EXPECT_EQ(reports.first(), (Progress{Progress::Phase::checking, 0, 0, QStringLiteral("Checking the folders")}));
    EXPECT_EQ(reports.last().currentName, QStringLiteral("Done"));
}

// Version 1 goes with its checksum and bookkeeping because its jar came from a remote. Version 2
// stays because its line names none, and the metadata file stays because it lies beside the
// version folders and not in one.
TEST_F(StagingFolderCleanupTest, MavenLeavesOnlyWholeDownloadedVersionFolders)
{
    home.addFile(QStringLiteral(".m2/repository/g/a/1/a-1.jar"), QByteArray("jar"));
    home.addFile(QStringLiteral(".m2/repository/g/a/1/a-1.jar.sha1"), QByteArray("sum"));
    home.addFile(QStringLiteral(".m2/repository/g/a/1/_remote.repositories"), QByteArray("a-1.jar>central=\n"));
    home.addFile(QStringLiteral(".m2/repository/g/a/2/a-2.jar"), QByteArray("jar"));
    home.addFile(QStringLiteral(".m2/repository/g/a/2/_remote.repositories"), QByteArray("a-2.jar>=\n"));
    home.addFile(QStringLiteral(".m2/repository/g/a/maven-metadata-central.xml"), QByteArray("m"));

    const Service::Result result = clean();
    EXPECT_EQ(result.cleanedPlaces, 1);
    EXPECT_TRUE(result.failures.isEmpty());
    EXPECT_FALSE(exists(QStringLiteral(".m2/repository/g/a/1")));
    EXPECT_TRUE(exists(QStringLiteral(".m2/repository/g/a/2/a-2.jar")));
    EXPECT_TRUE(exists(QStringLiteral(".m2/repository/g/a/maven-metadata-central.xml")));

    // Kept whole when the caller keeps the repository.
    home.addFile(QStringLiteral(".m2/repository/g/a/3/a-3.jar"), QByteArray("jar"));
    // This version would qualify by itself, so only the kept prefixes can explain that nothing is
    // cleaned.
    home.addFile(QStringLiteral(".m2/repository/g/a/3/_remote.repositories"), QByteArray("a-3.jar>central=\n"));
    EXPECT_EQ(clean(DeveloperFolderCleanupService::alwaysKeptPrefixes()).cleanedPlaces, 0);
    EXPECT_TRUE(exists(QStringLiteral(".m2/repository/g/a/3/a-3.jar")));
}

TEST_F(StagingFolderCleanupTest, AMissingCachesFolderIsMadeSoItemsAreStillMovedAside)
{
    // A fresh account: not even the caches folder is there yet.
    staging = home.rootPath() + QStringLiteral("/fresh/.cache/app.corvane.Corvane/Removing");
    home.addFile(QStringLiteral("Library/Caches/Homebrew/downloads/bottle"), QByteArray(4000, 'b'));
    home.addFile(QStringLiteral("Library/Caches/Homebrew/Keep me/notes"), QByteArray("n"));
    // Taken before the run, so the comparison at the end covers the whole home and would show an
    // unrelated file that was touched.
    const QStringList before = test::entriesBelow(home.homePath());
    int movesAside = 0;
    Service::Environment environment;
    // Counts the call and then performs the real move, so the run behaves as usual.
    environment.rename = [&](int fromFolder, const char* from, int toFolder, const char* to) {
        ++movesAside;
        return ::renameat(fromFolder, from, toFolder, to);
    };

    const Service::Result result =
        clean({QStringLiteral("Library/Caches/Homebrew/Keep me")}, allFolderCategories, environment);

    EXPECT_TRUE(result.failures.isEmpty());
    EXPECT_EQ(result.cleanedPlaces, 1);
    EXPECT_EQ(movesAside, 1) << "the downloads folder was moved aside, not deleted where it lay";
    // Each level the run had to create is closed to other users, not just the last one.
    for (const QString& made : {QStringLiteral("/fresh"), QStringLiteral("/fresh/.cache"),
                                QStringLiteral("/fresh/.cache/app.corvane.Corvane"),
                                QStringLiteral("/fresh/.cache/app.corvane.Corvane/Removing")})
        EXPECT_EQ(test::permissionsOf(home.rootPath() + made) & 0777, 0700) << made.toStdString();
    QStringList expected = before;
    expected.removeIf(
        [](const QString& entry) { return entry.startsWith(QStringLiteral("Library/Caches/Homebrew/downloads/")); });
    EXPECT_EQ(test::listing(test::entriesBelow(home.homePath())), test::listing(expected));
    EXPECT_TRUE(test::entriesBelow(staging).isEmpty());
}

// An open app costs only the places that name it: the simulator cache is reported and left, while
// the Xcode cache is cleaned in the same run.
TEST_F(StagingFolderCleanupTest, ARunningAppBlocksItsPlacesOnly)
{
    home.addFile(QStringLiteral("Library/Developer/CoreSimulator/Caches/dyld/x"), QByteArray("x"));
    home.addFile(QStringLiteral("Library/Caches/com.apple.dt.Xcode/y"), QByteArray("y"));
    running = {QStringLiteral("com.apple.CoreSimulator.CoreSimulatorService")};

    const Service::Result result = clean();
    EXPECT_EQ(result.failures,
              (QList<DeveloperFolderCleanupService::PlaceFailure>{
                  {QStringLiteral("Simulator Cache"), QStringLiteral("Its app is open. Quit it and clean again.")}}));
    EXPECT_EQ(result.cleanedPlaces, 1);
    EXPECT_TRUE(exists(QStringLiteral("Library/Developer/CoreSimulator/Caches/dyld/x")));
    EXPECT_FALSE(exists(QStringLiteral("Library/Caches/com.apple.dt.Xcode/y")));

    // Without a reading of the running apps, places that name an app are not cleaned.
    home.addFile(QStringLiteral("Library/Caches/com.apple.dt.Xcode/z"), QByteArray("z"));
    home.addFile(QStringLiteral(".npm/_cacache/n"), QByteArray("n"));
    Service::Settings unknown = settings();
    // An empty optional means the running apps are unknown, which differs from an empty set, where
    // no app is running. Unknown blocks each place that names an app, and npm names none.
    unknown.runningBundleIdentifiers = [] { return std::optional<QSet<QString>>(); };
    const Service::Result unchecked = Service(unknown).cleanNow(allFolderCategories, {}, {}, {});
    EXPECT_EQ(unchecked.cleanedPlaces, 1); // npm only
    EXPECT_TRUE(exists(QStringLiteral("Library/Caches/com.apple.dt.Xcode/z")));
    ASSERT_FALSE(unchecked.failures.isEmpty());
    EXPECT_EQ(unchecked.failures.first().reason, QStringLiteral("The running applications could not be checked."));
}

// The error of a failed move decides the outcome. A refusal leaves the item and reports its place,
// a move across volumes falls back to deleting in place, and an item that is no longer there is
// passed over without a failure.
TEST_F(StagingFolderCleanupTest, AMoveThatFailsEitherLeavesTheItemOrDeletesItWhereItLies)
{
    struct Case {
        const char* name;
        int error;
        // True for ENOENT as well: the replaced call only claims that the item is gone, so the
        // file on disk shows that no delete in place was tried.
        bool itemStays;
        QList<DeveloperFolderCleanupService::PlaceFailure> failures;
    };
    const Case cases[] = {
        {"refused",
         EACCES,
         true,
         {{QStringLiteral("Homebrew Cache"), QStringLiteral("Could not be moved aside (Permission denied).")}}},
        {"another volume", EXDEV, false, {}},
        {"gone already", ENOENT, true, {}},
    };
    for (const Case& c : cases) {
        // Written anew for each case, because the EXDEV case really deletes it.
        home.addFile(QStringLiteral("Library/Caches/Homebrew/downloads/bottle"), QByteArray("b"));
        Service::Environment environment;
        // Leaves the disk alone and sets errno, which the service reads to choose its next step.
        environment.rename = [&c](int, const char*, int, const char*) {
            errno = c.error;
            return -1;
        };
        const Service::Result result = clean({}, allFolderCategories, environment);
        EXPECT_EQ(result.failures, c.failures) << c.name;
        EXPECT_EQ(exists(QStringLiteral("Library/Caches/Homebrew/downloads/bottle")), c.itemStays) << c.name;
        // A place whose item vanished before its move is not marked, and counts as cleaned.
        EXPECT_EQ(result.cleanedPlaces, c.failures.isEmpty() ? 1 : 0) << c.name;
    }
}

// Five folders of 40 files give 200 files to delete, and with the cache folder above them six
// folders to remove. A folder can be removed only once it is empty, so the order of the calls
// matters.
TEST_F(StagingFolderCleanupTest, BigFoldersAreSplitForTheWorkersAndRemovedDeepestFirst)
{
    for (int folder = 0; folder < 5; ++folder) {
        for (int file = 0; file < 40; ++file)
            home.addFile(QStringLiteral("Library/Caches/com.apple.dt.Xcode/cache/sub%1/f%2").arg(folder).arg(file),
                         QByteArray("f"));
    }
    QStringList removedFolders;
    Service::Environment environment;
    // Records the name and then removes the folder for real; without that the parent would not be
    // empty when its turn came.
    environment.removeEmptyFolder = [&](int folder, const char* name) {
        removedFolders.append(QString::fromUtf8(name));
        return ::unlinkat(folder, name, AT_REMOVEDIR);
    };
    const Service::Result result = clean({}, allFolderCategories, environment);
    EXPECT_EQ(result.cleanedPlaces, 1);
    EXPECT_FALSE(exists(QStringLiteral("Library/Caches/com.apple.dt.Xcode/cache")));
    const auto deleting = std::find_if(reports.begin(), reports.end(), [](const Progress& report) {
        return report.phase == Progress::Phase::deleting;
    });
    ASSERT_NE(deleting, reports.end());
    // The total is known before the first file goes, and it counts the files without the six
    // folders.
    EXPECT_EQ(deleting->totalCount, 200);
    EXPECT_EQ(deleting->completedCount, 0);
    ASSERT_EQ(removedFolders.size(), 6);
    // The cache folder comes last. It was renamed when it was moved aside, so it shows up as 0 and
    // not as cache.
    EXPECT_EQ(removedFolders.last(), QStringLiteral("0"));
    EXPECT_EQ(reports.last(), (Progress{Progress::Phase::deleting, 200, 200, QStringLiteral("Done")}));
}

// A link above the home is followed, since it only changes how the home is reached. A link inside
// the home, here Homebrew, is not, because cleaning through it would delete files that lie
// elsewhere.
TEST_F(StagingFolderCleanupTest, AHomeUnderALinkedFolderIsStillCleanedButLinkedPlacesAreNot)
{
    home.addFile(QStringLiteral(".npm/_cacache/x"), QByteArray("x"));
    const QString elsewhere = home.addFile(home.rootPath() + QStringLiteral("/elsewhere/bottle"), QByteArray("b"));
    home.addDirectory(QStringLiteral("Library/Caches"));
    home.addSymlink(QStringLiteral("Library/Caches/Homebrew"), home.rootPath() + QStringLiteral("/elsewhere"));
    const QString linked =
        home.addSymlink(home.rootPath() + QStringLiteral("/LinkedUsers"), home.rootPath() + QStringLiteral("/Users"));

    const Service::Result result =
        Service(settings(linked + QStringLiteral("/tester"))).cleanNow(allFolderCategories, {}, {}, {});
    EXPECT_EQ(result.cleanedPlaces, 1);
    EXPECT_FALSE(exists(QStringLiteral(".npm/_cacache/x")));
    // The link's target lies outside the home, so a surviving bottle shows that the run did not
    // follow the link.
    EXPECT_TRUE(QFileInfo::exists(elsewhere));
}

// Two checks in one run: batches left in the staging folder are removed, and a mounted volume
// inside a place is left alone while its neighbours go.
TEST_F(StagingFolderCleanupTest, LeftoversOfEarlierRunsGoAndAMountStaysWhole)
{
    const QString leftover = home.addFile(staging + QStringLiteral("/OLD-BATCH/0/file"), QByteArray("old"));
    const QString target = home.addDirectory(QStringLiteral("Library/Caches/Homebrew/mounted"));
    home.addFile(QStringLiteral("Library/Caches/Homebrew/bottle"), QByteArray("b"));
    const bool mounted = ::mount("tmpfs", QFile::encodeName(target).constData(), "tmpfs", 0, "size=1m") == 0;
    // Written after the mount, so the file lies on the mounted volume and not in the folder
    // beneath it.
    if (mounted)
        home.addFile(QStringLiteral("Library/Caches/Homebrew/mounted/inside"), QByteArray("i"));

    const Service::Result result = clean();
    EXPECT_FALSE(QFileInfo::exists(leftover));
    EXPECT_FALSE(exists(QStringLiteral("Library/Caches/Homebrew/bottle")));
    // Mounting needs rights the test process may lack. The checks above hold either way, and only
    // those about the mount are skipped.
    if (!mounted)
        GTEST_SKIP() << "cannot mount a tmpfs here: " << std::strerror(errno);
    // Has to be checked before the unmount, which takes the file away with the volume. EXPECT lets
    // the test go on after a failure, so the volume is still released.
    EXPECT_TRUE(exists(QStringLiteral("Library/Caches/Homebrew/mounted/inside")));
    ::umount(QFile::encodeName(target).constData());
    EXPECT_EQ(result.cleanedPlaces, 1);
}

TEST_F(StagingFolderCleanupTest, ASecondRunWaitsForTheFirst)
{
    home.addFile(QStringLiteral(".npm/_cacache/x"), QByteArray("x"));
    // The folder has to exist before the run, because the test locks it through a descriptor of
    // its own.
    QDir().mkpath(staging);
    const int held = ::open(QFile::encodeName(staging).constData(), O_RDONLY | O_DIRECTORY);
    ASSERT_GE(held, 0);
    // An flock lock belongs to the open file and not to the process, so the service's own open of
    // the folder has to wait even though both are in one process.
    ASSERT_EQ(::flock(held, LOCK_EX), 0);

    std::promise<void> checking;
    bool announced = false;
    // The service is a temporary that is gone while the run still waits for the lock, so the run
    // must not depend on it. The handler refers to local variables, which is why the test waits
    // for the end before it returns.
    auto future = Service(settings()).clean(allFolderCategories, {}, {}, [&](const Progress& progress) {
        // A promise can be set only once and a second set_value throws, so later checking reports
        // are ignored.
        if (progress.phase == Progress::Phase::checking && !std::exchange(announced, true))
            checking.set_value();
    });
    // Proves that the run has started; otherwise it could look unfinished below simply because it
    // had not begun. The checking report therefore has to come before the wait for the lock, or
    // this line would block for good.
    checking.get_future().wait();
    // The run holds before it touches anything while another run has the staging folder.
    EXPECT_TRUE(exists(QStringLiteral(".npm/_cacache/x")));
    EXPECT_FALSE(future.isFinished());
    ::close(held);
    // Closing the only descriptor above released the lock, so the run can now go through.
    future.waitForFinished();
    EXPECT_EQ(future.result().cleanedPlaces, 1);
    EXPECT_FALSE(exists(QStringLiteral(".npm/_cacache/x")));
}

} // namespace
} // namespace corvane
