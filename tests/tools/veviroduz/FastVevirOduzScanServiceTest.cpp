/*
 * Runs the startup-disk scan service against a small folder tree shaped like a volume and checks
 * the events it hands out, the session it records and the map files it leaves. A scan waits for
 * the shared disk turn, opens a session, measures each partition with du or a disk index, shows
 * the map, then saves it. The doubles stand at the edges of that path: an inventory store that can
 * refuse or hold up a save, a du that can block or fail, and a log of events. Events arrive
 * through the event loop, so the tests wait by polling and never by sleeping.
 */
#include "tools/veviroduz/FastVevirOduzScanService.h"

#include "disk/DiskIndex.h"
#include "disk/DiskWorkCoordinator.h"
#include "disk/FallbackDirectoryReader.h"
#include "platform/foundation/AppError.h"
#include "platform/process/ProcessPosixError.h"
#include "platform/process/StreamingProcess.h"
#include "storage/LiveFileInventoryStore.h"
#include "storage/VevirOduzSnapshotMetadata.h"
#include "support/FakeTool.h"
#include "support/Gate.h"
#include "support/ScriptedDirectoryReader.h"
#include "support/SteppingClock.h"
#include "support/TemporaryDirectory.h"
#include "support/TestConstants.h"
#include "support/WaitUntil.h"
#include "tools/veviroduz/VevirOduzCompactMapBuilder.h"
#include "tools/veviroduz/VevirOduzSnapshotStore.h"
#include "tools/veviroduz/VevirOduzTransientMapCache.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QObject>
#include <QThread>

#include <gtest/gtest.h>

#include <cerrno>
#include <future>
#include <mutex>
#include <set>

namespace corvane {
namespace {

// Thrown in place of a failed database write. Its text reaches the user: the service appends the
// description to its own "could not be saved" sentence, which the saving test compares word for
// word.
class SpaceMapStoreError final : public AppError {
public:
    QString description() const override { return QStringLiteral("The state database is full."); }
};

// The live store behind, with the calls it is told to refuse or hold up.
class SpaceMapInventoryStore final : public FileInventoryStore {
public:
    std::shared_ptr<LiveFileInventoryStore> inner = LiveFileInventoryStore::openIsolated();
    bool refusesSnapshot = false;
    // Runs at the start of a snapshot save, before the refusal check. By then the map has been
    // shown, so a hook that blocks here holds the scan between its snapshot event and its closing
    // event.
    std::function<void()> beforeSnapshotRecord;
    // Holds just the snapshots that the inner store accepted, since the append follows the inner
    // call. A refused save leaves the list as it was.
    QList<VevirOduzSnapshotMetadata> recordedSnapshots;

    QUuid beginSession(const QUuid& root, const QString& name, const QDateTime& startedAt) override
    {
        return inner->beginSession(root, name, startedAt);
    }
    void appendRecords(const QList<FileInventoryRecord>& records) override { inner->appendRecords(records); }
    void storeDirectoryNodes(const QList<StorageDirectoryNode>& nodes) override { inner->storeDirectoryNodes(nodes); }
    void completeSession(const QUuid& session, InventoryScanStatus status, qint64 scanned, qint64 inaccessible,
                         const QDateTime& completedAt) override
    {
        inner->completeSession(session, status, scanned, inaccessible, completedAt);
    }
    void saveVevirOduzSnapshot(const VevirOduzSnapshotMetadata& snapshot) override
    {
        if (beforeSnapshotRecord)
            beforeSnapshotRecord();
        // Throws before the inner store is touched, so a refused save leaves no record behind,
        // while a map file written earlier stays on disk.
        if (refusesSnapshot)
            throw SpaceMapStoreError();
        inner->saveVevirOduzSnapshot(snapshot);
        recordedSnapshots.append(snapshot);
    }
    QList<InventoryScanSession> sessions() override { return inner->sessions(); }
    QList<FileInventoryRecord> records(const QUuid& session) override { return inner->records(session); }
    QList<FileInventoryRecord> recordPage(const QUuid& session, const std::optional<QString>& category,
                                          const QString& search, qint64 limit, qint64 offset) override
    {
        return inner->recordPage(session, category, search, limit, offset);
    }
    QList<StorageDirectoryNode> directoryNodes(const QUuid& session) override { return inner->directoryNodes(session); }
};

// Stand-in du runs: each partition at 8 KiB, with a folder "x" of 4 KiB; a partition listed in
// `statuses` ends with that status. While `blocks` is set a run waits for its stop and ends as a
// terminated tool would.
class SpaceMapFakeDu {
public:
    // The returned callable keeps a pointer to this object, so the fake must be declared before
    // the service that runs it and be destroyed after it.
    VevirOduzDiskUsageRunner runner()
    {
        return [this](const QStringList& arguments, const std::function<void(QByteArrayView)>& output,
                      std::stop_token stop) {
            // The partition's path is the last argument of a du call; it serves both as the key
            // for counting and as the prefix of the paths written out.
            const QByteArray partition = QFile::encodeName(arguments.last());
            std::unique_lock lock(mutex_);
            started_.push_back(partition);
            changed_.notify_all();
            if (blocks_) {
                // The predicate is constantly false, so the wait ends through the stop token
                // alone. Clearing the blocking flag does not wake a run that already waits here;
                // it affects the runs that start later.
                changed_.wait(lock, stop, [] { return false; });
                // 143 is 128 + 15, the status a shell reports for a tool ended by SIGTERM.
                return 143;
            }
            // Each record is a size in KiB, a tab, a path and a NUL byte. For "/v/usr" the output
            // is 8 for "/v/usr" and 4 for "/v/usr/x", so a partition yields two folders. The mutex
            // is still held here, so the output callback must not call back into this object.
            output("8\t" + partition + '\0' + "4\t" + partition + "/x" + '\0');
            // Looks up the last path component alone: "/v/home/guest" is found under "guest". A
            // partition that is not listed ends with 0. The output has been delivered by then, so
            // a failing run still yields its sizes.
            return statuses.value(partition.sliced(partition.lastIndexOf('/') + 1), 0);
        };
    }

    void setBlocks(bool blocks)
    {
        std::lock_guard lock(mutex_);
        blocks_ = blocks;
    }

    std::size_t startedCount() const
    {
        std::lock_guard lock(mutex_);
        return started_.size();
    }

    [[nodiscard]] bool waitForStarted(std::size_t count)
    {
        std::unique_lock lock(mutex_);
        // Returns with the mutex reacquired, which a blocking run gives up only inside its own
        // wait. A caller that sees the count reached therefore knows that such a run has already
        // read the flag and is waiting for its stop.
        return changed_.wait_for(lock, std::chrono::milliseconds(test::waitMs),
                                 [&] { return started_.size() >= count; });
    }

    // Read by the runs on their own threads, so it has to be filled before the scan starts.
    QHash<QByteArray, int> statuses;

private:
    mutable std::mutex mutex_;
    std::condition_variable_any changed_;
    bool blocks_ = false;
    std::vector<QByteArray> started_;
};

// What the consumer is handed: the events in order, and whether the scan's map was in the
// transient cache as each came.
class SpaceMapEventLog {
public:
    // The handler keeps this log and the cache by reference, so both must outlive the stream. The
    // tests declare the log before the stream for that reason.
    void listen(VevirOduzScanStream& stream, QObject* context, const VevirOduzTransientMapCache& cache)
    {
        stream.listen(context, [this, &cache](const VevirOduzScanEvent& event) {
            // The log has no lock of its own. It relies on events being delivered on the
            // application's thread, the one the tests read it from.
            EXPECT_EQ(QThread::currentThread(), qApp->thread());
            // The identifier is taken from the snapshot event and then kept, so later events are
            // checked against the same map. Before a snapshot there is no identifier, and the
            // cache entry is logged as false.
            if (event.current() == VevirOduzScanEvent::Case::snapshot)
                scanIdentifier = event.scanIdentifier();
            events.append(event);
            mapCached.append(scanIdentifier && cache.map(*scanIdentifier).has_value());
            // Called after the event was appended, so the callback already sees the closing event
            // as the last one.
            if (event.isClosing() && onClosing)
                onClosing();
        });
    }

    [[nodiscard]] bool waitForClosing() const
    {
        return test::waitUntil([this] { return !events.isEmpty() && events.last().isClosing(); });
    }

    // The cases in order, a progress event with its phase.
    QStringList outline() const
    {
        // Progress events come in a number that depends on timing, so neighbours with the same
        // phase are folded into one line: scanning, scanning, savingMap becomes scanning,
        // savingMap. Events of other kinds are kept one by one.
        QStringList lines;
        for (const VevirOduzScanEvent& event : events) {
            if (const VevirOduzProgress* progress = event.progressValue()) {
                // Indexed by the numeric value of the phase, so the order must follow the enum.
                // The same holds for the list of event cases below.
                const char* phases[] = {"waitingForDisk", "scanning", "savingMap"};
                const QString line = QString::fromLatin1(phases[int(progress->phase)]);
                if (lines.isEmpty() || lines.last() != line)
                    lines.append(line);
                continue;
            }
            const char* cases[] = {"progress",  "snapshot", "persistenceFailed", "persistenceSkipped", "completed",
                                   "cancelled", "failed"};
            lines.append(QString::fromLatin1(cases[int(event.current())]));
        }
        return lines;
    }

    QList<VevirOduzScanEvent> events;
    QList<bool> mapCached;
    std::optional<QUuid> scanIdentifier;
    std::function<void()> onClosing;
};

class FastVevirOduzScanServiceTest : public testing::Test {
protected:
    FastVevirOduzScanServiceTest()
    {
        // The tree yields six partitions: usr, home/guest, home/u/Downloads and the three folders
        // in home/u/Projects. Two files lie outside them, swapfile at the root and notes.txt in
        // Projects, and count toward the folder that holds them. Another folder or loose file here
        // changes the counts and sums the tests expect.
        fixture.writeFile(QStringLiteral("volume/swapfile"), QByteArray(4096, 's'));
        fixture.writeFile(QStringLiteral("volume/usr/lib/libc.so"), QByteArray(20000, 'l'));
        fixture.writeFile(QStringLiteral("volume/usr/.fseventsd/log"), QByteArray(50000, 'e'));
        fixture.writeFile(QStringLiteral("volume/proc/1/status"), "running");
        fixture.writeFile(QStringLiteral("volume/.fseventsd/log"), QByteArray(30000, 'e'));
        fixture.writeFile(QStringLiteral("volume/home/guest/notes.txt"), QByteArray(9000, 'g'));
        for (const char* project : {"a", "b", "c"})
            fixture.writeFile(QStringLiteral("volume/home/u/Projects/%1/main.c").arg(QLatin1String(project)),
                              QByteArray(5000, 'p'));
        fixture.writeFile(QStringLiteral("volume/home/u/Projects/notes.txt"), QByteArray(8192, 'n'));
        fixture.writeFile(QStringLiteral("volume/home/u/Downloads/movie.mp4"), QByteArray(3000, 'm'));
        // Resolved to its canonical form because a temporary folder may be reached through a
        // symbolic link, as /var is on macOS. Paths built from this root can then be compared as
        // plain strings with those du is given.
        volumeRoot = QFileInfo(fixture.filePath(QStringLiteral("volume"))).canonicalFilePath();

        // "proc" is mounted on a Mac-shaped volume; a test cannot mount, so its listing says so.
        std::vector<VevirOduzDirectoryEntry> top = makeStandardDirectoryReader()->entries(rootBytes());
        for (VevirOduzDirectoryEntry& entry : top) {
            if (entry.name == EntryName("proc"))
                entry.isMountPoint = true;
        }
        // Only the listing of the root is scripted. It is the real listing with one flag changed,
        // so the names and sizes in it still match the disk.
        reader->listings.insert(rootBytes(), top);
    }

    // A scan gives its turn back from the event loop, which must run before the coordinator goes.
    void TearDown() override
    {
        EXPECT_TRUE(test::waitUntil([this] { return !diskWork.isOccupied(); }));
    }

    QByteArray rootBytes() const { return QFile::encodeName(volumeRoot); }
    QString inVolume(const QString& relative) const { return volumeRoot + u'/' + relative; }

    // The service gets raw pointers to the coordinator, cache and clock of the fixture, so it must
    // be gone before they are. A runner given by a test is copied or moved in, but what its lambda
    // captures by reference has to live as long as the service. The default of 12 processes
    // exceeds the six partitions; tests that need runs to queue pass 2 or 1.
    std::unique_ptr<FastVevirOduzScanService> makeService(VevirOduzDiskUsageRunner runner,
                                                          std::shared_ptr<DiskIndex> index = nullptr,
                                                          int maximumConcurrentProcesses = 12)
    {
        FastVevirOduzScanService::Environment environment;
        environment.diskWork = &diskWork;
        environment.mapCache = &cache;
        // Asked for at the time of use, so a test can change the mode between scans without a new
        // fixture.
        environment.cacheMode = [this] { return cacheMode; };
        environment.homePath = inVolume(QStringLiteral("home/u"));
        environment.runDiskUsage = std::move(runner);
        environment.clock = &clock;
        // The store is passed as it is now. A test that replaces it must do so before calling
        // this, or the service goes on writing to the earlier one.
        return std::make_unique<FastVevirOduzScanService>(store, snapshots, 14, reader, maximumConcurrentProcesses,
                                                          std::move(index), environment);
    }

    VevirOduzVolume volume() const
    {
        VevirOduzVolume volume;
        volume.displayName = QStringLiteral("Macintosh HD");
        volume.mountURL = QUrl::fromLocalFile(volumeRoot);
        volume.scanURL = volume.mountURL;
        return volume;
    }

    // Covers home/u alone, so usr and home/guest are left to du. One worker and no watching for
    // changes keep the index from reacting to anything but the scan, and the fixed volume
    // identifier takes the place of the real one.
    std::shared_ptr<DiskIndex> homeIndex() const
    {
        DiskIndex::Configuration configuration;
        configuration.rootPath = QFile::encodeName(inVolume(QStringLiteral("home/u")));
        configuration.directoryReader = makeStandardDirectoryReader();
        configuration.workerCount = 1;
        configuration.watchesForChanges = false;
        configuration.volumeIdentifier = [](const QByteArray&, quint64) { return QByteArray("VOLUME"); };
        return std::make_shared<DiskIndex>(std::move(configuration));
    }

    // A map of an earlier scan, saved as the store saves them.
    QString saveEarlierMap()
    {
        const QUuid earlier = QUuid::createUuid();
        VevirOduzCompactMapBuilder builder(QStringLiteral("Macintosh HD"));
        builder.setMeasuredTotal(4096, builder.nodeIndex(QStringList{QStringLiteral("usr")}));
        snapshots.write(builder.finish(earlier));
        return snapshots.snapshotPath(earlier);
    }

    InventoryScanSession onlySession() const
    {
        const QList<InventoryScanSession> sessions = store->sessions();
        EXPECT_EQ(sessions.size(), 1);
        // With no session this gives a default one instead of reading past the end; the failed
        // expectation above already marks the test as failed, and the caller goes on.
        return sessions.value(0);
    }

    // For a scan whose consumer has left: no closing event will reach the log, so the store is
    // polled until the session has moved on from scanning.
    [[nodiscard]] bool waitForSessionEnd() const
    {
        return test::waitUntil([this] {
            const QList<InventoryScanSession> sessions = store->sessions();
            return sessions.size() == 1 && sessions.first().status != InventoryScanStatus::scanning;
        });
    }

    QStringList savedMaps() const
    {
        // File names without their folder; a caller that wants to open or delete one joins it to
        // the base directory again.
        return QDir(snapshots.baseDirectory()).entryList({QStringLiteral("*.lflens")}, QDir::Files);
    }

    // Nothing a test leaves behind may outlive it: tools first, then the rest.
    test::TemporaryDirectory fixture;
    test::TemporaryDirectory tools;
    QString volumeRoot;
    std::shared_ptr<test::ScriptedDirectoryReader> reader = std::make_shared<test::ScriptedDirectoryReader>();
    std::shared_ptr<SpaceMapInventoryStore> store = std::make_shared<SpaceMapInventoryStore>();
    // Built from a path inside the temporary folder, so it must stay declared after that folder.
    // The constructor body in turn needs the reader, which is ready because members are
    // initialised before the body runs.
    VevirOduzSnapshotStore snapshots{{fixture.filePath(QStringLiteral("maps")), std::nullopt}};
    DiskWorkCoordinator diskWork;
    VevirOduzTransientMapCache cache;
    PerformanceCacheMode cacheMode = PerformanceCacheMode::balanced;
    test::SteppingClock clock{test::fixedNow};
    QObject context;
};

// Uses the host's du and a real index together, so sizes are compared with each other and not with
// fixed numbers, which would depend on the file system's block size.
TEST_F(FastVevirOduzScanServiceTest, MapsTheHomeFromTheIndexAndTheRestWithDu)
{
    std::mutex recordedMutex;
    std::set<QString> duPartitions;
    const VevirOduzDiskUsageRunner hostDu = hostDiskUsageRunner();
    const auto service = makeService(
        [&](const QStringList& arguments, const std::function<void(QByteArrayView)>& output, std::stop_token stop) {
            {
                // du runs may overlap on several threads, so the set they share is locked. The
                // lock is dropped before du starts; holding it longer would force the runs into
                // single file.
                std::lock_guard lock(recordedMutex);
                duPartitions.insert(arguments.last());
            }
            return hostDu(arguments, output, std::move(stop));
        },
        homeIndex());
    SpaceMapEventLog log;
    VevirOduzScanStream stream = service->scan(volume());
    log.listen(stream, &context, cache);
    ASSERT_TRUE(log.waitForClosing());

    EXPECT_EQ(log.outline(),
              (QStringList{QStringLiteral("waitingForDisk"), QStringLiteral("scanning"), QStringLiteral("savingMap"),
                           QStringLiteral("snapshot"), QStringLiteral("completed")}));
    EXPECT_EQ(log.events.at(1).progressValue()->currentLocation, QStringLiteral("Reading allocated folder sizes"));
    for (const VevirOduzScanEvent& event : log.events) {
        if (const VevirOduzProgress* progress = event.progressValue()) {
            EXPECT_EQ(progress->inaccessibleItemCount, 0);
        }
    }
    // Two du runs: the home's four partitions came from the index.
    EXPECT_EQ(duPartitions,
              (std::set<QString>{inVolume(QStringLiteral("usr")), inVolume(QStringLiteral("home/guest"))}));
    // On the screens' side from `snapshot` on, gone by the closing event.
    EXPECT_EQ(log.mapCached.at(log.mapCached.size() - 2), true);
    EXPECT_EQ(log.mapCached.last(), false);

    const VevirOduzScanResult result = *log.events.last().result();
    const InventoryScanSession session = onlySession();
    EXPECT_EQ(result.scanIdentifier, session.id);
    EXPECT_EQ(session.status, InventoryScanStatus::completed);
    EXPECT_EQ(session.scannedItemCount, result.scannedItemCount);
    EXPECT_EQ(session.rootDisplayName, QStringLiteral("Macintosh HD"));
    EXPECT_EQ(result.inaccessibleItemCount, 0);
    EXPECT_EQ(result.completedAt, test::fixedNow);
    ASSERT_EQ(store->recordedSnapshots.size(), 1);
    EXPECT_EQ(store->recordedSnapshots.first().scanIdentifier, result.scanIdentifier);
    EXPECT_EQ(savedMaps(), QStringList{QFileInfo(snapshots.snapshotPath(result.scanIdentifier)).fileName()});

    const VevirOduzMapHandle map =
        snapshots.readSnapshot(snapshots.snapshotPath(result.scanIdentifier), result.scanIdentifier);
    // Gives -1 for a path the map does not hold, which keeps a missing folder apart from one that
    // takes 0 bytes.
    const auto bytesAt = [&map](const QString& path) {
        const std::optional<VevirOduzNodeID> node = map.nodeID(path);
        return node ? map.view(*node)->allocatedBytes : -1;
    };
    // Sums the allocated size of the files lying directly in a folder, leaving its subfolders out.
    // Allocated size is used rather than file length because that is what the map stores.
    const auto looseAt = [this](const QString& path) {
        std::vector<VevirOduzDirectoryEntry> listing = makeStandardDirectoryReader()->entries(QFile::encodeName(path));
        listing.erase(std::remove_if(listing.begin(), listing.end(),
                                     [](const VevirOduzDirectoryEntry& entry) {
                                         return entry.type == VevirOduzEntryType::directory;
                                     }),
                      listing.end());
        qint64 bytes = 0;
        for (const VevirOduzDirectoryEntry& entry : listing)
            bytes += entry.allocatedSize;
        return bytes;
    };
    // The root is a node of the map but is not counted as a scanned item, hence the one less.
    EXPECT_EQ(map.nodeCount() - 1, result.scannedItemCount);
    EXPECT_EQ(bytesAt(QString()), result.indexedBytes);
    EXPECT_GT(bytesAt(QStringLiteral("usr/lib")), 0);
    for (const char* absent : {"proc", ".fseventsd", "usr/.fseventsd"})
        EXPECT_EQ(bytesAt(QString::fromLatin1(absent)), -1) << absent;
    // Nothing counted twice: each folder that was cut is what lies in it.
    EXPECT_EQ(bytesAt(QStringLiteral("home/u/Projects")),
              bytesAt(QStringLiteral("home/u/Projects/a")) + bytesAt(QStringLiteral("home/u/Projects/b"))
                  + bytesAt(QStringLiteral("home/u/Projects/c"))
                  + looseAt(inVolume(QStringLiteral("home/u/Projects"))));
    // No loose files appear in this sum because home and home/u hold folders only. Their three
    // parts come from both sources: guest from du, Projects and Downloads from the index.
    EXPECT_EQ(bytesAt(QStringLiteral("home")),
              bytesAt(QStringLiteral("home/guest")) + bytesAt(QStringLiteral("home/u/Projects"))
                  + bytesAt(QStringLiteral("home/u/Downloads")));
    EXPECT_EQ(bytesAt(QString()),
              bytesAt(QStringLiteral("usr")) + bytesAt(QStringLiteral("home")) + looseAt(volumeRoot));
}

// A du that cannot be launched ends the scan before any map exists. The earlier map must survive,
// since it is replaced only once a new one is written.
TEST_F(FastVevirOduzScanServiceTest, DuThatCannotStartFailsTheScanAndKeepsTheEarlierMap)
{
    const QString earlierMap = saveEarlierMap();
    // Nothing is created at this path, so launching it fails with ENOENT, and that error's
    // description has to appear in the message of the failed event.
    const QString missingDu = tools.filePath(QStringLiteral("du"));
    const auto service = makeService(
        [&](const QStringList& arguments, const std::function<void(QByteArrayView)>& output, std::stop_token stop) {
            return runStreamingProcess(missingDu, arguments, std::nullopt, output, std::move(stop));
        });
    SpaceMapEventLog log;
    VevirOduzScanStream stream = service->scan(volume());
    log.listen(stream, &context, cache);
    ASSERT_TRUE(log.waitForClosing());

    EXPECT_EQ(log.outline(),
              (QStringList{QStringLiteral("waitingForDisk"), QStringLiteral("scanning"), QStringLiteral("failed")}));
    EXPECT_EQ(*log.events.last().message(),
              QStringLiteral("Vevir Oduz could not read the startup disk. ")
                  + ProcessLaunchError(missingDu, ENOENT).description());
    const InventoryScanSession session = onlySession();
    EXPECT_EQ(session.status, InventoryScanStatus::limited);
    // All six partitions depend on the missing tool as no index is given, yet the session reports
    // a single inaccessible item and nothing scanned.
    EXPECT_EQ(session.scannedItemCount, 0);
    EXPECT_EQ(session.inaccessibleItemCount, 1);
    EXPECT_TRUE(QFileInfo::exists(earlierMap));
    EXPECT_TRUE(store->recordedSnapshots.isEmpty());
}

// Leaving the stream is the consumer's way to abandon a scan. The running tools must be ended, the
// queued partitions must not start, and the disk turn must pass to whoever waits next.
TEST_F(FastVevirOduzScanServiceTest, DroppingTheStreamEndsTheRunningDuAndHandsTheTurnOn)
{
    test::FakeToolSignal started(tools.filePath(QStringLiteral("started")));
    // The script replaces its shell with sleep through exec, so the SIGTERM reaches the process
    // that would otherwise stay for 30 seconds, and no child is left behind.
    const QString blockingDu = test::makeFakeTool(
        tools, QStringLiteral("du"), "echo started > '" + QFile::encodeName(started.path()) + "'\nexec sleep 30\n");
    std::mutex statusMutex;
    QList<int> statuses;
    const auto service = makeService(
        [&](const QStringList& arguments, const std::function<void(QByteArrayView)>& output, std::stop_token stop) {
            const int status = runStreamingProcess(blockingDu, arguments, std::nullopt, output, std::move(stop));
            std::lock_guard lock(statusMutex);
            statuses.append(status);
            return status;
        },
        nullptr, 2);
    SpaceMapEventLog log;
    std::optional<VevirOduzScanStream> stream = service->scan(volume());
    log.listen(*stream, &context, cache);
    // One line from each of the two allowed runs. After both, the process limit is used up and the
    // other four partitions are queued.
    ASSERT_EQ(started.waitForLine(), QByteArray("started"));
    ASSERT_EQ(started.waitForLine(), QByteArray("started"));
    // Acquiring blocks until the turn is free, so it happens on another thread. The waiter count
    // then proves that the job is queued behind the scan before the stream goes.
    auto waitingJob = std::async(std::launch::async, [this] { diskWork.acquire(); });
    ASSERT_TRUE(test::waitUntil([this] { return diskWork.waiterCount() == 1; }));

    stream.reset();

    ASSERT_TRUE(
        test::waitUntil([&] { return waitingJob.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }));
    waitingJob.get();
    {
        std::lock_guard lock(statusMutex);
        // Both entries must be present as soon as the other job has the turn, without further
        // waiting: the turn may pass on only after the running tools have ended. 128 + SIGTERM is
        // 143.
        EXPECT_EQ(statuses, (QList<int>{128 + SIGTERM, 128 + SIGTERM}));
    }
    // Six partitions, two at a time: none of the four waiting ones started.
    EXPECT_FALSE(started.waitForLine(0));
    ASSERT_TRUE(waitForSessionEnd());
    const InventoryScanSession session = onlySession();
    EXPECT_EQ(session.status, InventoryScanStatus::partial);
    EXPECT_EQ(session.scannedItemCount, 0);
    EXPECT_FALSE(log.events.last().isClosing());
    // Gives back the turn that the waiting job acquired; otherwise TearDown would find the
    // coordinator still occupied.
    diskWork.release();
}

// The test holds the turn itself, so the scan cannot get beyond waiting. Cancelling there must
// leave no trace: no session, no du run, and a cancelled event without a scan identifier.
TEST_F(FastVevirOduzScanServiceTest, CancelWhileWaitingForTheTurnOpensNoSession)
{
    std::optional<DiskWorkTurn> held = diskWork.tryAcquire();
    ASSERT_TRUE(held);
    SpaceMapFakeDu du;
    const auto service = makeService(du.runner());
    SpaceMapEventLog log;
    VevirOduzScanStream stream = service->scan(volume());
    log.listen(stream, &context, cache);
    ASSERT_TRUE(test::waitUntil([this] { return diskWork.waiterCount() == 1; }));

    service->cancel();
    ASSERT_TRUE(log.waitForClosing());

    EXPECT_EQ(
        log.events,
        (QList<VevirOduzScanEvent>{VevirOduzScanEvent::progress({}), VevirOduzScanEvent::cancelled(std::nullopt)}));
    EXPECT_TRUE(store->sessions().isEmpty());
    held->release();
    // Free right after the release, which shows that the cancelled scan no longer stands in the
    // queue to take the turn.
    EXPECT_FALSE(diskWork.isOccupied());
    EXPECT_EQ(du.startedCount(), 0u);
}

// The second scan is requested before the first has reported its end, so its start must not clear
// the stop already asked of the first. One process at a time makes the count of started runs
// exact.
TEST_F(FastVevirOduzScanServiceTest, CancelStopsTheRunningScanWhateverScanComesNext)
{
    SpaceMapFakeDu du;
    du.setBlocks(true);
    const auto service = makeService(du.runner(), nullptr, 1);
    SpaceMapEventLog first;
    std::size_t startedByFirst = 0;
    // Taken at the moment the first scan closes, since the second adds its own runs later. Set
    // before listening so that the closing event cannot be missed.
    first.onClosing = [&] { startedByFirst = du.startedCount(); };
    VevirOduzScanStream firstStream = service->scan(volume());
    first.listen(firstStream, &context, cache);
    ASSERT_TRUE(du.waitForStarted(1));

    service->cancel();
    // Lets the runs of the second scan finish. The run of the first scan is already waiting and
    // ends only through the cancellation.
    du.setBlocks(false);
    SpaceMapEventLog second;
    VevirOduzScanStream secondStream = service->scan(volume());
    second.listen(secondStream, &context, cache);
    ASSERT_TRUE(first.waitForClosing());
    ASSERT_TRUE(second.waitForClosing());

    // A later scan does not undo the cancellation of the one before it.
    ASSERT_EQ(first.events.last().current(), VevirOduzScanEvent::Case::cancelled);
    EXPECT_TRUE(first.events.last().scanIdentifier().has_value());
    EXPECT_EQ(startedByFirst, 1u);
    EXPECT_EQ(second.events.last().current(), VevirOduzScanEvent::Case::completed);
    // One run of the cancelled scan, whose other five partitions never started, and six of the
    // complete one: seven.
    EXPECT_EQ(du.startedCount(), 1u + 6u);
    const QList<InventoryScanSession> sessions = store->sessions();
    ASSERT_EQ(sessions.size(), 2);
    // Compared as a multiset, so the order in which the store lists the two sessions does not
    // matter.
    std::multiset<InventoryScanStatus> statuses{sessions[0].status, sessions[1].status};
    EXPECT_EQ(statuses,
              (std::multiset<InventoryScanStatus>{InventoryScanStatus::completed, InventoryScanStatus::partial}));
}

// An exit status of 1 is not treated as a failed scan: the sizes that run delivered are kept, and
// the result only counts one inaccessible item.
TEST_F(FastVevirOduzScanServiceTest, ADuRunThatMetAnUnreadableFolderMakesTheMapLimited)
{
    SpaceMapFakeDu du;
    du.statuses.insert("guest", 1);
    const auto service = makeService(du.runner());
    SpaceMapEventLog log;
    VevirOduzScanStream stream = service->scan(volume());
    log.listen(stream, &context, cache);
    ASSERT_TRUE(log.waitForClosing());

    QList<qint64> inaccessible;
    for (const VevirOduzScanEvent& event : log.events) {
        if (const VevirOduzProgress* progress = event.progressValue())
            inaccessible.append(progress->inaccessibleItemCount);
    }
    ASSERT_GE(inaccessible.size(), 3);
    EXPECT_EQ(inaccessible.last(), 1);
    // Every progress event but the last must report 0, so the count shows up once, at the end, and
    // not earlier.
    EXPECT_EQ(std::count(inaccessible.begin(), inaccessible.end(), 0), inaccessible.size() - 1);
    const VevirOduzScanResult result = *log.events.last().result();
    EXPECT_EQ(result.inaccessibleItemCount, 1);
    // Six partitions of two folders each, under "home", "home/u" and "home/u/Projects".
    EXPECT_EQ(result.scannedItemCount, 6 * 2 + 3);
    const InventoryScanSession session = onlySession();
    EXPECT_EQ(session.status, InventoryScanStatus::limited);
    EXPECT_EQ(session.scannedItemCount, result.scannedItemCount);
    EXPECT_EQ(session.inaccessibleItemCount, 1);
}

// Both cases end with a completed event, because trouble with saving does not take back a map that
// is already on screen. What differs is the session's status and the files left on disk.
TEST_F(FastVevirOduzScanServiceTest, SavingTheMapFailsOrIsSkippedAfterTheMapWasShown)
{
    struct SaveCase {
        const char* name;
        bool minimal;
        bool refusesRecord;
        // The last three lines of the outline; the phases before them are the same as in other
        // scans and are not compared here.
        QStringList outline;
        InventoryScanStatus status;
        bool earlierMapStays;
        int mapsAfter;
    };
    const SaveCase cases[] = {
        {"the cache mode keeps no maps",
         true,
         false,
         {QStringLiteral("snapshot"), QStringLiteral("persistenceSkipped"), QStringLiteral("completed")},
         InventoryScanStatus::completed,
         false,
         0},
        // The file was written, which replaced the earlier one, before the record failed.
        {"the map cannot be recorded",
         false,
         true,
         {QStringLiteral("snapshot"), QStringLiteral("persistenceFailed"), QStringLiteral("completed")},
         InventoryScanStatus::partial,
         false,
         1},
    };
    for (const SaveCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new store for each case, so that it holds one session and no refusal left from the
        // case before. It must be in place before the service is made.
        store = std::make_shared<SpaceMapInventoryStore>();
        store->refusesSnapshot = c.refusesRecord;
        cacheMode = c.minimal ? PerformanceCacheMode::minimal : PerformanceCacheMode::balanced;
        const QString earlierMap = saveEarlierMap();
        SpaceMapFakeDu du;
        const auto service = makeService(du.runner());
        SpaceMapEventLog log;
        VevirOduzScanStream stream = service->scan(volume());
        log.listen(stream, &context, cache);
        ASSERT_TRUE(log.waitForClosing());

        EXPECT_EQ(log.outline().mid(log.outline().size() - 3), c.outline);
        if (c.refusesRecord) {
            // The closing event is last, so the one before it carries the failure. Its message
            // joins the service's sentence and the description of the store's error.
            EXPECT_EQ(*log.events.at(log.events.size() - 2).message(),
                      QStringLiteral("The map is ready, but it could not be saved for the next launch. "
                                     "The state database is full."));
        }
        EXPECT_EQ(onlySession().status, c.status);
        EXPECT_EQ(QFileInfo::exists(earlierMap), c.earlierMapStays);
        EXPECT_EQ(savedMaps().size(), c.mapsAfter);
        // Clears the folder for the next case, whose file count would otherwise include what this
        // one left. The list of names is read once, so deleting while looping does not disturb it.
        for (const QString& map : savedMaps())
            QFile::remove(QDir(snapshots.baseDirectory()).filePath(map));
    }
}

// The gate holds the scan inside its save, after the snapshot event and before the closing one.
// That is the span in which the map sits in the cache, so the eviction seen here can only come
// from the stream being dropped.
TEST_F(FastVevirOduzScanServiceTest, AConsumerThatLeavesAfterTheSnapshotTakesTheMapOutOfTheCache)
{
    test::Gate recording;
    store->beforeSnapshotRecord = [&recording] { recording.wait(); };
    SpaceMapFakeDu du;
    const auto service = makeService(du.runner());
    SpaceMapEventLog log;
    std::optional<VevirOduzScanStream> stream = service->scan(volume());
    log.listen(*stream, &context, cache);
    ASSERT_TRUE(test::waitUntil([&] { return log.scanIdentifier.has_value(); }));
    ASSERT_TRUE(cache.map(*log.scanIdentifier));

    stream.reset();

    // Checked at once, without waiting: dropping the stream has to remove the map before the call
    // returns.
    EXPECT_FALSE(cache.map(*log.scanIdentifier));
    // Releases the held save. While it is blocked the scan cannot finish, and it would keep the
    // disk turn that TearDown waits for.
    recording.open();
}

} // namespace
} // namespace corvane
