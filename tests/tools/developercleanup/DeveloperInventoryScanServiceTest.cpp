/*
 * Scans a temporary Projects folder and compares what the event stream offers with what the
 * inventory store keeps. A test writes files, builds a service through the fixture, reads the
 * events of scan() to the end and then looks up the session with its records and directory nodes.
 * The scripted reader can replace the listing of a chosen folder or run code before a listing,
 * which produces escapes, cancellation and foreign devices on demand. Counts differ on purpose
 * between findings, records and scanned items, so each is checked separately.
 */
#include "tools/developercleanup/DeveloperInventoryScanService.h"

#include "DeveloperScanFixtures.h"
#include "storage/LiveFileInventoryStore.h"
#include "support/TemporaryDirectory.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <unistd.h>

namespace corvane {
namespace {

using test::readAll;

// Files of no category are recorded from about this size on: the 60'000'000 byte jar gets a
// record, the four bytes of notes.txt do not.
constexpr qint64 minimumSize = 50'000'000;

class DeveloperInventoryScanServiceTest : public testing::Test {
protected:
    DeveloperInventoryScanServiceTest()
        : folder(temporary.makeDirectory(QStringLiteral("Projects")))
        , root(test::scanRoot(folder))
    {
    }

    // The parameter hides the member of the same name, so a test can pass another store or null.
    // With judgingThreads at 0 the walk does all the judging itself.
    std::unique_ptr<DeveloperInventoryScanService> service(std::shared_ptr<FileInventoryStore> store,
                                                           int judgingThreads = -1, qint64 minimum = minimumSize)
    {
        return std::make_unique<DeveloperInventoryScanService>(
            root, std::move(store), minimum,
            DeveloperInventoryScanService::Environment{reader, nullptr, judgingThreads});
    }

    // The default contents are four bytes long, which the size total of the root node counts on.
    QString add(const QString& relative, const QByteArray& contents = "data")
    {
        return temporary.writeFile(QStringLiteral("Projects/") + relative, contents);
    }

    InventoryScanSession onlySession() const
    {
        const auto sessions = store->sessions();
        // Not an ASSERT, which cannot be used in a function that returns a value. value(0) then
        // yields a default session for an empty list, so the test fails without reading past the
        // end.
        EXPECT_EQ(sessions.size(), 1);
        return sessions.value(0);
    }

    // The declaration order matters: members are initialized in it, and folder is made inside
    // temporary while root is made from folder.
    test::TemporaryDirectory temporary;
    QString folder;
    AuthorizedScanRoot root;
    std::shared_ptr<LiveFileInventoryStore> store = LiveFileInventoryStore::openIsolated();
    std::shared_ptr<test::ScriptedDirectoryReader> reader = std::make_shared<test::ScriptedDirectoryReader>();
};

TEST_F(DeveloperInventoryScanServiceTest, AnEmptyFolderCompletesWithNothing)
{
    const QString outside = temporary.writeFile(QStringLiteral("outside.txt"), "x");
    // The link leads to a file outside the scanned folder. It counts neither as a scanned item nor
    // as an inaccessible one.
    ASSERT_TRUE(QFile::link(outside, folder + QStringLiteral("/link.txt")));

    const QList<ScanEvent> events = readAll(service(store)->scan());
    ASSERT_EQ(events.size(), 1);
    ASSERT_EQ(events.at(0).current(), ScanEvent::Case::completed);
    EXPECT_TRUE(events.at(0).completedResult()->findings.isEmpty());
    const InventoryScanSession session = onlySession();
    EXPECT_EQ(session.status, InventoryScanStatus::completed);
    EXPECT_EQ(session.scannedItemCount, 0);
    EXPECT_EQ(session.inaccessibleItemCount, 0);
    EXPECT_TRUE(store->records(session.id).isEmpty());
}

TEST_F(DeveloperInventoryScanServiceTest, RecordsDeveloperFilesAndBigFilesOfNoCategory)
{
    add(QStringLiteral("Library/Caches/com.spotify.client/Data/blob"), QByteArray(4096, 'x'));
    add(QStringLiteral("notes.txt"));
    QFile big(folder + QStringLiteral("/.m2/repository/g/a/1/a-1.jar"));
    QDir().mkpath(folder + QStringLiteral("/.m2/repository/g/a/1"));
    ASSERT_TRUE(big.open(QIODevice::WriteOnly));
    // Sets the length without writing any data, which is enough because the logical size is what
    // is compared.
    ASSERT_TRUE(big.resize(60'000'000));
    big.close();

    const QList<ScanEvent> events = readAll(service(store)->scan());
    ASSERT_EQ(events.last().current(), ScanEvent::Case::completed);
    const QList<ScanFinding> findings = events.last().completedResult()->findings;
    // The jar is not offered. Although Paths::classify puts .m2/repository among the package
    // download caches, the scan records this file under "Other files" without a rule.
    ASSERT_EQ(findings.size(), 1);
    EXPECT_EQ(findings.at(0).name, QStringLiteral("Application Caches"));
    ASSERT_EQ(findings.at(0).breakdowns.size(), 1);
    EXPECT_EQ(findings.at(0).breakdowns.at(0).relativePathPrefix, QStringLiteral("Library/Caches/com.spotify.client"));

    const InventoryScanSession session = onlySession();
    // The blob, notes.txt and the jar all count as scanned, whether they are recorded or not.
    EXPECT_EQ(session.scannedItemCount, 3);
    QHash<QString, FileInventoryRecord> byPath;
    for (const FileInventoryRecord& record : store->records(session.id))
        byPath.insert(record.relativePath, record);
    ASSERT_EQ(byPath.size(), 2); // the small file of no category is not recorded

    const FileInventoryRecord cache = byPath.value(QStringLiteral("Library/Caches/com.spotify.client/Data/blob"));
    EXPECT_EQ(cache.category, QStringLiteral("Application Caches"));
    EXPECT_EQ(cache.ownerBundleIdentifier, QStringLiteral("com.spotify.client"));
    EXPECT_EQ(cache.cleanupRisk, QStringLiteral("low"));
    EXPECT_EQ(cache.cleanupConfidence, 1.0);
    EXPECT_EQ(cache.recoverability, QStringLiteral("planned"));
    EXPECT_EQ(cache.cleanupRuleIdentifier, QStringLiteral("general.application-cache.v1"));
    EXPECT_EQ(cache.cloudState, QStringLiteral("local"));
    EXPECT_EQ(cache.displayName, QStringLiteral("blob"));
    EXPECT_EQ(cache.authorizedRootIdentifier, root.id);
    // The record identifier starts with the root's identifier in upper case, without braces,
    // followed by a colon.
    EXPECT_TRUE(cache.id.startsWith(root.id.toString(QUuid::WithoutBraces).toUpper() + u':'));
    EXPECT_TRUE(cache.fileResourceIdentifier.has_value());
    EXPECT_TRUE(cache.contentType.has_value());

    const FileInventoryRecord jar = byPath.value(QStringLiteral(".m2/repository/g/a/1/a-1.jar"));
    EXPECT_EQ(jar.category, QStringLiteral("Other files"));
    EXPECT_EQ(jar.cleanupRisk, QStringLiteral("unknown"));
    EXPECT_EQ(jar.recoverability, QStringLiteral("notApplicable"));
    EXPECT_EQ(jar.cleanupRuleIdentifier, std::nullopt);
    EXPECT_EQ(jar.logicalSize, 60'000'000);

    // The folders roll up to the root.
    const auto nodes = store->directoryNodes(session.id);
    ASSERT_FALSE(nodes.isEmpty());
    // The first node is the root itself, whose relative path is empty.
    EXPECT_EQ(nodes.at(0).relativePath, QString());
    // The total includes the four bytes of notes.txt, so nodes sum up files that have no record of
    // their own.
    EXPECT_EQ(nodes.at(0).logicalSize, 60'000'000 + 4096 + 4);
    EXPECT_EQ(nodes.at(0).fileCount, 3);
}

TEST_F(DeveloperInventoryScanServiceTest, FilesTheCleanKeepsAreNeitherOfferedNorRecordedForIt)
{
    add(QStringLiteral("Library/Caches/com.spotify.client/Data/blob"), QByteArray(4096, 'x'));
    add(QStringLiteral("Library/Caches/com.spotify.client/Music/track"), QByteArray(8192, 'x'));

    const QList<ScanEvent> events = readAll(service(store)->scan());
    ASSERT_EQ(events.last().current(), ScanEvent::Case::completed);
    const QList<ScanFinding> findings = events.last().completedResult()->findings;
    ASSERT_EQ(findings.size(), 1);
    // Both files lie in the same application cache, so it is the Music folder alone that keeps the
    // track out of the finding.
    EXPECT_EQ(findings.at(0).itemCount, 1) << "a Music folder is never cleaned";
    QStringList ruled;
    for (const FileInventoryRecord& record : store->records(onlySession().id)) {
        // Collects just the records that carry a rule, so the check holds whether or not the track
        // has a record without one.
        if (record.cleanupRuleIdentifier)
            ruled.append(record.relativePath);
    }
    EXPECT_EQ(ruled, QStringList{QStringLiteral("Library/Caches/com.spotify.client/Data/blob")});
}

TEST_F(DeveloperInventoryScanServiceTest, HardLinksCountOnceAndProgressComesEvery50Files)
{
    for (int index = 0; index < 49; ++index)
        add(QStringLiteral(".npm/_cacache/f%1").arg(index));
    const QString original = add(QStringLiteral(".npm/_cacache/original"));
    // Makes 51 names for 50 files: 49 numbered ones, the original and its second name.
    ASSERT_EQ(::link(QFile::encodeName(original).constData(),
                     QFile::encodeName(folder + QStringLiteral("/.npm/_cacache/second")).constData()),
              0);

    const QList<ScanEvent> events = readAll(service(store)->scan());
    const QList<ScanProgress> progress = test::progressOf(events);
    ASSERT_EQ(progress.size(), 1);
    EXPECT_EQ(progress.at(0).fraction, std::nullopt);
    EXPECT_EQ(progress.at(0).currentCategory, QStringLiteral("Inspecting Projects"));
    // The single progress event comes at item 50; the 51st does not reach the next step. The
    // second name still counts as scanned in the session, but adds nothing to the finding or the
    // records.
    EXPECT_EQ(progress.at(0).scannedItemCount, 50);
    const ScanFinding finding = events.last().completedResult()->findings.value(0);
    EXPECT_EQ(finding.itemCount, 50);
    EXPECT_EQ(onlySession().scannedItemCount, 51);
    EXPECT_EQ(store->records(onlySession().id).size(), 50);
}

TEST_F(DeveloperInventoryScanServiceTest, AnItemLeadingOutOfTheRootIsSkippedAndCountedOnce)
{
    // This folder really exists beside the root and holds a file in a cache place, so following
    // the entry would raise the item count of the finding from 1 to 2.
    temporary.writeFile(QStringLiteral("escape/Library/Caches/com.spotify.client/x"));
    add(QStringLiteral("Library/Caches/com.spotify.client/kept"));
    // Starts from the real listing so that Library stays in it, then adds two entries that point
    // out of the root. Just one item is reported for the two.
    std::vector<VevirOduzDirectoryEntry> listing = makeStandardDirectoryReader()->entries(QFile::encodeName(folder));
    listing.push_back(test::listedFolder("../escape"));
    listing.push_back(test::listedFolder(".."));
    reader->listings.insert(QFile::encodeName(folder), listing);

    const QList<ScanEvent> events = readAll(service(store)->scan());
    ASSERT_EQ(events.last().current(), ScanEvent::Case::completedLimited);
    EXPECT_EQ(events.last().limitedResult()->inaccessibleLocations,
              QStringList{QStringLiteral("1 item could not be inspected")});
    EXPECT_EQ(events.last().limitedResult()->result.findings.value(0).itemCount, 1);
    EXPECT_EQ(onlySession().status, InventoryScanStatus::limited);
    EXPECT_EQ(onlySession().inaccessibleItemCount, 1);
}

TEST_F(DeveloperInventoryScanServiceTest, CancellingKeepsWhatWasFound)
{
    for (int index = 0; index < 3; ++index)
        add(QStringLiteral("a/.cache/pip/f%1").arg(index));
    add(QStringLiteral("b/stop/later.txt"));
    // Alone, the walk lists "b" only after "a" was walked when "a" is on top of the stack: list "b" first.
    auto scanner = service(store, 0);
    // Runs when the walk is about to list "b". By then "a" has been walked and its three files
    // found, so the partial result is predictable. The judging threads are off because they could
    // list "b" while "a" is still being walked. The hook holds scanner by reference, so the
    // service has to outlive the reading of its events.
    reader->beforeListing = [&](const QByteArray& path) {
        if (path.endsWith("/b"))
            scanner->cancel();
    };
    // The walk takes the last pushed folder first, so "a" goes before "b".
    std::vector<VevirOduzDirectoryEntry> listing{test::listedFolder("b"), test::listedFolder("a")};
    reader->listings.insert(QFile::encodeName(folder), listing);

    const QList<ScanEvent> events = readAll(scanner->scan());
    ASSERT_EQ(events.last().current(), ScanEvent::Case::cancelled);
    const auto& partial = *events.last().cancelledPartialResult();
    ASSERT_TRUE(partial.has_value());
    EXPECT_EQ(partial->findings.value(0).itemCount, 3);
    const InventoryScanSession session = onlySession();
    // A cancelled scan still closes its session, as partial, and keeps both the records and the
    // directory nodes gathered so far.
    EXPECT_EQ(session.status, InventoryScanStatus::partial);
    EXPECT_EQ(store->records(session.id).size(), 3);
    EXPECT_FALSE(store->directoryNodes(session.id).isEmpty());
}

// What a scan found, in the order it came: every value but the session's own identity and times.
struct ScanOutcome {
    QList<ScanProgress> progress;
    QList<ScanFinding> findings;
    qint64 scannedCount = 0;
    QStringList records;
    QStringList nodes;

    // Compares the lists element by element, so the same findings or records in another order
    // count as a difference.
    bool operator==(const ScanOutcome&) const = default;
};

TEST_F(DeveloperInventoryScanServiceTest, SeveralJudgingThreadsFindWhatTheWalkAloneFinds)
{
    // Caches, logs and plain folders side by side, hard links from one folder to another (the
    // first one walked is recorded), big files of no category and a run of plain files cut by
    // folders and links, so that progress falls inside runs.
    for (int folderIndex = 0; folderIndex < 12; ++folderIndex) {
        for (int fileIndex = 0; fileIndex < 23; ++fileIndex) {
            // Sizes run from 0 to 22 * 37 + 11 = 825 bytes, all below the minimum of 2000 used
            // here, so plain files stay unrecorded while the 3000 bytes of big.bin are above it.
            const QByteArray contents(fileIndex * 37 + folderIndex, 'x');
            add(QStringLiteral(".npm/_cacache/c%1/f%2").arg(folderIndex).arg(fileIndex), contents);
            // The twelve rounds write to just three app folders, so these files are overwritten
            // and 3 * 23 of them remain.
            add(QStringLiteral("Library/Caches/com.example.app%1/f%2").arg(folderIndex % 3).arg(fileIndex), contents);
            add(QStringLiteral("work/p%1/src/f%2").arg(folderIndex).arg(fileIndex), contents);
        }
        add(QStringLiteral("work/p%1/big.bin").arg(folderIndex), QByteArray(3000, 'b'));
    }
    for (int folderIndex = 0; folderIndex < 12; ++folderIndex) {
        // Gives f3 of each project two more names in folders five places on: the one of p0 also
        // appears in c5 and p5. Which name is recorded depends on which folder is walked first, so
        // threads that changed the order would show up in the records.
        const QString linked = folder + QStringLiteral("/work/p%1/src/f3").arg(folderIndex);
        for (const QString& other : {QStringLiteral("/.npm/_cacache/c%1/linked"), QStringLiteral("/work/p%1/linked")})
            ASSERT_EQ(::link(QFile::encodeName(linked).constData(),
                             QFile::encodeName(folder + other.arg((folderIndex + 5) % 12)).constData()),
                      0);
    }

    const auto outcome = [&](int judgingThreads) {
        // Each run gets a store of its own, while the root stays the same, so record identifiers
        // can be compared between runs.
        const std::shared_ptr<LiveFileInventoryStore> scanStore = LiveFileInventoryStore::openIsolated();
        const QList<ScanEvent> events = readAll(service(scanStore, judgingThreads, 2000)->scan());
        EXPECT_EQ(events.last().current(), ScanEvent::Case::completed);
        ScanOutcome found{test::progressOf(events), events.last().completedResult()->findings};
        const InventoryScanSession session = scanStore->sessions().value(0);
        found.scannedCount = session.scannedItemCount;
        for (const FileInventoryRecord& record : scanStore->records(session.id))
            found.records.append(
                QStringList{record.id, record.relativePath, record.category, QString::number(record.logicalSize)}.join(
                    u' '));
        for (const StorageDirectoryNode& node : scanStore->directoryNodes(session.id))
            found.nodes.append(QStringList{node.relativePath, QString::number(node.logicalSize),
                                           QString::number(node.fileCount), QString::number(node.directoryCount)}
                                   .join(u' '));
        return found;
    };
    const ScanOutcome alone = outcome(0);
    // Each of the twelve rounds leaves 23 cache files, 23 source files, one big file and two
    // links, 49 in all; with the 69 application cache files that makes 657. At one progress event
    // per 50 items, this gives well over the ten asked for below.
    EXPECT_EQ(alone.scannedCount, 12 * (2 * 23 + 3) + 3 * 23);
    EXPECT_GE(alone.progress.size(), 10);
    EXPECT_GT(alone.records.size(), 12 * 23);
    // Repeated because threads interleave differently from run to run, and one match could be
    // luck.
    for (int round = 0; round < 3; ++round)
        EXPECT_EQ(outcome(4), alone);
}

TEST_F(DeveloperInventoryScanServiceTest, TwoFilesOfOneInodeOnTwoDevicesStayTwoRecords)
{
    std::vector<VevirOduzDirectoryEntry> listing{test::listedFolder(".npm")};
    reader->listings.insert(QFile::encodeName(folder), listing);
    reader->listings.insert(QFile::encodeName(folder + QStringLiteral("/.npm")), {test::listedFolder("_cacache")});
    // Both files share inode number 77 but lie on devices 1 and 2, so an inode alone must not make
    // them hard links of one file. They exist in the scripted listing only, not on disk.
    reader->listings.insert(QFile::encodeName(folder + QStringLiteral("/.npm/_cacache")),
                            {test::listedFile("one", 1, 77), test::listedFile("two", 2, 77)});

    const QList<ScanEvent> events = readAll(service(store)->scan());
    ASSERT_EQ(events.last().current(), ScanEvent::Case::completed);
    const auto records = store->records(onlySession().id);
    ASSERT_EQ(records.size(), 2);
    EXPECT_NE(records.at(0).id, records.at(1).id);
}

TEST_F(DeveloperInventoryScanServiceTest, EndingsTellWhatWentWrong)
{
    // A store that cannot begin: still findings, with the one notice.
    add(QStringLiteral(".cache/pip/x"));
    auto flaky = std::make_shared<test::FlakyInventoryStore>();
    // The session cannot be started, which must cost the user the saved inventory but not the
    // findings.
    flaky->failsBegin = true;
    QList<ScanEvent> events = readAll(service(flaky)->scan());
    ASSERT_EQ(events.last().current(), ScanEvent::Case::completedLimited);
    EXPECT_EQ(events.last().limitedResult()->inaccessibleLocations,
              QStringList{QStringLiteral("The local Storage Map inventory could not be fully saved")});
    EXPECT_EQ(events.last().limitedResult()->result.findings.size(), 1);

    // Without a store nothing is recorded and nothing is missing.
    events = readAll(service(nullptr)->scan());
    // Running without a store is a normal way to scan, so the end is completed and not limited.
    EXPECT_EQ(events.last().current(), ScanEvent::Case::completed);

    // A root whose folder was removed.
    ASSERT_TRUE(QDir(folder).removeRecursively());
    events = readAll(service(store)->scan());
    ASSERT_EQ(events.size(), 1);
    ASSERT_EQ(events.at(0).current(), ScanEvent::Case::failed);
    EXPECT_EQ(events.at(0).failure()->issue.message(),
              QStringLiteral("The selected folder is not currently available."));
    // The two scans before used the flaky store and none at all, so an empty list here shows that
    // the failed scan opened no session.
    EXPECT_TRUE(store->sessions().isEmpty());
}

} // namespace
} // namespace corvane
