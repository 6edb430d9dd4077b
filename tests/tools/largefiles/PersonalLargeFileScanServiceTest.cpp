/*
 * Runs whole scans of a temporary home folder and compares the events they send with the session
 * and records left in the store. A scan reads its target by one of two roads: it walks the folders
 * through the directory reader, or takes the files from a prepared DiskIndex and reveals them over
 * a set duration. The fixture's members are the inputs of the service, so a test changes them
 * before it calls scanAll or makeService. Scripted listings, clocks and refusals stand in where a
 * real disk could not give the case reliably.
 */
#include "tools/largefiles/PersonalLargeFileScanService.h"

#include "access/AuthorizedScanRootBuiltIns.h"
#include "disk/DiskIndex.h"
#include "disk/FallbackDirectoryReader.h"
#include "platform/concurrency/ManualClock.h"
#include "platform/foundation/SystemLocations.h"
#include "platform/foundation/UniformTypes.h"
#include "platform/foundation/UuidText.h"
#include "platform/fs/FileDates.h"
#include "storage/LiveFileInventoryStore.h"
#include "support/ScanEventReading.h"
#include "support/ScriptedDirectoryReader.h"
#include "support/SteppingClock.h"
#include "support/TemporaryDirectory.h"
#include "support/TestConstants.h"
#include "tools/largefiles/PersonalScanPathRules.h"
#include "tools/largefiles/PersonalScanRecord.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <future>
#include <set>
#include <stdexcept>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace corvane {
namespace {

using namespace std::chrono_literals;

// Large enough to be recorded by both roads. It is also exactly the higher threshold in the index
// test, where the index would list such a file and is still passed over.
constexpr qint64 personalBigSize = 60'000'000;

// The live store behind, with the appends and the session start it is told to refuse.
class RefusingInventoryStore final : public FileInventoryStore {
public:
    std::shared_ptr<LiveFileInventoryStore> inner = LiveFileInventoryStore::openIsolated();
    bool refusesBegin = false;
    std::set<int> refusedAppends; // counted from 1
    QList<qsizetype> appendedBatchSizes; // every batch offered, refused ones too

    QUuid beginSession(const QUuid& root, const QString& name, const QDateTime& startedAt) override
    {
        // Throws before the inner store is reached, so a refused start leaves no session behind.
        if (refusesBegin)
            throw std::runtime_error("The local inventory could not be opened.");
        return inner->beginSession(root, name, startedAt);
    }
    void appendRecords(const QList<FileInventoryRecord>& records) override
    {
        // The size is noted before the refusal is decided, so the length of the list is the number
        // of the current offer: the first call makes it 1, and refusedAppends {1} refuses that
        // one. A refused batch does not reach the inner store, so none of its records are kept.
        appendedBatchSizes.append(records.size());
        if (refusedAppends.count(int(appendedBatchSizes.size())) != 0)
            throw std::runtime_error("full");
        inner->appendRecords(records);
    }
    void storeDirectoryNodes(const QList<StorageDirectoryNode>& nodes) override { inner->storeDirectoryNodes(nodes); }
    void completeSession(const QUuid& session, InventoryScanStatus status, qint64 scanned, qint64 inaccessible,
                         const QDateTime& completedAt) override
    {
        inner->completeSession(session, status, scanned, inaccessible, completedAt);
    }
    void saveVevirOduzSnapshot(const VevirOduzSnapshotMetadata& snapshot) override
    {
        inner->saveVevirOduzSnapshot(snapshot);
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

// Sets the length without writing data, so on a file system with sparse files even the 5 GB one
// takes next to no space. The logical size is therefore the one to rely on; the allocated size may
// be close to zero. A failed assertion leaves this helper but not the test that called it.
void makeSparseFile(const QString& path, qint64 size)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    ASSERT_TRUE(file.resize(size));
}

QStringList categoriesOf(const QList<ScanProgress>& progress)
{
    QStringList categories;
    for (const ScanProgress& value : progress)
        categories.append(value.currentCategory);
    return categories;
}

// A listing of `count` files named by number, each its own inode on `device`.
std::vector<VevirOduzDirectoryEntry> numberedFiles(int count, qint64 size, quint64 device = 1)
{
    std::vector<VevirOduzDirectoryEntry> entries;
    for (int index = 0; index < count; ++index) {
        const QByteArray name = "file-" + QByteArray::number(index) + ".bin";
        // Distinct inode numbers, 1000 for the first file and 1449 for the last of 450, keep the
        // scan from taking the entries for links to one file.
        entries.push_back(test::listedFile(name.constData(), device, quint64(1000 + index), size));
    }
    return entries;
}

// Holds the inputs of a scan and the helpers that run it and read back its outcome. The order of
// the members matters: the folder comes first, then its path, then the resolved path and the root
// made from it, as each initialiser uses the ones before. Destruction runs the other way, so the
// folder outlives the index and the store.
class PersonalLargeFileScanTest : public testing::Test {
protected:
    PersonalLargeFileScanTest()
        : home(fixture.makeDirectory(QStringLiteral("home")))
        , homeBytes(QFile::encodeName(QFileInfo(home).canonicalFilePath()))
        , mainRoot(makeBuiltInScanRoot(personalFilesRootID, personalFilesRootDisplayName(), home, test::fixedNow))
    {
    }

    QString homeFile(const QString& relative) const { return home + u'/' + relative; }
    void bigFile(const QString& relative, qint64 size = personalBigSize) { makeSparseFile(homeFile(relative), size); }

    // Treats the temporary folder as the root of the file system, so the shared folder is
    // Users/Shared inside it and the real one is not involved. It lies beside home, outside the
    // folder that indexHome covers.
    std::optional<AuthorizedScanRoot> makeShared()
    {
        fixture.makeDirectory(QStringLiteral("Users/Shared"));
        return makeSharedFolderRoot(SystemLocations::underRoot(fixture.path()), test::fixedNow);
    }

    // The home index, made ready before the scan, so later changes on the disk stay unseen.
    void indexHome(qint64 threshold = 100'000)
    {
        DiskIndex::Configuration configuration;
        // The root must be the resolved path the scan uses, or the index would describe a folder
        // under another name.
        configuration.rootPath = homeBytes;
        configuration.largeFileThreshold = threshold;
        // The index has a reader of its own, so building it calls neither the scripted listings
        // nor the beforeListing hook. A listing seen by that hook therefore comes from the scan.
        configuration.directoryReader = makeStandardDirectoryReader();
        configuration.workerCount = 1;
        configuration.watchesForChanges = false;
        configuration.volumeIdentifier = [](const QByteArray&, quint64) { return QByteArray("VOLUME"); };
        index = std::make_shared<DiskIndex>(std::move(configuration));
        index->prepare();
    }

    // Takes the members as they stand at the call, so later assignments to store, reveal or index
    // do not reach a service already made. The clock is passed by address and must outlive the
    // service.
    std::unique_ptr<PersonalLargeFileScanService> makeService(Clock& usedClock)
    {
        return std::make_unique<PersonalLargeFileScanService>(
            mainRoot, extraRoots, reveal, store, QStringList{}, personalScanMinimumFileSize, reader, index,
            PersonalLargeFileScanService::Environment{&usedClock, access, home, resourceValues});
    }

    // Every event of one scan; the run has ended, roots given back, when it returns.
    QList<ScanEvent> scanAll()
    {
        auto service = makeService(clock);
        // Reads the stream to its end before the service is destroyed, so the list includes the
        // closing event.
        QList<ScanEvent> events = test::readAll(service->scan());
        service.reset();
        return events;
    }

    // Sessions of one start time come in no set order, so each scan checked has a store of its own.
    InventoryScanSession onlySession() const
    {
        // With no session the expectation fails and value(0) gives an empty session, so the test
        // goes on to report instead of reading past the end.
        const QList<InventoryScanSession> sessions = store->sessions();
        EXPECT_EQ(sessions.size(), 1);
        return sessions.value(0);
    }

    // Goes through onlySession, so reading the records also checks that the scan left a single
    // session.
    QList<FileInventoryRecord> recordsOfScan() const { return store->records(onlySession().id); }

    QStringList recordedPaths() const
    {
        QStringList paths;
        for (const FileInventoryRecord& record : recordsOfScan())
            paths.append(record.relativePath);
        // Sorted, so the checks do not depend on the order in which the store returns records.
        // Paths are relative to the root that holds the file, so one from the shared folder does
        // not start with Users/Shared.
        paths.sort();
        return paths;
    }

    test::TemporaryDirectory fixture;
    QString home;
    QByteArray homeBytes; // as the scan sees it, links resolved
    AuthorizedScanRoot mainRoot;
    QList<AuthorizedScanRoot> extraRoots;
    // Matters on the index road, where it is shared out between the groups of files shown; a test
    // that has no interest in the timing sets it to zero.
    std::chrono::milliseconds reveal = 3s;
    std::shared_ptr<RefusingInventoryStore> store = std::make_shared<RefusingInventoryStore>();
    std::shared_ptr<test::ScriptedDirectoryReader> reader = std::make_shared<test::ScriptedDirectoryReader>();
    // Null unless a test calls indexHome, and a null index means the target is walked.
    std::shared_ptr<DiskIndex> index;
    ScanRootAccess access;
    PersonalFileResourceValueReader resourceValues;
    test::SteppingClock clock{test::fixedNow};
};

// Lays out one file for each path rule, nearly all of them large enough to be recorded, so that a
// missing record is due to the rule and not to the size.
TEST_F(PersonalLargeFileScanTest, TheWalkRecordsLargePersonalFilesUnderThePathRules)
{
    bigFile(QStringLiteral("Movies/trip.mov"));
    fixture.writeFile(QStringLiteral("home/Documents/notes.txt"), "notes");
    // A folder called Library is left out directly under home, as the next file shows, but not
    // deeper down.
    bigFile(QStringLiteral("Documents/Library/kept.bin"));
    bigFile(QStringLiteral("Library/Caches/huge.bin"));
    bigFile(QStringLiteral(".cache/big.bin"));
    bigFile(QStringLiteral("Documents/.secret.bin"));
    bigFile(QStringLiteral("node_modules/module.bin"));
    // This file marks Code/App as a project. The library in it and the one in Downloads have the
    // same name and size, yet the one in Downloads is recorded and the other is not, so the place
    // decides and not the name.
    fixture.writeFile(QStringLiteral("home/Code/App/package.json"), "{}");
    bigFile(QStringLiteral("Code/App/libfoo.dylib"), 100'000'000);
    bigFile(QStringLiteral("Code/App/build/out.bin"));
    bigFile(QStringLiteral("Downloads/libfoo.dylib"), 100'000'000);
    // The link's target is well over the minimum, so following the link would add both a record
    // and a count.
    makeSparseFile(fixture.filePath(QStringLiteral("outside/huge.iso")), 5 * test::GB);
    ASSERT_TRUE(
        QFile::link(fixture.filePath(QStringLiteral("outside/huge.iso")), homeFile(QStringLiteral("huge.iso"))));

    const QList<ScanEvent> events = scanAll();

    ASSERT_EQ(events.last().current(), ScanEvent::Case::completed);
    // The closing result carries no findings of its own; the tallies are in the last progress,
    // checked below.
    EXPECT_TRUE(events.last().completedResult()->findings.isEmpty());
    const QList<ScanProgress> progress = test::progressOf(events);
    ASSERT_GE(progress.size(), 2);
    EXPECT_EQ(progress.first(), (ScanProgress{0.0, QStringLiteral("Scanning My Mac — Personal Files"), {}, 0}));
    EXPECT_EQ(progress.last().fraction, 1.0);
    EXPECT_EQ(progress.last().currentCategory, QStringLiteral("Personal folders complete"));
    // The files counted: the notes, the two of the project and the three large ones kept; the
    // link, the hidden items, the home Library and the skipped folders are not.
    EXPECT_EQ(progress.last().scannedItemCount, 6);
    qint64 tallied = 0;
    qint64 talliedBytes = 0;
    for (const ScanFinding& finding : progress.last().findings) {
        tallied += finding.itemCount;
        talliedBytes += finding.bytes;
    }
    // Three files are tallied against six counted, because the tally covers the recorded ones:
    // 60,000,000 for trip.mov, 60,000,000 for kept.bin and 100,000,000 for the library in
    // Downloads make 220,000,000 bytes.
    EXPECT_EQ(tallied, 3);
    EXPECT_EQ(talliedBytes, 220'000'000);

    EXPECT_EQ(recordedPaths(),
              (QStringList{QStringLiteral("Documents/Library/kept.bin"), QStringLiteral("Downloads/libfoo.dylib"),
                           QStringLiteral("Movies/trip.mov")}));
    const InventoryScanSession session = onlySession();
    EXPECT_EQ(session.status, InventoryScanStatus::completed);
    EXPECT_EQ(session.scannedItemCount, 6);
    EXPECT_EQ(session.inaccessibleItemCount, 0);
    EXPECT_EQ(session.authorizedRootIdentifier, personalFilesRootID);

    const QList<FileInventoryRecord> records = recordsOfScan();
    const auto trip = std::find_if(records.begin(), records.end(), [](const FileInventoryRecord& record) {
        return record.displayName == QStringLiteral("trip.mov");
    });
    ASSERT_NE(trip, records.end());
    struct stat info {};
    // The expected record is built from a fresh look at the file, since its inode, device, blocks
    // and dates differ from run to run. lstat describes the entry itself and would not follow a
    // link.
    ASSERT_EQ(::lstat(QFile::encodeName(homeFile(QStringLiteral("Movies/trip.mov"))).constData(), &info), 0);
    FileDates dates;
    ASSERT_EQ(readFileDates(QFile::encodeName(homeFile(QStringLiteral("Movies/trip.mov"))).constData(), &dates), 0);
    FileInventoryRecord expected;
    // The id joins the root and the inode, so the same file keeps its id from one scan to the next
    // while the session identifier changes.
    expected.id = uuidText(personalFilesRootID) + u':' + QString::number(info.st_ino);
    expected.scanIdentifier = session.id;
    expected.volumeIdentifier = QString::number(info.st_dev);
    expected.fileResourceIdentifier = QString::number(info.st_ino);
    expected.displayName = QStringLiteral("trip.mov");
    expected.authorizedRootIdentifier = personalFilesRootID;
    expected.relativePath = QStringLiteral("Movies/trip.mov");
    expected.logicalSize = personalBigSize;
    // st_blocks counts units of 512 bytes whatever block size the file system uses, so 8 blocks
    // are 4096 bytes. For this sparse file the result can be far below the logical size.
    expected.allocatedSize = qint64(info.st_blocks) * 512;
    // Not every file system reports a creation time; without one the expected date stays empty,
    // and the record must leave it empty too.
    if (dates.hasCreation)
        expected.creationDate = FileTimestamp{dates.creationSeconds, dates.creationNanoseconds}.toDateTime();
    expected.modificationDate = FileTimestamp{dates.modificationSeconds, dates.modificationNanoseconds}.toDateTime();
    expected.lastAccessDate = FileTimestamp{dates.accessSeconds, dates.accessNanoseconds}.toDateTime();
    expected.contentType = contentTypeOfFileName(QStringLiteral("trip.mov"));
    // Spelled out here, while the index test compares with largeOldCuratedCategory(), so a change
    // to that text fails this test first and shows that stored records would no longer match.
    expected.category = QStringLiteral("Large & Old Files · Curated v4");
    expected.cloudState = QStringLiteral("local");
    expected.cleanupRisk = QStringLiteral("unknown");
    expected.recoverability = QStringLiteral("notApplicable");
    // Compares the whole record, so a field added to the type and filled by the scan must be set
    // in expected as well.
    EXPECT_EQ(*trip, expected);
}

TEST_F(PersonalLargeFileScanTest, SharedIsTheSecondTargetWhileItsRootResolves)
{
    bigFile(QStringLiteral("Movies/trip.mov"));
    std::optional<AuthorizedScanRoot> shared = makeShared();
    ASSERT_TRUE(shared.has_value());
    extraRoots = {*shared};
    makeSparseFile(fixture.filePath(QStringLiteral("Users/Shared/Projects/common.iso")), personalBigSize);

    QList<ScanEvent> events = scanAll();
    ASSERT_EQ(events.last().current(), ScanEvent::Case::completed);
    QList<ScanProgress> progress = test::progressOf(events);
    EXPECT_EQ(categoriesOf(progress),
              (QStringList{QStringLiteral("Scanning My Mac — Personal Files"), QStringLiteral("Scanning Shared"),
                           QStringLiteral("Personal folders complete")}));
    // With two targets each is worth half of the bar, so the second starts at 1 / 2 = 0.5.
    EXPECT_EQ(progress.at(1).fraction, 0.5);
    EXPECT_EQ(recordedPaths(), (QStringList{QStringLiteral("Movies/trip.mov"), QStringLiteral("Projects/common.iso")}));
    // Both files go into one session, but each record names the root it was found under, and its
    // id begins with that root. Equal inode numbers under two roots thus give different ids.
    for (const FileInventoryRecord& record : recordsOfScan()) {
        const QUuid root =
            record.displayName == QStringLiteral("common.iso") ? sharedFolderRootID : personalFilesRootID;
        EXPECT_EQ(record.authorizedRootIdentifier, root);
        EXPECT_TRUE(record.id.startsWith(uuidText(root) + u':')) << record.id.toStdString();
    }

    // A further root that no longer resolves only drops its target.
    ASSERT_TRUE(QDir(fixture.filePath(QStringLiteral("Users/Shared"))).removeRecursively());
    store = std::make_shared<RefusingInventoryStore>();
    events = scanAll();
    ASSERT_EQ(events.last().current(), ScanEvent::Case::completed);
    progress = test::progressOf(events);
    EXPECT_EQ(
        categoriesOf(progress),
        (QStringList{QStringLiteral("Scanning My Mac — Personal Files"), QStringLiteral("Personal folders complete")}));
    EXPECT_EQ(recordedPaths(), QStringList{QStringLiteral("Movies/trip.mov")});
    EXPECT_EQ(onlySession().status, InventoryScanStatus::completed);
}

TEST_F(PersonalLargeFileScanTest, AStaleMainBookmarkEndsAnOtherwiseCleanScanLimited)
{
    bigFile(QStringLiteral("Movies/trip.mov"));
    // Resolves the root as usual and changes just the flag, so the files stay readable and the
    // limited ending can come from nothing but the stale bookmark.
    access.resolve = [](const AuthorizedScanRoot& root) {
        ResolvedScanRoot resolved = root.resolve();
        resolved.bookmarkIsStale = true;
        return resolved;
    };
    access.stop = [](const ResolvedScanRoot&) {};

    const QList<ScanEvent> events = scanAll();

    ASSERT_EQ(events.last().current(), ScanEvent::Case::completedLimited);
    EXPECT_EQ(events.last().limitedResult()->inaccessibleLocations,
              QStringList{QStringLiteral("Some protected or unavailable files could not be inspected")});
    EXPECT_TRUE(events.last().limitedResult()->result.findings.isEmpty());
    // The limit shows in the event and in the session, but the record is kept: a stale bookmark
    // does not discard what was read.
    EXPECT_EQ(onlySession().status, InventoryScanStatus::limited);
    EXPECT_EQ(recordedPaths(), QStringList{QStringLiteral("Movies/trip.mov")});
}

TEST_F(PersonalLargeFileScanTest, ScansThatCannotBeginFailWithTheReason)
{
    struct Case {
        const char* what;
        bool homeGone;
        bool refusesBegin;
        QString message;
        int stops; // access given back
    };
    // The stops differ because of the order of the steps. A root that does not resolve was never
    // opened, so there is nothing to give back; when the session is refused the root is already
    // open and must be given back once.
    const Case cases[] = {
        {"the main root is gone", true, false, QStringLiteral("The selected folder is not currently available."), 0},
        {"the store opens no session", false, true, QStringLiteral("The local inventory could not be opened."), 1},
    };
    for (const Case& c : cases) {
        test::TemporaryDirectory otherHome;
        const QString folder = otherHome.makeDirectory(QStringLiteral("home"));
        mainRoot = makeBuiltInScanRoot(personalFilesRootID, personalFilesRootDisplayName(), folder, test::fixedNow);
        if (c.homeGone) {
            // Removed after the root was made, so the root is well formed and the failure comes at
            // the moment the scan resolves it.
            ASSERT_TRUE(QDir(folder).removeRecursively());
        }
        store = std::make_shared<RefusingInventoryStore>();
        store->refusesBegin = c.refusesBegin;
        int stops = 0;
        access.resolve = [](const AuthorizedScanRoot& root) {
            ResolvedScanRoot resolved = root.resolve();
            // Marks the access as started, so the scan owes a matching stop, which the counter
            // below records.
            resolved.didStartSecurityScopedAccess = true;
            return resolved;
        };
        // Refers to a variable of this pass, which works because scanAll ends the run before the
        // pass is over. The next pass puts its own counter in place.
        access.stop = [&stops](const ResolvedScanRoot&) { ++stops; };

        const QList<ScanEvent> events = scanAll();

        // The failure is the sole event: no progress is sent before the root is open and the
        // session has begun.
        ASSERT_EQ(events.size(), 1) << c.what;
        ASSERT_EQ(events.first().current(), ScanEvent::Case::failed) << c.what;
        EXPECT_EQ(events.first().failure()->issue.message(), c.message) << c.what;
        EXPECT_FALSE(events.first().failure()->partialResult.has_value()) << c.what;
        EXPECT_TRUE(store->sessions().isEmpty()) << c.what;
        EXPECT_EQ(stops, c.stops) << c.what;
    }
}

TEST_F(PersonalLargeFileScanTest, TheWalkPausesEveryThousandFilesAndAfterAQuarterSecond)
{
    struct Case {
        const char* what;
        std::vector<VevirOduzDirectoryEntry> homeListing;
        std::map<QByteArray, std::vector<VevirOduzDirectoryEntry>> folders;
        QByteArray slowFolder; // reading it takes 0.3 seconds
        QList<qint64> pausedAt;
    };
    // The files are 10 bytes long, too small to be recorded, so the pauses depend on the files
    // counted and not on those kept. With 2,500 files they fall at 1000 and 2000, and the
    // remaining 500 do not reach another.
    const Case cases[] = {
        {"2,500 files read at once", numberedFiles(2500, 10), {}, {}, {1000, 2000}},
        // The stack is taken from its end, so "Quick" is walked before "Slow".
        {"a folder read slowly",
         {test::listedFolder("Slow"), test::listedFolder("Quick")},
         {{"Slow", numberedFiles(3, 10)}, {"Quick", numberedFiles(3, 10)}},
         "Slow",
         {4}},
    };
    for (const Case& c : cases) {
        // The reader is shared by the cases, so listings left from the one before would be walked
        // again.
        reader->listings.clear();
        reader->listings.insert(homeBytes, c.homeListing);
        for (const auto& [name, entries] : c.folders)
            reader->listings.insert(homeBytes + '/' + name, entries);
        // Stays empty when the case has no slow folder; no path asked for equals it, so the clock
        // is left alone.
        const QByteArray slow = c.slowFolder.isEmpty() ? QByteArray() : homeBytes + '/' + c.slowFolder;
        reader->beforeListing = [this, slow](const QByteArray& path) {
            if (path == slow)
                clock.advance(300ms);
        };

        const QList<ScanEvent> events = scanAll();

        ASSERT_EQ(events.last().current(), ScanEvent::Case::completed) << c.what;
        QList<qint64> pausedAt;
        for (const ScanProgress& progress : test::progressOf(events)) {
            // A progress sent at a pause has no fraction, which sets it apart from those that open
            // a target or close the scan.
            if (!progress.fraction)
                pausedAt.append(progress.scannedItemCount);
        }
        EXPECT_EQ(pausedAt, c.pausedAt) << c.what;
    }
}

TEST_F(PersonalLargeFileScanTest, RecordsReachTheStoreInBatchesAndARefusedBatchIsLost)
{
    // The files exist in the listing alone, so on this road the records are made from what the
    // reader returns, with nothing on the disk behind them.
    reader->listings.insert(homeBytes, numberedFiles(450, personalBigSize));
    struct Case {
        std::set<int> refused;
        qsizetype stored;
        ScanEvent::Case ending;
        InventoryScanStatus status;
    };
    // 450 records make batches of 200, 200 and 50. Refusing the first loses 200 and leaves 450 -
    // 200 = 250, and the scan goes on to the end but finishes limited.
    const Case cases[] = {
        {{}, 450, ScanEvent::Case::completed, InventoryScanStatus::completed},
        {{1}, 250, ScanEvent::Case::completedLimited, InventoryScanStatus::limited},
    };
    for (const Case& c : cases) {
        store = std::make_shared<RefusingInventoryStore>();
        store->refusedAppends = c.refused;

        const QList<ScanEvent> events = scanAll();

        // The same three sizes in both cases show that a refused batch is neither offered again
        // nor merged into the next.
        EXPECT_EQ(store->appendedBatchSizes, (QList<qsizetype>{200, 200, 50}));
        EXPECT_EQ(recordsOfScan().size(), c.stored);
        EXPECT_EQ(events.last().current(), c.ending);
        EXPECT_EQ(onlySession().status, c.status);
        // The count is of files seen, so it stays at 450 even when 200 of their records were lost.
        EXPECT_EQ(onlySession().scannedItemCount, 450);
    }
}

TEST_F(PersonalLargeFileScanTest, AFileIsRecordedOncePerDeviceAndFileIdentifier)
{
    // Two links to one file: one record, both links counted.
    bigFile(QStringLiteral("Movies/film.mov"));
    QDir().mkpath(homeFile(QStringLiteral("Backup")));
    ASSERT_EQ(::link(QFile::encodeName(homeFile(QStringLiteral("Movies/film.mov"))).constData(),
                     QFile::encodeName(homeFile(QStringLiteral("Backup/film.mov"))).constData()),
              0);
    scanAll();
    // Either path may be the one recorded, so the number of records is checked and not the name.
    EXPECT_EQ(recordsOfScan().size(), 1);
    EXPECT_EQ(onlySession().scannedItemCount, 2);

    // One inode number on two devices (a subvolume that is no mount point): two files, two records.
    struct stat info {};
    ASSERT_EQ(::stat(homeBytes.constData(), &info), 0);
    // The real device of home is needed, because the form of the id depends on whether a file lies
    // on the same device as its root.
    const auto homeDevice = quint64(info.st_dev);
    reader->listings.insert(homeBytes,
                            {test::listedFile("here.bin", homeDevice, 77, personalBigSize),
                             test::listedFile("there.bin", homeDevice + 1, 77, personalBigSize)});
    store = std::make_shared<RefusingInventoryStore>();
    scanAll();
    QStringList ids;
    for (const FileInventoryRecord& record : recordsOfScan())
        ids.append(record.id);
    ids.sort();
    const QString root = uuidText(personalFilesRootID);
    // A file on the root's own device has the short id, root and inode; one on another device has
    // the device between them. With home on device 42 the ids end in :77 and :43:77. Without the
    // device both would be the same and one file would be lost.
    QStringList expected{root + QStringLiteral(":77"),
                         root + u':' + QString::number(homeDevice + 1) + QStringLiteral(":77")};
    // The device number changes where the long id sorts, so both lists are sorted before they are
    // compared.
    expected.sort();
    EXPECT_EQ(ids, expected);
}

TEST_F(PersonalLargeFileScanTest, CloudFilesAreKeptOnlyWhenWhollyOnTheDisk)
{
    bigFile(QStringLiteral("Cloud/placeholder.mov"));
    bigFile(QStringLiteral("Cloud/synced.mov"));
    bigFile(QStringLiteral("Cloud/unreadable.mov"));
    // Gives three answers by name: synced.mov is wholly on the disk, placeholder.mov is not
    // downloaded, and for unreadable.mov there are no values at all.
    resourceValues = [](const QByteArray&, const QString& name) -> std::optional<PersonalFileResourceValues> {
        if (name == QStringLiteral("unreadable.mov"))
            return std::nullopt;
        PersonalFileResourceValues values;
        values.isUbiquitousItem = true;
        values.contentType = QStringLiteral("com.apple.quicktime-movie");
        values.contentAccessDate = test::fixedNow;
        values.downloadingStatus = name == QStringLiteral("synced.mov") ? UbiquitousDownloadingStatus::current
                                                                        : UbiquitousDownloadingStatus::notDownloaded;
        return values;
    };

    scanAll();

    // The placeholder is counted as scanned although it gets no record.
    EXPECT_EQ(onlySession().scannedItemCount, 3);
    const QList<FileInventoryRecord> records = recordsOfScan();
    ASSERT_EQ(records.size(), 2);
    for (const FileInventoryRecord& record : records) {
        const bool synced = record.displayName == QStringLiteral("synced.mov");
        // A file whose values cannot be read is kept and taken as local, not dropped as a
        // placeholder would be.
        EXPECT_EQ(record.cloudState, synced ? QStringLiteral("downloaded") : QStringLiteral("local"));
        // Type and access date come from the values supplied, so the unreadable file has neither.
        // The creation date was not supplied for any file, and it stays empty instead of being
        // filled from the disk.
        EXPECT_EQ(record.contentType.has_value(), synced);
        EXPECT_EQ(record.lastAccessDate.has_value(), synced);
        EXPECT_FALSE(record.creationDate.has_value());
    }
}

TEST_F(PersonalLargeFileScanTest, AnUnreadableTargetCountsOnceAndEndsLimited)
{
    // The refusal hits the target's own folder, so nothing below it is seen. It adds one to the
    // inaccessible count, and the scan still sends its closing progress and ends limited instead
    // of failing.
    reader->failures.insert(homeBytes, EACCES);
    const QList<ScanEvent> events = scanAll();
    EXPECT_EQ(
        categoriesOf(test::progressOf(events)),
        (QStringList{QStringLiteral("Scanning My Mac — Personal Files"), QStringLiteral("Personal folders complete")}));
    ASSERT_EQ(events.last().current(), ScanEvent::Case::completedLimited);
    EXPECT_EQ(onlySession().inaccessibleItemCount, 1);
    EXPECT_EQ(onlySession().scannedItemCount, 0);
}

TEST_F(PersonalLargeFileScanTest, CancellingWhilePausedStoresWhatWasFoundAndEndsPartial)
{
    bigFile(QStringLiteral("first.mov"));
    bigFile(QStringLiteral("Later/second.mov"));
    ManualClock manual;
    auto service = makeService(manual);
    // The hook needs a plain pointer because it is set before the scan starts and runs during it;
    // the service stays owned here and is not reset until the stream has been read to its end.
    PersonalLargeFileScanService* steered = service.get();
    reader->beforeListing = [this, steered](const QByteArray& path) {
        // Pauses while home is being listed. The scan still takes in that listing, first.mov
        // included, and stops before it goes on to the folder Later.
        if (path == homeBytes)
            steered->pause();
    };

    // The events are read on another thread, because this one has to wait for the pause, cancel
    // and move the clock while the stream is still open. The scan itself is started here, before
    // that thread exists.
    std::future<QList<ScanEvent>> events = std::async(
        std::launch::async, [stream = service->scan()]() mutable { return test::readAll(std::move(stream)); });
    ASSERT_TRUE(manual.waitForSleepers(1)); // paused before listing "Later"
    // Cancel comes before the clock moves, so the sleeping scan finds the cancellation when it
    // wakes. In the other order it could wake still paused and go back to sleep, with nothing left
    // to move the clock.
    service->cancel();
    manual.advance(100ms);
    const QList<ScanEvent> all = events.get();
    service.reset();

    ASSERT_EQ(all.last().current(), ScanEvent::Case::cancelled);
    EXPECT_FALSE(all.last().cancelledPartialResult()->has_value());
    // One record is far short of a batch of 200, so its presence shows that a cancelled scan still
    // hands over an unfinished batch. The event carries no partial result; what was found is in
    // the store, under a session marked partial.
    EXPECT_EQ(onlySession().status, InventoryScanStatus::partial);
    EXPECT_EQ(recordedPaths(), QStringList{QStringLiteral("first.mov")});
}

TEST_F(PersonalLargeFileScanTest, TheIndexServesATargetOnlyWhenItListsFilesFromTheMinimum)
{
    bigFile(QStringLiteral("Movies/trip.mov"));
    struct Case {
        const char* what;
        std::optional<qint64> indexThreshold;
        bool walked;
    };
    // An index of files from 60 MB would list trip.mov, which is exactly that size, but could miss
    // files between the scan's minimum and 60 MB, so home is walked. From 100 kB the list leaves
    // out nothing the scan wants.
    const Case cases[] = {
        {"no index", std::nullopt, true},
        {"an index of files from 60 MB", 60'000'000, true},
        {"an index of files from 100 kB", 100'000, false},
    };
    for (const Case& c : cases) {
        // Drops the index of the case before, so the case without one really has none.
        index.reset();
        if (c.indexThreshold)
            indexHome(*c.indexThreshold);
        bool listedHome = false;
        // Once true it stays true, as the walk lists Movies after home and must not clear it.
        reader->beforeListing = [&](const QByteArray& path) { listedHome = listedHome || path == homeBytes; };
        reveal = 0ms;
        store = std::make_shared<RefusingInventoryStore>();

        const QList<ScanEvent> events = scanAll();

        EXPECT_EQ(listedHome, c.walked) << c.what;
        EXPECT_EQ(events.last().current(), ScanEvent::Case::completed) << c.what;
        // The record is the same by either road, so the choice of road changes the work done and
        // not the outcome.
        EXPECT_EQ(recordedPaths(), QStringList{QStringLiteral("Movies/trip.mov")}) << c.what;
    }
}

TEST_F(PersonalLargeFileScanTest, TheIndexRoadRevealsGroupsInOrderOverTheRevealDuration)
{
    bigFile(QStringLiteral("Movies/clip.mov"));
    bigFile(QStringLiteral("Documents/report.pdf"));
    bigFile(QStringLiteral("Documents/Old/archive.zip"));
    bigFile(QStringLiteral("Downloads/setup.dmg"));
    bigFile(QStringLiteral("Desktop/photo.heic"));
    bigFile(QStringLiteral("top.iso"));
    bigFile(QStringLiteral("Library/Caches/cache.bin"));
    bigFile(QStringLiteral(".hidden/secret.bin"));
    fixture.writeFile(QStringLiteral("home/Code/App/package.json"), "{}");
    bigFile(QStringLiteral("Code/App/libfoo.dylib"));
    bigFile(QStringLiteral("Code/App/build/out.bin"));
    indexHome();
    // Taken from the index before the scan. The scan reports this total as its count, files too
    // small or ruled out by their path included, where a walk counts the files it comes across.
    const qint64 indexedFiles = index->folder(homeBytes)->totals.fileCount;

    const QList<ScanEvent> events = scanAll();

    ASSERT_EQ(events.last().current(), ScanEvent::Case::completed);
    QList<ScanProgress> groups;
    for (const ScanProgress& progress : test::progressOf(events)) {
        if (progress.currentCategory.startsWith(QStringLiteral("Checking ")))
            groups.append(progress);
    }
    // Each group appears twice, when it opens and when it is done. Documents/Old/archive.zip
    // belongs to Documents, and top.iso, which lies in no folder, goes under the name of the
    // target. Library, .hidden and Code have no group, because their large files are ruled out by
    // the path rules.
    QStringList expectedCategories;
    for (const char* name : {"Desktop", "Documents", "Downloads", "Movies", "My Mac — Personal Files"})
        expectedCategories << QStringLiteral("Checking ") + QString::fromUtf8(name)
                           << QStringLiteral("Checking ") + QString::fromUtf8(name);
    EXPECT_EQ(categoriesOf(groups), expectedCategories);
    QList<double> fractions;
    // A missing fraction becomes -1, which matches none of the expected values.
    for (const ScanProgress& progress : groups)
        fractions.append(progress.fraction.value_or(-1));
    // Five groups share a single target, so each is worth 1 / 5 = 0.2, and a group opens at the
    // value where the one before closed.
    EXPECT_EQ(fractions, (QList<double>{0, 0.2, 0.2, 0.4, 0.4, 0.6, 0.6, 0.8, 0.8, 1.0}));
    // The reveal of 3000 ms divided by five groups gives 600 ms each. The values are points in
    // time counted on from the start, not lengths of single sleeps.
    EXPECT_EQ(clock.sleptTo(), (std::vector<Clock::Duration>{600ms, 1200ms, 1800ms, 2400ms, 3000ms}));
    EXPECT_EQ(test::progressOf(events).at(test::progressOf(events).size() - 2).currentCategory,
              QStringLiteral("Scanning My Mac — Personal Files"));

    EXPECT_EQ(recordedPaths(),
              (QStringList{QStringLiteral("Desktop/photo.heic"), QStringLiteral("Documents/Old/archive.zip"),
                           QStringLiteral("Documents/report.pdf"), QStringLiteral("Downloads/setup.dmg"),
                           QStringLiteral("Movies/clip.mov"), QStringLiteral("top.iso")}));
    EXPECT_EQ(onlySession().scannedItemCount, indexedFiles);
    for (const FileInventoryRecord& record : recordsOfScan()) {
        struct stat info {};
        ASSERT_EQ(::lstat(QFile::encodeName(homeFile(record.relativePath)).constData(), &info), 0);
        EXPECT_EQ(record.id, uuidText(personalFilesRootID) + u':' + QString::number(info.st_ino));
        // Built from the seconds and nanoseconds on the disk, so the date passes through the same
        // conversion as the one in the record.
        EXPECT_EQ(record.modificationDate,
                  (FileTimestamp{info.st_mtim.tv_sec, qint32(info.st_mtim.tv_nsec)}.toDateTime()));
        EXPECT_EQ(record.category, largeOldCuratedCategory());
    }
}

TEST_F(PersonalLargeFileScanTest, TheBarNeverFillsBeforeTheLastTargetIsRead)
{
    for (const char* folder : {"Desktop", "Documents", "Downloads", "Movies", "Music"})
        bigFile(QString::fromUtf8(folder) + QStringLiteral("/big.bin"));
    std::optional<AuthorizedScanRoot> shared = makeShared();
    ASSERT_TRUE(shared.has_value());
    // The shared folder is outside the index, so one scan takes both roads: home from the index,
    // then the shared folder by walking.
    extraRoots = {*shared};
    makeSparseFile(fixture.filePath(QStringLiteral("Users/Shared/common.iso")), personalBigSize);
    indexHome();

    const QList<ScanEvent> events = scanAll();

    ASSERT_EQ(events.last().current(), ScanEvent::Case::completed);
    const QList<ScanProgress> progress = test::progressOf(events);
    double highest = 0;
    // Leaves out the last progress, the one place where the bar may be full.
    for (qsizetype index = 0; index + 1 < progress.size(); ++index) {
        const std::optional<double> fraction = progress.at(index).fraction;
        // Progress without a fraction says nothing about the bar and is passed over.
        if (!fraction)
            continue;
        EXPECT_GE(*fraction, highest) << progress.at(index).currentCategory.toStdString();
        EXPECT_LT(*fraction, 1.0) << progress.at(index).currentCategory.toStdString();
        highest = *fraction;
    }
    // Home's five groups fill its half in steps of 0.5 / 5 = 0.1. The end of the fifth and the
    // start of the shared folder both stand at 0.5, and walking that folder does not move the bar
    // until the scan closes.
    EXPECT_EQ(highest, 0.5);
    // Findings and count are copied from the value under test, so in effect the fraction and the
    // category are compared.
    EXPECT_EQ(progress.last(),
              (ScanProgress{1.0, QStringLiteral("Personal folders complete"), progress.last().findings,
                            progress.last().scannedItemCount}));
    EXPECT_EQ(recordsOfScan().size(), 6);
}

TEST_F(PersonalLargeFileScanTest, TheIndexRoadChecksEachFileOnTheDiskAgain)
{
    bigFile(QStringLiteral("Movies/same.mov"));
    bigFile(QStringLiteral("Movies/shrunk.mov"));
    bigFile(QStringLiteral("Movies/grown.mov"));
    bigFile(QStringLiteral("Movies/gone.mov"));
    bigFile(QStringLiteral("Movies/linked.mov"));
    QDir().mkpath(homeFile(QStringLiteral("Backup")));
    ASSERT_EQ(::link(QFile::encodeName(homeFile(QStringLiteral("Movies/linked.mov"))).constData(),
                     QFile::encodeName(homeFile(QStringLiteral("Backup/linked.mov"))).constData()),
              0);
    // The index must be ready before the files change. It then holds the old sizes and the removed
    // file, and a scan that trusted it would record them.
    indexHome();

    // Now 40,000,000 bytes with as much allocated: below the minimum.
    const QByteArray shrunk = QFile::encodeName(homeFile(QStringLiteral("Movies/shrunk.mov")));
    ASSERT_EQ(::truncate(shrunk.constData(), 40'000'000), 0);
    const int descriptor = ::open(shrunk.constData(), O_WRONLY);
    ASSERT_GE(descriptor, 0);
    // Cutting a sparse file leaves it with few blocks, so the space is allocated here; the file
    // then falls below the minimum by its logical and by its allocated size.
    ASSERT_EQ(::posix_fallocate(descriptor, 0, 40'000'000), 0);
    ::close(descriptor);
    // Grown, and changed at a time with nanoseconds.
    const QByteArray grown = QFile::encodeName(homeFile(QStringLiteral("Movies/grown.mov")));
    ASSERT_EQ(::truncate(grown.constData(), 70'000'000), 0);
    // Sets the modification time and leaves the access time as it is. This has to follow the
    // truncate, which would itself set the modification time to now.
    const struct timespec times[2] = {{0, UTIME_OMIT}, {1'650'000'000, 123'456'789}};
    ASSERT_EQ(::utimensat(AT_FDCWD, grown.constData(), times, 0), 0);
    ASSERT_TRUE(QFile::remove(homeFile(QStringLiteral("Movies/gone.mov"))));

    scanAll();

    const QList<FileInventoryRecord> records = recordsOfScan();
    QStringList names;
    for (const FileInventoryRecord& record : records)
        names.append(record.displayName);
    names.sort();
    // shrunk.mov and gone.mov are dropped by the second look at the disk. The two links of
    // linked.mov give one record on this road too.
    EXPECT_EQ(names,
              (QStringList{QStringLiteral("grown.mov"), QStringLiteral("linked.mov"), QStringLiteral("same.mov")}));
    for (const FileInventoryRecord& record : records) {
        if (record.displayName != QStringLiteral("grown.mov"))
            continue;
        struct stat info {};
        ASSERT_EQ(::lstat(grown.constData(), &info), 0);
        // The size on the disk at the time of the scan, not the 60,000,000 held in the index.
        EXPECT_EQ(record.logicalSize, 70'000'000);
        EXPECT_EQ(record.allocatedSize, qint64(info.st_blocks) * 512);
        // A QDateTime holds milliseconds, so 1,650,000,000 s and 123,456,789 ns become
        // 1,650,000,000,123 ms. The 456,789 ns cut off are less than one millisecond, which is why
        // the next check accepts the two times as equal.
        EXPECT_EQ(record.modificationDate, QDateTime::fromMSecsSinceEpoch(1'650'000'000'123, Qt::UTC));
        EXPECT_TRUE(withinOneMillisecond(FileTimestamp::fromDateTime(*record.modificationDate),
                                         FileTimestamp{1'650'000'000, 123'456'789}));
    }
}

TEST_F(PersonalLargeFileScanTest, AnIndexedTargetWithoutLargeFilesStillTakesTheRevealDuration)
{
    fixture.writeFile(QStringLiteral("home/Documents/notes.txt"), "notes");
    indexHome();

    const QList<ScanEvent> events = scanAll();

    // With no group to share it, the whole 3000 ms is slept in one piece, so an indexed scan that
    // finds nothing takes as long as one that finds something.
    EXPECT_EQ(clock.sleptTo(), std::vector<Clock::Duration>{3000ms});
    const QList<ScanProgress> progress = test::progressOf(events);
    ASSERT_GE(progress.size(), 3);
    EXPECT_EQ(progress.at(progress.size() - 2).currentCategory, QStringLiteral("Scanning My Mac — Personal Files"));
    // No group was shown, so the progress before the last has no fraction to give.
    EXPECT_FALSE(progress.at(progress.size() - 2).fraction.has_value());
    EXPECT_EQ(events.last().current(), ScanEvent::Case::completed);
    EXPECT_TRUE(recordsOfScan().isEmpty());
}

} // namespace
} // namespace corvane
