/*
 * Runs a rule-based cleanup as a chain of asynchronous steps over two view models: load the plan,
 * prepare it, stage it, then confirm, which deletes. Each step starts an operation and hands
 * whenDone a condition and a continuation, which either starts the next step or ends the run
 * through calls.ended. Cancellation is read at the start of the continuations until the cleanup is
 * staged; after that only a stop request reaches it. Both view models are held through QPointer,
 * because either may go away between two steps.
 */
#include "tools/developer/screens/DeveloperVerifiedStage.h"

#include "access/AuthorizedScanRoot.h"
#include "cleanup/plan/CleanupPlanViewModel.h"
#include "cleanup/plan/ProductionCleanupExecutionViewModel.h"
#include "platform/foundation/WhenDone.h"

namespace corvane {

using ExecutionKind = CleanupExecutionCoordinatorState::Kind;

// Either pointer may be null; run then ends with notPrepared.
ViewModelVerifiedStage::ViewModelVerifiedStage(CleanupPlanViewModel* plan,
                                               ProductionCleanupExecutionViewModel* execution, QObject* parent)
    : QObject(parent)
    , plan_(plan)
    , execution_(execution)
{
}

void ViewModelVerifiedStage::run(const QList<AuthorizedScanRoot>& roots, const QSet<QString>& excludedPrefixes,
                                 const QSet<QString>& rules, Calls calls)
{
    if (!plan_ || !execution_) {
        calls.ended({std::nullopt, notPrepared()});
        return;
    }
    CleanupPlanViewModel* plan = plan_;
    plan->loadPlan(roots, excludedPrefixes, rules);
    // Loaded once its rows are checked, or when it ends empty or failed.
    auto sawChecking = std::make_shared<bool>(plan->isChecking());
    // A loaded plan is not enough, since isChecking is false both before the check of its rows
    // begins and after it ends. sawChecking remembers that a check was seen, so loaded without one
    // keeps waiting, and loaded with one that has stopped is done.
    whenDone(
        this, plan,
        [plan, sawChecking] {
            using Case = CleanupPlanLoadState::Case;
            *sawChecking = *sawChecking || plan->isChecking();
            const Case kind = plan->state().kind();
            return kind == Case::empty || kind == Case::failed
                || (kind == Case::loaded && *sawChecking && !plan->isChecking());
        },
        [this, roots, calls] {
            // A cancelled run ends with neither receipt nor failure, which sets it apart from an
            // error.
            if (calls.cancelled()) {
                calls.ended({});
                return;
            }
            // Empty, failed and loaded with nothing selected all end with the same message.
            if (!plan_ || plan_->state().kind() != CleanupPlanLoadState::Case::loaded
                || plan_->selectedItemIdentifiers().isEmpty()) {
                calls.ended({std::nullopt, nothingToClean()});
                return;
            }
            prepare(roots, calls);
        },
        &CleanupPlanViewModel::stateChanged, &CleanupPlanViewModel::isCheckingChanged);
}

void ViewModelVerifiedStage::prepare(const QList<AuthorizedScanRoot>& roots, const Calls& calls)
{
    CleanupPlanViewModel* plan = plan_;
    plan->prepareCleanup(roots);
    whenDone(
        this, plan, [plan] { return plan->confirmationState().kind() != CleanupConfirmationState::Case::preparing; },
        [this, calls] {
            if (calls.cancelled()) {
                calls.ended({});
                return;
            }
            if (!plan_ || !execution_) {
                calls.ended({std::nullopt, notPrepared()});
                return;
            }
            const CleanupConfirmationState& state = plan_->confirmationState();
            if (state.kind() != CleanupConfirmationState::Case::ready) {
                calls.ended({std::nullopt,
                             state.kind() == CleanupConfirmationState::Case::failed ? state.message() : notPrepared()});
                return;
            }
            // Reset comes before staging because stage() waits for any state but idle and staging;
            // a completed or failed state left from an earlier run would meet that condition at
            // once.
            execution_->reset();
            execution_->stage(*state.execution());
            stage(calls);
        },
        &CleanupPlanViewModel::confirmationStateChanged);
}

// Waits for the outcome of staging. Only awaitingConfirmation leads on to confirm; a failure with
// details passes on its receipt too, and every other state ends as notPrepared.
void ViewModelVerifiedStage::stage(const Calls& calls)
{
    ProductionCleanupExecutionViewModel* execution = execution_;
    whenDone(
        this, execution,
        [execution] {
            const ExecutionKind kind = execution->state().kind;
            return kind != ExecutionKind::idle && kind != ExecutionKind::staging;
        },
        [this, calls] {
            if (calls.cancelled()) {
                calls.ended({});
                return;
            }
            const CleanupExecutionCoordinatorState& state = execution_->state();
            if (state.kind == ExecutionKind::awaitingConfirmation) {
                confirm(calls);
                return;
            }
            if (state.kind == ExecutionKind::failed && state.failure)
                calls.ended({state.failure->receipt, state.failure->message});
            else
                calls.ended({std::nullopt, notPrepared()});
        },
        &ProductionCleanupExecutionViewModel::stateChanged);
}

// The point of no return: cancelled is not read from here on. The caller hears deleting() before
// the cleanup is confirmed, so it knows before the first file can go.
void ViewModelVerifiedStage::confirm(const Calls& calls)
{
    ProductionCleanupExecutionViewModel* execution = execution_;
    calls.deleting();
    // The remove dialog was the user's confirmation; the staged cleanup runs at once.
    execution->confirm();
    whenDone(
        this, execution, [execution] { return !execution->isConfirming(); },
        [this, calls] {
            const CleanupExecutionCoordinatorState& state = execution_->state();
            if (state.kind == ExecutionKind::completed && state.result)
                calls.ended({state.result->receipt, std::nullopt});
            else if (state.kind == ExecutionKind::failed && state.failure)
                calls.ended({state.failure->receipt, state.failure->message});
            else
                calls.ended({std::nullopt, stoppedEarly()});
        },
        &ProductionCleanupExecutionViewModel::isConfirmingChanged);
}

// Only passes the request on. The run still ends through the continuation in confirm, with
// whatever state the execution reaches.
void ViewModelVerifiedStage::requestStopAfterCurrentFile()
{
    if (execution_)
        execution_->requestStop();
}

} // namespace corvane
