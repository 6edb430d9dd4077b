/*
 * Decides whether recovery records are consistent in themselves and with each other; the
 * validating functions throw RecoveryVaultValidationError at the first broken rule and return
 * quietly otherwise. Rules for single records cover receipts, paths, sizes and the facts an item's
 * state implies, and validateCleanupTransactionDraft draws on them to compare a new transaction
 * with its receipt and items. The order of the tests decides which error case the caller sees when
 * several rules are broken.
 */
#include "cleanup/recovery/RecoveryRecordValidation.h"

#include "cleanup/recovery/CleanupReceiptRecord.h"
#include "cleanup/recovery/CleanupTransactionRecord.h"
#include "cleanup/recovery/RecoveryVaultItemRecord.h"
#include "cleanup/recovery/RecoveryVaultValidationError.h"

#include <QSet>

#include <cstdlib>

namespace corvane {

namespace {

using Error = RecoveryVaultValidationError;

[[noreturn]] void failValidation(Error::Case errorCase)
{
    throw Error(errorCase);
}

// Totals that would overflow cannot come from real files; they count as inconsistent.
bool addWithoutOverflow(qint64 left, qint64 right, qint64& sum)
{
    // The builtin returns true on overflow and still stores the wrapped value, so sum may be used
    // only when this function returns true.
    return !__builtin_add_overflow(left, right, &sum);
}

void validateSizes(const RecoveryVaultItemRecord& item)
{
    if (item.logicalSize < 0 || item.allocatedSize < 0)
        failValidation(Error::Case::invalidTransaction);
}

void validatePaths(const RecoveryVaultItemRecord& item)
{
    validatedRelativePathComponents(item.originalRelativePath);
    if (item.vaultRelativePath)
        validatedRelativePathComponents(*item.vaultRelativePath);
}

// Ties the vault path, removal date and checksum to the state. Skipped and failed items may hold
// any mix; a deleted item keeps its removal date but no vault path, while a restored or expired
// one still has both.
bool stateFactsHold(const RecoveryVaultItemRecord& item)
{
    using S = RecoveryVaultItemState;
    switch (item.restorationState) {
    case S::skipped:
    case S::failed:
        return true;
    case S::planned:
        return !item.vaultRelativePath && !item.removalDate && !item.checksum;
    case S::vaulted:
    case S::restored:
    case S::expired:
        return item.vaultRelativePath && item.removalDate;
    case S::deleted:
        return item.removalDate && !item.vaultRelativePath;
    }
    return false;
}

} // namespace

bool CleanupReceiptRecord::hasSameIdentity(const CleanupReceiptRecord& other) const
{
    // msecsTo counts whole milliseconds, so below 1 means 0. The remaining totals, the completion
    // time and the expiration are left out, so they may differ between two versions of one
    // receipt.
    return transactionIdentifier == other.transactionIdentifier && scanIdentifier == other.scanIdentifier
        && std::abs(startedAt.msecsTo(other.startedAt)) < 1 && applicationVersion == other.applicationVersion
        && edition == other.edition && selectedBytes == other.selectedBytes;
}

void validateCleanupReceipt(const CleanupReceiptRecord& receipt)
{
    const auto refuse = [] { failValidation(Error::Case::invalidReceipt); };
    if (receipt.selectedBytes < 0 || receipt.verifiedReclaimedBytes < 0 || receipt.recoverableBytes < 0
        || receipt.permanentBytes < 0)
        refuse();
    if (receipt.processedItemCount < 0 || receipt.skippedItemCount < 0 || receipt.failedItemCount < 0)
        refuse();
    if (receipt.selectedBytes < receipt.verifiedReclaimedBytes)
        refuse();
    // Reclaimed bytes must cover the recoverable and permanent ones: with 80 reclaimed, 60 + 30 =
    // 90 is refused and 60 + 20 passes. Any excess of reclaimed bytes is accepted.
    qint64 accounted = 0;
    if (!addWithoutOverflow(receipt.recoverableBytes, receipt.permanentBytes, accounted)
        || receipt.verifiedReclaimedBytes < accounted)
        refuse();
    if (receipt.applicationVersion.trimmed().isEmpty())
        refuse();
}

// Applies the same rules as safeRelativePathComponents, but reports a refusal by throwing and
// hands back no pieces.
void validatedRelativePathComponents(const QString& relativePath)
{
    if (relativePath.isEmpty() || relativePath.startsWith(QLatin1Char('/')))
        failValidation(Error::Case::invalidRelativePath);
    for (const QString& piece : relativePath.split(QLatin1Char('/'), Qt::KeepEmptyParts))
        if (piece.isEmpty() || piece == QLatin1String(".") || piece == QLatin1String(".."))
            failValidation(Error::Case::invalidRelativePath);
}

void validateRecoveryVaultItem(const RecoveryVaultItemRecord& item)
{
    validatePaths(item);
    validateSizes(item);
    if (!stateFactsHold(item))
        failValidation(Error::Case::invalidItemTransition);
}

bool isPlannedDraftItem(const RecoveryVaultItemRecord& item, const CleanupTransactionRecord& transaction)
{
    return item.transactionIdentifier == transaction.id && item.restorationState == RecoveryVaultItemState::planned
        && !item.vaultRelativePath && !item.removalDate && !item.checksum;
}

void validateCleanupTransactionDraft(const CleanupTransactionRecord& transaction, const CleanupReceiptRecord& receipt,
                                     const std::vector<RecoveryVaultItemRecord>& items)
{
    if (transaction.state != CleanupTransactionState::reviewing || transaction.completedAt
        || transaction.plannedItemCount != qint64(items.size()))
        failValidation(Error::Case::invalidTransaction);

    validateCleanupReceipt(receipt);

    qint64 selected = 0;
    bool sumFits = true;
    // After one overflow, && stops all further additions. Negative sizes can still enter this sum;
    // the last loop refuses them.
    for (const RecoveryVaultItemRecord& item : items)
        sumFits = sumFits && addWithoutOverflow(selected, item.allocatedSize, selected);
    // Items allocated 4096 and 8192 bytes need selectedBytes of 12288, while every other total
    // must still be zero. A draft without items passes with 0.
    const bool matches = receipt.transactionIdentifier == transaction.id
        && receipt.scanIdentifier == transaction.scanIdentifier && receipt.startedAt == transaction.startedAt
        && !receipt.completedAt && sumFits && receipt.selectedBytes == selected && receipt.verifiedReclaimedBytes == 0
        && receipt.recoverableBytes == 0 && receipt.permanentBytes == 0 && receipt.processedItemCount == 0
        && receipt.skippedItemCount == 0 && receipt.failedItemCount == 0;
    if (!matches)
        failValidation(Error::Case::mismatchedTransaction);
    for (const RecoveryVaultItemRecord& item : items)
        if (!isPlannedDraftItem(item, transaction))
            failValidation(Error::Case::mismatchedTransaction);

    QSet<QUuid> seen;
    for (const RecoveryVaultItemRecord& item : items) {
        if (seen.contains(item.id))
            failValidation(Error::Case::duplicateItemIdentifier);
        seen.insert(item.id);
    }

    // The state facts need no test here, because isPlannedDraftItem has already established them
    // for each item.
    for (const RecoveryVaultItemRecord& item : items) {
        validatePaths(item);
        validateSizes(item);
    }
}

} // namespace corvane
