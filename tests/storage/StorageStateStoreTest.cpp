/*
 * Exercises StorageStateStore on SQLite: recording scan sessions with category totals, trimming
 * history, keeping one map state and migration values, and importing an older inventory file. Most
 * tests use a fresh in-memory store with a fixed clock, write through the store's methods and read
 * back through them or through direct SQL, which shows rows and stored text forms the methods
 * hide. The import tests first build a file on disk, then import it and compare what arrived. No
 * store is shared between tests or table cases.
 */
#include "InventoryTestSupport.h"
#include "LegacyInventoryFixture.h"

#include "platform/sqlite/Database.h"
#include "platform/sqlite/DatabaseError.h"
#include "platform/sqlite/DatabaseQueue.h"
#include "storage/InventoryStoreError.h"
#include "storage/StorageStateStore.h"
#include "storage/VevirOduzSnapshotMetadata.h"
#include "support/TemporaryDirectory.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <functional>

using namespace corvane;
using corvane::test::at;

namespace {

const QUuid root(QStringLiteral("{0F0E0D0C-0B0A-0908-0706-050403020100}"));

// Each call makes a new identifier, so two calls with the same time are still different sessions.
// Keep the returned value to compare with what the store gives back. The scan ends 60 seconds
// after it starts.
InventoryScanSession finished(qint64 startedAt, InventoryScanStatus status = InventoryScanStatus::completed)
{
    return {QUuid::createUuid(), root, QStringLiteral("Developer"), at(startedAt), at(startedAt + 60), status, 10, 0};
}

// Both results are dereferenced unchecked, so the query must yield a row with an integer; count(*)
// does so even when nothing matches.
qint64 count(StorageStateStore& store, const QString& sql, const DatabaseArguments& arguments = {})
{
    return store.database().read(
        [&](Database& database) { return *database.fetchValue(sql, arguments).integerValue(); });
}

qint64 categoryRows(StorageStateStore& store, const QUuid& session)
{
    // Identifiers are stored in upper case without braces, and SQLite compares text by case by
    // default. QUuid gives lower case, so without toUpper this would count 0 and the checks for
    // deleted rows would pass for the wrong reason.
    return count(store, QStringLiteral("SELECT count(*) FROM scanCategoryHistory WHERE scanIdentifier = ?"),
                 {session.toString(QUuid::WithoutBraces).toUpper()});
}

std::unique_ptr<StorageStateStore> makeStore()
{
    // The fixed clock makes savedAt predictable: 1'750'000'000 is 2025-06-15 15:06:40 UTC.
    return StorageStateStore::inMemory([] { return at(1'750'000'000); });
}

} // namespace

TEST(StorageStateStore, StoresValueFormsOfTheConventions)
{
    auto store = makeStore();
    InventoryScanSession session = finished(1'700'000'000);
    // The extra 250 ms show that fractions of a second are kept: the text must end in 20.250, and
    // the session read back must equal this one.
    session.startedAt = QDateTime::fromMSecsSinceEpoch(1'700'000'000'250, Qt::UTC);
    store->recordCompletedSession(session, {});
    const auto row = store->database().read([](Database& database) {
        return *database.fetchOne(QStringLiteral("SELECT id, startedAt, status FROM scanHistory"));
    });
    EXPECT_EQ(row.text(QStringLiteral("id")), session.id.toString(QUuid::WithoutBraces).toUpper());
    EXPECT_EQ(row.text(QStringLiteral("startedAt")), QStringLiteral("2023-11-14 22:13:20.250"));
    EXPECT_EQ(row.text(QStringLiteral("status")), QStringLiteral("completed"));
    EXPECT_EQ(store->sessions(), QList<InventoryScanSession>{session});
}

TEST(StorageStateStore, HistoryKeepsTheThousandNewestWithTheirCategories)
{
    auto store = makeStore();
    QList<InventoryScanSession> recorded;
    // Fills the history exactly to its limit. Start times rise by 100 seconds, so the first
    // session is the oldest and the next to go. Each has one category, so both tables should hold
    // the same number of rows.
    for (int index = 0; index < StorageStateStore::historyLimit; ++index) {
        recorded.append(finished(1'000'000 + index * 100));
        store->recordCompletedSession(recorded.last(), {{QStringLiteral("Xcode"), 10, 1, 0}});
    }
    const InventoryScanSession oldest = recorded.first();
    // Shows that the row is there before trimming; otherwise the 0 expected below would prove
    // nothing.
    ASSERT_EQ(categoryRows(*store, oldest.id), 1);

    // Newer than all sessions from the loop, so it pushes out the oldest one, whose category row
    // must go with it.
    store->recordCompletedSession(finished(9'000'000), {{QStringLiteral("Xcode"), 10, 1, 0}});
    EXPECT_EQ(count(*store, QStringLiteral("SELECT count(*) FROM scanHistory")), StorageStateStore::historyLimit);
    EXPECT_EQ(categoryRows(*store, oldest.id), 0);
    EXPECT_EQ(count(*store, QStringLiteral("SELECT count(*) FROM scanCategoryHistory")),
              StorageStateStore::historyLimit);

    // Older than every stored one: stored and trimmed again within the same call.
    const InventoryScanSession ancient = finished(10);
    store->recordCompletedSession(ancient, {{QStringLiteral("Xcode"), 1, 1, 0}});
    // Trimming goes by start time and not by order of insertion: the session just recorded is the
    // one removed, and the others stay.
    EXPECT_EQ(count(*store, QStringLiteral("SELECT count(*) FROM scanHistory WHERE id = ?"),
                    {ancient.id.toString(QUuid::WithoutBraces).toUpper()}),
              0);
    EXPECT_EQ(categoryRows(*store, ancient.id), 0);
    EXPECT_EQ(store->sessions().size(), StorageStateStore::historyLimit);
}

TEST(StorageStateStore, RecordingAgainReplacesStatusAndCategories)
{
    auto store = makeStore();
    InventoryScanSession session = finished(1'000);
    // The second call uses the same identifier and must replace the whole set: category a
    // disappears, and b becomes 3 instead of staying at 9 or growing to 12.
    store->recordCompletedSession(session, {{QStringLiteral("a"), 5, 1, 0}, {QStringLiteral("b"), 9, 2, 9}});
    session.status = InventoryScanStatus::partial;
    store->recordCompletedSession(session, {{QStringLiteral("b"), 3, 1, 0}});

    EXPECT_EQ(store->sessions(), QList<InventoryScanSession>{session});
    EXPECT_EQ(store->categorySummaries(session.id), (QList<InventoryCategorySummary>{{QStringLiteral("b"), 3, 1, 0}}));

    const InventoryScanSession empty = finished(2'000);
    // A session without categories is valid and reads back as an empty list.
    store->recordCompletedSession(empty, {});
    EXPECT_TRUE(store->categorySummaries(empty.id).isEmpty());
}

TEST(StorageStateStore, CategoriesOfEqualSizeIgnoreLetterCase)
{
    auto store = makeStore();
    const InventoryScanSession session = finished(1'000);
    // Summaries come largest first, so big with 99 leads. The two with 10 are ordered by name,
    // which puts A-files before b-files although it was recorded after it.
    store->recordCompletedSession(session,
                                  {{QStringLiteral("b-files"), 10, 1, 0},
                                   {QStringLiteral("A-files"), 10, 1, 0},
                                   {QStringLiteral("big"), 99, 1, 0}});
    const QList<InventoryCategorySummary> summaries = store->categorySummaries(session.id);
    ASSERT_EQ(summaries.size(), 3);
    EXPECT_EQ(summaries[0].category, QStringLiteral("big"));
    EXPECT_EQ(summaries[1].category, QStringLiteral("A-files"));
    EXPECT_EQ(summaries[2].category, QStringLiteral("b-files"));
}

TEST(StorageStateStore, SessionsNewestFirst)
{
    auto store = makeStore();
    const InventoryScanSession old = finished(1'000);
    const InventoryScanSession recent = finished(5'000, InventoryScanStatus::limited);
    const InventoryScanSession middle = finished(3'000, InventoryScanStatus::partial);
    // Recorded in an order that matches the expected one neither forwards nor backwards, so only
    // sorting by start time can pass.
    for (const auto& session : {old, recent, middle})
        store->recordCompletedSession(session, {});
    EXPECT_EQ(store->sessions(), (QList<InventoryScanSession>{recent, middle, old}));
}

TEST(StorageStateStore, AnUnreadableStoredRowFailsTheWholeRead)
{
    const struct {
        const char* name;
        // Has no WHERE of its own; the loop appends one that limits the damage to a single row.
        const char* sql;
    } cases[] = {
        {"status with a capital", "UPDATE scanHistory SET status = 'Completed'"},
        {"status unknown", "UPDATE scanHistory SET status = 'done'"},
        {"id not a UUID", "UPDATE scanHistory SET id = 'scan-1'"},
        {"root not a UUID", "UPDATE scanHistory SET authorizedRootIdentifier = '{0F0E0D0C}'"},
        {"start date unreadable", "UPDATE scanHistory SET startedAt = 'yesterday'"},
    };
    for (const auto& testCase : cases) {
        auto store = makeStore();
        // Two sessions are stored and one is damaged. The read must throw rather than return the
        // readable one alone, which would look like a shorter but complete history.
        store->recordCompletedSession(finished(1'000), {});
        store->recordCompletedSession(finished(2'000), {});
        store->database().write([&](Database& database) {
            // In a fresh table SQLite gives the first inserted row rowid 1, which is the session
            // started at 1'000.
            database.execute(QString::fromUtf8(testCase.sql) + QStringLiteral(" WHERE rowid = 1"));
        });
        EXPECT_THROW(store->sessions(), InventoryStoreError) << testCase.name;
    }
}

TEST(StorageStateStore, ReadsDatesStoredAsNumbersOfSecondsSince1970)
{
    auto store = makeStore();
    store->recordCompletedSession(finished(1'000), {});
    store->database().write([](Database& database) {
        // Dates are normally stored as text, but a plain number is read as seconds since 1970. A
        // NULL completion date becomes an empty optional instead of an error.
        database.execute(QStringLiteral("UPDATE scanHistory SET startedAt = 1700000000, completedAt = NULL"));
    });
    const QList<InventoryScanSession> sessions = store->sessions();
    ASSERT_EQ(sessions.size(), 1);
    EXPECT_EQ(sessions.first().startedAt, at(1'700'000'000));
    EXPECT_FALSE(sessions.first().completedAt.has_value());
}

TEST(StorageStateStore, KeepsOnlyTheLatestMapAndMigrationValues)
{
    auto store = makeStore();
    // The two snapshots differ in identifier, path and checksum, so a row mixed from both would
    // show.
    const VevirOduzSnapshotMetadata first{
        QUuid::createUuid(), QUrl::fromLocalFile(QStringLiteral("/c/1.lflens")), 1, 5, 10, QByteArray(32, '\1')};
    const VevirOduzSnapshotMetadata second{
        QUuid::createUuid(), QUrl::fromLocalFile(QStringLiteral("/c/2.lflens")), 1, 7, 20, QByteArray(32, '\2')};
    store->saveVevirOduzSnapshotState(first);
    store->saveVevirOduzSnapshotState(second);
    const auto row = store->database().read([](Database& database) {
        // Plain columns beside count(*) come from an unspecified row when there are several; they
        // can be relied on here because n is checked to be 1.
        return *database.fetchOne(
            QStringLiteral("SELECT count(*) AS n, snapshotPath, checksum, savedAt FROM vevirOduzSnapshotState"));
    });
    EXPECT_EQ(row.integer(QStringLiteral("n")), 1);
    // The URL is stored as a plain local path, without the file scheme.
    EXPECT_EQ(row.text(QStringLiteral("snapshotPath")), QStringLiteral("/c/2.lflens"));
    EXPECT_EQ(row.blob(QStringLiteral("checksum")), QByteArray(32, '\2'));
    EXPECT_EQ(row.text(QStringLiteral("savedAt")), QStringLiteral("2025-06-15 15:06:40.000"));

    // A key that was not set gives an empty optional, which callers can tell apart from a stored
    // value.
    EXPECT_EQ(store->migrationValue(QStringLiteral("never-written")), std::nullopt);
    store->setMigrationValue(QStringLiteral("legacy-inventory-v1"), QStringLiteral("imported"));
    // Writing the same key again replaces its value, so an import can record its progress step by
    // step.
    store->setMigrationValue(QStringLiteral("legacy-inventory-v1"), QStringLiteral("complete"));
    EXPECT_EQ(store->migrationValue(QStringLiteral("legacy-inventory-v1")), QStringLiteral("complete"));
}

TEST(StorageStateStore, OpensItsFileInTheApplicationFolderAndKeepsHistoryAcrossOpenings)
{
    test::TemporaryDirectory directory;
    // Neither folder level exists yet, so opening must create both; the name also has a space in
    // it.
    const QString folder = directory.filePath(QStringLiteral("Application Support/Corvane"));
    const InventoryScanSession session = finished(1'000);
    // The returned store is held for this statement alone, so the history read further down has to
    // come from the file.
    StorageStateStore::open(folder)->recordCompletedSession(session, {});

    EXPECT_TRUE(QFileInfo::exists(folder + QStringLiteral("/State.sqlite")));
    // The folder must not be readable by the group; masking leaves the other permission bits out
    // of the comparison.
    EXPECT_EQ(QFile::permissions(folder) & QFileDevice::ReadGroup, QFileDevice::Permissions());
    EXPECT_EQ(StorageStateStore::open(folder)->sessions(), QList<InventoryScanSession>{session});
}

TEST(StorageStateStoreLegacyImport, ImportsFinishedSessionsTheirTotalsAndTheLatestMap)
{
    test::TemporaryDirectory directory;
    const QString path = directory.filePath(QStringLiteral("Inventory.sqlite"));
    // Written in the stored form, upper case without braces, so it can be compared directly with
    // the text column at the end.
    const QString done = QStringLiteral("AAAAAAAA-0000-4000-8000-000000000001");
    const QString older = QStringLiteral("AAAAAAAA-0000-4000-8000-000000000002");
    const QString running = QStringLiteral("AAAAAAAA-0000-4000-8000-000000000003");
    // The running scan is the newest and has its own file and map, so leaving it out must be
    // deliberate. Maps are added with the one for the older scan last: picking by insertion would
    // give older.lflens, while picking the newest finished scan gives done.lflens. The file row
    // with a malformed identifier must be passed over without failing the import.
    test::LegacyInventoryFixture(path)
        .withScanTable()
        .withFileTable()
        .withSnapshotTable()
        .scan(done, QStringLiteral("completed"), QStringLiteral("2024-05-02 10:00:00.000"))
        .scan(older, QStringLiteral("partial"), QStringLiteral("2024-05-01 10:00:00.000"))
        .scan(running, QStringLiteral("scanning"), QStringLiteral("2024-05-03 10:00:00.000"))
        .file(done, QStringLiteral("Xcode"), 100, true)
        .file(done, QStringLiteral("Xcode"), 50, false)
        .file(done, QStringLiteral("Other files"), 7, false)
        .file(running, QStringLiteral("Xcode"), 999, true)
        .file(QStringLiteral("not-a-uuid"), QStringLiteral("Xcode"), 5, false)
        .snapshot(running, QStringLiteral("/maps/running.lflens"))
        .snapshot(done, QStringLiteral("/maps/done.lflens"))
        .snapshot(older, QStringLiteral("/maps/older.lflens"));

    auto store = makeStore();
    store->importLegacyInventory(path);

    const QList<InventoryScanSession> sessions = store->sessions();
    ASSERT_EQ(sessions.size(), 2);
    EXPECT_EQ(sessions[0].id, QUuid(done));
    EXPECT_EQ(sessions[1].id, QUuid(older));
    EXPECT_EQ(sessions[1].status, InventoryScanStatus::partial);
    // Xcode adds up to 100 + 50 = 150 in 2 files, of which 100 come from the row flagged true. The
    // larger category comes first.
    EXPECT_EQ(store->categorySummaries(QUuid(done)),
              (QList<InventoryCategorySummary>{{QStringLiteral("Xcode"), 150, 2, 100},
                                               {QStringLiteral("Other files"), 7, 1, 0}}));
    // Counts over all sessions: the running scan and the malformed identifier must have left no
    // rows behind.
    EXPECT_EQ(count(*store, QStringLiteral("SELECT count(*) FROM scanCategoryHistory")), 2);
    const auto map = store->database().read([](Database& database) {
        return *database.fetchOne(QStringLiteral("SELECT snapshotPath, scanIdentifier FROM vevirOduzSnapshotState"));
    });
    EXPECT_EQ(map.text(QStringLiteral("snapshotPath")), QStringLiteral("/maps/done.lflens"));
    EXPECT_EQ(map.text(QStringLiteral("scanIdentifier")), done);
}

TEST(StorageStateStoreLegacyImport, MissingTablesCountAsEmpty)
{
    const QString done = QStringLiteral("AAAAAAAA-0000-4000-8000-000000000001");
    const struct {
        const char* name;
        std::function<void(test::LegacyInventoryFixture&)> build;
        // The last three fields are the row counts expected after the import, in the tables for
        // sessions, categories and the map.
        qint64 sessions;
        qint64 categoryRows;
        qint64 maps;
    } cases[] = {
        {"no scan table", [](auto& f) { f.withFileTable().withSnapshotTable(); }, 0, 0, 0},
        {"only the scan table",
         [&](auto& f) {
             // The date has no fraction of a second here, unlike in the test above, and must be
             // accepted as well.
             f.withScanTable().scan(done, QStringLiteral("completed"), QStringLiteral("2024-05-02 10:00:00"));
         },
         1, 0, 0},
        {"no file table",
         [&](auto& f) {
             // A limited scan counts as finished, so both its session and its map are imported
             // even though there are no files to total.
             f.withScanTable().withSnapshotTable().scan(done, QStringLiteral("limited"),
                                                        QStringLiteral("2024-05-02 10:00:00"));
             f.snapshot(done, QStringLiteral("/m.lflens"));
         },
         1, 0, 1},
    };
    for (const auto& testCase : cases) {
        test::TemporaryDirectory directory;
        const QString path = directory.filePath(QStringLiteral("Inventory.sqlite"));
        {
            // The inner block ends the fixture's life before the import opens the same path.
            test::LegacyInventoryFixture fixture(path);
            testCase.build(fixture);
        }
        auto store = makeStore();
        store->importLegacyInventory(path);
        EXPECT_EQ(count(*store, QStringLiteral("SELECT count(*) FROM scanHistory")), testCase.sessions)
            << testCase.name;
        EXPECT_EQ(count(*store, QStringLiteral("SELECT count(*) FROM scanCategoryHistory")), testCase.categoryRows)
            << testCase.name;
        EXPECT_EQ(count(*store, QStringLiteral("SELECT count(*) FROM vevirOduzSnapshotState")), testCase.maps)
            << testCase.name;
    }
}

TEST(StorageStateStoreLegacyImport, AFileThatCannotBeReadLeavesTheStoreAsItWas)
{
    test::TemporaryDirectory directory;
    // Recorded in every store before the import, so both lost and added sessions would show.
    const InventoryScanSession kept = finished(1'000);
    const struct {
        const char* name;
        // Called inside the loop, so the file is created just before its own case imports it.
        std::function<QString()> makeFile;
        bool keptAside; // damaged: set aside and nothing imported, else the import throws
    } cases[] = {
        {"not a database",
         [&] { return directory.writeFile(QStringLiteral("garbage.sqlite"), QByteArray(8192, '\x5a')); }, true},
        {"a bad session status",
         [&] {
             // This file is a readable database with a status the import does not know. It is
             // therefore not treated as damaged: the import throws and the file stays in place.
             const QString path = directory.filePath(QStringLiteral("status.sqlite"));
             test::LegacyInventoryFixture(path).withScanTable().scan(
                 QStringLiteral("AAAAAAAA-0000-4000-8000-000000000001"), QStringLiteral("Done"),
                 QStringLiteral("2024-05-02 10:00:00"));
             return path;
         },
         false},
    };
    for (const auto& testCase : cases) {
        auto store = makeStore();
        store->recordCompletedSession(kept, {});
        const QString path = testCase.makeFile();
        if (testCase.keptAside) {
            EXPECT_NO_THROW(store->importLegacyInventory(path)) << testCase.name;
            EXPECT_FALSE(QFileInfo::exists(path)) << testCase.name;
            // The damaged file is renamed, not deleted: its old path is gone and exactly one entry
            // with the added .corrupt- suffix stands beside it.
            EXPECT_EQ(
                QDir(directory.path()).entryList({QFileInfo(path).fileName() + QStringLiteral(".corrupt-*")}).size(), 1)
                << testCase.name;
        } else {
            EXPECT_THROW(store->importLegacyInventory(path), AppError) << testCase.name;
            EXPECT_TRUE(QFileInfo::exists(path)) << testCase.name;
        }
        // Holds for both outcomes: a failed import must not leave part of its data behind or touch
        // what was stored before.
        EXPECT_EQ(store->sessions(), QList<InventoryScanSession>{kept}) << testCase.name;
    }

    auto store = makeStore();
    // A missing file is the normal case of nothing to import, so no exception is expected.
    store->importLegacyInventory(directory.filePath(QStringLiteral("missing.sqlite")));
    EXPECT_TRUE(store->sessions().isEmpty());
    // SQLite's default way of opening creates an absent file; the import must not leave such an
    // empty database behind.
    EXPECT_FALSE(QFileInfo::exists(directory.filePath(QStringLiteral("missing.sqlite"))));
}
