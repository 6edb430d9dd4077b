/*
 * Keeps the scan history in SQLite: sessions, their totals per category, the metadata of one
 * snapshot, and key-value markers for migration steps. The constructor runs the schema migration,
 * so the tables exist before any method touches them. Reads and writes then go through the queue
 * as closures, and both paths that add sessions end by trimming the history to historyLimit.
 * importLegacyInventory feeds an older database into the same write helpers after reading it
 * completely into memory. Rows are mapped to values by column name, so the SQL texts, the schema
 * and the readers have to change together.
 */
#include "storage/StorageStateStore.h"

#include "platform/foundation/ApplicationFolder.h"
#include "platform/foundation/DatabaseValues.h"
#include "platform/sqlite/Database.h"
#include "platform/sqlite/DatabaseError.h"
#include "platform/sqlite/DatabaseMigrator.h"
#include "platform/sqlite/DatabaseQueue.h"
#include "platform/sqlite/DatabaseStatement.h"
#include "platform/sqlite/OwnDatabaseFile.h"
#include "storage/InventoryStoreError.h"
#include "storage/StorageLogging.h"
#include "storage/StoredValueReading.h"
#include "storage/VevirOduzSnapshotMetadata.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QUrl>

#include <limits>
#include <utility>

namespace corvane {

const QString StorageStateStore::databaseFileName = QStringLiteral("State.sqlite");

namespace {

const QString migrationIdentifier = QStringLiteral("v1-bounded-storage-state");

// The statements have no IF NOT EXISTS, so they can run once per database, and a later change of
// tables needs a migration of its own. Category totals hang on their session through ON DELETE
// CASCADE, which SQLite honours only while foreign keys are enabled on the connection. The
// snapshot table has no such reference: its row can name a session absent from the history and
// outlives the trimming of that session.
const QString stateStoreSchema = QStringLiteral(
    "CREATE TABLE scanHistory (\n"
    "    id TEXT PRIMARY KEY,\n"
    "    authorizedRootIdentifier TEXT NOT NULL,\n"
    "    rootDisplayName TEXT NOT NULL,\n"
    "    startedAt DATETIME NOT NULL,\n"
    "    completedAt DATETIME,\n"
    "    status TEXT NOT NULL,\n"
    "    scannedItemCount INTEGER NOT NULL,\n"
    "    inaccessibleItemCount INTEGER NOT NULL\n"
    ");\n"
    "CREATE TABLE scanCategoryHistory (\n"
    "    scanIdentifier TEXT NOT NULL REFERENCES scanHistory(id) ON DELETE CASCADE,\n"
    "    category TEXT NOT NULL,\n"
    "    allocatedBytes INTEGER NOT NULL,\n"
    "    itemCount INTEGER NOT NULL,\n"
    "    cleanupCandidateBytes INTEGER NOT NULL,\n"
    "    PRIMARY KEY (scanIdentifier, category)\n"
    ");\n"
    "CREATE TABLE vevirOduzSnapshotState (\n"
    "    scanIdentifier TEXT PRIMARY KEY,\n"
    "    snapshotVersion INTEGER NOT NULL,\n"
    "    snapshotPath TEXT NOT NULL,\n"
    "    checksum BLOB NOT NULL,\n"
    "    nodeCount INTEGER NOT NULL,\n"
    "    totalAllocatedBytes INTEGER NOT NULL,\n"
    "    savedAt DATETIME NOT NULL\n"
    ");\n"
    "CREATE TABLE storageMigration (\n"
    "    key TEXT PRIMARY KEY,\n"
    "    value TEXT NOT NULL\n"
    ");\n"
    "CREATE INDEX scanHistory_startedAt ON scanHistory (startedAt);");

// Updates an existing row in place. INSERT OR REPLACE would delete the old row first, and with
// foreign keys enabled that would cascade to the session's category totals.
const QString upsertSession = QStringLiteral(
    "INSERT INTO scanHistory\n"
    "(id, authorizedRootIdentifier, rootDisplayName, startedAt,\n"
    " completedAt, status, scannedItemCount, inaccessibleItemCount)\n"
    "VALUES (?, ?, ?, ?, ?, ?, ?, ?)\n"
    "ON CONFLICT(id) DO UPDATE SET\n"
    "    authorizedRootIdentifier = excluded.authorizedRootIdentifier,\n"
    "    rootDisplayName = excluded.rootDisplayName,\n"
    "    startedAt = excluded.startedAt,\n"
    "    completedAt = excluded.completedAt,\n"
    "    status = excluded.status,\n"
    "    scannedItemCount = excluded.scannedItemCount,\n"
    "    inaccessibleItemCount = excluded.inaccessibleItemCount");
const QString deleteCategories = QStringLiteral("DELETE FROM scanCategoryHistory WHERE scanIdentifier = ?");
// When one list names a category twice, the later entry overwrites the earlier one; nothing is
// added up.
const QString upsertCategory = QStringLiteral(
    "INSERT INTO scanCategoryHistory\n"
    "(scanIdentifier, category, allocatedBytes, itemCount,\n"
    " cleanupCandidateBytes)\n"
    "VALUES (?, ?, ?, ?, ?)\n"
    "ON CONFLICT(scanIdentifier, category) DO UPDATE SET\n"
    "    allocatedBytes = excluded.allocatedBytes,\n"
    "    itemCount = excluded.itemCount,\n"
    "    cleanupCandidateBytes = excluded.cleanupCandidateBytes");
// With a limit of 3 and five sessions, the two with the oldest startedAt go, and their category
// rows with them by cascade. The order is by start, not by time of recording, so a session older
// than all the kept ones is removed in the same write that added it. Dates are compared as stored,
// so databaseDateText has to give texts that sort by time.
const QString trimHistory = QStringLiteral(
    "DELETE FROM scanHistory\n"
    "WHERE id NOT IN (\n"
    "    SELECT id FROM scanHistory\n"
    "    ORDER BY startedAt DESC\n"
    "    LIMIT ?\n"
    ")");
const QString selectSessions = QStringLiteral("SELECT * FROM scanHistory ORDER BY startedAt DESC");
const QString selectCategories = QStringLiteral(
    "SELECT category, allocatedBytes, itemCount,\n"
    "       cleanupCandidateBytes\n"
    "FROM scanCategoryHistory\n"
    "WHERE scanIdentifier = ?\n"
    "ORDER BY allocatedBytes DESC, category COLLATE NOCASE");
const QString deleteSnapshots = QStringLiteral("DELETE FROM vevirOduzSnapshotState");
const QString insertSnapshot = QStringLiteral(
    "INSERT INTO vevirOduzSnapshotState\n"
    "(scanIdentifier, snapshotVersion, snapshotPath, checksum,\n"
    " nodeCount, totalAllocatedBytes, savedAt)\n"
    "VALUES (?, ?, ?, ?, ?, ?, ?)");
const QString selectMigrationValue = QStringLiteral("SELECT value FROM storageMigration WHERE key = ?");
const QString upsertMigrationValue = QStringLiteral(
    "INSERT INTO storageMigration (key, value)\n"
    "VALUES (?, ?)\n"
    "ON CONFLICT(key) DO UPDATE SET value = excluded.value");

const QString selectLegacySessions = QStringLiteral(
    "SELECT * FROM inventoryScan\n"
    "WHERE status != ?\n"
    "ORDER BY startedAt DESC");
// Derives the totals from the file rows. Three files in one category, 100 bytes at low risk with a
// rule, 50 at low risk without one and 30 at another risk, give 180 allocated bytes, 3 items and
// 100 candidate bytes. COALESCE covers a group whose sizes are all NULL, where SUM itself would be
// NULL.
const QString selectLegacyCategories = QStringLiteral(
    "SELECT f.scanIdentifier AS scanIdentifier,\n"
    "       f.category AS category,\n"
    "       COALESCE(SUM(f.allocatedSize), 0) AS allocatedBytes,\n"
    "       COUNT(*) AS itemCount,\n"
    "       COALESCE(SUM(\n"
    "           CASE WHEN f.cleanupRisk = 'low'\n"
    "                     AND f.cleanupRuleIdentifier IS NOT NULL\n"
    "                THEN f.allocatedSize ELSE 0 END\n"
    "       ), 0) AS cleanupCandidateBytes\n"
    "FROM fileInventory f\n"
    "JOIN inventoryScan s ON s.id = f.scanIdentifier\n"
    "WHERE s.status != ?\n"
    "GROUP BY f.scanIdentifier, f.category");
// Takes the snapshot of the most recently started scan that is not marked as scanning, as the new
// table holds a single row. The join drops a snapshot whose scan has no row.
const QString selectLegacySnapshot = QStringLiteral(
    "SELECT sl.*\n"
    "FROM vevirOduzSnapshot sl\n"
    "JOIN inventoryScan s ON s.id = sl.scanIdentifier\n"
    "WHERE s.status != ?\n"
    "ORDER BY s.startedAt DESC\n"
    "LIMIT 1");

// Marked noreturn so that callers can use the checked value right after the call without a further
// branch.
[[noreturn]] void invalidStoredRecord()
{
    throw InventoryStoreError(InventoryStoreError::Case::invalidStoredRecord);
}

// Serves both scanHistory and the earlier inventoryScan, so these column names have to exist in
// both. A status text that names no known status throws, which ends the whole read rather than
// skipping the row.
InventoryScanSession sessionFromRow(const DatabaseRow& row)
{
    InventoryScanSession session;
    session.id = stored::uuid(row, QStringLiteral("id"));
    session.authorizedRootIdentifier = stored::uuid(row, QStringLiteral("authorizedRootIdentifier"));
    const auto status = inventoryScanStatusFromString(stored::text(row, QStringLiteral("status")));
    if (!status)
        invalidStoredRecord();
    session.status = *status;
    session.rootDisplayName = stored::text(row, QStringLiteral("rootDisplayName"));
    session.startedAt = stored::date(row, QStringLiteral("startedAt"));
    session.completedAt = stored::optionalDate(row, QStringLiteral("completedAt"));
    session.scannedItemCount = stored::integer(row, QStringLiteral("scannedItemCount"));
    session.inaccessibleItemCount = stored::integer(row, QStringLiteral("inaccessibleItemCount"));
    return session;
}

DatabaseValue optionalDateValue(const std::optional<QDateTime>& date)
{
    return date ? DatabaseValue(databaseDateText(*date)) : DatabaseValue();
}

void writeSession(Database& database, const InventoryScanSession& session)
{
    database.cachedStatement(upsertSession)
        .execute({databaseUuidText(session.id), databaseUuidText(session.authorizedRootIdentifier),
                  session.rootDisplayName, databaseDateText(session.startedAt), optionalDateValue(session.completedAt),
                  toString(session.status), session.scannedItemCount, session.inaccessibleItemCount});
}

// The session row has to be there first, because each category row references it. An empty list
// writes nothing and does not clear older rows; recordCompletedSession deletes those itself.
void writeCategories(Database& database, const QUuid& session, const QList<InventoryCategorySummary>& summaries)
{
    DatabaseStatement statement = database.cachedStatement(upsertCategory);
    const QString sessionText = databaseUuidText(session);
    for (const InventoryCategorySummary& summary : summaries) {
        statement.execute(
            {sessionText, summary.category, summary.allocatedBytes, summary.itemCount, summary.cleanupCandidateBytes});
    }
}

// Clears the table whichever session the old row named, so it holds at most one snapshot.
// QUrl::toLocalFile gives an empty string for a URL that is not a local file, so the snapshot
// needs a file URL.
void writeSnapshot(Database& database, const VevirOduzSnapshotMetadata& snapshot, const QDateTime& savedAt)
{
    database.execute(deleteSnapshots);
    database.execute(insertSnapshot,
                     {databaseUuidText(snapshot.scanIdentifier), qint64(snapshot.version), snapshot.url.toLocalFile(),
                      snapshot.checksum, snapshot.nodeCount, snapshot.totalAllocatedBytes, databaseDateText(savedAt)});
}

void trim(Database& database)
{
    database.execute(trimHistory, {StorageStateStore::historyLimit});
}

void migrate(DatabaseQueue& queue)
{
    DatabaseMigrator migrator;
    migrator.registerMigration(migrationIdentifier, [](Database& database) { database.execute(stateStoreSchema); });
    migrator.migrate(queue);
}

// Holds everything taken from the earlier database, so that it can be closed before the import
// writes. A session without an entry in summaries has no totals.
struct LegacyInventory {
    QList<InventoryScanSession> sessions;
    QHash<QUuid, QList<InventoryCategorySummary>> summaries;
    std::optional<VevirOduzSnapshotMetadata> snapshot;
};

LegacyInventory readLegacyInventory(Database& database)
{
    LegacyInventory legacy;
    if (!database.tableExists(QStringLiteral("inventoryScan")))
        return legacy;
    const QString scanning = toString(InventoryScanStatus::scanning);

    QSet<QUuid> sessionIds;
    for (const DatabaseRow& row : database.fetchAll(selectLegacySessions, {scanning})) {
        legacy.sessions.append(sessionFromRow(row));
        sessionIds.insert(legacy.sessions.last().id);
    }

    // Without sessions the grouping over the file rows is skipped, since each row it gave would be
    // dropped below.
    if (database.tableExists(QStringLiteral("fileInventory")) && !legacy.sessions.isEmpty()) {
        for (const DatabaseRow& row : database.fetchAll(selectLegacyCategories, {scanning})) {
            // Totals are history, not identity: a row that names no imported session is left out.
            const auto identifierText = row.value(QStringLiteral("scanIdentifier")).textOrUtf8Blob();
            const auto identifier = identifierText ? uuidFromDatabaseText(*identifierText) : std::nullopt;
            const auto category = row.value(QStringLiteral("category")).textOrUtf8Blob();
            if (!identifier || !sessionIds.contains(*identifier) || !category)
                continue;
            legacy.summaries[*identifier].append({*category, stored::integer(row, QStringLiteral("allocatedBytes")),
                                                  stored::integer(row, QStringLiteral("itemCount")),
                                                  stored::integer(row, QStringLiteral("cleanupCandidateBytes"))});
        }
    }

    if (database.tableExists(QStringLiteral("vevirOduzSnapshot"))) {
        if (const auto row = database.fetchOne(selectLegacySnapshot, {scanning})) {
            VevirOduzSnapshotMetadata snapshot;
            snapshot.scanIdentifier = stored::uuid(*row, QStringLiteral("scanIdentifier"));
            const qint64 version = stored::integer(*row, QStringLiteral("snapshotVersion"));
            // Checked before narrowing: 4294967296, one past the largest quint32, would otherwise
            // turn into version 0.
            if (version < 0 || version > qint64(std::numeric_limits<quint32>::max()))
                invalidStoredRecord();
            snapshot.version = quint32(version);
            snapshot.url = QUrl::fromLocalFile(stored::text(*row, QStringLiteral("snapshotPath")));
            snapshot.checksum = stored::blob(*row, QStringLiteral("checksum"));
            snapshot.nodeCount = stored::integer(*row, QStringLiteral("nodeCount"));
            snapshot.totalAllocatedBytes = stored::integer(*row, QStringLiteral("totalAllocatedBytes"));
            legacy.snapshot = snapshot;
        }
    }
    return legacy;
}

} // namespace

std::unique_ptr<StorageStateStore> StorageStateStore::open(const QString& applicationFolder, Clock clock)
{
    ensureApplicationFolder(applicationFolder);
    // Everything here is rebuilt by later scans, so a damaged file is no reason to refuse them.
    const OwnDatabaseFile file{QDir(applicationFolder).filePath(databaseFileName),
                               QStringLiteral("The scan history database"),
                               &lcStorage,
                               {}};
    std::unique_ptr<StorageStateStore> store;
    // The store is built inside the callback, so opening the file, the page check and the schema
    // migration in the constructor all happen within openOwnDatabase. The clock is copied rather
    // than moved, which leaves it intact should the callback run again.
    openOwnDatabase(file, [&] {
        DatabaseConfiguration configuration;
        // A few thousand rows at most, so reading every page at the start costs little and finds
        // damage before a finished scan fails to be recorded.
        configuration.prepareDatabase = checkEveryDatabasePage;
        store = std::make_unique<StorageStateStore>(std::make_unique<DatabaseQueue>(file.path, configuration), clock);
    });
    return store;
}

std::unique_ptr<StorageStateStore> StorageStateStore::inMemory(Clock clock)
{
    return std::make_unique<StorageStateStore>(DatabaseQueue::inMemory(), std::move(clock));
}

// Needs a non-null queue, which it migrates at once. An empty clock is replaced with the current
// UTC time, so clock_ can be called without a check.
StorageStateStore::StorageStateStore(std::unique_ptr<DatabaseQueue> database, Clock clock)
    : database_(std::move(database))
    , clock_(clock ? std::move(clock) : Clock([] { return QDateTime::currentDateTimeUtc(); }))
{
    migrate(*database_);
}

StorageStateStore::~StorageStateStore() = default;

void StorageStateStore::recordCompletedSession(const InventoryScanSession& session,
                                               const QList<InventoryCategorySummary>& summaries)
{
    // The session row comes first because the category rows reference it. The old totals go before
    // the new ones are written: if A and B were stored and just A comes now, B would otherwise
    // linger. Trimming comes last so that the new session counts towards the limit.
    database_->write([&](Database& database) {
        writeSession(database, session);
        database.execute(deleteCategories, {databaseUuidText(session.id)});
        writeCategories(database, session.id, summaries);
        trim(database);
    });
}

QList<InventoryScanSession> StorageStateStore::sessions()
{
    return database_->read([](Database& database) {
        QList<InventoryScanSession> sessions;
        for (const DatabaseRow& row : database.fetchAll(selectSessions))
            sessions.append(sessionFromRow(row));
        return sessions;
    });
}

QList<InventoryCategorySummary> StorageStateStore::categorySummaries(const QUuid& session)
{
    // A session that is unknown or has no totals gives an empty list, not an error.
    return database_->read([&](Database& database) {
        QList<InventoryCategorySummary> summaries;
        for (const DatabaseRow& row : database.fetchAll(selectCategories, {databaseUuidText(session)})) {
            summaries.append({stored::text(row, QStringLiteral("category")),
                              stored::integer(row, QStringLiteral("allocatedBytes")),
                              stored::integer(row, QStringLiteral("itemCount")),
                              stored::integer(row, QStringLiteral("cleanupCandidateBytes"))});
        }
        return summaries;
    });
}

void StorageStateStore::saveVevirOduzSnapshotState(const VevirOduzSnapshotMetadata& snapshot)
{
    const QDateTime savedAt = clock_();
    database_->write([&](Database& database) { writeSnapshot(database, snapshot, savedAt); });
}

std::optional<QString> StorageStateStore::migrationValue(const QString& key)
{
    return database_->read([&](Database& database) -> std::optional<QString> {
        const auto row = database.fetchOne(selectMigrationValue, {key});
        if (!row)
            return std::nullopt;
        return stored::text(*row, QStringLiteral("value"));
    });
}

void StorageStateStore::setMigrationValue(const QString& key, const QString& value)
{
    database_->write([&](Database& database) { database.execute(upsertMigrationValue, {key, value}); });
}

// A missing file returns quietly, a damaged one is set aside and also returns normally, and other
// database errors reach the caller. The method neither deletes the file after a successful import
// nor sets a migration marker; both are left to the caller. Sessions are written by id, so a
// repeated import updates rows instead of duplicating them.
void StorageStateStore::importLegacyInventory(const QString& legacyPath)
{
    const OwnDatabaseFile file{legacyPath, QStringLiteral("The earlier inventory database"), &lcStorage, {}};
    const QString nothingImported = QStringLiteral("nothing is imported from it");
    // Old history that cannot be read is not worth retrying at every launch: it is kept aside
    // for whoever wants to look into it, and there is nothing to import.
    if (const std::optional<QString> problem = ownDatabaseEntryProblem(legacyPath)) {
        setDatabaseAside(file, *problem, nothingImported);
        return;
    }
    // Comes after the entry check, because QFileInfo::exists follows links and reports a dangling
    // one as missing.
    if (!QFileInfo::exists(legacyPath))
        return;
    LegacyInventory legacy;
    try {
        // Closed again at the end of this block, before anything is written here.
        DatabaseQueue legacyDatabase(legacyPath);
        legacy = legacyDatabase.read([](Database& database) { return readLegacyInventory(database); });
    } catch (const DatabaseError& error) {
        // Damage will not pass by itself, while another failure may, so in that case the file
        // stays where it is.
        if (!isDatabaseDamage(error))
            throw;
        setDatabaseAside(file, error.description(), nothingImported);
        return;
    }
    const QDateTime savedAt = clock_();
    // Imported sessions compete by start time with those already in the history, so one trim after
    // the last of them is enough. Without an earlier snapshot, a stored one is left alone.
    database_->write([&](Database& database) {
        for (const InventoryScanSession& session : legacy.sessions) {
            writeSession(database, session);
            writeCategories(database, session.id, legacy.summaries.value(session.id));
        }
        if (legacy.snapshot)
            writeSnapshot(database, *legacy.snapshot, savedAt);
        trim(database);
    });
}

} // namespace corvane
