#include "cleanup/recovery/SQLiteRecoveryVaultStore.h"

#include "platform/foundation/AppPaths.h"
#include "platform/sqlite/Database.h"
#include "platform/sqlite/DatabaseMigrator.h"
#include "platform/sqlite/DatabaseQueue.h"
#include "storage/ApplicationFolder.h"

#include <QDir>

namespace corvane {

namespace {

// Applied in this order and recorded by identifier; a file that already recorded them is left as
// it is.
const DatabaseMigrator& recoveryMigrator()
{
    static const DatabaseMigrator migrator = [] {
        DatabaseMigrator built;
        built.registerMigration(QStringLiteral("v1-recovery-vault"), [](Database& database) {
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
        return built;
    }();
    return migrator;
}

} // namespace

SQLiteRecoveryVaultStore::SQLiteRecoveryVaultStore(std::unique_ptr<DatabaseQueue> database)
    : database_(std::move(database))
{
}

SQLiteRecoveryVaultStore::~SQLiteRecoveryVaultStore() = default;

std::shared_ptr<SQLiteRecoveryVaultStore> SQLiteRecoveryVaultStore::openDefault()
{
    return open(AppPaths::fromEnvironment().applicationSupport());
}

std::shared_ptr<SQLiteRecoveryVaultStore> SQLiteRecoveryVaultStore::open(const QString& applicationFolder)
{
    ensureApplicationFolder(applicationFolder);
    auto store = std::make_shared<SQLiteRecoveryVaultStore>(
        std::make_unique<DatabaseQueue>(QDir(applicationFolder).filePath(databaseFileName())));
    recoveryMigrator().migrate(store->database());
    return store;
}

} // namespace corvane
