#pragma once

#include <QString>

#include <vector>

namespace corvane {

struct CleanupTransactionRecord;
struct CleanupReceiptRecord;
struct RecoveryVaultItemRecord;

// Each throws RecoveryVaultValidationError for the first rule that fails, in a fixed order,
// and changes nothing.
void validateCleanupReceipt(const CleanupReceiptRecord& receipt);
// Every stored relative path passes this before it is stored or joined to a folder.
void validatedRelativePathComponents(const QString& relativePath);
void validateRecoveryVaultItem(const RecoveryVaultItemRecord& item);
bool isPlannedDraftItem(const RecoveryVaultItemRecord& item, const CleanupTransactionRecord& transaction);
void validateCleanupTransactionDraft(const CleanupTransactionRecord& transaction, const CleanupReceiptRecord& receipt,
                                     const std::vector<RecoveryVaultItemRecord>& items);

} // namespace corvane
