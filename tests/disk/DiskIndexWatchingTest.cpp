/*
 * Feeds hand-made watcher events to a DiskIndex over a small tree of real files and checks its
 * totals, event ids and state. Time comes from the fixture's clock, so the delay before a rescan
 * is stepped through rather than slept through. An event goes in through handle(), the clock is
 * moved, and waitForDueWork() lets due rescans finish before anything is compared. The fixture's
 * reader counts reads per folder, which shows how much of the tree a change made the index read.
 * The catch-up tests prepare a second index from what a first one saved and play missed events
 * from the onStart hook.
 */
#include "disk/DiskIndex.h"

#include "DiskIndexFixture.h"

#include <gtest/gtest.h>

#include <QDir>

#include <future>
#include <thread>

namespace corvane {
namespace {

using test::DiskIndexFixture;
using Event = DiskIndexWatcher::Event;

// root/a/b with a few files, indexed and watched.
struct WatchedHome : DiskIndexFixture {
    // Belongs to the derived struct, so it is destroyed before the fixture members it was made
    // from.
    std::unique_ptr<DiskIndex> index;

    // The files must exist before prepare(), whose walk gives the starting totals: 640 bytes in
    // four files, 600 of them in three files under a. The reader is reset last, so counts in the
    // tests leave out that first walk.
    WatchedHome()
    {
        home.writeFile(QStringLiteral("top.txt"), QByteArray(40, 't'));
        home.writeFile(QStringLiteral("a/one.txt"), QByteArray(100, '1'));
        home.writeFile(QStringLiteral("a/b/two.txt"), QByteArray(200, '2'));
        home.writeFile(QStringLiteral("a/c/three.txt"), QByteArray(300, '3'));
        index = makeIndex();
        index->prepare();
        reader->reset();
    }

    // A folder that is not in the index gives all zeros, just as an empty one might. Tests that
    // need to know a folder is gone ask index->folder() instead.
    DiskIndexTotals totals(const char* relative = nullptr) const
    {
        const std::optional<DiskIndexFolder> folder = index->folder(relative ? path(relative) : root());
        return folder ? folder->totals : DiskIndexTotals{};
    }

    // A null name means the root itself. The default id of 2000 lies above the 1000 that prepare()
    // leaves behind, so the event counts as new.
    void changed(const char* relative, quint32 flags = 0, quint64 id = 2000)
    {
        index->handle({Event{relative ? path(relative) : root(), flags, id}});
    }

    // The clock has to move first: waitForDueWork() can only wait for work that the new time has
    // made due.
    void advance(std::chrono::milliseconds step)
    {
        clock.advance(step);
        index->waitForDueWork();
    }

    void expectConsistent()
    {
        // ASSERT_NE returns from the lambda only, which is enough to keep a null root from being
        // dereferenced below it.
        index->read([](const DiskIndexNode* root) {
            ASSERT_NE(root, nullptr);
            test::expectConsistentTotals(*root);
        });
    }
};

void writeSized(const QByteArray& path, qint64 size)
{
    // Truncating lets one path be made larger or smaller in turn. The file is closed when the
    // function returns, so its content is flushed before a caller asks for the allocated size.
    QFile file(QFile::decodeName(path));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(file.write(QByteArray(size, 'x')), size);
}

TEST(DiskIndexWatchingTest, FileCreatedGrownAndDeletedMovesTotalsByExactlyTheChange)
{
    WatchedHome home;
    const QByteArray file = home.path("a/b/new.bin");
    struct Step {
        const char* what;
        qint64 size; // -1: delete
    };
    // Each step starts from the file the previous one left, so the order matters: the sizes give
    // logical changes of +1000, +4000, +145000, -149990 and -10.
    const Step steps[] = {
        {"created", 1000}, {"grown", 5000}, {"grown past the threshold", 150000}, {"shrunk", 10}, {"deleted", -1},
    };
    qint64 previousLogical = 0;
    qint64 previousAllocated = 0;
    bool existed = false;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        const DiskIndexTotals rootBefore = home.totals();
        const DiskIndexTotals aBefore = home.totals("a");
        const DiskIndexTotals bBefore = home.totals("a/b");
        const DiskIndexTotals cBefore = home.totals("a/c");
        if (step.size < 0)
            ASSERT_TRUE(QFile::remove(QFile::decodeName(file)));
        else
            writeSized(file, step.size);
        const bool exists = step.size >= 0;
        const qint64 logical = exists ? step.size : 0;
        const qint64 allocated = test::allocatedBytesOf(file);
        // The expected change is new minus old. For "grown" that is 5000 - 1000 = +4000 bytes and
        // no change in the file count; for "deleted" it is 0 - 10 = -10 bytes and -1 file.
        const DiskIndexTotals change{logical - previousLogical, allocated - previousAllocated,
                                     (exists ? 1 : 0) - (existed ? 1 : 0), 0, 0};

        home.changed("a/b");
        // One millisecond short of two seconds nothing may have moved; the next millisecond must
        // apply the change. Together the two checks pin the quiet time to exactly 2000 ms.
        home.advance(std::chrono::milliseconds(1999));
        EXPECT_EQ(home.totals("a/b"), bBefore) << "applied before the quiet time";
        home.advance(std::chrono::milliseconds(1));
        EXPECT_EQ(home.totals("a/b"), bBefore + change);
        EXPECT_EQ(home.totals("a"), aBefore + change);
        EXPECT_EQ(home.totals(), rootBefore + change);
        // The sibling is not an ancestor of the changed folder, so its totals stay as they were.
        EXPECT_EQ(home.totals("a/c"), cBefore);
        EXPECT_EQ(home.reader->count(home.path("a/b")), 1);
        home.reader->reset();
        previousLogical = logical;
        previousAllocated = allocated;
        existed = exists;
    }
    // Five differences applied one after another must end at the same totals as counting from
    // scratch, which would show an error that had built up.
    EXPECT_EQ(home.totals(), home.freshTotals());
    home.expectConsistent();
}

TEST(DiskIndexWatchingTest, DeletedFolderLowersEveryAncestorByItsTotals)
{
    WatchedHome home;
    // Taken before the deletion, because afterwards the index has nothing left to ask.
    const DiskIndexTotals removed = home.totals("a/b");
    const DiskIndexTotals aBefore = home.totals("a");
    const DiskIndexTotals rootBefore = home.totals();
    ASSERT_TRUE(QDir(QFile::decodeName(home.path("a/b"))).removeRecursively());

    // The folder's own notice: it is gone, so it is taken out without reading its parent.
    home.changed("a/b");
    home.advance(std::chrono::seconds(2));

    EXPECT_FALSE(home.index->folder(home.path("a/b")).has_value());
    EXPECT_EQ(home.totals("a"), aBefore - removed);
    EXPECT_EQ(home.totals(), rootBefore - removed);
    EXPECT_EQ(home.reader->total(), 0);
    test::FakeWatcher* watcher = home.events->watcher();
    ASSERT_NE(watcher, nullptr);
    // The watcher is told about the removed folder once, by its full path.
    EXPECT_EQ(watcher->removedFolders, std::vector<QByteArray>{home.path("a/b")});
    home.expectConsistent();
}

TEST(DiskIndexWatchingTest, NewFoldersAreWalkedFromTheNearestIndexedFolder)
{
    WatchedHome home;
    home.home.writeFile(QStringLiteral("a/new/newer/file.txt"), QByteArray(64, 'n'));
    const DiskIndexTotals rootBefore = home.totals();

    // Only the innermost folder is named; neither it nor its parent is in the tree yet.
    home.changed("a/new/newer");
    home.advance(std::chrono::seconds(2));

    EXPECT_TRUE(home.index->folder(home.path("a/new")).has_value());
    EXPECT_EQ(home.totals("a/new/newer").fileCount, 1);
    // One file of 64 bytes and two folders, a/new and a/new/newer. The allocated size is taken
    // from the index itself, so for that field the check only shows that the root grew by as much
    // as a/new holds.
    const DiskIndexTotals newFolders{64, home.totals("a/new").allocatedBytes, 1, 2, 0};
    EXPECT_EQ(home.totals(), rootBefore + newFolders);
    // The nearest folder already in the tree is a, so the walk starts there and finds both new
    // levels below it.
    EXPECT_EQ(home.reader->count(home.path("a")), 1);
    EXPECT_EQ(home.reader->count(home.path("a/b")), 0) << "unchanged subfolders keep their subtrees";
    test::FakeWatcher* watcher = home.events->watcher();
    ASSERT_NE(watcher, nullptr);
    // Sorted copies are compared, so the test does not depend on the order in which the folders
    // were added.
    std::vector<QByteArray> added = watcher->addedFolders;
    std::sort(added.begin(), added.end());
    EXPECT_EQ(added, (std::vector<QByteArray>{home.path("a/new"), home.path("a/new/newer")}));
    home.expectConsistent();
}

TEST(DiskIndexWatchingTest, FolderThatBecameAFileIsRemoved)
{
    WatchedHome home;
    const DiskIndexTotals removed = home.totals("a/c");
    const DiskIndexTotals rootBefore = home.totals();
    ASSERT_TRUE(QDir(QFile::decodeName(home.path("a/c"))).removeRecursively());
    // The name stays the same while its kind changes, so reading a still finds an entry called c.
    // The old subtree has to go all the same.
    writeSized(home.path("a/c"), 5);

    home.changed("a");
    home.advance(std::chrono::seconds(2));

    EXPECT_FALSE(home.index->folder(home.path("a/c")).has_value());
    const DiskIndexTotals file{5, test::allocatedBytesOf(home.path("a/c")), 1, 0, 0};
    // In logical bytes this is 640 - 300 + 5 = 345. The file count stays at four, since one file
    // left and one came.
    EXPECT_EQ(home.totals(), rootBefore - removed + file);
    home.expectConsistent();
}

TEST(DiskIndexWatchingTest, DeepRescanCoversTheFoldersBelowIt)
{
    WatchedHome home;
    home.home.writeFile(QStringLiteral("a/b/later.txt"), QByteArray(9, 'l'));
    // The deep rescan of a, written with a trailing slash, covers the other three events, two of
    // which came after or before it for the same folder. Merged, they cost one read for each
    // folder.
    home.index->handle({Event{home.path("a/b"), DiskIndexWatcher::mustScanSubDirs, 2000},
                        Event{home.path("a") + "/", DiskIndexWatcher::mustScanSubDirs, 2001},
                        Event{home.path("a/b"), 0, 2002}, Event{home.path("a/c"), 0, 2003}});
    home.advance(std::chrono::seconds(2));

    EXPECT_EQ(home.reader->count(home.path("a")), 1);
    EXPECT_EQ(home.reader->count(home.path("a/b")), 1);
    EXPECT_EQ(home.reader->count(home.path("a/c")), 1);
    EXPECT_EQ(home.reader->count(home.root()), 0);
    EXPECT_EQ(home.totals(), home.freshTotals());
    home.expectConsistent();
}

TEST(DiskIndexWatchingTest, RootWithATrailingSlashIsRescannedShallowly)
{
    WatchedHome home;
    // The root is named twice, without and with the slash. Both must be taken as one folder: a
    // single read of the root, and a total of one because no subfolder is read.
    home.changed(nullptr);
    home.index->handle({Event{home.root() + "/", 0, 2001}});
    home.advance(std::chrono::seconds(2));
    EXPECT_EQ(home.reader->count(home.root()), 1);
    EXPECT_EQ(home.reader->total(), 1);
}

TEST(DiskIndexWatchingTest, RescansWaitForQuietButNotForever)
{
    struct DelayCase {
        const char* what;
        int batches; // one a second from the start
        int dueSecond; // when the one rescan runs
    };
    // Ten batches arrive at seconds 0 to 9, so the quiet time ends at 9 + 2 = 11. With batches
    // that keep coming, the one at second 14 would push the rescan to 16, but the limit counted
    // from the first batch brings it to 15.
    const DelayCase cases[] = {
        {"ten batches: two seconds after the last", 10, 11},
        {"batches that never stop: fifteen seconds after the first", 60, 15},
    };
    for (const DelayCase& delay : cases) {
        SCOPED_TRACE(delay.what);
        WatchedHome home;
        const auto rescans = [&] { return home.reader->count(home.path("a")); };
        for (int second = 0; second < delay.dueSecond; ++second) {
            if (second < delay.batches)
                home.changed("a", 0, 2000 + second);
            // The last step stops a millisecond short of the due second: for 11 that is 10 × 1000
            // + 999 = 10999 ms. The single millisecond after the loop then makes the rescan due.
            home.advance(std::chrono::milliseconds(second + 1 < delay.dueSecond ? 1000 : 999));
            EXPECT_EQ(rescans(), 0) << "after second " << second;
        }
        home.advance(std::chrono::milliseconds(1));
        EXPECT_EQ(rescans(), 1);
    }
}

TEST(DiskIndexWatchingTest, EventIdsOnlyMoveForwardAndNeedATree)
{
    DiskIndexFixture fixture;
    auto index = fixture.makeIndex();
    index->handle({Event{fixture.root(), 0, 5000}});
    EXPECT_EQ(index->lastEventId(), 0u) << "no tree yet";

    index->prepare();
    // The 5000 handled before there was a tree has left no trace; the id comes from the
    // preparation.
    EXPECT_EQ(index->lastEventId(), 1000u);
    // Once 5000 has been seen, neither the 3000 in the same batch nor the later 4000 may lower it.
    index->handle({Event{fixture.root(), 0, 5000}, Event{fixture.root(), 0, 3000}});
    index->handle({Event{"/somewhere/else", 0, 4000}});
    EXPECT_EQ(index->lastEventId(), 5000u);
}

TEST(DiskIndexWatchingTest, EventsOutsideTheRootAreIgnored)
{
    WatchedHome home;
    // The first path begins with the root's text but is not below it, so a plain prefix comparison
    // would let it in. The second is above the root.
    home.index->handle({Event{home.root() + "-sibling", 0, 2000}, Event{"/", 0, 2001}});
    // Twenty seconds is past both the quiet time and the fifteen-second limit, so a rescan wrongly
    // planned would have run.
    home.advance(std::chrono::seconds(20));
    EXPECT_EQ(home.reader->total(), 0);
}

TEST(DiskIndexWatchingTest, CatchUpAppliesTheHistoryBeforePreparationEnds)
{
    DiskIndexFixture fixture;
    fixture.home.writeFile(QStringLiteral("a/old.txt"), QByteArray(10, 'o'));
    // This index lives only for the statement. What it saved is what the second one starts from.
    fixture.makeIndex()->prepare();
    fixture.home.writeFile(QStringLiteral("a/while-away.txt"), QByteArray(500, 'w'));
    fixture.reader->reset();

    // The hook has to be in place before the second prepare(), which starts the watcher and
    // expects the history from it.
    fixture.events->onStart = [&](test::FakeWatcher& watcher) {
        EXPECT_EQ(watcher.setup.since, 1000u) << "the saved id";
        watcher.deliver({Event{fixture.path("a"), 0, 1500}});
        watcher.deliver({Event{fixture.root(), DiskIndexWatcher::historyDone, 1600}});
    };
    auto index = fixture.makeIndex();
    index->prepare();

    EXPECT_EQ(index->state().kind, DiskIndexState::Kind::ready);
    EXPECT_EQ(fixture.reader->count(fixture.root()), 0) << "no full walk";
    // The clock was never moved, so the change from the history was applied without the usual
    // two-second wait.
    EXPECT_EQ(fixture.reader->count(fixture.path("a")), 1);
    EXPECT_EQ(index->folder(fixture.root())->totals, fixture.freshTotals());
    EXPECT_EQ(index->lastEventId(), 1600u);
}

TEST(DiskIndexWatchingTest, CatchUpIsNotReadyBeforeItsHistoryEnds)
{
    DiskIndexFixture fixture;
    fixture.home.writeFile(QStringLiteral("a/old.txt"), QByteArray(10, 'o'));
    fixture.makeIndex()->prepare();
    fixture.reader->reset();

    std::promise<void> started;
    fixture.events->onStart = [&](test::FakeWatcher& watcher) {
        watcher.deliver({Event{fixture.path("a"), 0, 1500}});
        started.set_value();
    };
    auto index = fixture.makeIndex();
    // prepare() blocks until the history ends, so it needs a thread of its own. Up to the join
    // only EXPECT is used: an early return would destroy a joinable thread and end the process.
    std::thread preparing([&] { index->prepare(); });
    started.get_future().wait();
    index->waitForDueWork();
    fixture.clock.advance(std::chrono::seconds(2));
    index->waitForDueWork();

    EXPECT_EQ(fixture.reader->count(fixture.path("a")), 1) << "the delayed rescan ran";
    EXPECT_EQ(index->state().kind, DiskIndexState::Kind::catchingUp);

    fixture.events->watcher()->deliver({Event{fixture.root(), DiskIndexWatcher::historyDone, 1600}});
    preparing.join();
    EXPECT_EQ(index->state().kind, DiskIndexState::Kind::ready);
    EXPECT_EQ(fixture.reader->count(fixture.root()), 0);
}

TEST(DiskIndexWatchingTest, UntrustworthyHistoryEndsInAFreshWalk)
{
    for (const quint32 flag : {quint32(DiskIndexWatcher::rootChanged), quint32(DiskIndexWatcher::eventIdsWrapped)}) {
        SCOPED_TRACE(flag);
        DiskIndexFixture fixture;
        fixture.home.writeFile(QStringLiteral("a/old.txt"), QByteArray(10, 'o'));
        fixture.makeIndex()->prepare();
        // No event mentions b, so only a full walk can find this file and make the totals match.
        fixture.home.writeFile(QStringLiteral("b/new.txt"), QByteArray(20, 'n'));
        fixture.reader->reset();

        std::atomic<int> starts = 0;
        fixture.events->onStart = [&](test::FakeWatcher& watcher) {
            // Only the first start reports the flag. The second, made by the fresh walk, has to go
            // through undisturbed.
            if (starts++ == 0)
                watcher.deliver({Event{fixture.root(), flag, 1500}});
        };
        auto index = fixture.makeIndex();
        index->prepare();

        EXPECT_EQ(fixture.reader->count(fixture.root()), 1);
        EXPECT_EQ(starts, 2) << "the walk starts watching again";
        EXPECT_EQ(index->state().kind, DiskIndexState::Kind::ready);
        EXPECT_EQ(index->folder(fixture.root())->totals, fixture.freshTotals());
    }
}

TEST(DiskIndexWatchingTest, RootChangedLaterWalksAgainInsteadOfLosingChanges)
{
    WatchedHome home;
    home.home.writeFile(QStringLiteral("a/unseen.txt"), QByteArray(77, 'u'));
    // The id the new walk is expected to save, in place of the 2001 carried by the event.
    home.events->nextId = 3000;
    home.index->handle({Event{home.path("a"), 0, 2000}, Event{home.root(), DiskIndexWatcher::rootChanged, 2001}});
    // The clock stands still, so the walk after rootChanged does not wait for the quiet time.
    home.index->waitForDueWork();

    EXPECT_EQ(home.reader->count(home.root()), 1);
    EXPECT_EQ(home.totals(), home.freshTotals());
    EXPECT_EQ(home.savedEventId(), 3000u);
    EXPECT_EQ(home.index->state().kind, DiskIndexState::Kind::ready);
}

TEST(DiskIndexWatchingTest, SavedEventIdNeverPassesChangesStillToApply)
{
    WatchedHome home;
    ASSERT_EQ(home.savedEventId(), 1000u);
    home.changed("a", 0, 2000);
    home.index->scheduleSave();
    home.index->save();
    // Had 2000 been saved here, an index loaded from this save would ask for events after it and
    // never learn of the change to a.
    EXPECT_EQ(home.savedEventId(), 1000u) << "the change to a is not in the tree yet";

    home.advance(std::chrono::seconds(2));
    EXPECT_TRUE(home.index->hasUnsavedChanges());
    // No save() is called this time; the save that follows the applied rescan comes due by itself
    // within these thirty seconds.
    home.advance(std::chrono::seconds(30));
    EXPECT_EQ(home.savedEventId(), 2000u);
    EXPECT_FALSE(home.index->hasUnsavedChanges());
}

TEST(DiskIndexWatchingTest, AppliedRescansRefreshTheReadyDate)
{
    WatchedHome home;
    // Moves the clock well away from the time of the first preparation, so an old ready date could
    // not pass for the new one.
    home.advance(std::chrono::seconds(100));
    const QDateTime before = home.clock.now();
    home.changed("a");
    home.advance(std::chrono::seconds(2));
    EXPECT_EQ(home.index->state(), DiskIndexState::ready(before.addSecs(2)));
}

} // namespace
} // namespace corvane
