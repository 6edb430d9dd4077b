/*
 * Drives one prepared cleanup from staging through confirmation to its final state, and turns the
 * held state into the values the view reads. Blocking work runs on pool threads, which hand their
 * results back to the GUI thread, where the view model's fields change. A generation number ties
 * each posted result to the coordinator it came from, so results of a replaced coordinator leave
 * the shown state alone. Staging has to reach awaitingConfirmation before a confirmation is
 * accepted, and the confirmation then waits for the disk-work turn, runs the coordinator and
 * purges while still holding the turn.
 */
#include "cleanup/plan/ProductionCleanupExecutionViewModel.h"

#include "cleanup/execution/CleanupExecutionCoordinator.h"
#include "cleanup/execution/CleanupExecutionCoordinatorError.h"
#include "cleanup/execution/PreparedCleanupExecution.h"
#include "cleanup/plan/CleanupWorkPool.h"
#include "cleanup/recovery/RecoveryRestorationStore.h"
#include "cleanup/vault/RecoveryVaultMaintenanceService.h"
#include "disk/DiskWorkCoordinator.h"
#include "platform/concurrency/BackgroundThreadPriority.h"
#include "platform/concurrency/GuiThread.h"
#include "platform/foundation/AppError.h"

#include <QPointer>
#include <QThreadPool>

#include <exception>
#include <optional>

namespace corvane {

namespace {

using Kind = CleanupExecutionCoordinatorState::Kind;

// Rethrows the exception being handled to learn its type, so it may be called only inside a catch
// block; with no exception in flight, the bare throw would terminate the process.
bool isInvalidStateError()
{
    try {
        throw;
    } catch (const CleanupExecutionCoordinatorError& error) {
        return error.errorCase() == CleanupExecutionCoordinatorError::Case::invalidState;
    } catch (...) {
        return false;
    }
}

} // namespace

// Carries the result of a confirmation from the pool thread to finishConfirm. An invalid-state
// refusal is flagged apart from its text because it can leave the shown state standing.
struct ProductionCleanupExecutionViewModel::ConfirmOutcome {
    std::optional<QString> errorMessage; // none when the cleanup returned its result
    bool isInvalidState = false;
};

ProductionCleanupExecutionViewModel::ProductionCleanupExecutionViewModel(
    std::shared_ptr<RecoveryRestorationStore> store, DistributionEdition edition, DiskWorkCoordinator& diskWork,
    MakeStageMachinery makeMachinery, PurgeExpiredItems purge, QThreadPool* pool, QObject* parent)
    : QObject(parent)
    , store_(std::move(store))
    , edition_(edition)
    , diskWork_(diskWork)
    , makeMachinery_(makeMachinery ? std::move(makeMachinery)
                                   : MakeStageMachinery(&makeProductionCleanupStageMachinery))
    , purge_(purge ? std::move(purge)
                   : PurgeExpiredItems(
                       [](const std::shared_ptr<RecoveryVaultStore>& vaultStore, DistributionEdition vaultEdition) {
                           purgeExpiredRecoveryVaultItems(vaultStore, vaultEdition);
                       }))
    , pool_(pool ? pool : cleanupWorkPool())
{
}

ProductionCleanupExecutionViewModel::~ProductionCleanupExecutionViewModel()
{
    // A confirmation still waiting for the turn gives up; one that runs finishes on its own.
    if (confirmStop_)
        confirmStop_->request_stop();
}

void ProductionCleanupExecutionViewModel::reset()
{
    if (coordinator_) {
        try {
            coordinator_->reset();
        } catch (...) {
            // A coordinator that is staged or running refuses; it is dropped all the same, and
            // what it stored stays as it is.
        }
    }
    coordinator_.reset();
    // States already queued for the GUI thread carry the old number and fail the comparison there.
    // With generation 3 staged, this makes it 4, and a late state stamped 3 cannot overwrite idle.
    ++generation_;
    publish(CleanupExecutionCoordinatorState::idle());
}

void ProductionCleanupExecutionViewModel::stage(const PreparedCleanupExecution& execution)
{
    if (!store_) {
        coordinator_.reset();
        // Moves on even though nothing is staged, so a late state of the previous coordinator
        // cannot replace the failure shown next.
        ++generation_;
        publishFailure(storeUnavailableMessage());
        return;
    }

    const std::shared_ptr<RecoveryVaultStore> store = store_;
    CleanupStageMachinery machinery = makeMachinery_(store);
    // Taken before the observer is built, because the observer captures the number by value and
    // must carry that of its own coordinator.
    const quint64 generation = ++generation_;
    const QPointer<ProductionCleanupExecutionViewModel> self(this);
    // May be called on a pool thread, so it touches no member there. Both the check that the view
    // model still exists and the generation check wait until the GUI thread, where neither can
    // change in between.
    auto observer = [self, generation](const CleanupExecutionCoordinatorState& state) {
        runOnGuiThread([self, generation, state] {
            if (self && self->generation_ == generation)
                self->publish(state);
        });
    };
    auto coordinator = std::make_shared<CleanupExecutionCoordinator>(
        store, std::move(machinery.cleanupService), std::move(machinery.stopController), &QDateTime::currentDateTimeUtc,
        std::move(observer), std::move(machinery.rootValidator));
    coordinator_ = coordinator;

    // The task owns a share of the coordinator and a copy of the execution, so a reset, a newer
    // stage or the end of the view model does not pull them away while staging runs.
    pool_->start([coordinator, execution, self, generation] {
        lowerCurrentThreadBelowGuiThread();
        std::optional<QString> error;
        try {
            coordinator->stage(execution.draft, execution.items);
        } catch (...) {
            error = describeCurrentException();
        }
        if (!error)
            return;
        // Queued after every state the coordinator reported, so a failure it reported itself
        // is already shown and stays.
        runOnGuiThread([self, generation, message = *error] {
            if (self && self->generation_ == generation && self->state_.kind != Kind::failed)
                self->publishFailure(message);
        });
    });
}

void ProductionCleanupExecutionViewModel::confirm()
{
    // Judged by the state last published here, not by asking the coordinator. A second call made
    // while the first still waits for its turn also ends here.
    if (!coordinator_ || isConfirming_ || state_.kind != Kind::awaitingConfirmation)
        return;
    // Set before the task starts, so the guard above already holds for a call that arrives before
    // the pool thread gets going.
    setConfirming(true);

    // A fresh source for each confirmation, since a stop request cannot be taken back. The task
    // shares it, so its token stays usable after the view model is gone.
    auto stop = std::make_shared<std::stop_source>();
    confirmStop_ = stop;
    const std::shared_ptr<CleanupExecutionCoordinator> coordinator = coordinator_;
    const std::shared_ptr<RecoveryVaultStore> store = store_;
    const quint64 generation = generation_;
    const QPointer<ProductionCleanupExecutionViewModel> self(this);
    // Everything the task needs is captured by value or as a pointer to the disk-work coordinator,
    // not through this; self is looked at only back on the GUI thread.
    pool_->start(
        [coordinator, store, stop, generation, self, edition = edition_, purge = purge_, diskWork = &diskWork_] {
            lowerCurrentThreadBelowGuiThread();
            ConfirmOutcome outcome;
            try {
                // Held from here until the purge is done; given back on every way out once held.
                DiskWorkTurn turn(*diskWork, stop->get_token());
                // This inner block keeps a cleanup failure apart from a failed wait. Only an error
                // caught here can be marked as invalid state, and it also skips the purge.
                try {
                    coordinator->confirm();
                } catch (...) {
                    outcome.errorMessage = describeCurrentException();
                    outcome.isInvalidState = isInvalidStateError();
                }
                if (!outcome.errorMessage)
                    purge(store, edition);
            } catch (...) {
                // Only the wait for the turn throws here: nothing was held, so nothing is released.
                outcome.errorMessage = describeCurrentException();
            }
            // Posted on success too, because finishConfirm is what clears the confirming flag.
            runOnGuiThread([self, generation, outcome] {
                if (self)
                    self->finishConfirm(generation, outcome);
            });
        });
}

// Runs on the GUI thread once per confirmation. The generation decides whether an error may be
// shown, while the flag is cleared whatever the generation is.
void ProductionCleanupExecutionViewModel::finishConfirm(quint64 generation, const ConfirmOutcome& outcome)
{
    if (outcome.errorMessage && generation == generation_) {
        const Kind shown = state_.kind;
        // A failure already shown stays. An invalid-state refusal also yields to a state that
        // shows the coordinator busy or done: refused while cleaning is shown, nothing changes,
        // but refused while awaitingConfirmation is shown, the failure is published. Another kind
        // of error replaces cleaning.
        const bool keepsShownState = shown == Kind::failed
            || (outcome.isInvalidState
                && (shown == Kind::cleaning || shown == Kind::stoppingAfterCurrentItem || shown == Kind::staging
                    || shown == Kind::completed));
        if (!keepsShownState)
            publishFailure(*outcome.errorMessage);
    }
    // This is still the source of the confirmation that just ended, as confirm refuses to start
    // another while the flag is set.
    confirmStop_.reset();
    setConfirming(false);
}

void ProductionCleanupExecutionViewModel::requestStop()
{
    if (coordinator_)
        coordinator_->requestStop();
}

void ProductionCleanupExecutionViewModel::cancel()
{
    // The token reaches only the wait for the disk-work turn, so a request made after the turn was
    // granted does not interrupt the coordinator.
    if (confirmStop_)
        confirmStop_->request_stop();
}

void ProductionCleanupExecutionViewModel::publish(CleanupExecutionCoordinatorState state)
{
    // Stored before the signal, because the property getters compute their values from state_ when
    // listeners read them back.
    state_ = std::move(state);
    Q_EMIT stateChanged();
}

void ProductionCleanupExecutionViewModel::publishFailure(const QString& message)
{
    // The failure holds just its text; without a receipt or transaction in it, the count getters
    // have nothing to take from the failure.
    publish(CleanupExecutionCoordinatorState::failed(CleanupExecutionFailure{message, std::nullopt, std::nullopt}));
}

void ProductionCleanupExecutionViewModel::setConfirming(bool confirming)
{
    if (isConfirming_ == confirming)
        return;
    isConfirming_ = confirming;
    Q_EMIT isConfirmingChanged();
}

const CleanupExecutionProgress* ProductionCleanupExecutionViewModel::shownProgress() const
{
    // Points into state_, so the pointer must not be kept past the next publish.
    return state_.progress ? &*state_.progress : nullptr;
}

const CleanupReceiptRecord* ProductionCleanupExecutionViewModel::shownReceipt() const
{
    // A result's receipt comes first, then one attached to a failure, so a cleanup that failed
    // after recording a receipt still shows its counts.
    if (state_.result)
        return &state_.result->receipt;
    if (state_.failure && state_.failure->receipt)
        return &*state_.failure->receipt;
    return nullptr;
}

ProductionCleanupExecutionViewModel::StateKind ProductionCleanupExecutionViewModel::stateKind() const
{
    using Kind = CleanupExecutionCoordinatorState::Kind;
    switch (state_.kind) {
    case Kind::idle:
        return StateKind::Idle;
    case Kind::staging:
        return StateKind::Staging;
    case Kind::awaitingConfirmation:
        return StateKind::AwaitingConfirmation;
    case Kind::cleaning:
        return StateKind::Cleaning;
    case Kind::stoppingAfterCurrentItem:
        return StateKind::StoppingAfterCurrentItem;
    case Kind::completed:
        return StateKind::Completed;
    case Kind::failed:
        return StateKind::Failed;
    }
    // Reached only if kind holds a value outside the cases above. With no default label, compilers
    // can warn when a new case is left out.
    return StateKind::Idle;
}

QString ProductionCleanupExecutionViewModel::failureMessage() const
{
    return state_.failure ? state_.failure->message : QString();
}

qint64 ProductionCleanupExecutionViewModel::readyItemCount() const
{
    return state_.summary ? state_.summary->itemCount : 0;
}

qint64 ProductionCleanupExecutionViewModel::readySelectedBytes() const
{
    return state_.summary ? state_.summary->selectedBytes : 0;
}

qint64 ProductionCleanupExecutionViewModel::completedItemCount() const
{
    if (const CleanupExecutionProgress* progress = shownProgress())
        return progress->completedItemCount;
    // Without live progress, the count is rebuilt from the receipt, where skipped and failed items
    // count as completed too: 7 processed, 2 skipped and 1 failed give 10.
    if (const CleanupReceiptRecord* receipt = shownReceipt())
        return receipt->processedItemCount + receipt->skippedItemCount + receipt->failedItemCount;
    return 0;
}

qint64 ProductionCleanupExecutionViewModel::totalItemCount() const
{
    if (const CleanupExecutionProgress* progress = shownProgress())
        return progress->totalItemCount;
    // Past live progress, the planned count comes from the transaction of the result or the
    // failure. The staged summary is the last resort, and it gives 0 when absent.
    if (state_.result)
        return state_.result->transaction.plannedItemCount;
    if (state_.failure && state_.failure->transaction)
        return state_.failure->transaction->plannedItemCount;
    return readyItemCount();
}

QString ProductionCleanupExecutionViewModel::currentItemName() const
{
    const CleanupExecutionProgress* progress = shownProgress();
    return progress && progress->currentItemName ? *progress->currentItemName : QString();
}

qint64 ProductionCleanupExecutionViewModel::processedItemCount() const
{
    if (const CleanupExecutionProgress* progress = shownProgress())
        return progress->processedItemCount;
    const CleanupReceiptRecord* receipt = shownReceipt();
    return receipt ? receipt->processedItemCount : 0;
}

qint64 ProductionCleanupExecutionViewModel::skippedItemCount() const
{
    if (const CleanupExecutionProgress* progress = shownProgress())
        return progress->skippedItemCount;
    const CleanupReceiptRecord* receipt = shownReceipt();
    return receipt ? receipt->skippedItemCount : 0;
}

qint64 ProductionCleanupExecutionViewModel::failedItemCount() const
{
    if (const CleanupExecutionProgress* progress = shownProgress())
        return progress->failedItemCount;
    const CleanupReceiptRecord* receipt = shownReceipt();
    return receipt ? receipt->failedItemCount : 0;
}

} // namespace corvane
