/*
 * Brings cleanups that never reached a finished state to an end when the store is opened.
 * recover() walks the stored transactions, recoverTransaction() settles the items of one and
 * stores it as failed, and recoverItem() looks for an item's staged entry and hands it to
 * putBack() or finishDeletion(). A Tally gathers what happened to the items of one transaction and
 * carries back whether a folder was out of reach. That flag decides the end: if it is set, the
 * stored transaction is left untouched and the next opening goes through its items again.
 */
#include "cleanup/execution/InterruptedCleanupRecovery.h"

#include "cleanup/CleanupLogging.h"
#include "cleanup/ItemRemovalStep.h"
#include "cleanup/execution/ContainedPath.h"
#include "cleanup/execution/RecordedIdentity.h"
#include "cleanup/execution/ScopedScanRoot.h"
#include "cleanup/execution/VerifiedDeletionCleanupService.h"
#include "cleanup/recovery/CleanupReceiptRecord.h"
#include "cleanup/recovery/CleanupTransactionRecord.h"
#include "cleanup/recovery/RecoveryVaultItemRecord.h"
#include "cleanup/recovery/RecoveryVaultStore.h"
#include "cleanup/removal/HostRemoval.h"
#include "cleanup/removal/RemovalError.h"
#include "platform/foundation/AppError.h"
#include "platform/foundation/PathText.h"
#include "platform/foundation/UuidText.h"
#include "platform/fs/SafeRemoval.h"

#include <cerrno>

namespace corvane {

// Lives for one transaction. The counts go into the log lines only; unreachable is the one field
// that changes what is stored.
struct InterruptedCleanupRecovery::Tally {
    int putBack = 0;
    int leftStaged = 0;
    int deletionsFinished = 0;
    // A folder that cannot be reached now: the transaction waits for a later opening.
    bool unreachable = false;
};

InterruptedCleanupRecovery::InterruptedCleanupRecovery(FindRoot findRoot, ScanRootAccess rootAccess,
                                                       CurrentDate currentDate)
    : findRoot_(std::move(findRoot))
    , rootAccess_(std::move(rootAccess))
    , currentDate_(std::move(currentDate))
{
}

InterruptedRemovalSweep::CutShortRemovals InterruptedCleanupRecovery::recover(RecoveryVaultStore& store) const
{
    InterruptedRemovalSweep::CutShortRemovals cutShort;
    std::vector<CleanupTransactionRecord> transactions;
    try {
        // Without the list there is nothing to work on, so a failing store gives zero counts
        // instead of an exception.
        transactions = store.transactions();
    } catch (...) {
        qCWarning(lcCleanup, "Interrupted cleanups could not be looked for: %s",
                  qUtf8Printable(describeCurrentException()));
        return cutShort;
    }
    for (const CleanupTransactionRecord& transaction : transactions) {
        if (isFinished(transaction.state))
            continue;
        // Caught per transaction, so one that fails does not keep the later ones from being ended.
        try {
            recoverTransaction(store, transaction, cutShort);
        } catch (...) {
            qCWarning(lcCleanup, "The interrupted cleanup %s could not be ended: %s",
                      qUtf8Printable(uuidText(transaction.id)), qUtf8Printable(describeCurrentException()));
        }
    }
    return cutShort;
}

// Takes the transaction by value because its state and completion time are changed here before
// being stored.
void InterruptedCleanupRecovery::recoverTransaction(RecoveryVaultStore& store, CleanupTransactionRecord transaction,
                                                    InterruptedRemovalSweep::CutShortRemovals& cutShort) const
{
    const QString name = uuidText(transaction.id);
    // updateTransaction stores transaction and receipt together, so without a receipt the end
    // could not be recorded.
    std::optional<CleanupReceiptRecord> receipt = store.receipt(transaction.id);
    if (!receipt) {
        qCWarning(lcCleanup, "The interrupted cleanup %s has no receipt and stays as it is", qUtf8Printable(name));
        return;
    }
    // Only a run that got as far as cleaning has moved anything.
    Tally tally;
    // Kept apart from cutShort until the transaction is stored as failed: if a folder is
    // unreachable or the store throws, these numbers are dropped and a later opening counts them
    // afresh.
    InterruptedRemovalSweep::CutShortRemovals deleted;
    if (transaction.state == CleanupTransactionState::cleaning
        || transaction.state == CleanupTransactionState::stoppingAfterCurrentItem) {
        for (const RecoveryVaultItemRecord& item : store.items(transaction.id)) {
            // Items are handled even after one proved unreachable, so whatever can be put back now
            // is. On the next opening such an item is no longer found under its staging name and
            // is passed over.
            recoverItem(item, tally);
            // Recorded as deleted only with its receipt, which counted its bytes.
            if (item.restorationState == RecoveryVaultItemState::deleted) {
                ++deleted.deleted;
                deleted.deletedBytes += item.allocatedSize;
            }
        }
    }
    // Has to come before any change of state: a transaction stored as failed is finished, and
    // recover() would skip it from then on.
    if (tally.unreachable) {
        qCWarning(lcCleanup,
                  "The interrupted cleanup %s stays unfinished until its folders can be reached: %d put back so far",
                  qUtf8Printable(name), tally.putBack);
        return;
    }

    // Reviewing may only end through preflighting.
    if (transaction.state == CleanupTransactionState::reviewing) {
        transaction.state = CleanupTransactionState::preflighting;
        store.updateTransaction(transaction, *receipt);
    }
    // One reading of the clock, so transaction and receipt carry the same completion time.
    const QDateTime now = currentDate_();
    transaction.state = CleanupTransactionState::failed;
    transaction.completedAt = now;
    receipt->completedAt = now;
    store.updateTransaction(transaction, *receipt);
    // Counted once it is stored as ended, so no later opening counts it again.
    cutShort.deleted += deleted.deleted;
    cutShort.deletedBytes += deleted.deletedBytes;
    qCWarning(lcCleanup,
              "Ended the interrupted cleanup %s as failed: %d put back under their names, %d left under the staging "
              "name, %d recorded deletions finished",
              qUtf8Printable(name), tally.putBack, tally.leftStaged, tally.deletionsFinished);
}

// Handles only planned and deleted items. Returning without setting unreachable means the item
// does not hold up the end of its transaction; setting it postpones that end to a later opening.
void InterruptedCleanupRecovery::recoverItem(const RecoveryVaultItemRecord& item, Tally& tally) const
{
    const bool planned = item.restorationState == RecoveryVaultItemState::planned;
    if (!planned && item.restorationState != RecoveryVaultItemState::deleted)
        return;
    // A run moves only an item whose recorded identity it can prove.
    const std::optional<FileIdentity> identity =
        recordedIdentity(item.originalVolumeIdentifier, item.originalFileResourceIdentifier);
    QStringList pieces = relativePathPieces(item.originalRelativePath);
    if (!identity || pieces.isEmpty())
        return;
    // An unknown grant counts as unreachable rather than as nothing to do, because a staged entry
    // may still lie in that folder.
    const std::optional<AuthorizedScanRoot> root = findRoot_(item.originalAuthorizedRootIdentifier);
    if (!root) {
        tally.unreachable = true;
        return;
    }
    // Read before the last piece is overwritten. For "photos/a.jpg" the pieces become "photos" and
    // the staging name, so the entry is looked for beside its old place, and "a.jpg" is kept for
    // the rename back.
    const QString originalName = pieces.last();
    pieces.last() = VerifiedDeletionCleanupService::stagingName(item.id);
    try {
        // Declared before the step that uses its path and living to the end of the block, so the
        // folder access also covers the rename or deletion below.
        const ScopedScanRoot folder(rootAccess_, *root);
        const ItemRemovalStep staged(folder.path(), pieces, *identity);
        // Only an unreadable place is worth another try. An entry that is gone is passed over
        // without a log line, while a replaced one and other problems are logged and left alone,
        // and the transaction can still end.
        if (const std::optional<ReachProblem> problem = staged.problem()) {
            if (*problem == ReachProblem::unreadable)
                tally.unreachable = true;
            else if (*problem == ReachProblem::replaced)
                qCWarning(lcCleanup, "Left %s alone: it is not the file the cleanup moved there",
                          qUtf8Printable(staged.path()));
            else if (*problem != ReachProblem::gone)
                qCWarning(lcCleanup, "Left %s alone: %s", qUtf8Printable(staged.path()),
                          qUtf8Printable(RemovalError(RemovalError::Action::delete_, staged.error()).description()));
            return;
        }
        // Planned means the deletion was never recorded, so the file goes back; deleted means it
        // was recorded, so the deletion is completed.
        planned ? putBack(staged, originalName, tally) : finishDeletion(staged, tally);
    } catch (...) {
        // The grant no longer resolves, or the stored path is unusable.
        qCWarning(lcCleanup, "The staged entry of item %s could not be looked for: %s",
                  qUtf8Printable(uuidText(item.id)), qUtf8Printable(describeCurrentException()));
        tally.unreachable = true;
    }
}

// A failed rename does not throw or mark the transaction as unreachable: the entry keeps its
// staging name, the log tells where it is, and the transaction still ends.
void InterruptedCleanupRecovery::putBack(const ItemRemovalStep& staged, const QString& originalName, Tally& tally)
{
    const std::optional<SafeRemovalError> failure =
        renameWithinFolder(staged.item(), pathBytes(originalName).toStdString());
    if (!failure) {
        ++tally.putBack;
        return;
    }
    ++tally.leftStaged;
    // Built for the log only. Sections 0 to -2 drop the last piece: "/data/photos/x" gives
    // "/data/photos", to which the original name is added.
    const QString originalPath = staged.path().section(QLatin1Char('/'), 0, -2) + QLatin1Char('/') + originalName;
    if (failure->code == EEXIST)
        qCWarning(lcCleanup, "Left %s under its staging name: %s is taken by another entry",
                  qUtf8Printable(staged.path()), qUtf8Printable(originalPath));
    else
        qCWarning(lcCleanup, "Left %s under its staging name: it could not be renamed back to %s: %s",
                  qUtf8Printable(staged.path()), qUtf8Printable(originalPath),
                  qUtf8Printable(RemovalError(RemovalError::Action::delete_, *failure).description()));
}

// The item's record already says deleted, so success changes only the tally, and a failure is
// logged without reopening the transaction.
void InterruptedCleanupRecovery::finishDeletion(const ItemRemovalStep& staged, Tally& tally)
{
    // Recorded like any deletion, so being cut short here too leaves nothing half deleted.
    if (const std::optional<SafeRemovalError> failure =
            removeItemPermanently(staged.item(), installedRemovalRecording()))
        qCWarning(lcCleanup, "Recorded as deleted but left on disk: %s: %s", qUtf8Printable(staged.path()),
                  qUtf8Printable(RemovalError(RemovalError::Action::delete_, *failure).description()));
    else
        ++tally.deletionsFinished;
}

} // namespace corvane
