/*
 * Keeps cleanup transactions, their receipts and items, and restoration attempts in one SQLite
 * database. Opening prepares the folder, then the connection, then the schema, and hands out the
 * store only after that. A change is first checked on its own, then against the stored rows inside
 * database_->write, and written in that same call, so the check and the change see the same data.
 * Reads turn rows into records through the FromRow functions, which throw rather than return a
 * half-read record. Updates need the rows that createTransaction stored, because they compare
 * against them.
 */
#include "cleanup/recovery/SQLiteRecoveryVaultStore.h"

#include "cleanup/CleanupLogging.h"
#include "cleanup/recovery/CleanupReceiptRecord.h"
#include "cleanup/recovery/CleanupTransactionRecord.h"
#include "cleanup/recovery/RecoveryRecordValidation.h"
#include "cleanup/recovery/RecoveryVaultItemRecord.h"
#include "cleanup/recovery/RecoveryVaultValidationError.h"
#include "platform/foundation/AppPaths.h"
#include "platform/foundation/ApplicationFolder.h"
#include "platform/foundation/DatabaseValues.h"
#include "platform/sqlite/Database.h"
#include "platform/sqlite/DatabaseError.h"
#include "platform/sqlite/DatabaseMigrator.h"
#include "platform/sqlite/DatabaseQueue.h"
#include "platform/sqlite/OwnDatabaseFile.h"

#include <QDir>

#include <cstdlib>
#include <optional>
#include <utility>

namespace corvane {

namespace {

// Applied in this order and recorded by identifier; a file that already recorded them is left as
// it is.
const DatabaseMigrator& recoveryMigrator()
{
    // A local static is built once, on first use, even when several threads ask at the same time.
    // Since a file skips the identifiers it has recorded, editing the body of a migration already
    // in use would reach new files only; a schema change belongs in a further migration at the
    // end.
    static const DatabaseMigrator migrator = [] {
        DatabaseMigrator built;
        built.registerMigration(QStringLiteral("v1-recovery-vault"), [](Database& database) {
            // Receipts and items refer to their transaction, so its row must exist first and
            // deleting it takes them along. SQLite acts on these references only where foreign key
            // enforcement is on for the connection. The receipt uses the transaction's identifier
            // as its primary key, which limits a transaction to one receipt.
            database.execute(QStringLiteral(
                "CREATE TABLE cleanupTransaction (\n"
                "  id TEXT PRIMARY KEY,\n"
                "  scanIdentifier TEXT NOT NULL,\n"
                "  startedAt DATETIME NOT NULL,\n"
                "  plannedItemCount INTEGER NOT NULL,\n"
                "  completedAt DATETIME,\n"
                "  state TEXT NOT NULL\n"
                ");\n"
                "CREATE TABLE cleanupReceipt (\n"
                "  transactionIdentifier TEXT PRIMARY KEY REFERENCES cleanupTransaction(id) ON DELETE CASCADE,\n"
                "  scanIdentifier TEXT NOT NULL,\n"
                "  startedAt DATETIME NOT NULL,\n"
                "  completedAt DATETIME,\n"
                "  applicationVersion TEXT NOT NULL,\n"
                "  edition TEXT NOT NULL,\n"
                "  selectedBytes INTEGER NOT NULL,\n"
                "  verifiedReclaimedBytes INTEGER NOT NULL,\n"
                "  recoverableBytes INTEGER NOT NULL,\n"
                "  permanentBytes INTEGER NOT NULL,\n"
                "  processedItemCount INTEGER NOT NULL,\n"
                "  skippedItemCount INTEGER NOT NULL,\n"
                "  failedItemCount INTEGER NOT NULL,\n"
                "  recoveryExpiration DATETIME\n"
                ");\n"
                "CREATE TABLE recoveryVaultItem (\n"
                "  id TEXT PRIMARY KEY,\n"
                "  transactionIdentifier TEXT NOT NULL REFERENCES cleanupTransaction(id) ON DELETE CASCADE,\n"
                "  inventoryRecordIdentifier TEXT NOT NULL,\n"
                "  originalAuthorizedRootIdentifier TEXT NOT NULL,\n"
                "  originalRelativePath TEXT NOT NULL,\n"
                "  vaultRelativePath TEXT,\n"
                "  originalVolumeIdentifier TEXT,\n"
                "  originalFileResourceIdentifier TEXT,\n"
                "  logicalSize INTEGER NOT NULL,\n"
                "  allocatedSize INTEGER NOT NULL,\n"
                "  removalDate DATETIME,\n"
                "  expirationDate DATETIME,\n"
                "  checksum BLOB,\n"
                "  restorationState TEXT NOT NULL,\n"
                "  statusMessage TEXT\n"
                ");\n"
                "CREATE INDEX recoveryVaultItem_transaction_state\n"
                "  ON recoveryVaultItem (transactionIdentifier, restorationState);\n"));
        });
        built.registerMigration(QStringLiteral("v2-restoration-attempts"), [](Database& database) {
            // An attempt hangs on both the transaction and the item, and goes when either is
            // deleted. The schema does not check that the item belongs to that transaction;
            // recordRestorationAttempt does so before inserting.
            database.execute(QStringLiteral(
                "CREATE TABLE restorationAttempt (\n"
                "  id TEXT PRIMARY KEY,\n"
                "  transactionIdentifier TEXT NOT NULL REFERENCES cleanupTransaction(id) ON DELETE CASCADE,\n"
                "  vaultItemIdentifier TEXT NOT NULL REFERENCES recoveryVaultItem(id) ON DELETE CASCADE,\n"
                "  attemptedAt DATETIME NOT NULL,\n"
                "  destinationAuthorizedRootIdentifier TEXT NOT NULL,\n"
                "  destinationRelativePath TEXT NOT NULL,\n"
                "  outcome TEXT NOT NULL,\n"
                "  message TEXT NOT NULL\n"
                ");\n"
                "CREATE INDEX restorationAttempt_transaction_item\n"
                "  ON restorationAttempt (transactionIdentifier, vaultItemIdentifier, attemptedAt);\n"));
        });
        // Trash moves and staged deletions of this host, written down before each begins, so
        // that one cut short is finished at the next launch. Names and paths are bytes.
        built.registerMigration(QStringLiteral("v3-removals-in-progress"), [](Database& database) {
            // AUTOINCREMENT keeps SQLite from giving a deleted row's id to a later one, so an id
            // stays tied to one removal. The table has no reference to cleanupTransaction, so its
            // rows neither need a stored cleanup nor vanish with one.
            database.execute(
                QStringLiteral("CREATE TABLE removalInProgress (\n"
                               "  id INTEGER PRIMARY KEY AUTOINCREMENT,\n"
                               "  launchIdentifier TEXT NOT NULL,\n"
                               "  kind TEXT NOT NULL,\n"
                               "  folderPath BLOB NOT NULL,\n"
                               "  entryName BLOB NOT NULL,\n"
                               "  original BLOB NOT NULL,\n"
                               "  volumeIdentifier TEXT NOT NULL,\n"
                               "  fileResourceIdentifier TEXT NOT NULL,\n"
                               "  committed INTEGER NOT NULL,\n"
                               "  startedAt DATETIME NOT NULL\n"
                               ");\n"));
        });
        // A removal run's ended acts stay until the run ends, with the bytes it counts for each, so
        // the next launch can tell what a killed run had already removed.
        built.registerMigration(QStringLiteral("v4-removal-runs"), [](Database& database) {
            // SQLite adds a NOT NULL column to an existing table only with a default that is not
            // null. Rows written before this migration therefore read as 0 in both columns.
            database.execute(
                QStringLiteral("ALTER TABLE removalInProgress ADD COLUMN run INTEGER NOT NULL DEFAULT 0;\n"
                               "ALTER TABLE removalInProgress ADD COLUMN countedBytes INTEGER NOT NULL DEFAULT 0;\n"));
        });
        return built;
    }();
    return migrator;
}

} // namespace

// Takes over the queue as it is and does not touch the schema; migrated() is the step that brings
// the tables up to date.
SQLiteRecoveryVaultStore::SQLiteRecoveryVaultStore(std::unique_ptr<DatabaseQueue> database)
    : database_(std::move(database))
{
}

// Defined here because unique_ptr needs the complete DatabaseQueue type to destroy it, and this
// file includes it.
SQLiteRecoveryVaultStore::~SQLiteRecoveryVaultStore() = default;

// Differs from open() only in taking the folder from the environment's application paths.
std::shared_ptr<SQLiteRecoveryVaultStore> SQLiteRecoveryVaultStore::openDefault()
{
    return open(AppPaths::fromEnvironment().applicationSupport());
}

std::shared_ptr<SQLiteRecoveryVaultStore> SQLiteRecoveryVaultStore::open(const QString& applicationFolder)
{
    // Comes first because SQLite creates a missing database file but not a missing folder.
    ensureApplicationFolder(applicationFolder);
    // Without a database no removal can be recorded, so a damaged one makes way for a new one;
    // it is kept, with its log, for whoever wants to look into it.
    const OwnDatabaseFile file{
        QDir(applicationFolder).filePath(databaseFileName()), QStringLiteral("The recovery database"), &lcCleanup, {}};
    // Declared outside the callable so that it outlives it. Should the opening run more than once,
    // the assignment replaces the earlier store with the later one.
    std::shared_ptr<SQLiteRecoveryVaultStore> store;
    openOwnDatabase(file, [&] { store = openFile(file.path); });
    return store;
}

// Opens exactly the file at this path and lets errors out. Making way for a new database is left
// to open(), which wraps this call.
std::shared_ptr<SQLiteRecoveryVaultStore> SQLiteRecoveryVaultStore::openFile(const QString& path)
{
    DatabaseConfiguration configuration;
    // A write-ahead log with a full sync on every commit: each recorded outcome is on disk
    // before the call returns (its file may be unlinked right after), at about one sync per
    // commit where the rollback journal needs four and a journal file made and removed.
    configuration.prepareDatabase = [](Database& database) {
        // Damage further in than the schema shows only when a page is read, perhaps in the
        // middle of a removal; the records are small, so every page is read once here, before
        // anything is written to a file that may be kept aside as it was.
        checkEveryDatabasePage(database);
        const std::optional<QString> mode =
            database.fetchValue(QStringLiteral("PRAGMA journal_mode = WAL")).textValue();
        if (mode != QStringLiteral("wal"))
            qCWarning(lcCleanup, "The recovery database keeps its %s journal",
                      qUtf8Printable(mode.value_or(QString())));
        // Set after the journal mode and whatever its answer, because synchronous belongs to the
        // connection and is not kept in the file: each connection needs it again.
        database.execute(QStringLiteral("PRAGMA synchronous = FULL"));
    };
    // The configuration is moved into the queue, so whatever it has to hold must be set above this
    // line.
    return migrated(std::make_unique<DatabaseQueue>(path, std::move(configuration)));
}

// Brings a queue's database up to the current schema and wraps it in a store.
std::shared_ptr<SQLiteRecoveryVaultStore> SQLiteRecoveryVaultStore::migrated(std::unique_ptr<DatabaseQueue> database)
{
    auto store = std::make_shared<SQLiteRecoveryVaultStore>(std::move(database));
    // The store already owns the queue here, so when a migration throws, the shared pointer
    // releases both and the caller gets no store with half a schema.
    recoveryMigrator().migrate(store->database());
    return store;
}

} // namespace corvane

namespace corvane {

namespace {

using Error = RecoveryVaultValidationError;

// Being noreturn, it lets callers use an optional right after the check that calls it, and lets
// decoded() end its handler without a return value.
[[noreturn]] void fail(Error::Case errorCase)
{
    throw Error(errorCase);
}

const QString selectTransaction = QStringLiteral("SELECT * FROM cleanupTransaction WHERE id = ?");
const QString selectReceipt = QStringLiteral("SELECT * FROM cleanupReceipt WHERE transactionIdentifier = ?");
const QString selectItem = QStringLiteral("SELECT * FROM recoveryVaultItem WHERE id = ?");
// Leaves out scanIdentifier, startedAt, applicationVersion, edition and selectedBytes, the
// receipt's identity, so no update can alter them. The nine placeholders are filled by position in
// writeReceiptTotals; a column added here must be added there at the same place.
const QString updateReceiptStatement = QStringLiteral(
    "UPDATE cleanupReceipt\nSET completedAt = ?, verifiedReclaimedBytes = ?,\n    recoverableBytes = ?, permanentBytes "
    "= ?,\n"
    "    processedItemCount = ?, skippedItemCount = ?, failedItemCount = ?,\n    recoveryExpiration = ?\n"
    "WHERE transactionIdentifier = ?");

// The writing side of optionalDate: no date becomes an empty DatabaseValue, a date becomes the
// text that dateFromDatabaseText reads back.
DatabaseValue dateValue(const std::optional<QDateTime>& date)
{
    return date ? DatabaseValue(databaseDateText(*date)) : DatabaseValue();
}

// Rows this store writes always decode; anything else is a record it cannot trust.
QString requiredText(const DatabaseRow& row, const QString& column)
{
    // Only an absent text is refused. An empty one is a value and is returned as such.
    const std::optional<QString> text = row.text(column);
    if (!text)
        fail(Error::Case::invalidStoredRecord);
    return *text;
}

// Fails with the same case whether the text is absent or is not an identifier, so callers need not
// tell the two apart.
QUuid requiredUuid(const DatabaseRow& row, const QString& column)
{
    const std::optional<QUuid> uuid = uuidFromDatabaseText(requiredText(row, column));
    if (!uuid)
        fail(Error::Case::invalidStoredRecord);
    return *uuid;
}

qint64 requiredInteger(const DatabaseRow& row, const QString& column)
{
    const std::optional<qint64> value = row.integer(column);
    if (!value)
        fail(Error::Case::invalidStoredRecord);
    return *value;
}

// Keeps absent and unreadable apart: no text means there is no date, while a text that is not a
// date is a damaged record and throws.
std::optional<QDateTime> optionalDate(const DatabaseRow& row, const QString& column)
{
    const std::optional<QString> text = row.text(column);
    if (!text)
        return std::nullopt;
    const std::optional<QDateTime> date = dateFromDatabaseText(*text);
    if (!date)
        fail(Error::Case::invalidStoredRecord);
    return date;
}

// Turns the absence that optionalDate allows into a failure; an unreadable text has already thrown
// by then.
QDateTime requiredDate(const DatabaseRow& row, const QString& column)
{
    const std::optional<QDateTime> date = optionalDate(row, column);
    if (!date)
        fail(Error::Case::invalidStoredRecord);
    return *date;
}

// Runs a decoder and gives a wrongly typed or missing column the same error as a bad value. A
// RecoveryVaultValidationError thrown by the decoder through fail() is no DatabaseError and passes
// through unchanged.
template <typename Decode>
auto decoded(const DatabaseRow& row, Decode decode)
{
    try {
        return decode(row);
    } catch (const DatabaseError&) {
        // A column of the wrong type or a missing column.
        fail(Error::Case::invalidStoredRecord);
    }
}

// A state text that names no known state makes the whole row invalid; no state is assumed in its
// place.
CleanupTransactionRecord transactionFromRow(const DatabaseRow& row)
{
    return decoded(row, [](const DatabaseRow& row) {
        CleanupTransactionRecord record;
        record.id = requiredUuid(row, QStringLiteral("id"));
        record.scanIdentifier = requiredUuid(row, QStringLiteral("scanIdentifier"));
        const auto state = cleanupTransactionStateFromString(requiredText(row, QStringLiteral("state")));
        if (!state)
            fail(Error::Case::invalidStoredRecord);
        record.state = *state;
        record.startedAt = requiredDate(row, QStringLiteral("startedAt"));
        record.plannedItemCount = requiredInteger(row, QStringLiteral("plannedItemCount"));
        record.completedAt = optionalDate(row, QStringLiteral("completedAt"));
        return record;
    });
}

// The fields that make a receipt's identity, which an update may not change.
void readReceiptIdentity(const DatabaseRow& row, CleanupReceiptRecord& record)
{
    // Used for full rows by receiptFromRow and for the narrow selectReceiptIdentity row by
    // requireStoredReceiptWithSameIdentity. A column read here must therefore be listed in that
    // query too, or updates would fail with invalidStoredRecord.
    record.scanIdentifier = requiredUuid(row, QStringLiteral("scanIdentifier"));
    const auto edition = distributionEditionFromString(requiredText(row, QStringLiteral("edition")));
    if (!edition)
        fail(Error::Case::invalidStoredRecord);
    record.edition = *edition;
    record.startedAt = requiredDate(row, QStringLiteral("startedAt"));
    record.applicationVersion = requiredText(row, QStringLiteral("applicationVersion"));
    record.selectedBytes = requiredInteger(row, QStringLiteral("selectedBytes"));
}

// Checks that the columns are there and decode; the totals are returned as stored, without running
// validateCleanupReceipt on them.
CleanupReceiptRecord receiptFromRow(const DatabaseRow& row)
{
    return decoded(row, [](const DatabaseRow& row) {
        CleanupReceiptRecord record;
        record.transactionIdentifier = requiredUuid(row, QStringLiteral("transactionIdentifier"));
        readReceiptIdentity(row, record);
        // Null until the cleanup has finished, so absence is normal here, unlike for startedAt.
        record.completedAt = optionalDate(row, QStringLiteral("completedAt"));
        record.verifiedReclaimedBytes = requiredInteger(row, QStringLiteral("verifiedReclaimedBytes"));
        record.recoverableBytes = requiredInteger(row, QStringLiteral("recoverableBytes"));
        record.permanentBytes = requiredInteger(row, QStringLiteral("permanentBytes"));
        record.processedItemCount = requiredInteger(row, QStringLiteral("processedItemCount"));
        record.skippedItemCount = requiredInteger(row, QStringLiteral("skippedItemCount"));
        record.failedItemCount = requiredInteger(row, QStringLiteral("failedItemCount"));
        record.recoveryExpiration = optionalDate(row, QStringLiteral("recoveryExpiration"));
        return record;
    });
}

RecoveryVaultItemRecord itemFromRow(const DatabaseRow& row)
{
    return decoded(row, [](const DatabaseRow& row) {
        RecoveryVaultItemRecord record;
        record.id = requiredUuid(row, QStringLiteral("id"));
        record.transactionIdentifier = requiredUuid(row, QStringLiteral("transactionIdentifier"));
        record.originalAuthorizedRootIdentifier = requiredUuid(row, QStringLiteral("originalAuthorizedRootIdentifier"));
        const auto state = recoveryVaultItemStateFromString(requiredText(row, QStringLiteral("restorationState")));
        if (!state)
            fail(Error::Case::invalidStoredRecord);
        record.restorationState = *state;
        record.inventoryRecordIdentifier = requiredText(row, QStringLiteral("inventoryRecordIdentifier"));
        record.originalRelativePath = requiredText(row, QStringLiteral("originalRelativePath"));
        // This and the other columns read straight from the row may be null in the schema, and
        // null stays an empty optional. An item still planned, for example, need not have a place
        // in the vault.
        record.vaultRelativePath = row.text(QStringLiteral("vaultRelativePath"));
        record.originalVolumeIdentifier = row.text(QStringLiteral("originalVolumeIdentifier"));
        record.originalFileResourceIdentifier = row.text(QStringLiteral("originalFileResourceIdentifier"));
        record.logicalSize = requiredInteger(row, QStringLiteral("logicalSize"));
        record.allocatedSize = requiredInteger(row, QStringLiteral("allocatedSize"));
        record.removalDate = optionalDate(row, QStringLiteral("removalDate"));
        record.expirationDate = optionalDate(row, QStringLiteral("expirationDate"));
        record.checksum = row.blob(QStringLiteral("checksum"));
        record.statusMessage = row.text(QStringLiteral("statusMessage"));
        return record;
    });
}

// The columns of this table are all NOT NULL, so each goes through a required reader and a missing
// value means a damaged row.
RestorationAttemptRecord attemptFromRow(const DatabaseRow& row)
{
    return decoded(row, [](const DatabaseRow& row) {
        RestorationAttemptRecord record;
        record.id = requiredUuid(row, QStringLiteral("id"));
        record.transactionIdentifier = requiredUuid(row, QStringLiteral("transactionIdentifier"));
        record.vaultItemIdentifier = requiredUuid(row, QStringLiteral("vaultItemIdentifier"));
        record.attemptedAt = requiredDate(row, QStringLiteral("attemptedAt"));
        record.destinationAuthorizedRootIdentifier =
            requiredUuid(row, QStringLiteral("destinationAuthorizedRootIdentifier"));
        record.destinationRelativePath = requiredText(row, QStringLiteral("destinationRelativePath"));
        record.outcome = requiredText(row, QStringLiteral("outcome"));
        record.message = requiredText(row, QStringLiteral("message"));
        return record;
    });
}

// The values follow the placeholders of updateReceiptStatement, with the identifier last for its
// WHERE. An UPDATE that matches no row is no error in SQLite, so the statement itself would not
// reveal a missing receipt.
void writeReceiptTotals(Database& database, const CleanupReceiptRecord& receipt)
{
    database.execute(updateReceiptStatement,
                     {dateValue(receipt.completedAt), receipt.verifiedReclaimedBytes, receipt.recoverableBytes,
                      receipt.permanentBytes, receipt.processedItemCount, receipt.skippedItemCount,
                      receipt.failedItemCount, dateValue(receipt.recoveryExpiration),
                      databaseUuidText(receipt.transactionIdentifier)});
}

// An update runs for every item of a cleanup, so it reads of the stored rows only the columns
// its checks compare, not whole rows.
const QString selectReceiptIdentity = QStringLiteral(
    "SELECT scanIdentifier, startedAt, applicationVersion, edition, selectedBytes\n"
    "FROM cleanupReceipt WHERE transactionIdentifier = ?");
// Both columns are needed: the first shows that the item belongs to the transaction it claims, the
// second is the state the move starts from.
const QString selectItemState =
    QStringLiteral("SELECT transactionIdentifier, restorationState FROM recoveryVaultItem WHERE id = ?");

// Throws invalidReceipt both when the transaction has no stored receipt and when the given one
// differs in a field fixed at creation. It runs inside the caller's write, before the totals are
// replaced.
void requireStoredReceiptWithSameIdentity(Database& database, const CleanupReceiptRecord& receipt)
{
    const std::optional<DatabaseRow> row =
        database.fetchOne(selectReceiptIdentity, {databaseUuidText(receipt.transactionIdentifier)});
    if (!row)
        fail(Error::Case::invalidReceipt);
    // Only the identity fields are filled and the totals keep their defaults, so this record
    // serves the comparison below and nothing else.
    const CleanupReceiptRecord stored = decoded(*row, [&](const DatabaseRow& row) {
        CleanupReceiptRecord identity;
        // The row was found by this identifier.
        identity.transactionIdentifier = receipt.transactionIdentifier;
        readReceiptIdentity(row, identity);
        return identity;
    });
    if (!receipt.hasSameIdentity(stored))
        fail(Error::Case::invalidReceipt);
}

} // namespace

void SQLiteRecoveryVaultStore::createTransaction(const CleanupTransactionRecord& transaction,
                                                 const CleanupReceiptRecord& receipt,
                                                 const std::vector<RecoveryVaultItemRecord>& items)
{
    // Runs before the write, so a refused draft never reaches the database.
    validateCleanupTransactionDraft(transaction, receipt, items);
    database_->write([&](Database& database) {
        // The transaction goes in first because the receipt and the items refer to it. An
        // identifier already stored breaks the primary key, and the database's own error then ends
        // the whole write.
        database.execute(
            QStringLiteral("INSERT INTO cleanupTransaction\n(id, scanIdentifier, startedAt, plannedItemCount, "
                           "completedAt, state)\nVALUES (?, ?, ?, ?, ?, ?)"),
            {databaseUuidText(transaction.id), databaseUuidText(transaction.scanIdentifier),
             databaseDateText(transaction.startedAt), transaction.plannedItemCount, dateValue(transaction.completedAt),
             toString(transaction.state)});
        database.execute(
            QStringLiteral(
                "INSERT INTO cleanupReceipt\n(transactionIdentifier, scanIdentifier, startedAt, completedAt,\n"
                " applicationVersion, edition, selectedBytes, verifiedReclaimedBytes,\n"
                " recoverableBytes, permanentBytes, processedItemCount, skippedItemCount,\n"
                " failedItemCount, recoveryExpiration)\nVALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            {databaseUuidText(receipt.transactionIdentifier), databaseUuidText(receipt.scanIdentifier),
             databaseDateText(receipt.startedAt), dateValue(receipt.completedAt), receipt.applicationVersion,
             toString(receipt.edition), receipt.selectedBytes, receipt.verifiedReclaimedBytes, receipt.recoverableBytes,
             receipt.permanentBytes, receipt.processedItemCount, receipt.skippedItemCount, receipt.failedItemCount,
             dateValue(receipt.recoveryExpiration)});
        // Built once for the whole loop. The fifteen columns, placeholders and values below match
        // by position, so a new column has to enter all three lists at the same place.
        const QString insertItem = QStringLiteral(
            "INSERT INTO recoveryVaultItem\n(id, transactionIdentifier, inventoryRecordIdentifier,\n"
            " originalAuthorizedRootIdentifier, originalRelativePath, vaultRelativePath,\n"
            " originalVolumeIdentifier, originalFileResourceIdentifier, logicalSize,\n"
            " allocatedSize, removalDate, expirationDate, checksum, restorationState,\n"
            " statusMessage)\nVALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
        // No column keeps an item's position in the plan; items() returns the rows sorted by path
        // instead.
        for (const RecoveryVaultItemRecord& item : items)
            database.execute(insertItem,
                             {databaseUuidText(item.id), databaseUuidText(item.transactionIdentifier),
                              item.inventoryRecordIdentifier, databaseUuidText(item.originalAuthorizedRootIdentifier),
                              item.originalRelativePath, item.vaultRelativePath, item.originalVolumeIdentifier,
                              item.originalFileResourceIdentifier, item.logicalSize, item.allocatedSize,
                              dateValue(item.removalDate), dateValue(item.expirationDate), item.checksum,
                              toString(item.restorationState), item.statusMessage});
    });
}

void SQLiteRecoveryVaultStore::updateTransaction(const CleanupTransactionRecord& transaction,
                                                 const CleanupReceiptRecord& receipt)
{
    // These two checks need only the given records, so they come before the write and spare it
    // when the receipt cannot be right.
    validateCleanupReceipt(receipt);
    if (receipt.transactionIdentifier != transaction.id || receipt.scanIdentifier != transaction.scanIdentifier)
        fail(Error::Case::mismatchedTransaction);
    database_->write([&](Database& database) {
        // Read in the same write that later updates the row, so the state checked below is the
        // state being replaced.
        const std::optional<DatabaseRow> row = database.fetchOne(selectTransaction, {databaseUuidText(transaction.id)});
        if (!row)
            fail(Error::Case::transactionNotFound);
        const CleanupTransactionRecord stored = transactionFromRow(*row);
        // Comes before the transaction's own comparison, so when both records disagree with what
        // is stored, the caller sees invalidReceipt.
        requireStoredReceiptWithSameIdentity(database, receipt);
        // The plan is fixed once stored. msecsTo counts whole milliseconds, so only a difference
        // of 0 passes: a start at 12.345 s against a stored 12.346 s gives 1 in absolute value and
        // is refused.
        if (stored.id != transaction.id || stored.scanIdentifier != transaction.scanIdentifier
            || std::abs(stored.startedAt.msecsTo(transaction.startedAt)) >= 1
            || stored.plannedItemCount != transaction.plannedItemCount)
            fail(Error::Case::invalidTransactionTransition);
        // Sending the stored state again is refused too, so repeating a call that succeeded
        // throws: completed to completed is not a transition.
        if (!isAllowedTransition(stored.state, transaction.state))
            fail(Error::Case::invalidTransactionTransition);
        if (isFinished(transaction.state)) {
            // A finished cleanup needs a date, and the receipt must carry the same one. An empty
            // date on the receipt differs from a set one, so it is caught by the same comparison.
            if (!transaction.completedAt || transaction.completedAt != receipt.completedAt)
                fail(Error::Case::invalidTransaction);
            if (transaction.state == CleanupTransactionState::completed) {
                // The outcomes of a completed cleanup must add up to its plan. With 10 planned, 7
                // processed, 2 skipped and 1 failed give 9, then 10, and pass; with none failed
                // the sum stays at 9 and is refused. The builtins return true when a sum leaves
                // the range of qint64, so a wrapped total cannot match by accident. A failed
                // cleanup is exempt, since it may end before reaching its last item.
                qint64 counted = 0;
                if (__builtin_add_overflow(receipt.processedItemCount, receipt.skippedItemCount, &counted)
                    || __builtin_add_overflow(counted, receipt.failedItemCount, &counted)
                    || counted != transaction.plannedItemCount)
                    fail(Error::Case::invalidReceipt);
            }
        } else if (transaction.completedAt || receipt.completedAt) {
            // While the cleanup is still under way, neither record may carry a completion date.
            fail(Error::Case::invalidTransaction);
        }
        // Only these two columns can differ by now, as the others were just compared with the
        // stored row.
        database.execute(
            QStringLiteral("UPDATE cleanupTransaction\nSET completedAt = ?, state = ?\nWHERE id = ?"),
            {dateValue(transaction.completedAt), toString(transaction.state), databaseUuidText(transaction.id)});
        // Written in the same call as the state, so a reader does not find a finished transaction
        // beside a receipt without its final totals.
        writeReceiptTotals(database, receipt);
    });
}

void SQLiteRecoveryVaultStore::updateItem(const RecoveryVaultItemRecord& item, const CleanupReceiptRecord& receipt)
{
    // A batch of one, so a single item obeys the same rules and gets the same errors as many.
    updateItems({item}, receipt);
}

void SQLiteRecoveryVaultStore::updateItems(const std::vector<RecoveryVaultItemRecord>& items,
                                           const CleanupReceiptRecord& receipt)
{
    // The first pass looks at the given records alone and covers the whole batch before the
    // database is touched. Bad data in the last item thus stops the call before the first one is
    // written.
    validateCleanupReceipt(receipt);
    for (const RecoveryVaultItemRecord& item : items) {
        if (item.transactionIdentifier != receipt.transactionIdentifier)
            fail(Error::Case::mismatchedTransaction);
        validateRecoveryVaultItem(item);
    }
    database_->write([&](Database& database) {
        bool receiptChecked = false;
        for (const RecoveryVaultItemRecord& item : items) {
            // An item stored earlier in this loop is already visible to this query. An exception
            // at a later item must leave the lambda, because undoing the earlier updates is up to
            // database_->write.
            const std::optional<DatabaseRow> row = database.fetchOne(selectItemState, {databaseUuidText(item.id)});
            if (!row)
                fail(Error::Case::itemNotFound);
            // Decodes both columns in one go, so a damaged row is reported as invalidStoredRecord
            // before any of its values is compared.
            const auto [storedTransaction, storedState] = decoded(*row, [](const DatabaseRow& row) {
                const auto state =
                    recoveryVaultItemStateFromString(requiredText(row, QStringLiteral("restorationState")));
                if (!state)
                    fail(Error::Case::invalidStoredRecord);
                return std::pair(requiredUuid(row, QStringLiteral("transactionIdentifier")), *state);
            });
            // exchange returns the old value: false for the first item, which runs the check, and
            // true for the later ones, which skip it. One receipt covers the batch, so once is
            // enough. As the item is looked up first, an unknown first item is reported ahead of a
            // wrong receipt.
            if (!std::exchange(receiptChecked, true))
                requireStoredReceiptWithSameIdentity(database, receipt);
            // An item cannot move to another transaction, even when the given item and receipt
            // agree with each other.
            if (storedTransaction != item.transactionIdentifier)
                fail(Error::Case::invalidItemTransition);
            // An item listed twice is judged by what its first entry stored: planned to vaulted
            // and then vaulted to restored passes, while planned to deleted twice fails at the
            // second, since nothing leaves deleted.
            if (!isAllowedTransition(storedState, item.restorationState))
                fail(Error::Case::invalidItemTransition);
            // Origin, sizes and inventory identifier are not among the columns set. A given record
            // that differs in them raises no error here, and the stored values stay as they were
            // at creation.
            database.execute(
                QStringLiteral("UPDATE recoveryVaultItem\nSET vaultRelativePath = ?, removalDate = ?, "
                               "expirationDate = ?, checksum = ?,\n    restorationState = ?, statusMessage = ?\n"
                               "WHERE id = ?"),
                {item.vaultRelativePath, dateValue(item.removalDate), dateValue(item.expirationDate), item.checksum,
                 toString(item.restorationState), item.statusMessage, databaseUuidText(item.id)});
        }
        // Written once after the loop, as the receipt already holds the totals that include the
        // last item.
        writeReceiptTotals(database, receipt);
    });
}

// One row that cannot be decoded makes the whole call throw; it is not left out, so a caller never
// takes a shortened list for a full one.
std::vector<CleanupTransactionRecord> SQLiteRecoveryVaultStore::transactions()
{
    return database_->read([](Database& database) {
        std::vector<CleanupTransactionRecord> records;
        // The sort compares the stored date texts, so newest first depends on databaseDateText
        // writing dates whose text order is their time order.
        for (const DatabaseRow& row :
             database.fetchAll(QStringLiteral("SELECT * FROM cleanupTransaction ORDER BY startedAt DESC")))
            records.push_back(transactionFromRow(row));
        return records;
    });
}

std::optional<CleanupTransactionRecord> SQLiteRecoveryVaultStore::transaction(const QUuid& transactionIdentifier)
{
    // The return type is spelled out because the lambda returns nullopt in one place and a record
    // in the other. An unknown identifier is an ordinary answer here, whereas updateTransaction
    // throws transactionNotFound for it.
    return database_->read([&](Database& database) -> std::optional<CleanupTransactionRecord> {
        const std::optional<DatabaseRow> row =
            database.fetchOne(selectTransaction, {databaseUuidText(transactionIdentifier)});
        if (!row)
            return std::nullopt;
        return transactionFromRow(*row);
    });
}

std::optional<CleanupReceiptRecord> SQLiteRecoveryVaultStore::receipt(const QUuid& transactionIdentifier)
{
    return database_->read([&](Database& database) -> std::optional<CleanupReceiptRecord> {
        const std::optional<DatabaseRow> row =
            database.fetchOne(selectReceipt, {databaseUuidText(transactionIdentifier)});
        // Absence gives nullopt, while a row that is there but cannot be decoded throws, so the
        // two are not confused.
        if (!row)
            return std::nullopt;
        return receiptFromRow(*row);
    });
}

std::vector<RecoveryVaultItemRecord> SQLiteRecoveryVaultStore::items(const QUuid& transactionIdentifier)
{
    return database_->read([&](Database& database) {
        std::vector<RecoveryVaultItemRecord> records;
        // NOCASE folds only the letters A to Z: A/y comes before b/x, though accented letters keep
        // their byte order. Paths that differ only in such case compare as equal, and their order
        // among themselves is not fixed. An unknown transaction gives an empty list.
        for (const DatabaseRow& row : database.fetchAll(QStringLiteral("SELECT * FROM recoveryVaultItem\n"
                                                                       "WHERE transactionIdentifier = ?\n"
                                                                       "ORDER BY originalRelativePath COLLATE NOCASE"),
                                                        {databaseUuidText(transactionIdentifier)}))
            records.push_back(itemFromRow(row));
        return records;
    });
}

// Adds to the log only. The item's restorationState stays as it is, and a change to it goes
// through updateItem or updateItems.
void SQLiteRecoveryVaultStore::recordRestorationAttempt(const RestorationAttemptRecord& attempt)
{
    // Trimming serves the test alone: an outcome of blanks is refused, but an accepted one is
    // stored with its surrounding spaces.
    if (attempt.outcome.trimmed().isEmpty() || !attempt.attemptedAt.isValid())
        fail(Error::Case::invalidRestorationAttempt);
    try {
        // Called for its exception, as it returns nothing. Its own error is replaced below, so a
        // caller sees one case for a bad attempt, whichever part of it was wrong.
        validatedRelativePathComponents(attempt.destinationRelativePath);
    } catch (const RecoveryVaultValidationError&) {
        fail(Error::Case::invalidRestorationAttempt);
    }
    database_->write([&](Database& database) {
        // The whole item row is read and decoded, so a damaged one ends in invalidStoredRecord.
        // The missing row is tested first, because the comparison after it dereferences the
        // optional. An item under another transaction counts as not found.
        const std::optional<DatabaseRow> row =
            database.fetchOne(selectItem, {databaseUuidText(attempt.vaultItemIdentifier)});
        if (!row || itemFromRow(*row).transactionIdentifier != attempt.transactionIdentifier)
            fail(Error::Case::itemNotFound);
        // Earlier attempts for the item are kept, as each has its own id. Sending the same id
        // again breaks the primary key and stores nothing.
        database.execute(
            QStringLiteral("INSERT INTO restorationAttempt\n(id, transactionIdentifier, vaultItemIdentifier, "
                           "attemptedAt,\n destinationAuthorizedRootIdentifier, destinationRelativePath, "
                           "outcome, message)\nVALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
            {databaseUuidText(attempt.id), databaseUuidText(attempt.transactionIdentifier),
             databaseUuidText(attempt.vaultItemIdentifier), databaseDateText(attempt.attemptedAt),
             databaseUuidText(attempt.destinationAuthorizedRootIdentifier), attempt.destinationRelativePath,
             attempt.outcome, attempt.message});
    });
}

// Takes the item alone, since an item belongs to one transaction. No attempts and an unknown item
// both give an empty list.
std::vector<RestorationAttemptRecord> SQLiteRecoveryVaultStore::restorationAttempts(const QUuid& vaultItemIdentifier)
{
    return database_->read([&](Database& database) {
        std::vector<RestorationAttemptRecord> records;
        // Sorted by the stored date text, as in transactions() but ascending; attempts with the
        // same text have no fixed order among themselves.
        for (const DatabaseRow& row : database.fetchAll(QStringLiteral("SELECT * FROM restorationAttempt WHERE "
                                                                       "vaultItemIdentifier = ? ORDER BY attemptedAt"),
                                                        {databaseUuidText(vaultItemIdentifier)}))
            records.push_back(attemptFromRow(row));
        return records;
    });
}

} // namespace corvane
