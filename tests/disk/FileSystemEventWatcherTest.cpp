/*
 * Runs the watcher against real temporary folders and checks which events reach its handler, then
 * checks the sweep it relies on when there is history to catch up with or no watch to be had.
 * WatchedTree builds a small tree, starts a watcher on it and waits until it is idle, so a test's
 * own change comes after the watches are set. Events arrive through Received, whose mutex guards
 * the list: tests either wait for a match or lock and read it. The periodic case drives time by a
 * manual clock.
 */
#include "disk/FileSystemEventWatcher.h"

#include "disk/DiskIndexChangeSweep.h"
#include "disk/FileSystemEventService.h"
#include "platform/concurrency/ManualClock.h"
#include "support/TemporaryDirectory.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <condition_variable>
#include <cstdio>
#include <mutex>

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

namespace corvane {
namespace {

using test::TemporaryDirectory;
using Event = DiskIndexWatcher::Event;

// Event ids serve as times here: the sweep test below adds an hour in nanoseconds to this value.
quint64 nowId()
{
    return FileSystemEventService().currentEventId();
}

// Collects what a watcher hands over, for a test to wait on.
struct Received {
    std::mutex mutex;
    std::condition_variable arrived;
    std::vector<Event> events;

    DiskIndexWatcher::Handler handler()
    {
        // The handler keeps a pointer to this object, so a Received must outlive the watcher it is
        // given to.
        return [this](std::vector<Event> batch) {
            std::lock_guard lock(mutex);
            events.insert(events.end(), batch.begin(), batch.end());
            arrived.notify_all();
        };
    }

    // Waits for a matching event; the limit only guards against a hung test.
    bool waitFor(const std::function<bool(const Event&)>& matches)
    {
        // The whole list is searched on each wake-up, so an event that came before the wait began
        // is found too, and unrelated events do no harm.
        std::unique_lock lock(mutex);
        return arrived.wait_for(lock, std::chrono::seconds(20),
                                [&] { return std::any_of(events.begin(), events.end(), matches); });
    }
};

struct WatchedTree {
    TemporaryDirectory parent;
    QByteArray root;
    Received received;
    // Declared last so that it is destroyed first, while received and the folder it watches still
    // exist.
    std::unique_ptr<FileSystemEventWatcher> watcher;

    explicit WatchedTree(quint64 since = 0)
    {
        parent.writeFile(QStringLiteral("root/a/file"), "x");
        parent.makeDirectory(QStringLiteral("root/b"));
        root = QFile::encodeName(parent.filePath(QStringLiteral("root")));
        DiskIndexWatcherSetup setup;
        setup.rootPath = root;
        setup.since = since;
        setup.handler = received.handler();
        // Each folder comes with the names of the files expected in it. The list is captured by
        // value, so it stays as it was at the start whatever a test does to the tree.
        setup.indexedFolders = [folders = std::vector<DiskIndexWatchedFolder>{
                                    {root, {}}, {root + "/a", {"file"}}, {root + "/b", {}}}] { return folders; };
        auto service = std::make_shared<FileSystemEventService>();
        watcher = std::make_unique<FileSystemEventWatcher>(
            std::move(setup), [service] { return service->currentEventId(); }, nullptr, std::chrono::seconds(300));
        watcher->start();
        // Without this wait a test could change the tree before the watches are in place, and the
        // change would go unseen.
        watcher->waitUntilIdle();
    }
};

TEST(FileSystemEventWatcherTest, ChangesArriveAsTheirFolder)
{
    struct ChangeCase {
        const char* what;
        std::function<void(WatchedTree&)> change;
        const char* folder;
    };
    const ChangeCase cases[] = {
        {"file created", [](WatchedTree& tree) { tree.parent.writeFile(QStringLiteral("root/b/new"), "n"); }, "/b"},
        {"file written", [](WatchedTree& tree) { tree.parent.writeFile(QStringLiteral("root/a/file"), "longer"); },
         "/a"},
        {"folder created", [](WatchedTree& tree) { tree.parent.makeDirectory(QStringLiteral("root/c")); }, ""},
        {"file deleted", [](WatchedTree& tree) { QFile::remove(tree.parent.filePath(QStringLiteral("root/a/file"))); },
         "/a"},
    };
    for (const ChangeCase& change : cases) {
        SCOPED_TRACE(change.what);
        WatchedTree tree;
        // A watcher that had fallen back to sweeping would first sweep after 300 seconds, well
        // past the 20 that waitFor allows.
        ASSERT_FALSE(tree.watcher->sweepsPeriodically());
        // The three are the root, a and b.
        EXPECT_EQ(tree.watcher->watchedFolderCount(), 3);
        change.change(tree);
        // The folder whose contents changed is expected, not the item itself: creating root/c is
        // reported as root, hence the empty suffix.
        const QByteArray expected = tree.root + change.folder;
        EXPECT_TRUE(
            tree.received.waitFor([&](const Event& event) { return event.path == expected && event.flags == 0; }));
    }
}

TEST(FileSystemEventWatcherTest, RootMovedOrDeletedIsRootChanged)
{
    struct RootCase {
        const char* what;
        std::function<bool(WatchedTree&)> change;
    };
    const RootCase cases[] = {
        {"renamed",
         [](WatchedTree& tree) { return std::rename(tree.root.constData(), (tree.root + "-moved").constData()) == 0; }},
        {"deleted", [](WatchedTree& tree) { return QDir(QFile::decodeName(tree.root)).removeRecursively(); }},
        {"parent renamed",
         [](WatchedTree& tree) {
             const QByteArray parent = QFile::encodeName(tree.parent.path());
             const bool moved = std::rename(parent.constData(), (parent + "-moved").constData()) == 0;
             // Put it back so the temporary folder can clean up after itself.
             return moved && std::rename((parent + "-moved").constData(), parent.constData()) == 0;
         }},
    };
    for (const RootCase& root : cases) {
        SCOPED_TRACE(root.what);
        WatchedTree tree;
        // By the time the wait begins the parent may have its old name back, so the move itself
        // has to be noticed and not just a missing path.
        ASSERT_TRUE(root.change(tree));
        EXPECT_TRUE(tree.received.waitFor([&](const Event& event) {
            return event.path == tree.root && event.flags == DiskIndexWatcher::rootChanged;
        }));
    }
}

TEST(FileSystemEventWatcherTest, HistorySinceAnIdIsSweptAndClosed)
{
    // An id of 1 lies just after the start of 1970, so all three folders count as changed since
    // then.
    WatchedTree tree(1);
    EXPECT_TRUE(
        tree.received.waitFor([&](const Event& event) { return event.flags == DiskIndexWatcher::historyDone; }));
    std::lock_guard lock(tree.received.mutex);
    const std::vector<Event>& events = tree.received.events;
    // Three folder events for root, a and b plus the closing historyDone make four.
    ASSERT_EQ(events.size(), 4u) << "every folder changed since 1970, then the end of the history";
    EXPECT_EQ(events.back().path, tree.root);
    // The events of one sweep share a single id, the same one that closes the history.
    for (const Event& event : events)
        EXPECT_EQ(event.id, events.back().id);
}

TEST(FileSystemEventWatcherTest, NothingIsHandedOverAfterStopping)
{
    WatchedTree tree;
    tree.watcher->stop();
    tree.parent.writeFile(QStringLiteral("root/b/late"), "l");
    // Reporting the change by a direct call as well means the result does not hang on whether the
    // kernel noticed the write.
    tree.watcher->foldersChanged({tree.root + "/b"}, {});
    tree.watcher->waitUntilIdle();
    std::lock_guard lock(tree.received.mutex);
    EXPECT_TRUE(tree.received.events.empty());
}

TEST(FileSystemEventWatcherTest, WithoutWatchesChangesAreSweptForPeriodically)
{
    TemporaryDirectory parent;
    parent.makeDirectory(QStringLiteral("root/a"));
    const QByteArray root = QFile::encodeName(parent.filePath(QStringLiteral("root")));
    Received received;
    ManualClock clock;
    DiskIndexWatcherSetup setup;
    setup.rootPath = root;
    setup.handler = received.handler();
    setup.indexedFolders = [root] { return std::vector<DiskIndexWatchedFolder>{{root, {}}, {root + "/a", {}}}; };
    auto service = std::make_shared<FileSystemEventService>();

    // The kernel refuses an instance when no descriptor may be opened. A limit of zero holds
    // whatever other threads of the test close meanwhile, unlike the next free number.
    rlimit limits{};
    ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &limits), 0);
    rlimit lowered = limits;
    // Only the soft limit is lowered: descriptors already open keep working, and the old value can
    // be put back without privileges.
    lowered.rlim_cur = 0;
    ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &lowered), 0);
    auto watcher = std::make_unique<FileSystemEventWatcher>(
        std::move(setup), [service] { return service->currentEventId(); }, &clock, std::chrono::seconds(300));
    // Restored before start, because the test must be able to open files again to write
    // root/a/new.
    ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &limits), 0);

    watcher->start();
    watcher->waitUntilIdle();
    ASSERT_TRUE(watcher->sweepsPeriodically());
    parent.writeFile(QStringLiteral("root/a/new"), "n");
    // One second short of the 300-second period, so no sweep is due yet. The single second added
    // further down makes it 300 and brings the event.
    clock.advance(std::chrono::seconds(299));
    watcher->waitUntilIdle();
    {
        // The inner block gives the mutex up before the clock moves on, as the handler needs it to
        // deliver the sweep's events.
        std::lock_guard lock(received.mutex);
        EXPECT_TRUE(received.events.empty());
    }
    clock.advance(std::chrono::seconds(1));
    EXPECT_TRUE(received.waitFor([&](const Event& event) { return event.path == root + "/a"; }));
}

TEST(DiskIndexChangeSweepTest, FindsFoldersChangedSinceAMoment)
{
    TemporaryDirectory directory;
    const QByteArray root = QFile::encodeName(directory.path());
    directory.writeFile(QStringLiteral("same/big.bin"), "b");
    directory.writeFile(QStringLiteral("lost-file/big.bin"), "b");
    directory.makeDirectory(QStringLiteral("was-folder"));
    // Here big.bin is a directory, while the list below still names it as a file.
    directory.makeDirectory(QStringLiteral("file-became-folder/big.bin"));
    const std::vector<DiskIndexWatchedFolder> folders{
        {root, {}},
        {root + "/same", {"big.bin"}},
        {root + "/lost-file", {"big.bin", "gone.bin"}},
        {root + "/was-folder", {}},
        {root + "/file-became-folder", {"big.bin"}},
        {root + "/gone", {}},
    };
    ASSERT_TRUE(QDir(QFile::decodeName(root + "/was-folder")).removeRecursively());
    directory.writeFile(QStringLiteral("was-folder"), "now a file");

    // Sorting keeps the order of the sweep out of the comparison. The id 42 given to the sweep
    // must come back on every event.
    const auto pathsOf = [](const std::vector<DiskIndexWatcher::Event>& events) {
        std::vector<QByteArray> paths;
        for (const DiskIndexWatcher::Event& event : events) {
            EXPECT_EQ(event.flags, 0u);
            EXPECT_EQ(event.id, 42u);
            paths.push_back(event.path);
        }
        std::sort(paths.begin(), paths.end());
        return paths;
    };
    // Seen from an hour ahead nothing changed by time, only what is gone or of another kind.
    const qint64 anHourAhead = static_cast<qint64>(nowId()) + 3600'000'000'000;
    // The root and same are absent: their folders exist and big.bin is still a file. One missing
    // name, gone.bin, is enough to report lost-file although its big.bin is intact.
    EXPECT_EQ(pathsOf(sweepForChanges(root, folders, anHourAhead, 42)),
              (std::vector<QByteArray>{root + "/file-became-folder", root + "/gone", root + "/lost-file",
                                       root + "/was-folder"}));
    // Seen from 1970 every folder changed.
    EXPECT_EQ(sweepForChanges(root, folders, 1, 42).size(), folders.size());

    const QByteArray missingRoot = root + "/gone";
    // A missing root gives one rootChanged event carrying the id passed in, and no plain folder
    // event for the same path.
    EXPECT_EQ(sweepForChanges(missingRoot, {{missingRoot, {}}}, 0, 7),
              (std::vector<DiskIndexWatcher::Event>{{missingRoot, DiskIndexWatcher::rootChanged, 7}}));
}

} // namespace
} // namespace corvane
