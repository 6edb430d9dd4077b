/*
 * Holds the whole transition table of Smart Scan. An event from a single scan is first turned into
 * an action by forEvent, and send then checks that action against the current state. If it
 * applies, the payload moves into a newly built state that replaces the old one; if not, nothing
 * happens, so late or repeated actions need no check by the sender.
 */
#include "tools/smartscan/SmartScanStateMachine.h"

#include <QtGlobal>

#include <initializer_list>

namespace corvane {

namespace {

using State = SmartScanState::Case;

bool isIn(State state, std::initializer_list<State> states)
{
    for (const State candidate : states) {
        if (candidate == state)
            return true;
    }
    return false;
}

// Before a scan has produced its result: the only states that a scan may still leave by
// stopping or failing.
bool isBeforeResult(State state)
{
    // The finished states are left out, so a late cancel or failure cannot overwrite a result, a
    // plan or an outcome.
    return isIn(state, {State::preparing, State::scanningAll, State::scanning, State::paused});
}

} // namespace

SmartScanStateMachine::Action SmartScanStateMachine::Action::forEvent(ScanEvent event)
{
    switch (event.current()) {
    case ScanEvent::Case::progress:
        // The payload pointers are used unchecked here and below, relying on each event carrying
        // the payload of its case.
        return receiveProgress(*event.progressValue());
    case ScanEvent::Case::completed:
        return complete(*event.completedResult());
    case ScanEvent::Case::completedLimited:
        return completeLimited(event.limitedResult()->result, event.limitedResult()->inaccessibleLocations);
    case ScanEvent::Case::cancelled:
        return cancel(*event.cancelledPartialResult());
    case ScanEvent::Case::failed:
        return fail(event.failure()->issue, event.failure()->partialResult);
    }
    // Each case above returns, so the reset below is no fallback to rely on: reaching this point
    // would be undefined behaviour.
    Q_UNREACHABLE();
    return reset();
}

void SmartScanStateMachine::send(Action action)
{
    const State current = state_.current();
    // Refers into the action, which was taken by value, so branches may move from it. Each
    // std::get relies on the action's factories pairing a case with its payload type; a mismatch
    // would throw.
    Action::Payload& payload = action.payload_;

    switch (action.case_) {
    case Action::Case::start:
        // Preparing, the running and paused scans and verifying are missing from this list, so a
        // start sent during them is dropped.
        if (isIn(current,
                 {State::idle, State::scanComplete, State::reviewing, State::optimizationComplete, State::completed,
                  State::completedLimited, State::cancelled, State::failed}))
            state_ = SmartScanState::preparing();
        return;
    case Action::Case::receiveUnifiedProgress:
        // The first progress leaves preparing, and later ones replace the progress shown.
        if (isIn(current, {State::preparing, State::scanningAll}))
            state_ = SmartScanState::scanningAll(std::get<SmartScanProgress>(std::move(payload)));
        return;
    case Action::Case::receiveProgress:
        // Paused is not accepted, so progress that arrives late cannot undo a pause.
        if (isIn(current, {State::preparing, State::scanning}))
            state_ = SmartScanState::scanning(std::get<ScanProgress>(std::move(payload)));
        return;
    case Action::Case::pause:
        // The progress is copied into the new state before the old one is overwritten, so reading
        // from state_ here is sound.
        if (current == State::scanning)
            state_ = SmartScanState::paused(*state_.scanProgress());
        return;
    case Action::Case::resume:
        if (current == State::paused)
            state_ = SmartScanState::scanning(*state_.scanProgress());
        return;
    case Action::Case::complete:
        // Preparing is accepted too, since a scan may finish without having reported progress.
        if (isIn(current, {State::preparing, State::scanning}))
            state_ = SmartScanState::completed(std::get<ScanResult>(std::move(payload)));
        return;
    case Action::Case::completeLimited:
        if (isIn(current, {State::preparing, State::scanning})) {
            LimitedScanResult limited = std::get<LimitedScanResult>(std::move(payload));
            state_ =
                SmartScanState::completedLimited(std::move(limited.result), std::move(limited.inaccessibleLocations));
        }
        return;
    case Action::Case::completeUnified:
        if (isIn(current, {State::preparing, State::scanningAll}))
            state_ = SmartScanState::scanComplete(std::get<SmartScanReport>(std::move(payload)));
        return;
    case Action::Case::review:
        if (current == State::scanComplete)
            state_ = SmartScanState::reviewing(std::get<SmartScanPlan>(std::move(payload)));
        return;
    case Action::Case::updatePlan:
        if (current == State::reviewing)
            state_ = SmartScanState::reviewing(std::get<SmartScanPlan>(std::move(payload)));
        return;
    case Action::Case::beginVerification:
        // Verifying is reached only from reviewing, and optimizationComplete only from verifying,
        // so a clean's outcome cannot appear without both steps.
        if (current == State::reviewing)
            state_ = SmartScanState::verifying(std::get<SmartScanPlan>(std::move(payload)));
        return;
    case Action::Case::completeOptimization:
        if (current == State::verifying)
            state_ = SmartScanState::optimizationComplete(std::get<SmartOptimizationResult>(std::move(payload)));
        return;
    case Action::Case::cancel:
        if (isBeforeResult(current))
            state_ = SmartScanState::cancelled(std::get<std::optional<ScanResult>>(std::move(payload)));
        return;
    case Action::Case::fail:
        if (isBeforeResult(current)) {
            FailedScan failure = std::get<FailedScan>(std::move(payload));
            state_ = SmartScanState::failed(std::move(failure.issue), std::move(failure.partialResult));
        }
        return;
    // The one action without a state check; it drops any payload held, even during a scan.
    case Action::Case::reset:
        state_ = SmartScanState::idle();
        return;
    case Action::Case::replaceResult:
        if (current == State::completed) {
            state_ = SmartScanState::completed(std::get<ScanResult>(std::move(payload)));
        } else if (current == State::completedLimited) {
            // The action brings only the result, so the unread places are copied out of the old
            // state before it is replaced.
            QStringList inaccessible = state_.limitedResult()->inaccessibleLocations;
            state_ =
                SmartScanState::completedLimited(std::get<ScanResult>(std::move(payload)), std::move(inaccessible));
        }
        return;
    case Action::Case::replaceReport:
        // While reviewing, the report sits inside the plan, so this is dropped there and the
        // change has to come through updatePlan.
        if (current == State::scanComplete)
            state_ = SmartScanState::scanComplete(std::get<SmartScanReport>(std::move(payload)));
        return;
    }
}

} // namespace corvane
