#pragma once

#include "cleanup/recovery/RecoveryRestorationStore.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <vector>

namespace corvane {

class DatabaseQueue;

// The recovery database "Recovery.sqlite" in the application's folder, opened once and held
// open for the life of the process. The queue serialises every call, and each update checks the
// stored rows and changes them inside one write.
class SQLiteRecoveryVaultStore final : public RecoveryRestorationStore {
public:
    explicit SQLiteRecoveryVaultStore(std::unique_ptr<DatabaseQueue> database);
    ~SQLiteRecoveryVaultStore() override;

    static QString databaseFileName() { return QStringLiteral("Recovery.sqlite"); }

    // The store in the user's application folder. A damaged database (not one, or failing its
    // check), or a link, FIFO or folder at its name, is moved aside as
    // "Recovery.sqlite.corrupt-<UTC time>" with its companions and a new one takes its place.
    // Throws an AppError when the folder cannot be made, the damaged entry cannot be moved
    // aside, no database can be opened there, or it was written by a newer version.
    static std::shared_ptr<SQLiteRecoveryVaultStore> openDefault();
    // The same in a given application folder, created (0700) when missing.
    static std::shared_ptr<SQLiteRecoveryVaultStore> open(const QString& applicationFolder);
    // The store over an open queue, with the schema brought up to date.
    static std::shared_ptr<SQLiteRecoveryVaultStore> migrated(std::unique_ptr<DatabaseQueue> database);

    void createTransaction(const CleanupTransactionRecord& transaction, const CleanupReceiptRecord& receipt,
                           const std::vector<RecoveryVaultItemRecord>& items) override;
    void updateTransaction(const CleanupTransactionRecord& transaction, const CleanupReceiptRecord& receipt) override;
    void updateItem(const RecoveryVaultItemRecord& item, const CleanupReceiptRecord& receipt) override;
    void updateItems(const std::vector<RecoveryVaultItemRecord>& items, const CleanupReceiptRecord& receipt) override;
    std::vector<CleanupTransactionRecord> transactions() override;
    std::optional<CleanupTransactionRecord> transaction(const QUuid& transactionIdentifier) override;
    std::optional<CleanupReceiptRecord> receipt(const QUuid& transactionIdentifier) override;
    std::vector<RecoveryVaultItemRecord> items(const QUuid& transactionIdentifier) override;

    void recordRestorationAttempt(const RestorationAttemptRecord& attempt) override;
    std::vector<RestorationAttemptRecord> restorationAttempts(const QUuid& vaultItemIdentifier) override;

    DatabaseQueue& database() { return *database_; }

private:
    static std::shared_ptr<SQLiteRecoveryVaultStore> openFile(const QString& path);

    std::unique_ptr<DatabaseQueue> database_;
};

} // namespace corvane
