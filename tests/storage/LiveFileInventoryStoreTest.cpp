/*
 * Drives the live store through its public calls and reads the history behind it directly to see
 * what was written there. The paging, budget and node tests compare what a session returns from
 * memory with what it returns after spilling to disk. The session and pruning tests cover
 * completion, totals and which sessions keep their records. The legacy tests put an old database
 * in place before the store's first operation, then check sessions, files and marker. A session
 * has to be begun before data goes in, because data for an unknown one is dropped.
 */
#include "InventoryTestSupport.h"
#include "LegacyInventoryFixture.h"

#include "platform/fs/ForkedChild.h"
#include "platform/sqlite/DatabaseError.h"
#include "storage/LiveFileInventoryStore.h"
#include "storage/StorageStateStore.h"
#include "storage/TemporaryInventoryStorage.h"
#include "storage/VevirOduzSnapshotMetadata.h"
#include "support/QmlWarningCapture.h"
#include "support/TemporaryDirectory.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <thread>
#include <vector>

using namespace corvane;
using corvane::test::at;
using corvane::test::pathsOf;
using corvane::test::record;

namespace {

// The same root that test::record puts into its records and the legacy fixture into its scans.
const QUuid rootA(QStringLiteral("{0F0E0D0C-0B0A-0908-0706-050403020100}"));
const QUuid rootB(QStringLiteral("{1F1E1D1C-1B1A-1918-1716-151413121110}"));

// A store whose history stays reachable for checks after the store took ownership of it.
struct StoreUnderTest {
    explicit StoreUnderTest(qint64 budget = LiveFileInventoryStore::defaultMemoryBudgetBytes,
                            LiveFileInventoryStore::OverflowFactory overflowFactory = {})
    {
        LiveFileInventoryStore::Configuration configuration;
        configuration.stateStore = StorageStateStore::inMemory();
        // Taken before the configuration is moved away. The move hands over the owning pointer
        // while the object stays where it is, so this address remains good for as long as the
        // store lives.
        history = configuration.stateStore.get();
        configuration.memoryBudgetBytes = budget;
        configuration.overflowFactory = std::move(overflowFactory);
        store = std::make_unique<LiveFileInventoryStore>(std::move(configuration));
    }

    // Times are seconds since 1970. Pruning and listing go by the start time, so tests that depend
    // on order pass their own startedAt and can leave the completion time at its default.
    QUuid begin(const QUuid& root = rootA, qint64 startedAt = 1'000)
    {
        return store->beginSession(root, QStringLiteral("Developer"), at(startedAt));
    }

    void complete(const QUuid& session, qint64 completedAt = 5'000)
    {
        store->completeSession(session, InventoryScanStatus::completed, 10, 0, at(completedAt));
    }

    std::unique_ptr<LiveFileInventoryStore> store;
    StorageStateStore* history = nullptr;
};

// The records whose order and filtering the page checks look at, among many that fill the
// session past one page.
QList<FileInventoryRecord> pagingFixture(const QUuid& session)
{
    QList<FileInventoryRecord> records{
        record(session, QStringLiteral("File 10.txt"), 5'000, QStringLiteral("Caches")),
        record(session, QStringLiteral("file 9.txt"), 5'000, QStringLiteral("Caches")),
        record(session, QStringLiteral("Docs/Quarterly REPORT.pdf"), 4'000, QStringLiteral("Documents")),
        record(session, QStringLiteral("Reports/a.txt"), 3'000, QStringLiteral("caches")),
        record(session, QStringLiteral("unrelated.bin"), 2'500, QStringLiteral("caches")),
    };
    // Same path, told apart only by id.
    FileInventoryRecord laterId = record(session, QStringLiteral("dup/same.txt"), 2'000);
    // "#b" sorts before "#z", yet the "#z" record is appended first, so insertion order alone
    // cannot produce the expected result.
    laterId.id += QStringLiteral("#z");
    FileInventoryRecord earlierId = record(session, QStringLiteral("dup/same.txt"), 2'000);
    earlierId.id += QStringLiteral("#b");
    records << laterId << earlierId;
    // Filler sizes run from 0 to 39, so the seven records above, all of 2,000 bytes or more, come
    // first in size order. Together they make 1,107 records, which passes the page cap of 1,000
    // and leaves 107 for a page at offset 1,000.
    for (int index = 0; index < 1'100; ++index)
        records.append(record(session, QStringLiteral("filler/item %1.dat").arg(index), index % 40,
                              QStringLiteral("Other files")));
    return records;
}

struct PageQuery {
    const char* name;
    std::optional<QString> category;
    QString search;
    qint64 limit;
    qint64 offset;
};

// Run against the paging fixture before and after a spill. The last query matches fillers 10, 100
// to 109 and 1000 to 1099, which is 111 records, and skips the first three, so the offset is
// applied after the search.
const PageQuery pageQueries[] = {
    {"first page", std::nullopt, QString(), 3, 0},
    {"limit 0 gives one", std::nullopt, QString(), 0, 0},
    {"limit 5000 gives a thousand", std::nullopt, QString(), 5'000, 0},
    {"negative offset counts as 0", std::nullopt, QString(), 2, -7},
    {"offset past the end", std::nullopt, QString(), 10, 2'000},
    {"last partial page", std::nullopt, QString(), 1'000, 1'000},
    {"search trimmed, case ignored", std::nullopt, QStringLiteral("  Report  "), 50, 0},
    {"search of spaces only filters nothing", std::nullopt, QStringLiteral(" \t\n "), 4, 0},
    {"category is exact", QStringLiteral("Caches"), QString(), 50, 0},
    {"other case of category", QStringLiteral("caches"), QString(), 50, 0},
    {"category and search", QStringLiteral("caches"), QStringLiteral("REPORT"), 50, 0},
    {"search by digits", std::nullopt, QStringLiteral("item 10"), 1'000, 3},
};

QList<FileInventoryRecord> page(LiveFileInventoryStore& store, const QUuid& session, const PageQuery& query)
{
    return store.recordPage(session, query.category, query.search, query.limit, query.offset);
}

// The figure the store is expected to report while it holds just these records in memory, provided
// no two share an id.
qint64 estimateOf(const QList<FileInventoryRecord>& records)
{
    qint64 total = 0;
    for (const FileInventoryRecord& record : records)
        total += LiveFileInventoryStore::estimatedRecordBytes(record);
    return total;
}

// Pushes a session past its budget without adding a record, so the records can be compared across
// the spill. The node test relies on the path "folder" to take this one node out again.
StorageDirectoryNode hugeNode(const QUuid& session)
{
    StorageDirectoryNode node = test::node(session, QStringLiteral("folder"));
    node.displayName = QString(4'000, QLatin1Char('n'));
    return node;
}

} // namespace

TEST(LiveFileInventoryStorePaging, OrdersByNumericCaselessPathAtEqualSize)
{
    StoreUnderTest fixture;
    const QUuid session = fixture.begin();
    fixture.store->appendRecords(pagingFixture(session));
    const QList<FileInventoryRecord> first = fixture.store->recordPage(session, std::nullopt, QString(), 7, 0);
    // Size decides first. At 5,000 bytes "file 9" precedes "File 10" because digits compare as
    // numbers and case is ignored; at 2,000 bytes the paths are equal and the id decides.
    EXPECT_EQ(
        pathsOf(first),
        (QStringList{QStringLiteral("file 9.txt"), QStringLiteral("File 10.txt"),
                     QStringLiteral("Docs/Quarterly REPORT.pdf"), QStringLiteral("Reports/a.txt"),
                     QStringLiteral("unrelated.bin"), QStringLiteral("dup/same.txt"), QStringLiteral("dup/same.txt")}));
    // Stops the test before the indexing below would reach past the end of a shorter list.
    ASSERT_EQ(first.size(), 7);
    EXPECT_TRUE(first[5].id.endsWith(QStringLiteral("#b")));
    EXPECT_TRUE(first[6].id.endsWith(QStringLiteral("#z")));
}

TEST(LiveFileInventoryStorePaging, LimitsOffsetsSearchAndCategory)
{
    StoreUnderTest fixture;
    const QUuid session = fixture.begin();
    fixture.store->appendRecords(pagingFixture(session));
    auto pageOf = [&](const std::optional<QString>& category, const QString& search, qint64 limit, qint64 offset) {
        return fixture.store->recordPage(session, category, search, limit, offset);
    };

    // The limit is brought into the range 1 to 1,000 and a negative offset is raised to 0. An
    // offset past the last record gives an empty page and no error.
    EXPECT_EQ(pageOf(std::nullopt, QString(), 0, 0).size(), 1);
    EXPECT_EQ(pageOf(std::nullopt, QString(), 5'000, 0).size(), 1'000);
    EXPECT_EQ(pageOf(std::nullopt, QString(), 2, -7), pageOf(std::nullopt, QString(), 2, 0));
    EXPECT_TRUE(pageOf(std::nullopt, QString(), 10, 2'000).isEmpty());
    // The search text is trimmed and looked for in the whole path, so it finds a file name in one
    // record and a folder name in the other.
    EXPECT_EQ(pathsOf(pageOf(std::nullopt, QStringLiteral("  Report  "), 50, 0)),
              (QStringList{QStringLiteral("Docs/Quarterly REPORT.pdf"), QStringLiteral("Reports/a.txt")}));
    EXPECT_EQ(pageOf(std::nullopt, QStringLiteral("   "), 4, 0), pageOf(std::nullopt, QString(), 4, 0));
    // Unlike the search, the category filter respects case: "Caches" selects the two 5,000-byte
    // files, "caches" those of 3,000 and 2,500 bytes.
    EXPECT_EQ(pathsOf(pageOf(QStringLiteral("Caches"), QString(), 50, 0)),
              (QStringList{QStringLiteral("file 9.txt"), QStringLiteral("File 10.txt")}));
    EXPECT_EQ(pathsOf(pageOf(QStringLiteral("caches"), QString(), 50, 0)),
              (QStringList{QStringLiteral("Reports/a.txt"), QStringLiteral("unrelated.bin")}));
}

TEST(LiveFileInventoryStorePaging, EveryPageReadsTheSameBeforeAndAfterTheSessionSpills)
{
    // The budget is needed before the store can hand out a session. Session ids have the same
    // length as text, so records built for this throwaway id give the same estimate as the real
    // ones.
    const QUuid probe = QUuid::createUuid();
    // Room for the records and not for one large folder node, so the node spills the session.
    StoreUnderTest fixture(estimateOf(pagingFixture(probe)) + 100);
    const QUuid session = fixture.begin();
    fixture.store->appendRecords(pagingFixture(session));
    ASSERT_FALSE(fixture.store->isSpilled(session));

    // Pages are captured while the session is in memory; nothing but a node is added afterwards,
    // so a difference can come just from reading off disk.
    std::vector<QList<FileInventoryRecord>> before;
    for (const PageQuery& query : pageQueries)
        before.push_back(page(*fixture.store, session, query));
    const QList<FileInventoryRecord> allBefore = fixture.store->records(session);

    fixture.store->storeDirectoryNodes({hugeNode(session)});
    ASSERT_TRUE(fixture.store->isSpilled(session));
    // A spilled session counts nothing towards the budget, neither its records nor its nodes.
    EXPECT_EQ(fixture.store->estimatedResidentBytes(), 0);

    for (std::size_t index = 0; index < std::size(pageQueries); ++index) {
        const QList<FileInventoryRecord> after = page(*fixture.store, session, pageQueries[index]);
        // Paths are compared before whole records because a wrong order is easier to read from a
        // list of paths.
        EXPECT_EQ(pathsOf(after), pathsOf(before[index])) << pageQueries[index].name;
        EXPECT_EQ(after, before[index]) << pageQueries[index].name;
    }
    EXPECT_EQ(fixture.store->records(session), allBefore);
    EXPECT_EQ(allBefore.size(), 1'107);
}

TEST(LiveFileInventoryStoreBudget, ATinyBudgetSpillsAtTheFirstRecordThatPassesIt)
{
    StoreUnderTest fixture(1'024);
    const QUuid session = fixture.begin();
    const FileInventoryRecord small = record(session, QStringLiteral("b"), 10);
    const FileInventoryRecord large = record(session, QStringLiteral("a/") + QString(600, QLatin1Char('x')), 10);
    const FileInventoryRecord later = record(session, QStringLiteral("c"), 99);
    // The scenario depends on the estimates falling on either side of the budget, so this is
    // checked first. Otherwise a change to the estimate could turn the test into one that no
    // longer spills where intended.
    ASSERT_LE(LiveFileInventoryStore::estimatedRecordBytes(small), 1'024);
    ASSERT_GT(LiveFileInventoryStore::estimatedRecordBytes(small) + LiveFileInventoryStore::estimatedRecordBytes(large),
              1'024);

    // The budget is passed in the middle of one call: small fits, large goes over it, and later
    // has to follow the others to disk. Reading back gives later first with 99 bytes, then the two
    // 10-byte records by path, "a/…" before "b".
    fixture.store->appendRecords({small, large, later});
    EXPECT_TRUE(fixture.store->isSpilled(session));
    EXPECT_EQ(fixture.store->estimatedResidentBytes(), 0);
    EXPECT_EQ(fixture.store->records(session), (QList<FileInventoryRecord>{later, large, small}));

    // Later additions go straight to disk.
    const FileInventoryRecord afterSpill = record(session, QStringLiteral("d"), 5);
    fixture.store->appendRecords({afterSpill});
    // With 5 bytes it is the smallest record, so size order puts it last.
    EXPECT_EQ(fixture.store->records(session).last(), afterSpill);
}

TEST(LiveFileInventoryStoreBudget, IsolatedStoresRaiseASmallBudgetTo1024)
{
    // With a budget of 1 taken literally the first record would spill. The record below is checked
    // to fit into 1,024, so its staying in memory shows that the budget was raised.
    auto store = LiveFileInventoryStore::openIsolated(1);
    const QUuid session = store->beginSession(rootA, QStringLiteral("Developer"), at(1));
    const FileInventoryRecord fits = record(session, QString(100, QLatin1Char('p')), 1);
    ASSERT_LE(LiveFileInventoryStore::estimatedRecordBytes(fits), 1'024);
    store->appendRecords({fits});
    EXPECT_FALSE(store->isSpilled(session));
}

TEST(LiveFileInventoryStoreBudget, ReplacingARecordChangesTheEstimateByTheDifference)
{
    StoreUnderTest fixture;
    const QUuid session = fixture.begin();
    FileInventoryRecord original = record(session, QStringLiteral("a"), 1);
    original.contentType = QString(300, QLatin1Char('t'));
    fixture.store->appendRecords({original});
    EXPECT_EQ(fixture.store->estimatedResidentBytes(), LiveFileInventoryStore::estimatedRecordBytes(original));

    // The copy keeps the id, so appending it replaces the original. The old estimate has to be
    // taken off as the new one is added; otherwise the total would be the sum of both and the
    // session would spill too early.
    FileInventoryRecord smaller = original;
    smaller.contentType.reset();
    fixture.store->appendRecords({smaller});
    EXPECT_EQ(fixture.store->estimatedResidentBytes(), LiveFileInventoryStore::estimatedRecordBytes(smaller));
    EXPECT_EQ(fixture.store->records(session), QList<FileInventoryRecord>{smaller});
}

TEST(LiveFileInventoryStoreBudget, TheSessionThatWouldPassTheBudgetSpillsNotTheLargest)
{
    // The path has 100 characters, as do the paths used below (99 letters and a digit), so each
    // record there has the same estimate as this one.
    const FileInventoryRecord probe = record(QUuid::createUuid(), QString(100, QLatin1Char('a')), 1);
    const qint64 one = LiveFileInventoryStore::estimatedRecordBytes(probe);
    // Room for five and a half such records. The five in big fit, and the first one in small would
    // make six and pass the budget. Moving big to disk would free more memory, but the session
    // being written to is the one that goes.
    StoreUnderTest fixture(one * 5 + one / 2);
    const QUuid big = fixture.begin();
    const QUuid small = fixture.begin();
    QList<FileInventoryRecord> bigRecords;
    // Stopping at index 4 keeps the number to one digit, and with it the path length on which the
    // budget is calculated.
    for (int index = 0; index < 5; ++index)
        bigRecords.append(record(big, QString(99, QLatin1Char('a')) + QString::number(index), 1));
    fixture.store->appendRecords(bigRecords);
    fixture.store->appendRecords({record(small, QString(99, QLatin1Char('b')) + QLatin1Char('0'), 1)});

    EXPECT_TRUE(fixture.store->isSpilled(small));
    EXPECT_FALSE(fixture.store->isSpilled(big));
    EXPECT_EQ(fixture.store->estimatedResidentBytes(), estimateOf(bigRecords));
    EXPECT_EQ(fixture.store->records(small).size(), 1);
}

TEST(LiveFileInventoryStoreBudget, AFailedSpillLeavesTheSessionInMemory)
{
    // Stands in for a disk that cannot take the temporary database: the first attempt to spill
    // ends in this exception.
    StoreUnderTest fixture(1'024, []() -> std::unique_ptr<TemporaryInventoryStorage> {
        throw DatabaseError(QStringLiteral("Opening the temporary database"), QStringLiteral("disk full"), 13);
    });
    const QUuid session = fixture.begin();
    const FileInventoryRecord first = record(session, QStringLiteral("first"), 1);
    fixture.store->appendRecords({first});
    // The 900-character path forces a spill, which fails, so the call throws before it gets to
    // "never". The store has to be as it was before the call: first is still readable, and the
    // estimate covers it alone.
    EXPECT_THROW(fixture.store->appendRecords(
                     {record(session, QString(900, QLatin1Char('z')), 1), record(session, QStringLiteral("never"), 1)}),
                 DatabaseError);
    EXPECT_FALSE(fixture.store->isSpilled(session));
    EXPECT_EQ(fixture.store->records(session), QList<FileInventoryRecord>{first});
    EXPECT_EQ(fixture.store->estimatedResidentBytes(), LiveFileInventoryStore::estimatedRecordBytes(first));
}

TEST(LiveFileInventoryStoreNodes, NodesAreReplacedByPathAndOrderedTheSameInMemoryAndOnDisk)
{
    StoreUnderTest fixture(4'000);
    const QUuid session = fixture.begin();
    fixture.store->storeDirectoryNodes({test::node(session, QStringLiteral("file10")),
                                        test::node(session, QStringLiteral("B")), test::node(session, QString()),
                                        test::node(session, QStringLiteral("file2"), 1),
                                        test::node(session, QStringLiteral("a"))});
    // Nodes are identified by their path, so this replaces the earlier "file2" of size 1. The list
    // below therefore keeps five entries, and the one at index 3 carries 7.
    fixture.store->storeDirectoryNodes({test::node(session, QStringLiteral("file2"), 7)});
    // The root's empty path comes first, then names without regard to case, with digits compared
    // as numbers: "a" before "B", "file2" before "file10".
    const QStringList expected{QString(), QStringLiteral("a"), QStringLiteral("B"), QStringLiteral("file2"),
                               QStringLiteral("file10")};
    const QList<StorageDirectoryNode> inMemory = fixture.store->directoryNodes(session);
    EXPECT_EQ(pathsOf(inMemory), expected);
    EXPECT_EQ(inMemory[3].allocatedSize, 7);

    fixture.store->storeDirectoryNodes({hugeNode(session)});
    ASSERT_TRUE(fixture.store->isSpilled(session));
    QList<StorageDirectoryNode> onDisk = fixture.store->directoryNodes(session);
    // The five nodes from before plus the large one. That one is removed so that the rest can be
    // compared field by field with the list read earlier.
    EXPECT_EQ(onDisk.size(), 6);
    onDisk.removeIf([](const StorageDirectoryNode& node) { return node.relativePath == QStringLiteral("folder"); });
    EXPECT_EQ(onDisk, inMemory);
}

TEST(LiveFileInventoryStoreSessions, UnknownSessionsChangeNothingAndReadEmpty)
{
    StoreUnderTest fixture;
    // This id did not come from beginSession. Writes for it have to be dropped without an
    // exception, and completing it must not add a session to the list.
    const QUuid stranger = QUuid::createUuid();
    fixture.store->appendRecords({record(stranger, QStringLiteral("a"), 1)});
    fixture.store->storeDirectoryNodes({test::node(stranger, QString())});
    fixture.store->completeSession(stranger, InventoryScanStatus::completed, 1, 0, at(2));
    EXPECT_EQ(fixture.store->estimatedResidentBytes(), 0);
    EXPECT_TRUE(fixture.store->sessions().isEmpty());
    EXPECT_TRUE(fixture.store->records(stranger).isEmpty());
    EXPECT_TRUE(fixture.store->recordPage(stranger, std::nullopt, QString(), 10, 0).isEmpty());
    EXPECT_TRUE(fixture.store->directoryNodes(stranger).isEmpty());
}

TEST(LiveFileInventoryStoreSessions, CompletingRecordsTheOutcomeAndTotalsInTheHistory)
{
    StoreUnderTest fixture;
    const QUuid session = fixture.begin(rootA, 1'000);
    // The -5 record counts as an item of "a" but adds no bytes, so the history gets 2 items, 100
    // bytes and 100 candidate bytes for it. "b" has no candidate and is listed first for its 300
    // bytes.
    fixture.store->appendRecords({test::candidate(record(session, QStringLiteral("1"), 100, QStringLiteral("a"))),
                                  test::candidate(record(session, QStringLiteral("2"), -5, QStringLiteral("a"))),
                                  record(session, QStringLiteral("3"), 300, QStringLiteral("b"))});
    fixture.store->completeSession(session, InventoryScanStatus::limited, 42, 3, at(2'000));

    // The counts 42 and 3 are the ones passed at completion. They are not derived from the three
    // records appended above.
    const InventoryScanSession expected{
        session, rootA, QStringLiteral("Developer"), at(1'000), at(2'000), InventoryScanStatus::limited, 42, 3};
    EXPECT_EQ(fixture.history->sessions(), QList<InventoryScanSession>{expected});
    EXPECT_EQ(fixture.store->sessions(), QList<InventoryScanSession>{expected});
    EXPECT_EQ(fixture.history->categorySummaries(session),
              (QList<InventoryCategorySummary>{{QStringLiteral("b"), 300, 1, 0}, {QStringLiteral("a"), 100, 2, 100}}));
}

TEST(LiveFileInventoryStoreSessions, ASpilledSessionTakesItsTotalsFromDisk)
{
    StoreUnderTest fixture(1'024);
    const QUuid session = fixture.begin();
    // Two paths of 700 characters together pass the 1,024 budget, so by the time of completion no
    // records are in memory to add up and the totals have to be worked out from the rows on disk.
    fixture.store->appendRecords(
        {test::candidate(record(session, QString(700, QLatin1Char('c')), 100, QStringLiteral("a"))),
         record(session, QString(700, QLatin1Char('d')), 300, QStringLiteral("b"))});
    ASSERT_TRUE(fixture.store->isSpilled(session));
    fixture.complete(session);
    EXPECT_EQ(fixture.history->categorySummaries(session),
              (QList<InventoryCategorySummary>{{QStringLiteral("b"), 300, 1, 0}, {QStringLiteral("a"), 100, 1, 100}}));
}

TEST(LiveFileInventoryStoreSessions, SessionsMergeHistoryAndLiveNewestFirst)
{
    StoreUnderTest fixture;
    const InventoryScanSession earlier{
        QUuid::createUuid(), rootA, QStringLiteral("Old run"), at(500), at(600), InventoryScanStatus::completed, 1, 0};
    // Written to the history directly, as if by an earlier launch, so the store can list the
    // session but has no records for it.
    fixture.history->recordCompletedSession(earlier, {});
    const QUuid running = fixture.begin(rootA, 3'000);
    const QUuid done = fixture.begin(rootB, 2'000);
    fixture.complete(done);

    const QList<InventoryScanSession> sessions = fixture.store->sessions();
    // The completed session is known both to the live store and to the history and has to be
    // listed once. The order follows the start times 3,000, 2,000 and 500; that done finishes at
    // 5,000 does not move it ahead of running.
    ASSERT_EQ(sessions.size(), 3);
    EXPECT_EQ(sessions[0].id, running);
    EXPECT_EQ(sessions[0].status, InventoryScanStatus::scanning);
    EXPECT_EQ(sessions[1].id, done);
    EXPECT_EQ(sessions[2], earlier);
    EXPECT_TRUE(fixture.store->records(earlier.id).isEmpty());
}

TEST(LiveFileInventoryStorePruning, KeepsTheTwoNewestCompletedSessionsPerRoot)
{
    TemporaryInventoryStorage* disk = nullptr;
    // The store owns the storage; the raw pointer lets the test look at the rows behind the
    // store's back. disk is declared before fixture because the factory kept by the store refers
    // to it.
    StoreUnderTest fixture(8'000, [&disk] {
        auto storage = std::make_unique<TemporaryInventoryStorage>();
        disk = storage.get();
        return storage;
    });
    const QUuid oldest = fixture.begin(rootA, 1'000);
    const QUuid middle = fixture.begin(rootA, 2'000);
    const QUuid newest = fixture.begin(rootA, 3'000);
    // Neither of these two may count against the three sessions above: otherRoot belongs to
    // another root, and stillScanning has the earliest start of rootA but is not completed.
    const QUuid otherRoot = fixture.begin(rootB, 500);
    const QUuid stillScanning = fixture.begin(rootA, 100);
    for (const QUuid& session : {oldest, middle, newest, otherRoot, stillScanning}) {
        fixture.store->appendRecords({record(session, QStringLiteral("f"), 1)});
        fixture.store->storeDirectoryNodes({test::node(session, QString())});
    }
    // The oldest one lives on disk, so dropping it must also clear its rows there.
    fixture.store->appendRecords({record(oldest, QString(9'000, QLatin1Char('x')), 1)});
    ASSERT_TRUE(fixture.store->isSpilled(oldest));

    // After these three completions rootA has two completed sessions and rootB has one. A limit
    // counted across roots would drop otherRoot, whose start of 500 is the earliest; the loop
    // further down finds it kept.
    fixture.complete(otherRoot);
    fixture.complete(oldest);
    fixture.complete(middle);
    EXPECT_EQ(fixture.store->records(oldest).size(), 2) << "two completed sessions of a root stay live";

    fixture.complete(newest);
    ASSERT_NE(disk, nullptr);
    // Asks the storage itself, since the store returns nothing for a dropped session whether or
    // not its rows are still on disk.
    EXPECT_TRUE(disk->recordPage({oldest, std::nullopt, std::nullopt, -1, 0}).isEmpty());
    EXPECT_TRUE(disk->nodes(oldest).isEmpty());
    EXPECT_TRUE(fixture.store->records(oldest).isEmpty());
    EXPECT_TRUE(fixture.store->directoryNodes(oldest).isEmpty());
    EXPECT_FALSE(fixture.store->isSpilled(oldest));
    for (const QUuid& kept : {middle, newest, otherRoot, stillScanning})
        EXPECT_EQ(fixture.store->records(kept).size(), 1);

    QList<QUuid> listed;
    for (const InventoryScanSession& session : fixture.store->sessions())
        listed.append(session.id);
    EXPECT_TRUE(listed.contains(oldest)) << "a dropped session stays in the history";
    // All five sessions begun above: the dropped one comes from the history, and stillScanning,
    // which was not completed, from the live store.
    EXPECT_EQ(listed.size(), 5);
}

TEST(LiveFileInventoryStorePruning, ALateCompletionOfAnOlderScanStaysUntilTheNextOne)
{
    StoreUnderTest fixture;
    const QUuid late = fixture.begin(rootA, 1'000);
    const QUuid second = fixture.begin(rootA, 2'000);
    const QUuid third = fixture.begin(rootA, 3'000);
    for (const QUuid& session : {late, second, third})
        fixture.store->appendRecords({record(session, QStringLiteral("f"), 1)});
    fixture.complete(second);
    fixture.complete(third);
    // Now three sessions of the root are completed and late has the earliest start. It is the one
    // that just finished, though, so its records have to stay readable for now.
    fixture.complete(late);
    EXPECT_EQ(fixture.store->records(late).size(), 1);

    const QUuid fourth = fixture.begin(rootA, 4'000);
    // This completion ranks by start time again: fourth and third are the two newest, so both late
    // and second lose their records, although late finished after third.
    fixture.complete(fourth);
    EXPECT_TRUE(fixture.store->records(late).isEmpty());
    EXPECT_TRUE(fixture.store->records(second).isEmpty());
    EXPECT_EQ(fixture.store->records(third).size(), 1);
}

TEST(LiveFileInventoryStoreSessions, ConcurrentCallersAreServedOneAtATime)
{
    StoreUnderTest fixture;
    const QUuid session = fixture.begin();
    std::vector<std::thread> writers;
    for (int writer = 0; writer < 4; ++writer) {
        // writer is captured by value because the loop changes it while the threads run. The paths
        // "w0/0" to "w3/199" are all different, so no record replaces another and 4 × 200 = 800
        // have to remain. The page reads in between make readers and writers meet.
        writers.emplace_back([&, writer] {
            for (int index = 0; index < 200; ++index) {
                fixture.store->appendRecords({record(session, QStringLiteral("w%1/%2").arg(writer).arg(index), index)});
                fixture.store->recordPage(session, std::nullopt, QStringLiteral("w"), 10, 0);
            }
        });
    }
    // All threads have to be finished before the count is taken and before the fixture they use is
    // destroyed; destroying a thread that was not joined ends the program.
    for (std::thread& writer : writers)
        writer.join();
    EXPECT_EQ(fixture.store->records(session).size(), 800);
}

TEST(LiveFileInventoryStore, SavingAMapWritesTheHistoryOnly)
{
    StoreUnderTest fixture;
    const VevirOduzSnapshotMetadata map{
        QUuid::createUuid(), QUrl::fromLocalFile(QStringLiteral("/maps/x.lflens")), 1, 3, 99, QByteArray(32, '\7')};
    fixture.store->saveVevirOduzSnapshot(map);
    // Counts in the history's own table and matches on the node count given above. count(*) yields
    // a row even for an empty table, so there is a value to dereference and a missing map shows up
    // as 0.
    const qint64 rows = fixture.history->database().read([](Database& database) {
        return *database.fetchValue(QStringLiteral("SELECT count(*) FROM vevirOduzSnapshotState WHERE nodeCount = 3"))
                    .integerValue();
    });
    EXPECT_EQ(rows, 1);
}

namespace {

// Sets up a store that looks for an old inventory in the given folder, with the migration marker
// preset if there is one. Constructing it does not import anything: tests write the file
// afterwards, and the store's first operation finds it.
struct LegacyStore {
    LegacyStore(const QString& folder, std::optional<QString> marker, bool removes = true)
        : legacyPath(folder + QStringLiteral("/Inventory.sqlite"))
    {
        LiveFileInventoryStore::Configuration configuration;
        configuration.stateStore = StorageStateStore::inMemory();
        history = configuration.stateStore.get();
        if (marker)
            history->setMigrationValue(LiveFileInventoryStore::legacyMigrationKey, *marker);
        configuration.legacyInventoryPath = legacyPath;
        configuration.removesLegacyInventory = removes;
        store = std::make_unique<LiveFileInventoryStore>(std::move(configuration));
    }

    // Reads the history directly, so looking at the marker does not itself set off the import.
    std::optional<QString> marker() { return history->migrationValue(LiveFileInventoryStore::legacyMigrationKey); }

    QString legacyPath;
    StorageStateStore* history = nullptr;
    std::unique_ptr<LiveFileInventoryStore> store;
};

// Returns void because the ASSERT macros need it. A failure ends this helper and not the calling
// test.
void writeFileBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

// A file that cannot be opened reads as empty, so a comparison with non-empty bytes also fails
// when the file is gone.
QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeLegacyInventory(const QString& path)
{
    // The fixture is a temporary, so its queue is destroyed at the end of the statement, before
    // the store opens the file. The one scan written here is the 1 in the expected session counts.
    test::LegacyInventoryFixture(path).withScanTable().scan(QStringLiteral("AAAAAAAA-0000-4000-8000-000000000001"),
                                                            QStringLiteral("completed"),
                                                            QStringLiteral("2024-05-02 10:00:00.000"));
}

} // namespace

TEST(LiveFileInventoryStoreLegacy, ImportsOnceThenRemovesTheFiles)
{
    // The marker decides what happens. With none, or with "imported", an existing database is
    // imported; with "complete" it is not read, but the files are still deleted. The marker
    // reaches "complete" once the files are gone, and with removal turned off it stays at
    // "imported".
    const struct {
        const char* name;
        std::optional<QString> marker;
        bool writeDatabase;
        QStringList leftovers;
        bool removes;
        qint64 importedSessions;
        // Suffixes of the files expected to be left, where the empty string stands for the
        // database file itself.
        QStringList remaining;
        std::optional<QString> finalMarker;
    } cases[] = {
        {"nothing to import", std::nullopt, false, {}, true, 0, {}, QStringLiteral("complete")},
        {"a clean import is deleted", std::nullopt, true, {}, true, 1, {}, QStringLiteral("complete")},
        {"leftovers of an earlier removal go",
         QStringLiteral("complete"),
         false,
         {QStringLiteral("-wal"), QStringLiteral("-shm")},
         true,
         0,
         {},
         QStringLiteral("complete")},
        {"a completed import is not repeated",
         QStringLiteral("complete"),
         true,
         {},
         true,
         0,
         {},
         QStringLiteral("complete")},
        {"imported but not removed is imported again",
         QStringLiteral("imported"),
         true,
         {},
         true,
         1,
         {},
         QStringLiteral("complete")},
        {"kept when removal is off", std::nullopt, true, {}, false, 1, {QString()}, QStringLiteral("imported")},
    };
    for (const auto& testCase : cases) {
        test::TemporaryDirectory directory;
        LegacyStore fixture(directory.path(), testCase.marker, testCase.removes);
        if (testCase.writeDatabase)
            writeLegacyInventory(fixture.legacyPath);
        for (const QString& suffix : testCase.leftovers)
            directory.writeFile(QStringLiteral("Inventory.sqlite") + suffix, "left over");

        // Listing the sessions is the store's first operation and so runs the import. It has to
        // come before the checks of files and marker, which would otherwise see the state from
        // before the import.
        EXPECT_EQ(fixture.store->sessions().size(), testCase.importedSessions) << testCase.name;
        for (const QString& suffix : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm")}) {
            EXPECT_EQ(QFileInfo::exists(fixture.legacyPath + suffix), testCase.remaining.contains(suffix))
                << testCase.name << " " << suffix.toStdString();
        }
        EXPECT_EQ(fixture.marker(), testCase.finalMarker) << testCase.name;
    }
}

TEST(LiveFileInventoryStoreLegacy, AnInventoryThatCannotBeImportedLeavesTheStoreWorking)
{
    const struct {
        const char* name;
        std::function<void(const QString& path)> write;
        bool keptAside; // else left in place for the next launch
    } cases[] = {
        // Damaged: kept aside as it was and never tried again.
        {"a damaged file", [](const QString& path) { writeFileBytes(path, QByteArray(16'384, '\x42')); }, true},
        // Readable, but holding what this version cannot take: tried again at the next launch.
        {"a bad session status",
         [](const QString& path) {
             test::LegacyInventoryFixture(path).withScanTable().scan(
                 QStringLiteral("AAAAAAAA-0000-4000-8000-000000000001"), QStringLiteral("Done"),
                 QStringLiteral("2024-05-02 10:00:00.000"));
         },
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::TemporaryDirectory directory;
        LegacyStore fixture(directory.path(), std::nullopt);
        c.write(fixture.legacyPath);
        // Kept so that the file can be compared byte for byte later, whether it was moved aside or
        // left in place.
        const QByteArray written = fileBytes(fixture.legacyPath);

        // The import is tried here, as part of the first operation. Its failure must not reach the
        // caller, and the new scan has to work as usual.
        const QUuid session = fixture.store->beginSession(rootA, QStringLiteral("Developer"), at(1));
        fixture.store->appendRecords({record(session, QStringLiteral("a"), 1)});
        fixture.store->completeSession(session, InventoryScanStatus::completed, 1, 0, at(2));
        // Just the new session: nothing of the rejected inventory may show up in the list.
        EXPECT_EQ(fixture.store->sessions().size(), 1);
        EXPECT_EQ(fixture.store->records(session).size(), 1);

        const QStringList aside =
            QDir(directory.path()).entryList({QStringLiteral("Inventory.sqlite.corrupt-*")}, QDir::Files);
        if (c.keptAside) {
            EXPECT_FALSE(QFileInfo::exists(fixture.legacyPath));
            ASSERT_EQ(aside.size(), 1);
            EXPECT_EQ(fileBytes(directory.filePath(aside.front())), written);
            EXPECT_EQ(fixture.marker(), QStringLiteral("complete"));
        } else {
            EXPECT_TRUE(aside.isEmpty());
            EXPECT_EQ(fileBytes(fixture.legacyPath), written);
            // A marker of "complete" would keep the next launch from trying this file again.
            EXPECT_NE(fixture.marker(), QStringLiteral("complete"));
        }
    }
}

TEST(LiveFileInventoryStoreLegacy, TheStepRunsBeforeTheFirstOperationOfAnyKind)
{
    test::TemporaryDirectory directory;
    LegacyStore fixture(directory.path(), std::nullopt);
    writeLegacyInventory(fixture.legacyPath);
    // A read of an unknown session, which finds nothing, is enough to run the import. The scan
    // then shows up in the history although no call asked for sessions.
    fixture.store->records(QUuid::createUuid());
    EXPECT_FALSE(QFileInfo::exists(fixture.legacyPath));
    EXPECT_EQ(fixture.history->sessions().size(), 1);
}

TEST(LiveFileInventoryStoreLegacy, AHomeThatCanOnlyBeReadClaimsNoImportThatDidNotHappen)
{
    // A home made read-only after a launch: the history opens and reads, but no write can
    // make its journal in the folder.
    const struct {
        const char* name;
        std::optional<QString> marker;
        bool writeDatabase;
        const char* warning; // null: none expected
    } cases[] = {
        {"done in an earlier launch", QStringLiteral("complete"), false, nullptr},
        {"never run, nothing to import", std::nullopt, false, "no earlier inventory is left to import"},
        {"an inventory that could not be imported", std::nullopt, true, "was not imported; it stays in place"},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        test::TemporaryDirectory directory;
        const QString folder = directory.makeDirectory(QStringLiteral("Corvane"));
        const QString legacyPath = folder + QStringLiteral("/Inventory.sqlite");
        const QString statePath = folder + QStringLiteral("/State.sqlite");
        {
            // The inner scope closes this history before the permissions change, so the child
            // opens the database afresh under the new ones.
            const auto history = StorageStateStore::open(folder);
            if (testCase.marker)
                history->setMigrationValue(LiveFileInventoryStore::legacyMigrationKey, *testCase.marker);
        }
        if (testCase.writeDatabase)
            writeLegacyInventory(legacyPath);
        // Reading and entering for everyone, writing for no one. The outer folder gets this too,
        // because the child runs as another user and has to pass through it. The state file below
        // stays writable, so it is the folder alone that stands in the way of a write.
        const QFileDevice::Permissions everyone = QFileDevice::ReadOwner | QFileDevice::ReadGroup
            | QFileDevice::ReadOther | QFileDevice::ExeOwner | QFileDevice::ExeGroup | QFileDevice::ExeOther;
        ASSERT_TRUE(QFile::setPermissions(directory.path(), everyone));
        ASSERT_TRUE(QFile::setPermissions(folder, everyone));
        ASSERT_TRUE(QFile::setPermissions(
            statePath, everyone | QFileDevice::WriteOwner | QFileDevice::WriteGroup | QFileDevice::WriteOther));

        // Giving up privileges would affect the rest of the test run, so it happens in a child
        // process. An assertion in there would not reach this process; the child returns its
        // findings as text, which is checked here.
        const test::ChildOutcome outcome = test::runInChild([&] {
            // Permissions bind only without root's privileges.
            test::dropToNobody();
            const test::QmlWarningCapture warnings;
            LiveFileInventoryStore::Configuration configuration;
            configuration.stateStore = StorageStateStore::open(folder);
            // Bound before the configuration is moved into the store; the marker is read through
            // it at the end.
            StorageStateStore& history = *configuration.stateStore;
            configuration.legacyInventoryPath = legacyPath;
            configuration.removesLegacyInventory = true;
            LiveFileInventoryStore store(std::move(configuration));
            // The import step is called directly and can come up again with sessions() below.
            // Exactly one warning is expected in the failing cases, so the two calls together may
            // report the problem just once.
            store.importLegacyInventoryIfNeeded();
            std::string report = store.sessions().isEmpty() ? "no sessions" : "sessions";
            report += "\nmarker "
                + history.migrationValue(LiveFileInventoryStore::legacyMigrationKey)
                      .value_or(QStringLiteral("none"))
                      .toStdString();
            return report + "\n" + warnings.text();
        });
        // Done before the skip and the assertions below, since these leave the test at once.
        QFile::setPermissions(folder, everyone | QFileDevice::WriteOwner);
        if (outcome.skipped)
            GTEST_SKIP() << outcome.text;
        ASSERT_FALSE(outcome.failed) << outcome.text;
        // The first line tells whether there are sessions, the second gives the marker, and what
        // follows are warnings. Without warnings the text ends in a line break, and skipping empty
        // parts keeps that from counting as one.
        const QStringList lines = QString::fromStdString(outcome.text).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        ASSERT_GE(lines.size(), 2) << outcome.text;
        EXPECT_EQ(lines.at(0), QStringLiteral("no sessions"));
        // The marker has to be what it was before the launch. Where none was set, "none" shows
        // that the store did not claim a finished import.
        EXPECT_EQ(lines.at(1), QStringLiteral("marker ") + testCase.marker.value_or(QStringLiteral("none")));
        const QStringList warnings = lines.mid(2);
        if (testCase.warning) {
            ASSERT_EQ(warnings.size(), 1) << outcome.text;
            EXPECT_TRUE(warnings.constFirst().contains(QLatin1String(testCase.warning))) << outcome.text;
        } else {
            EXPECT_TRUE(warnings.isEmpty()) << outcome.text;
        }
        // An inventory that could not be imported has to stay in place, and the other cases must
        // not create one.
        EXPECT_EQ(QFileInfo::exists(legacyPath), testCase.writeDatabase);
    }
}
