/*
 * Carries one cleanup from a prepared draft to a completed or failed result, as a state machine
 * guarded by one mutex. stage() checks and stores the transaction, then confirm() hands its items
 * to the cleanup service and turns the progress reports into states, while requestStop() may
 * arrive from another thread. The mutex covers state changes but not store writes or the service's
 * work, so during those the state itself keeps a second operation out. A failure is shown as the
 * failed state and rethrown to the caller. After either ending, reset() must run before the next
 * stage().
 */
#include "cleanup/execution/CleanupExecutionCoordinator.h"

#include "cleanup/execution/CleanupExecutionCoordinatorError.h"
#include "cleanup/execution/CleanupService.h"
#include "cleanup/execution/CleanupStopController.h"
#include "cleanup/execution/ScopedScanRoot.h"
#include "cleanup/recovery/RecoveryRecordValidation.h"
#include "cleanup/recovery/RecoveryVaultStore.h"
#include "cleanup/removal/FileReadError.h"
#include "platform/foundation/PathText.h"
#include "platform/fs/ItemAttributes.h"
#include "storage/InventoryTextComparison.h"

#include <QHash>

#include <exception>

namespace corvane {

namespace {

using StateKind = CleanupExecutionCoordinatorState::Kind;

[[noreturn]] void throwItemSetMismatch()
{
    throw CleanupExecutionCoordinatorError(CleanupExecutionCoordinatorError::Case::itemSetMismatch);
}

[[noreturn]] void throwInvalidState()
{
    throw CleanupExecutionCoordinatorError(CleanupExecutionCoordinatorError::Case::invalidState);
}

// Record ids compare as Unicode text, so they are indexed by one normal form.
QString identifierKey(const QString& identifier)
{
    return identifier.normalized(QString::NormalizationForm_D);
}

} // namespace

CleanupExecutionCoordinator::CleanupExecutionCoordinator(std::shared_ptr<RecoveryVaultStore> store,
                                                         std::shared_ptr<CleanupService> cleanupService,
                                                         std::shared_ptr<CleanupStopController> stopController,
                                                         CurrentDate currentDate, StateObserver stateObserver,
                                                         RootValidator rootValidator)
    : store_(std::move(store))
    , cleanupService_(std::move(cleanupService))
    , stopController_(std::move(stopController))
    , currentDate_(std::move(currentDate))
    , stateObserver_(std::move(stateObserver))
    , rootValidator_(std::move(rootValidator))
{
}

CleanupExecutionCoordinator::~CleanupExecutionCoordinator() = default;

// Callers hold the mutex, so the observer hears of states in the order they are set. It also runs
// under that lock: state(), progress reports and stop requests from other threads wait until it
// returns.
void CleanupExecutionCoordinator::enter(CleanupExecutionCoordinatorState state)
{
    state_ = std::move(state);
    if (stateObserver_)
        stateObserver_(state_);
}

CleanupExecutionCoordinatorState CleanupExecutionCoordinator::state() const
{
    std::lock_guard lock(mutex_);
    return state_;
}

std::optional<CleanupExecutionCoordinator::StagedExecution> CleanupExecutionCoordinator::stagedExecution() const
{
    std::lock_guard lock(mutex_);
    return stagedExecution_;
}

CleanupExecutionReadySummary CleanupExecutionCoordinator::stage(const PreparedCleanupTransaction& draft,
                                                                const std::vector<CleanupExecutionItem>& items)
{
    {
        std::lock_guard lock(mutex_);
        // The check and the move to staging share one lock, so of two simultaneous calls only one
        // gets in and the other throws.
        if (state_.kind != StateKind::idle)
            throwInvalidState();
        enter(CleanupExecutionCoordinatorState::staging());
    }

    // While the state is staging every other operation fails its guard, so the checks and
    // writes below need not hold the mutex.
    CleanupReceiptRecord workingReceipt = draft.receipt;
    // Follows the last update that succeeded, not one merely attempted; failStage decides by it
    // whether there is a record to mark as failed.
    std::optional<CleanupTransactionRecord> persisted;
    try {
        // The checks come before the first store write, so a mismatched item set or a refused root
        // leaves no transaction behind.
        validateItemSet(draft, items);
        std::vector<AuthorizedScanRoot> roots;
        roots.reserve(items.size());
        for (const CleanupExecutionItem& item : items)
            roots.push_back(item.authorizedRoot);
        if (rootValidator_)
            rootValidator_(roots);
        stopController_->reset();
        store_->createTransaction(draft.transaction, workingReceipt, draft.items);

        CleanupTransactionRecord transaction = draft.transaction;
        transaction.state = CleanupTransactionState::preflighting;
        store_->updateTransaction(transaction, workingReceipt);
        persisted = transaction;

        transaction.state = CleanupTransactionState::awaitingConfirmation;
        store_->updateTransaction(transaction, workingReceipt);
        persisted = transaction;
    } catch (...) {
        failStage(persisted, workingReceipt);
    }

    // Reached only when both updates went through, since failStage ends by rethrowing; persisted
    // therefore has a value here.
    const CleanupExecutionReadySummary summary{persisted->id, persisted->plannedItemCount, workingReceipt.selectedBytes,
                                               workingReceipt.recoveryExpiration};
    std::lock_guard lock(mutex_);
    // Kept before the state changes, because confirm() needs both the awaitingConfirmation state
    // and the staged items.
    stagedExecution_ = StagedExecution{draft, items};
    enter(CleanupExecutionCoordinatorState::awaitingConfirmation(summary));
    return summary;
}

void CleanupExecutionCoordinator::failStage(const std::optional<CleanupTransactionRecord>& persisted,
                                            CleanupReceiptRecord workingReceipt)
{
    const QString message = describeCurrentException();
    // Preflighting here means that the step to awaitingConfirmation failed. When persisted is
    // empty, no update succeeded, so nothing is marked and the failure carries neither transaction
    // nor receipt.
    if (persisted && persisted->state == CleanupTransactionState::preflighting) {
        const QDateTime now = currentDate_();
        CleanupTransactionRecord failedTransaction = *persisted;
        failedTransaction.state = CleanupTransactionState::failed;
        failedTransaction.completedAt = now;
        workingReceipt.completedAt = now;
        try {
            store_->updateTransaction(failedTransaction, workingReceipt);
        } catch (...) {
            // Best effort: the stage has failed either way, and the stored transaction is
            // still unfinished, which nothing will confirm.
        }
    }
    CleanupExecutionFailure failure{message, persisted,
                                    persisted ? std::optional<CleanupReceiptRecord>(workingReceipt) : std::nullopt};
    {
        std::lock_guard lock(mutex_);
        enter(CleanupExecutionCoordinatorState::failed(std::move(failure)));
    }
    // Rethrows the exception that stage() is handling, so this method may only be called from a
    // catch block. The inner catch above has ended by now and does not change which exception that
    // is.
    throw;
}

CleanupExecutionResult CleanupExecutionCoordinator::confirm()
{
    QUuid transactionIdentifier;
    std::vector<CleanupExecutionItem> items;
    {
        std::lock_guard lock(mutex_);
        if (state_.kind != StateKind::awaitingConfirmation || !stagedExecution_)
            throwInvalidState();
        // Identifier and items are copied out so that the service can work on them after the mutex
        // is released.
        transactionIdentifier = stagedExecution_->draft.transaction.id;
        items = stagedExecution_->items;

        CleanupExecutionProgress first;
        first.transactionIdentifier = transactionIdentifier;
        first.totalItemCount = static_cast<qint64>(items.size());
        // An empty vector has no front(), so without items the first progress simply carries no
        // name.
        if (!items.empty())
            first.currentItemName = items.front().record.displayName;
        latestProgress_ = first;
        enter(CleanupExecutionCoordinatorState::cleaning(first));
        // Cleared while the mutex is still held: a stop requested during the notice above waits
        // for the mutex, finds the state cleaning and sets the flag after this point, so it is
        // honoured rather than wiped.
        stopController_->reset();
    }

    CleanupExecutionResult result;
    try {
        // Runs without the mutex, because each report comes back through progress(), which locks
        // it, and requestStop() must be able to get in meanwhile.
        result = cleanupService_->execute(transactionIdentifier, items,
                                          [this](const CleanupExecutionProgress& reported) { progress(reported); });
    } catch (...) {
        failConfirm(transactionIdentifier);
    }

    std::lock_guard lock(mutex_);
    // The staged items are dropped together with the change to completed, so the same transaction
    // cannot be confirmed twice.
    stagedExecution_.reset();
    latestProgress_.reset();
    enter(CleanupExecutionCoordinatorState::completed(result));
    return result;
}

// Called from the catch block of confirm() and ends by rethrowing its exception. It works from the
// stored records instead of the staged draft, because the service may have advanced them before it
// threw.
void CleanupExecutionCoordinator::failConfirm(const QUuid& transactionIdentifier)
{
    const QString message = describeCurrentException();
    std::optional<CleanupTransactionRecord> transaction;
    std::optional<CleanupReceiptRecord> receipt;
    // The two reads are guarded separately: if one throws, the other record can still be shown
    // with the failure, and the original exception is still the one that reaches the caller.
    try {
        transaction = store_->transaction(transactionIdentifier);
    } catch (...) {
        transaction.reset();
    }
    try {
        receipt = store_->receipt(transactionIdentifier);
    } catch (...) {
        receipt.reset();
    }
    // A transaction that already reached a finished state keeps its stored outcome and completion
    // time. Both records are required because the update writes them as a pair.
    if (transaction && receipt && !isFinished(transaction->state)) {
        const QDateTime now = currentDate_();
        CleanupTransactionRecord failedTransaction = *transaction;
        failedTransaction.state = CleanupTransactionState::failed;
        failedTransaction.completedAt = now;
        CleanupReceiptRecord finalReceipt = *receipt;
        finalReceipt.completedAt = now;
        try {
            store_->updateTransaction(failedTransaction, finalReceipt);
            // Replaced only after the write succeeded, so the failure does not claim a state that
            // was not stored.
            transaction = failedTransaction;
            receipt = finalReceipt;
        } catch (...) {
            // The failure then shows the records as they are still stored.
        }
    }

    {
        std::lock_guard lock(mutex_);
        stagedExecution_.reset();
        latestProgress_.reset();
        enter(CleanupExecutionCoordinatorState::failed(CleanupExecutionFailure{message, transaction, receipt}));
    }
    throw;
}

void CleanupExecutionCoordinator::progress(const CleanupExecutionProgress& progress)
{
    std::lock_guard lock(mutex_);
    latestProgress_ = progress;
    // The flag is asked anew for each report; without that, the next report after a stop request
    // would turn the shown state back to cleaning.
    enter(stopController_->isStopRequested() ? CleanupExecutionCoordinatorState::stoppingAfterCurrentItem(progress)
                                             : CleanupExecutionCoordinatorState::cleaning(progress));
}

void CleanupExecutionCoordinator::requestStop()
{
    std::lock_guard lock(mutex_);
    // Outside cleaning the request is ignored instead of throwing. A repeated request ends here
    // too, since the first one already moved the state to stoppingAfterCurrentItem.
    if (state_.kind != StateKind::cleaning)
        return;
    stopController_->requestStop();
    // Shows the stop at once with the last reported progress, or with the opening one set by
    // confirm() if no report has come yet.
    enter(CleanupExecutionCoordinatorState::stoppingAfterCurrentItem(latestProgress_));
}

void CleanupExecutionCoordinator::reset()
{
    std::lock_guard lock(mutex_);
    // Refused while staging, awaiting confirmation, cleaning or stopping, so staged items are not
    // dropped under a running operation. Idle is accepted, which lets a reset be repeated.
    if (state_.kind != StateKind::completed && state_.kind != StateKind::failed && state_.kind != StateKind::idle)
        throwInvalidState();
    stagedExecution_.reset();
    latestProgress_.reset();
    stopController_->reset();
    enter(CleanupExecutionCoordinatorState::idle());
}

// Checks that the items to be removed are the ones the draft plans, before anything is stored. The
// draft is validated first, then the counts, then each planned item against its inventory record.
void CleanupExecutionCoordinator::validateItemSet(const PreparedCleanupTransaction& draft,
                                                  const std::vector<CleanupExecutionItem>& items)
{
    validateCleanupTransactionDraft(draft.transaction, draft.receipt, draft.items);

    QHash<QString, const CleanupExecutionItem*> itemsByRecord;
    itemsByRecord.reserve(static_cast<qsizetype>(items.size()));
    for (const CleanupExecutionItem& item : items) {
        const QString key = identifierKey(item.record.id);
        // Keeps the first item of each id, so a duplicate shows as a smaller index: ids a, b, a
        // give two entries for three items, and the size check below throws.
        if (!itemsByRecord.contains(key))
            itemsByRecord.insert(key, &item);
    }
    if (static_cast<std::size_t>(itemsByRecord.size()) != items.size() || items.size() != draft.items.size())
        throwItemSetMismatch();

    for (const RecoveryVaultItemRecord& planned : draft.items) {
        const auto found = itemsByRecord.constFind(identifierKey(planned.inventoryRecordIdentifier));
        if (found == itemsByRecord.constEnd())
            throwItemSetMismatch();
        const CleanupExecutionItem& item = **found;
        const FileInventoryRecord& record = item.record;
        // The id alone is not enough: scan, authorized root, relative path and both sizes must
        // agree as well. The root is compared twice, since the record and the item's own root
        // could name different ones.
        const bool matches = record.scanIdentifier == draft.transaction.scanIdentifier
            && record.authorizedRootIdentifier == planned.originalAuthorizedRootIdentifier
            && item.authorizedRoot.id == planned.originalAuthorizedRootIdentifier
            && canonicallyEqual(record.relativePath, planned.originalRelativePath)
            && record.logicalSize == planned.logicalSize && record.allocatedSize == planned.allocatedSize;
        if (!matches)
            throwItemSetMismatch();
    }
}

void CleanupExecutionCoordinator::validateAuthorizedRoots(const std::vector<AuthorizedScanRoot>& roots,
                                                          const ScanRootAccess& access)
{
    // The first folder that cannot be read or is not a directory ends the check with an exception,
    // which makes stage() fail.
    forEachDistinctScanRoot(roots, access, [](const QString& folder) {
        ItemAttributes attributes;
        // Read without following a final link: a folder swapped for a link must not pass.
        if (const int readError = readItemAttributes(pathBytes(folder).constData(), &attributes))
            throw FileReadError(folder, readError);
        if (attributes.kind != ItemKind::directory)
            throwItemSetMismatch();
    });
}

CleanupExecutionCoordinator::RootValidator CleanupExecutionCoordinator::standardRootValidator(ScanRootAccess access)
{
    // The returned function owns its copy of the access, so it can outlive the call that made it.
    return [access = std::move(access)](const std::vector<AuthorizedScanRoot>& roots) {
        validateAuthorizedRoots(roots, access);
    };
}

} // namespace corvane
