/*
 * Runs the disk index against small temporary homes and checks when it walks the disk, when it
 * starts from its saved snapshot and what it answers. A test fills the home, makes an index, calls
 * prepare and then queries it. The fixture supplies a reader that counts listings, a clock moved
 * by hand and a volume identifier, so a count of 1 for the root means a walk and a total of 0
 * means the snapshot was used. Further tests put obstacles at the snapshot path, or run in a child
 * process where limits or exit behaviour matter.
 */
#include "disk/DiskIndex.h"

#include "DiskIndexFixture.h"
#include "platform/foundation/AppPaths.h"
#include "platform/fs/ForkedChild.h"
#include "support/FileEntries.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QProcess>

#include <future>
#include <thread>
#include <unistd.h>

namespace corvane {
namespace {

using test::DiskIndexFixture;

// The tests rely on these figures: 5 files with 10 + 300 + 700 + 150000 + 20 = 151030 bytes, and 6
// folders counting the home itself, docs, code, code/app, .cache and .cache/empty. Cargo.toml is
// what makes code/app a project root. Adding an entry here changes the expected numbers in several
// tests.
void writeHome(const test::TemporaryDirectory& home)
{
    home.writeFile(QStringLiteral("notes.txt"), QByteArray(10, 'n'));
    home.writeFile(QStringLiteral("docs/a.txt"), QByteArray(300, 'a'));
    home.writeFile(QStringLiteral("docs/b.txt"), QByteArray(700, 'b'));
    home.writeFile(QStringLiteral("docs/big.bin"), QByteArray(150000, 'x'));
    home.writeFile(QStringLiteral("code/app/Cargo.toml"), QByteArray(20, 'c'));
    home.makeDirectory(QStringLiteral(".cache/empty"));
}

TEST(DiskIndexTest, PreparingWalksOnceThenAnswersAtOnce)
{
    DiskIndexFixture fixture;
    writeHome(fixture.home);
    auto index = fixture.makeIndex(false);
    EXPECT_EQ(index->state().kind, DiskIndexState::Kind::empty);

    std::vector<DiskIndexProgress> reports;
    index->prepare([&](const DiskIndexProgress& progress) { reports.push_back(progress); });
    EXPECT_FALSE(reports.empty());
    EXPECT_EQ(index->state(), DiskIndexState::ready(fixture.clock.now()));

    const std::optional<DiskIndexFolder> home = index->folder(fixture.root());
    ASSERT_TRUE(home.has_value());
    EXPECT_EQ(home->totals.fileCount, 5);
    EXPECT_EQ(home->totals.logicalBytes, 10 + 300 + 700 + 150000 + 20);
    EXPECT_EQ(home->totals.directoryCount, 6);
    EXPECT_TRUE(index->folder(fixture.path("code/app"))->isProjectRoot);
    EXPECT_TRUE(index->folder(fixture.path(".cache"))->isHidden);

    bool calledAgain = false;
    // The index is ready by now, so a second prepare returns without reporting progress, and the
    // root's listing count stays at 1.
    index->prepare([&](const DiskIndexProgress&) { calledAgain = true; });
    EXPECT_FALSE(calledAgain);
    EXPECT_EQ(fixture.reader->count(fixture.root()), 1);
}

TEST(DiskIndexTest, ConcurrentCallersShareOneWalkAndBothHearProgress)
{
    DiskIndexFixture fixture;
    writeHome(fixture.home);
    std::promise<void> rootListed;
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    // Holds the walk inside its first listing so that the second caller arrives while it is still
    // running. A promise can be set only once, so a second listing of the root would throw here.
    fixture.reader->onList = [&, root = fixture.root()](const QByteArray& path) {
        if (path == root) {
            rootListed.set_value();
            released.wait();
        }
    };
    auto index = fixture.makeIndex(false);

    std::atomic<int> firstReports = 0;
    std::atomic<int> secondReports = 0;
    std::thread first([&] { index->prepare([&](const DiskIndexProgress&) { ++firstReports; }); });
    // Without this wait the second thread might call prepare first, and the test would no longer
    // know who started the walk.
    rootListed.get_future().wait();
    std::thread second([&] { index->prepare([&](const DiskIndexProgress&) { ++secondReports; }); });
    // A guard against a hung test only; the second caller registers at once.
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (index->preparingCallerCount() < 2 && std::chrono::steady_clock::now() < limit)
        std::this_thread::yield();
    ASSERT_EQ(index->preparingCallerCount(), 2);
    // Released only once both callers are registered. Any earlier, the walk could finish before
    // the second caller joined, which would then find a ready index and hear no progress.
    release.set_value();
    first.join();
    second.join();

    EXPECT_EQ(fixture.reader->count(fixture.root()), 1);
    EXPECT_GT(firstReports, 0);
    EXPECT_GT(secondReports, 0);
    EXPECT_EQ(index->state().kind, DiskIndexState::Kind::ready);
    EXPECT_EQ(index->preparingCallerCount(), 0);
}

TEST(DiskIndexTest, SavedTreeLetsTheNextIndexStartWithoutWalking)
{
    DiskIndexFixture fixture;
    writeHome(fixture.home);
    fixture.makeIndex(false)->prepare();
    ASSERT_TRUE(QFile::exists(fixture.snapshotFile()));
    // Clears the counts of the first walk, so that the total of 0 below speaks only for the index
    // that loads the file.
    fixture.reader->reset();

    auto loaded = fixture.makeIndex(false);
    std::vector<DiskIndexProgress> reports;
    loaded->prepare([&](const DiskIndexProgress& progress) { reports.push_back(progress); });

    EXPECT_EQ(fixture.reader->total(), 0);
    EXPECT_EQ(loaded->state().kind, DiskIndexState::Kind::ready);
    EXPECT_EQ(loaded->folder(fixture.root())->totals, fixture.freshTotals());
    // Loading gives exactly one report, which already carries the full count of 6 folders, where a
    // walk would report as it goes.
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].currentFolder, QStringLiteral("Catching up on recent changes"));
    EXPECT_EQ(reports[0].directories, 6);
}

TEST(DiskIndexTest, DamagedOrForeignSnapshotsLeadToAFreshWalk)
{
    struct SnapshotCase {
        const char* what;
        std::function<void(QByteArray&)> damage;
        std::function<void(DiskIndexFixture&)> change;
    };
    // Each case either damages the bytes on disk or changes the settings of the second index, and
    // the empty function stands for the half not used. Byte 4 is the low byte of the version. Byte
    // 10 is the first character of the root path, after six bytes of magic and version and four of
    // length, so the path keeps its length and differs in one letter, with "/" becoming "x".
    const SnapshotCase cases[] = {
        {"version 1", [](QByteArray& bytes) { bytes[4] = 1; }, {}},
        {"version 3", [](QByteArray& bytes) { bytes[4] = 3; }, {}},
        {"one byte short", [](QByteArray& bytes) { bytes.chop(1); }, {}},
        {"one byte extra", [](QByteArray& bytes) { bytes.append('\0'); }, {}},
        {"another threshold", {}, [](DiskIndexFixture& fixture) { fixture.threshold = 50000; }},
        {"another disk", {}, [](DiskIndexFixture& fixture) { fixture.volume = "VOLUME-2"; }},
        {"no volume identifier now", {}, [](DiskIndexFixture& fixture) { fixture.volume.clear(); }},
        {"another root", [](QByteArray& bytes) { bytes[10] = bytes[10] == 'x' ? 'y' : 'x'; }, {}},
    };
    for (const SnapshotCase& snapshot : cases) {
        SCOPED_TRACE(snapshot.what);
        DiskIndexFixture fixture;
        writeHome(fixture.home);
        fixture.makeIndex(false)->prepare();
        if (snapshot.damage) {
            QFile file(fixture.snapshotFile());
            ASSERT_TRUE(file.open(QIODevice::ReadWrite));
            QByteArray bytes = file.readAll();
            snapshot.damage(bytes);
            // Reading has left the position at the end of the file. Without the seek, the write
            // would start there and leave a gap of zeros in front, and without the resize, a
            // shortened snapshot would keep its old last byte.
            ASSERT_TRUE(file.resize(0) && file.seek(0) && file.write(bytes) == bytes.size());
        }
        // The change has to come after the first index has saved and before the second is made, so
        // that the file and the new settings disagree.
        if (snapshot.change)
            snapshot.change(fixture);
        fixture.reader->reset();

        auto index = fixture.makeIndex(false);
        index->prepare();
        EXPECT_EQ(fixture.reader->count(fixture.root()), 1);
        EXPECT_EQ(index->folder(fixture.root())->totals, fixture.freshTotals());
    }
}

TEST(DiskIndexTest, VolumeWithoutAnIdentifierGetsNoSnapshot)
{
    DiskIndexFixture fixture;
    fixture.volume.clear();
    writeHome(fixture.home);
    auto index = fixture.makeIndex(false);
    index->prepare();
    // An empty identifier could not be matched on the next start, so prepare still completes but
    // writes nothing.
    EXPECT_FALSE(QFile::exists(fixture.snapshotFile()));
}

TEST(DiskIndexTest, FailedSaveKeepsTheChangesToSaveLater)
{
    DiskIndexFixture fixture;
    // With a plain file under that name the folder cannot be created and the save fails. Preparing
    // still succeeds, and the changes stay marked as unsaved.
    writeHome(fixture.home);
    // A file where the snapshot's folder should be.
    fixture.caches.writeFile(QStringLiteral("DiskIndex"), "in the way");
    auto index = fixture.makeIndex(false);
    index->prepare();
    EXPECT_TRUE(index->hasUnsavedChanges());

    ASSERT_TRUE(QFile::remove(fixture.caches.filePath(QStringLiteral("DiskIndex"))));
    // Once the obstacle is gone, an explicit save creates the folder and the file without another
    // walk.
    index->save();
    EXPECT_FALSE(index->hasUnsavedChanges());
    EXPECT_TRUE(QFile::exists(fixture.snapshotFile()));
}

TEST(DiskIndexTest, ASaveWithoutRoomKeepsTheEarlierSnapshot)
{
    DiskIndexFixture fixture;
    writeHome(fixture.home);
    fixture.makeIndex(false)->prepare();
    const QByteArray earlier = test::fileContents(fixture.snapshotFile());
    ASSERT_FALSE(earlier.isEmpty());

    // The limit is set in a child process so that it cannot disturb the other tests. Assertions
    // made there would not reach this process, so the child returns its findings as text, one line
    // for each check, and they are compared as a whole at the end.
    const test::ChildOutcome outcome = test::runInChild([&]() -> std::string {
        std::string findings;
        auto index = fixture.makeIndex(false);
        // Prepared before the limit is set, so this step loads the earlier snapshot and only the
        // rebuild meets the limit.
        index->prepare();
        test::limitFileSize(16);
        index->rebuild(); // saves at once
        findings += index->hasUnsavedChanges() ? "unsaved\n" : "saved\n";
        findings += test::fileContents(fixture.snapshotFile()) == earlier ? "earlier kept\n" : "earlier lost\n";
        // Hidden files are listed too, so a partly written temporary file left behind by the
        // failed save would appear beside home.lfindex.
        findings += QDir(fixture.caches.filePath(QStringLiteral("DiskIndex")))
                        .entryList(QDir::Files | QDir::Hidden)
                        .join(QLatin1Char(' '))
                        .toStdString()
            + "\n";
        test::liftFileSizeLimit();
        index->save();
        findings += index->hasUnsavedChanges() ? "unsaved\n" : "saved\n";
        // Comparing the event ids shows that the file now holds the state of this index and not
        // just the earlier snapshot again.
        findings += fixture.savedEventId() == index->lastEventId() ? "current\n" : "stale\n";
        return findings;
    });
    if (outcome.skipped)
        GTEST_SKIP() << outcome.text;
    ASSERT_FALSE(outcome.failed) << outcome.text;
    EXPECT_EQ(outcome.text, "unsaved\nearlier kept\nhome.lfindex\nsaved\ncurrent\n");
}

TEST(DiskIndexTest, ALinkAtTheSnapshotPathIsReplacedNotWrittenThrough)
{
    DiskIndexFixture fixture;
    writeHome(fixture.home);
    const QByteArray outsideContents("a file of the user's that the link points at");
    const QString outside = fixture.caches.writeFile(QStringLiteral("outside/copy.bin"), outsideContents);
    fixture.caches.makeDirectory(QStringLiteral("DiskIndex"));
    // The link points at a file that exists, so a save that opened the path for writing would
    // overwrite the user's data without any error.
    test::placeLink(fixture.snapshotFile(), outside);

    auto index = fixture.makeIndex(false);
    index->prepare();

    EXPECT_EQ(fixture.reader->count(fixture.root()), 1);
    EXPECT_FALSE(index->hasUnsavedChanges());
    EXPECT_EQ(test::fileContents(outside), outsideContents);
    // The save put a regular file in place of the link itself. The unchanged contents above and
    // the matching event id below together show that the new data went to the snapshot path and
    // not to the target.
    EXPECT_FALSE(QFileInfo(fixture.snapshotFile()).isSymLink());
    EXPECT_EQ(fixture.savedEventId(), index->lastEventId());
}

TEST(DiskIndexTest, OddEntriesAtTheSnapshotPathAreNotReadAndTheIndexWalks)
{
    // Opening a fifo for reading blocks until a writer appears, and a device may never reach an
    // end, so the entry has to be recognised before it is read.
    for (const test::OddEntry entry : {test::OddEntry::fifo, test::OddEntry::linkToDevice}) {
        SCOPED_TRACE(test::describe(entry));
        DiskIndexFixture fixture;
        writeHome(fixture.home);
        fixture.caches.makeDirectory(QStringLiteral("DiskIndex"));
        test::placeOddEntry(entry, fixture.snapshotFile());

        auto index = fixture.makeIndex(false);
        index->prepare(); // would never return if it read through the entry

        EXPECT_EQ(fixture.reader->count(fixture.root()), 1);
        EXPECT_EQ(index->folder(fixture.root())->totals, fixture.freshTotals());
        // By now the save has replaced the odd entry. This check follows links, but a link to a
        // device would still fail it.
        EXPECT_TRUE(QFileInfo(fixture.snapshotFile()).isFile());
        EXPECT_EQ(fixture.savedEventId(), index->lastEventId());
    }
}

TEST(DiskIndexTest, ScheduledSaveWaitsForThirtyQuietSeconds)
{
    DiskIndexFixture fixture;
    writeHome(fixture.home);
    auto index = fixture.makeIndex(false);
    index->prepare();
    // Preparing has already saved once, so the file is removed to make its existence a sign of the
    // scheduled save.
    ASSERT_TRUE(QFile::remove(fixture.snapshotFile()));

    const auto advance = [&](int seconds) {
        fixture.clock.advance(std::chrono::seconds(seconds));
        // Moving the clock only makes the save due. The work has to be waited for before looking
        // for the file, or the answer would depend on thread timing.
        index->waitForDueWork();
        return QFile::exists(fixture.snapshotFile());
    };
    index->scheduleSave();
    EXPECT_FALSE(advance(29));
    // Scheduling again restarts the wait. The first call at second 0 would be due at 30, but this
    // one at second 29 moves that to 59, so nothing is saved at 58 and the file appears at 59.
    // Without the restart the check at 58 would already find it.
    index->scheduleSave();
    EXPECT_FALSE(advance(29));
    EXPECT_TRUE(advance(1));
    EXPECT_FALSE(index->hasUnsavedChanges());
}

TEST(DiskIndexTest, QueriesResolveLinksAndStayInsideTheRoot)
{
    DiskIndexFixture fixture;
    writeHome(fixture.home);
    const QByteArray outside = QFile::encodeName(fixture.caches.path());
    ASSERT_EQ(symlink(fixture.path("docs").constData(), (outside + "/docs-link").constData()), 0);
    auto index = fixture.makeIndex(false);
    // Coverage is a question about paths and can be asked before the index has been prepared.
    EXPECT_TRUE(index->covers(fixture.root()));
    index->prepare();

    struct CoverCase {
        QByteArray path;
        bool covered;
    };
    // A path may be covered without existing, as "not/yet/there" is, though folder gives no result
    // for it later. The root with an "x" appended shares the root's letters but is a sibling, so a
    // plain prefix comparison would get it wrong. The link lies outside the root and is covered
    // because its target lies inside.
    const CoverCase cases[] = {
        {fixture.root(), true},
        {fixture.root() + "/", true},
        {fixture.path("docs/"), true},
        {fixture.path("not/yet/there"), true},
        {fixture.root() + "x", false},
        {outside + "/docs-link", true},
        {outside, false},
    };
    for (const CoverCase& cover : cases)
        EXPECT_EQ(index->covers(cover.path), cover.covered) << cover.path.constData();

    const std::optional<DiskIndexFolder> docs = index->folder(outside + "/docs-link/");
    ASSERT_TRUE(docs.has_value());
    // The answer names the folder by its resolved path inside the root, without the trailing
    // slash, and not by the link that was asked for.
    EXPECT_EQ(docs->path, fixture.path("docs"));
    EXPECT_EQ(docs->name, "docs");
    EXPECT_EQ(docs->totals.fileCount, 3);
    EXPECT_FALSE(index->folder(fixture.path("not/yet/there")).has_value());

    EXPECT_EQ(index->folderTotals(fixture.root(), 0).size(), 1u);
    // The depth counts levels below the folder asked for: 0 gives the root alone, 1 adds docs,
    // code and .cache for 4 entries, and 10 reaches all 6. The root comes first, with no relative
    // components.
    const std::vector<DiskIndexFolderTotals> oneLevel = index->folderTotals(fixture.root(), 1);
    ASSERT_EQ(oneLevel.size(), 4u);
    EXPECT_TRUE(oneLevel[0].relativeComponents.empty());
    qint64 childLogicalBytes = 0;
    qint64 childFiles = 0;
    for (const DiskIndexFolderTotals& entry : oneLevel) {
        EXPECT_LE(entry.relativeComponents.size(), 1u);
        if (entry.relativeComponents.size() == 1) {
            childLogicalBytes += entry.totals.logicalBytes;
            childFiles += entry.totals.fileCount;
        }
    }
    // The root's total is its own small file plus its direct children: 10 + 151000 for docs + 20
    // for code + 0 for .cache = 151030 bytes, and 1 + 3 + 1 + 0 = 5 files.
    EXPECT_EQ(oneLevel[0].totals.logicalBytes, 10 + childLogicalBytes);
    EXPECT_EQ(oneLevel[0].totals.fileCount, 1 + childFiles);
    const std::vector<DiskIndexFolderTotals> all = index->folderTotals(fixture.root(), 10);
    EXPECT_EQ(all.size(), 6u);
    EXPECT_TRUE(std::any_of(all.begin(), all.end(), [](const DiskIndexFolderTotals& entry) {
        return entry.relativeComponents == std::vector<QByteArray>{"code", "app"};
    }));
}

TEST(DiskIndexTest, HomeIndexKeepsItsSnapshotInTheCaches)
{
    test::TemporaryDirectory folder;
    AppPaths paths({folder.filePath(QStringLiteral("home")),
                    folder.filePath(QStringLiteral("data")),
                    folder.filePath(QStringLiteral("cache")),
                    {},
                    folder.path()});
    const DiskIndex::Configuration home = DiskIndex::homeConfiguration(paths);
    EXPECT_EQ(home.snapshotPath, paths.caches() + QStringLiteral("/DiskIndex/home.lfindex"));
    // Asking for the configuration already leaves the caches folder in place, before an index
    // exists.
    EXPECT_TRUE(QDir(paths.caches()).exists());
    EXPECT_EQ(home.largeFileThreshold, 100000);
    EXPECT_GE(home.workerCount, 2);
    EXPECT_LE(home.workerCount, 8);
    EXPECT_TRUE(home.watchesForChanges);
}

TEST(DiskIndexTest, AFreshHomeGetsPrivateCachesAndSnapshot)
{
    // With this mask, folders created with the usual default mode would come out as 0755 and files
    // as 0644. The 0700 and 0600 expected below therefore have to be asked for by the code and
    // cannot come from the environment.
    const test::ScopedUmask mask(022);
    test::TemporaryDirectory folder;
    folder.writeFile(QStringLiteral("home/docs/a.txt"), "a");
    AppPaths paths({folder.filePath(QStringLiteral("home")),
                    folder.filePath(QStringLiteral("data")),
                    folder.filePath(QStringLiteral("cache")),
                    {},
                    folder.path()});
    DiskIndex::Configuration configuration = DiskIndex::homeConfiguration(paths);
    configuration.watchesForChanges = false;
    // A fixed identifier makes sure a snapshot is written whatever file system holds the temporary
    // folder, since a volume without one gets none.
    configuration.volumeIdentifier = [](const QByteArray&, quint64) { return QByteArray("VOLUME-1"); };
    DiskIndex(std::move(configuration)).prepare();

    EXPECT_EQ(test::permissionsOf(folder.filePath(QStringLiteral("cache"))), 0700);
    EXPECT_EQ(test::permissionsOf(paths.caches()), 0700);
    EXPECT_EQ(test::permissionsOf(paths.caches() + QStringLiteral("/DiskIndex")), 0700);
    EXPECT_EQ(test::permissionsOf(paths.caches() + QStringLiteral("/DiskIndex/home.lfindex")), 0600);
}

TEST(DiskIndexTest, AProgramThatReturnsFromMainWithTheHomeIndexEndsCleanly)
{
    test::TemporaryDirectory home;
    home.writeFile(QStringLiteral("docs/a.txt"), "a");
    home.writeFile(QStringLiteral("code/app/main.c"), "int main(void) { return 0; }");
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("HOME"), home.path());
    // These variables would take precedence over HOME and send the program to the real user's
    // folders. With them removed, the cache falls back to .cache inside the temporary home, where
    // the last check looks for the snapshot.
    for (const char* name : {"XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_CONFIG_HOME", "XDG_STATE_HOME"})
        environment.remove(QString::fromLatin1(name));

    // The first run walks and saves; the later ones load the snapshot and watch from it.
    for (int run = 1; run <= 20; ++run) {
        SCOPED_TRACE(run);
        QProcess program;
        program.setProcessEnvironment(environment);
        program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        program.start(QStringLiteral(CORVANE_HOME_INDEX_PROGRAM), {});
        ASSERT_TRUE(program.waitForFinished(120000)) << program.errorString().toStdString();
        // The exit status tells a crash from a normal end, including one during the teardown after
        // main returns, and the exit code then reports the program's own result. Twenty runs give
        // a fault that depends on thread timing more chances to show.
        EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(program.exitCode(), 0);
    }
    EXPECT_TRUE(QFile::exists(home.filePath(QStringLiteral(".cache/app.corvane.Corvane/DiskIndex/home.lfindex"))));
}

} // namespace
} // namespace corvane
