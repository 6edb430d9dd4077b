#pragma once

#include <QUuid>

#include <optional>
#include <vector>

namespace corvane {

struct CleanupTransactionRecord;
struct CleanupReceiptRecord;
struct RecoveryVaultItemRecord;

// The record of verified cleanups. Every call may throw RecoveryVaultValidationError or the
// database's own error; a refused call stores nothing.
class RecoveryVaultStore {
public:
    virtual ~RecoveryVaultStore() = default;

    // Stores a draft with its receipt and items (in plan order) all together or not at all.
    virtual void createTransaction(const CleanupTransactionRecord& transaction, const CleanupReceiptRecord& receipt,
                                   const std::vector<RecoveryVaultItemRecord>& items) = 0;
    virtual void updateTransaction(const CleanupTransactionRecord& transaction,
                                   const CleanupReceiptRecord& receipt) = 0;
    virtual void updateItem(const RecoveryVaultItemRecord& item, const CleanupReceiptRecord& receipt) = 0;
    // Several items' outcomes with the receipt as it stands after the last of them, in one
    // commit: all of them or none.
    virtual void updateItems(const std::vector<RecoveryVaultItemRecord>& items,
                             const CleanupReceiptRecord& receipt) = 0;
    // Newest first.
    virtual std::vector<CleanupTransactionRecord> transactions() = 0;
    virtual std::optional<CleanupTransactionRecord> transaction(const QUuid& transactionIdentifier) = 0;
    virtual std::optional<CleanupReceiptRecord> receipt(const QUuid& transactionIdentifier) = 0;
    // Ordered by original path, ignoring ASCII case.
    virtual std::vector<RecoveryVaultItemRecord> items(const QUuid& transactionIdentifier) = 0;

protected:
    RecoveryVaultStore() = default;
    RecoveryVaultStore(const RecoveryVaultStore&) = delete;
    RecoveryVaultStore& operator=(const RecoveryVaultStore&) = delete;
};

} // namespace corvane
