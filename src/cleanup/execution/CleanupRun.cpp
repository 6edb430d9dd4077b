/*
 * Carries one stored cleanup plan from awaitingConfirmation to completed or failed. runCleanup
 * builds a Run, which checks the caller's items against the stored ones, stores the state cleaning
 * and then takes the items in stored order: preflight first, then either the given steps act on
 * the item or it is recorded as skipped. Outcomes go through a CleanupOutcomeRecorder that may
 * hold several back, so receipt_ can run ahead of the store and is set back when a group write
 * fails. The free functions at the end prepare what goes into that recorder.
 */
#include "cleanup/execution/CleanupRun.h"

#include "cleanup/execution/CleanupExecutionError.h"
#include "cleanup/execution/CleanupExecutionItem.h"
#include "cleanup/execution/CleanupExecutionProgress.h"
#include "cleanup/execution/CleanupExecutionResult.h"
#include "cleanup/execution/CleanupOutcomeRecorder.h"
#include "cleanup/preflight/CleanupPreflightReport.h"
#include "cleanup/preflight/CleanupPreflightService.h"
#include "cleanup/recovery/RecoveryVaultStore.h"

#include <QHash>

#include <utility>

namespace corvane {

namespace {

using ItemsByRecord = QHash<QString, const CleanupExecutionItem*>;

// The first item with an id wins, so duplicates make the map smaller than the list, which
// checkPlan relies on. The values point into `items`, which must outlive the map.
ItemsByRecord itemsByRecordIdentifier(const std::vector<CleanupExecutionItem>& items)
{
    ItemsByRecord map;
    map.reserve(static_cast<qsizetype>(items.size()));
    for (const CleanupExecutionItem& item : items) {
        if (!map.contains(item.record.id))
            map.insert(item.record.id, &item);
    }
    return map;
}

QString skippedMessage(const CleanupPreflightReport& report)
{
    const std::optional<PreflightCheck> failed = report.firstFailedCheck();
    if (!failed)
        return QStringLiteral("This item was skipped during preflight.");
    // These three kinds share one message; another failed check supplies its own.
    switch (failed->kind) {
    case PreflightCheckKind::identity:
    case PreflightCheckKind::size:
    case PreflightCheckKind::modification:
        return changedAfterScanMessage();
    default:
        return failed->message;
    }
}

// One run: the plan as stored, the receipt and items as last written, and where the run stands.
class Run {
public:
    Run(const CleanupRunServices& services, CleanupRunSteps& steps, const QUuid& transactionIdentifier,
        const std::vector<CleanupExecutionItem>& items, const CleanupService::ProgressHandler& progress)
        : services_(services)
        , steps_(steps)
        , transactionIdentifier_(transactionIdentifier)
        , items_(items)
        , progress_(progress)
        , recorder_(services.store, steps.largestOutcomeGroup())
    {
    }

    CleanupExecutionResult execute()
    {
        checkPlan();
        transaction_.state = CleanupTransactionState::cleaning;
        // Stored before any item is handled. checkPlan accepts only awaitingConfirmation, so from
        // here on a second run of this transaction is refused. If this write throws, the error
        // passes on without an attempt to store failed.
        services_.store.updateTransaction(transaction_, receipt_);
        try {
            report(0, nameAt(0));
            handleItems();
        } catch (...) {
            storeFailed();
            throw;
        }
        // Outside the try, because finish calls storeFailed itself when its write is refused.
        return finish();
    }

private:
    // Runs before the first updateTransaction, so a plan refused here is not marked cleaning or
    // failed. It also fills the transaction, receipt, stored items and map that the later steps
    // read.
    void checkPlan()
    {
        std::optional<CleanupTransactionRecord> transaction = services_.store.transaction(transactionIdentifier_);
        if (!transaction)
            throw CleanupExecutionError(CleanupExecutionError::Case::transactionUnavailable);
        std::optional<CleanupReceiptRecord> receipt = services_.store.receipt(transactionIdentifier_);
        if (!receipt)
            throw CleanupExecutionError(CleanupExecutionError::Case::receiptUnavailable);
        if (transaction->state != CleanupTransactionState::awaitingConfirmation)
            throw CleanupExecutionError(CleanupExecutionError::Case::invalidTransactionState);
        transaction_ = std::move(*transaction);
        receipt_ = std::move(*receipt);
        stored_ = services_.store.items(transactionIdentifier_);
        byRecord_ = itemsByRecordIdentifier(items_);

        const auto mismatch = CleanupExecutionError(CleanupExecutionError::Case::itemSetMismatch);
        // Three items of which two share an id give a map of 2, and 2 against 3 is a mismatch. Two
        // empty lists pass this test.
        if (static_cast<std::size_t>(byRecord_.size()) != items_.size() || items_.size() != stored_.size())
            throw mismatch;
        for (const RecoveryVaultItemRecord& item : stored_) {
            if (item.restorationState != RecoveryVaultItemState::planned
                || !byRecord_.contains(item.inventoryRecordIdentifier))
                throw mismatch;
        }
        steps_.checkBeforeRun(items_);
    }

    std::optional<QString> nameAt(std::size_t index) const
    {
        if (index >= stored_.size())
            return std::nullopt;
        // QHash::value gives a null pointer for an id it does not hold.
        const CleanupExecutionItem* item = byRecord_.value(stored_[index].inventoryRecordIdentifier);
        if (item == nullptr)
            return std::nullopt;
        return item->record.displayName;
    }

    void report(std::size_t completed, std::optional<QString> next)
    {
        if (!progress_)
            return;
        progress_(CleanupExecutionProgress{
            transactionIdentifier_, static_cast<qint64>(completed), static_cast<qint64>(items_.size()), std::move(next),
            receipt_.processedItemCount, receipt_.skippedItemCount, receipt_.failedItemCount});
    }

    void handleItems()
    {
        // Reports follow the items' outcomes once those are written.
        std::vector<CleanupReceiptRecord> unreported;
        // The receipt the store holds at this point, used as the fallback while the recorder has
        // not written anything yet.
        CleanupReceiptRecord written = receipt_;
        // `handled` is the number of items done so far. The write comes first, so progress never
        // announces an outcome that the store then refuses.
        const auto writeAndReport = [&](std::size_t handled) {
            try {
                recorder_.writeHeld();
            } catch (...) {
                receipt_ = recorder_.lastWrittenReceipt().value_or(written); // the run fails with the receipt as stored
                throw;
            }
            written = receipt_;
            // With 3 items handled and 2 unreported, first is 1: the loop reports 2 done, then 3
            // done, each with the receipt kept for that item.
            const std::size_t first = handled - unreported.size();
            for (std::size_t done = first; done < handled; ++done) {
                // report reads its counts from receipt_, so the older receipt is put there for the
                // call and the newest one is restored after the loop.
                receipt_ = unreported[done - first];
                report(done + 1, nameAt(done + 1));
            }
            receipt_ = written;
            unreported.clear();
        };
        for (std::size_t index = 0; index < stored_.size(); ++index) {
            try {
                handle(index);
            } catch (...) {
                // What was done before the error is recorded as done.
                try {
                    // Covers the items before this one, which has no finished receipt. A second
                    // error here is dropped so that the first reaches the caller.
                    writeAndReport(index);
                } catch (...) {
                }
                throw;
            }
            unreported.push_back(receipt_);
            const bool last = index + 1 == stored_.size();
            // With a largest group of 4, eight items and one held outcome per item, writes follow
            // items 1, 3, 7 and 8. Nothing held means the outcome is already written and can be
            // reported at once.
            if (recorder_.heldCount() == 0 || recorder_.groupIsFull() || last)
                writeAndReport(index + 1);
            // Not asked after the last item: nothing is left to skip, so the run simply completes.
            if (!last && services_.shouldStop && services_.shouldStop()) {
                // stopAfter stores receipt_ straight away, and that receipt already counts the
                // held items, so their outcomes must be written first.
                writeAndReport(index + 1);
                stopAfter(index);
                return;
            }
        }
    }

    void handle(std::size_t index)
    {
        RecoveryVaultItemRecord& stored = stored_[index];
        const CleanupExecutionItem* item = byRecord_.value(stored.inventoryRecordIdentifier);
        // A stored item that no longer fits the plan ends the whole run, while a failed preflight
        // below skips just this item.
        if (item == nullptr || !steps_.matchesPlan(stored, *item, transaction_))
            throw CleanupExecutionError(CleanupExecutionError::Case::itemSetMismatch);
        // Checked right before the item's own turn and not up front for the whole plan, as
        // handling the earlier items takes time.
        const CleanupPreflightReport report = services_.preflightService.check(item->record, item->authorizedRoot);
        if (report.passed()) {
            receipt_ = steps_.act(stored, *item, receipt_, recorder_);
        } else {
            receipt_ =
                recordItemOutcome(recorder_, stored, RecoveryVaultItemState::skipped, skippedMessage(report), receipt_);
        }
    }

    // Records the rest as skipped and sends a single report. With five items and a stop after
    // index 1, indexes 2 to 4 are skipped, skippedItemCount grows by 3 and the report says 5 of 5.
    // The run then goes on to finish and ends as completed.
    void stopAfter(std::size_t index)
    {
        transaction_.state = CleanupTransactionState::stoppingAfterCurrentItem;
        services_.store.updateTransaction(transaction_, receipt_);
        const QString message = QStringLiteral("Cleanup stopped before this item.");
        const CleanupReceiptRecord stopped = receipt_;
        try {
            for (std::size_t rest = index + 1; rest < stored_.size(); ++rest)
                receipt_ =
                    recordItemOutcome(recorder_, stored_[rest], RecoveryVaultItemState::skipped, message, receipt_);
            recorder_.writeHeld();
        } catch (...) {
            receipt_ = recorder_.lastWrittenReceipt().value_or(stopped); // the run fails with the receipt as stored
            throw;
        }
        report(stored_.size(), std::nullopt);
    }

    CleanupExecutionResult finish()
    {
        // One reading of the clock, so transaction and receipt carry the same completion time.
        const QDateTime now = services_.currentDate();
        transaction_.state = CleanupTransactionState::completed;
        transaction_.completedAt = now;
        receipt_.completedAt = now;
        try {
            services_.store.updateTransaction(transaction_, receipt_);
        } catch (...) {
            storeFailed();
            throw;
        }
        std::vector<RecoveryVaultItemRecord> items;
        try {
            items = services_.store.items(transactionIdentifier_);
        } catch (...) {
            // The cleanup is stored as completed: say so, with the items as this run wrote them.
            items = stored_;
        }
        return CleanupExecutionResult{transaction_, receipt_, std::move(items)};
    }

    // Works on copies, so the run's own records stay as they were. It is called while another
    // error is being handled, hence it lets no exception out.
    void storeFailed() noexcept
    {
        try {
            const QDateTime now = services_.currentDate();
            CleanupTransactionRecord failed = transaction_;
            CleanupReceiptRecord receipt = receipt_;
            failed.state = CleanupTransactionState::failed;
            failed.completedAt = now;
            receipt.completedAt = now;
            services_.store.updateTransaction(failed, receipt);
        } catch (...) {
            // The first error is the one the caller needs.
        }
    }

    // The references point at the caller's objects, so a Run must not outlive the runCleanup call
    // that made it.
    const CleanupRunServices& services_;
    CleanupRunSteps& steps_;
    const QUuid transactionIdentifier_;
    const std::vector<CleanupExecutionItem>& items_;
    const CleanupService::ProgressHandler& progress_;

    CleanupTransactionRecord transaction_;
    CleanupReceiptRecord receipt_;
    // As this run last wrote them, so a finished run can report its items even when reading
    // them back fails.
    std::vector<RecoveryVaultItemRecord> stored_;
    ItemsByRecord byRecord_;
    // Holds pointers into stored_, which is therefore filled once in checkPlan and not resized
    // afterwards.
    CleanupOutcomeRecorder recorder_;
};

} // namespace

QString changedAfterScanMessage()
{
    return QStringLiteral("This file changed after the scan and was skipped.");
}

// Counts every state other than skipped as failed, so moved items must go through recordMovedItem.
// The new receipt is returned even when the outcome is only held; `stored` changes once it is
// written.
CleanupReceiptRecord recordItemOutcome(CleanupOutcomeRecorder& recorder, RecoveryVaultItemRecord& stored,
                                       RecoveryVaultItemState state, const QString& message,
                                       const CleanupReceiptRecord& receipt)
{
    RecoveryVaultItemRecord item = stored;
    item.restorationState = state;
    item.statusMessage = message;
    CleanupReceiptRecord next = receipt;
    if (state == RecoveryVaultItemState::skipped)
        ++next.skippedItemCount;
    else
        ++next.failedItemCount;
    recorder.record(stored, std::move(item), next);
    return next;
}

// Unlike recordItemOutcome it counts nothing: `receipt` must already include this item, as
// receiptAfterRemoval returns it. putBack is for a refused write, recorded for a successful one.
void recordMovedItem(CleanupOutcomeRecorder& recorder, RecoveryVaultItemRecord& stored, RecoveryVaultItemRecord outcome,
                     const CleanupReceiptRecord& receipt, std::function<bool()> putBack, std::function<void()> recorded)
{
    recorder.record(stored, std::move(outcome), receipt, std::move(putBack), std::move(recorded));
}

// Adds the size to the verified total and to exactly one of the two parts. For 4096 recoverable
// bytes, verifiedReclaimedBytes and recoverableBytes each grow by 4096, permanentBytes stays, and
// processedItemCount goes up by 1.
CleanupReceiptRecord receiptAfterRemoval(const CleanupReceiptRecord& receipt, qint64 allocatedSize,
                                         ReclaimedSpace reclaimed)
{
    CleanupReceiptRecord next = receipt;
    next.verifiedReclaimedBytes += allocatedSize;
    (reclaimed == ReclaimedSpace::recoverable ? next.recoverableBytes : next.permanentBytes) += allocatedSize;
    ++next.processedItemCount;
    return next;
}

CleanupExecutionResult runCleanup(const CleanupRunServices& services, CleanupRunSteps& steps,
                                  const QUuid& transactionIdentifier, const std::vector<CleanupExecutionItem>& items,
                                  const CleanupService::ProgressHandler& progress)
{
    // A fresh Run for each call, since its receipt, map and recorder belong to a single
    // transaction.
    return Run(services, steps, transactionIdentifier, items, progress).execute();
}

} // namespace corvane
