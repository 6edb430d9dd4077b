/*
 * Takes a queue of fixes through the executor one at a time and announces state changes as
 * signals. run() fills the queue and enters the running phase, runNext() takes the next fix, and
 * runFix() stores its result and calls back into runNext() until finishTuneUp() enters the done
 * phase. From there runAgain() repeats one fix and backToStart() clears the queue and the results.
 * phase_ and current_ together keep a second run from starting while a fix is in flight.
 */
#include "tools/tuneup/TuneUpModel.h"

#include "platform/concurrency/BackgroundWork.h"
#include "platform/concurrency/Clock.h"
#include "platform/concurrency/WhenFinished.h"
#include "platform/foundation/AppError.h"
#include "platform/foundation/UserDefaults.h"
#include "tools/maintenance/PrivilegedMaintenanceHelperManaging.h"
#include "tools/maintenance/SystemdMaintenanceHelperManager.h"
#include "tools/tuneup/SystemTuneUpExecutor.h"
#include "tools/tuneup/TuneUpExecuting.h"

#include <QPromise>

#include <chrono>
#include <utility>

namespace corvane {

namespace {

// For calls that are refused: the caller can wait on the future as usual and carries on at once.
QFuture<void> finishedTuneUpFuture()
{
    QPromise<void> promise;
    promise.start();
    promise.finish();
    return promise.future();
}

// What turning the helper on came to, published together on the GUI thread.
struct HelperTurnOnOutcome {
    MaintenanceHelperStatus status = MaintenanceHelperStatus::unavailable;
    std::optional<QString> message;
};

// Runs on a background thread and touches no model state. An exception from registering or from
// opening the approval settings becomes the message, so the outcome still reaches the GUI thread.
HelperTurnOnOutcome turnOnMaintenanceHelper(const PrivilegedMaintenanceHelperManaging& manager)
{
    HelperTurnOnOutcome outcome;
    try {
        manager.registerHelper();
    } catch (...) {
        outcome.message = describeCurrentException();
    }
    // Read even after a failed registration, because the helper may now be waiting for approval,
    // which the code below handles.
    outcome.status = manager.currentStatus();
    if (outcome.status != MaintenanceHelperStatus::requiresApproval)
        return outcome;
    // Approval is now the next step, so an error from registering is dropped and only a failure to
    // open the settings is reported.
    outcome.message.reset();
    try {
        manager.openApprovalSettings();
        // Approving here ends before this returns, so the status may have moved on already.
        outcome.status = manager.currentStatus();
    } catch (...) {
        outcome.message = describeCurrentException();
    }
    return outcome;
}

} // namespace

// The state of one run, kept alive by the callback of the fix in flight. `next` indexes the fix in
// queue_ to start next, and `started` is monotonic, so setting the system clock does not distort
// the run's length.
struct TuneUpModel::Run {
    QPromise<void> ended;
    qsizetype next = 0;
    Clock::TimePoint started;
};

// Fills the gaps in the environment, except for the executor and the defaults. Without an executor
// run() and runAgain() do nothing; without defaults the date of the last tune-up starts out
// absent.
TuneUpModel::TuneUpModel(Environment environment, Phase phase, QObject* parent)
    : QObject(parent)
    , environment_(std::move(environment))
    , phase_(phase)
    , ticked_(defaultTickedTuneUpFixes())
{
    if (!environment_.helperManager)
        environment_.helperManager = std::make_shared<SystemdMaintenanceHelperManager>();
    if (!environment_.readMemory)
        environment_.readMemory = [] { return TuneUpMemoryReading::current(); };
    if (!environment_.clock)
        environment_.clock = &Clock::system();
    // Has to follow the fallbacks above: calling an empty std::function throws, and the helper
    // manager would be null.
    memory_ = environment_.readMemory();
    helperStatus_ = environment_.helperManager->currentStatus();
    if (environment_.defaults)
        lastTunedAt_ = environment_.defaults->dateValue(lastTuneUpKey());
}

TuneUpModel::~TuneUpModel() = default;

// The memory reader and the clock are left empty here, and the constructor supplies them.
TuneUpModel::Environment TuneUpModel::production(UserDefaults* defaults)
{
    Environment environment;
    environment.executor = std::make_shared<SystemTuneUpExecutor>(makeSystemTuneUpExecutor());
    environment.helperManager = std::make_shared<SystemdMaintenanceHelperManager>();
    environment.defaults = defaults;
    return environment;
}

void TuneUpModel::setMemory(const TuneUpMemoryReading& reading)
{
    if (reading == memory_)
        return;
    memory_ = reading;
    Q_EMIT memoryChanged();
}

void TuneUpModel::setStopsAfterCurrent(bool stops)
{
    if (stops == stopsAfterCurrent_)
        return;
    stopsAfterCurrent_ = stops;
    Q_EMIT stopsAfterCurrentChanged();
}

bool TuneUpModel::canRun(TuneUpFix fix) const
{
    // The helper's status and the memory level matter only for a fix that needs the password. With
    // the helper enabled and normal pressure, dns can run but memory cannot.
    if (!needsPassword(fix))
        return true;
    if (helperStatus_ != MaintenanceHelperStatus::enabled)
        return false;
    return fix != TuneUpFix::memory || memory_.level != MemoryPressureLevel::normal;
}

QList<TuneUpFix> TuneUpModel::runnableTicked() const
{
    QList<TuneUpFix> runnable;
    // Walks the catalogue instead of ticked_, since a QSet has no dependable order.
    for (const TuneUpFix fix : allTuneUpFixes()) {
        if (ticked_.contains(fix) && canRun(fix))
            runnable.append(fix);
    }
    return runnable;
}

bool TuneUpModel::isTicked(TuneUpFix fix) const
{
    // The tick itself stays in ticked_ while the fix cannot run, so it shows again once the helper
    // is enabled or the pressure rises.
    return ticked_.contains(fix) && canRun(fix);
}

void TuneUpModel::toggle(TuneUpFix fix)
{
    if (phase_ == Phase::running || !canRun(fix))
        return;
    // remove() returns false when the fix was not in the set, so this one call both tests the tick
    // and takes it away.
    if (!ticked_.remove(fix))
        ticked_.insert(fix);
    Q_EMIT tickedChanged();
}

TuneUpModel::TickState TuneUpModel::tickState(TuneUpGroup group) const
{
    const QList<TuneUpFix> members = fixes(group);
    qsizetype ticked = 0;
    for (const TuneUpFix fix : members)
        ticked += isTicked(fix) ? 1 : 0;
    // Tested first, so a group without fixes reads as off and not as on.
    if (ticked == 0)
        return TickState::off;
    return ticked == members.size() ? TickState::on : TickState::mixed;
}

void TuneUpModel::toggleGroup(TuneUpGroup group)
{
    if (phase_ == Phase::running)
        return;
    const QList<TuneUpFix> members = fixes(group);
    // All members are checked before any tick changes, so a group is toggled as a whole or not at
    // all.
    for (const TuneUpFix fix : members) {
        if (!canRun(fix))
            return;
    }
    // Decided before the loop changes the ticks. A mixed group counts as not fully ticked, so with
    // 2 of 5 ticked all 5 end up ticked.
    const bool untick = tickState(group) == TickState::on;
    for (const TuneUpFix fix : members) {
        if (untick)
            ticked_.remove(fix);
        else
            ticked_.insert(fix);
    }
    Q_EMIT tickedChanged();
}

QList<TuneUpFix> TuneUpModel::smartScanFixes() const
{
    QList<TuneUpFix> fixes = runnableTicked();
    // Compares enum values, so the declaration order of TuneUpFix decides what falls in the range;
    // both ends are included.
    fixes.removeIf([](TuneUpFix fix) { return fix < TuneUpFix::openWithList || fix > TuneUpFix::snapshots; });
    return fixes;
}

int TuneUpModel::finishedCount() const
{
    int count = 0;
    for (const TuneUpFix fix : queue_)
        count += results_.contains(fix) ? 1 : 0;
    return count;
}

int TuneUpModel::countOutcomes(const QList<TuneUpFix>& queue, const QHash<TuneUpFix, TuneUpResult>& results,
                               TuneUpOutcome::Kind kind)
{
    int count = 0;
    for (const TuneUpFix fix : queue) {
        const auto found = results.constFind(fix);
        count += found != results.cend() && found->outcome.kind == kind ? 1 : 0;
    }
    return count;
}

int TuneUpModel::doneCount() const
{
    return countOutcomes(queue_, results_, TuneUpOutcome::Kind::done);
}

int TuneUpModel::skippedCount() const
{
    return countOutcomes(queue_, results_, TuneUpOutcome::Kind::skipped);
}

int TuneUpModel::failedCount() const
{
    return countOutcomes(queue_, results_, TuneUpOutcome::Kind::failed);
}

QFuture<void> TuneUpModel::run(std::optional<QList<TuneUpFix>> fixes)
{
    // A list passed in is queued as it stands; only the default list is filtered by canRun().
    const QList<TuneUpFix> list = fixes ? *fixes : runnableTicked();
    // A fix run again after the last tune-up is still going when `current` is set.
    if (phase_ == Phase::running || current_ || list.isEmpty() || !environment_.executor)
        return finishedTuneUpFuture();
    auto run = std::make_shared<Run>();
    run->ended.start();
    QFuture<void> ended = run->ended.future();
    queue_ = list;
    results_.clear();
    lastFinished_.reset();
    ranAgain_.reset();
    // runNext() reads this flag before the first fix too, so a stop request left from the last run
    // would end this one at once.
    setStopsAfterCurrent(false);
    setRunSeconds(0);
    Q_EMIT queueChanged();
    Q_EMIT resultsChanged();
    // Comes after the queue and results are in place, so a listener to phaseChanged finds the new
    // queue with no results yet.
    setPhase(Phase::running);
    run->started = environment_.clock->monotonicNow();
    runNext(run);
    return ended;
}

// The phase stays done throughout. The fix's old result remains in results_ until runFix()
// replaces it, so the counts do not dip meanwhile.
QFuture<void> TuneUpModel::runAgain(TuneUpFix fix)
{
    if (phase_ != Phase::done || current_ || !queue_.contains(fix) || !environment_.executor)
        return finishedTuneUpFuture();
    auto ended = std::make_shared<QPromise<void>>();
    ended->start();
    const Clock::TimePoint started = environment_.clock->monotonicNow();
    // Its row says the result is fresh, even when it is the same as before.
    ranAgain_ = fix;
    runFix(fix, [this, ended, started] {
        const std::chrono::duration<double> took = environment_.clock->monotonicNow() - started;
        // Adds to the total of the tune-up: 12 s so far and 3 s for this fix make 15 s.
        setRunSeconds(runSeconds_ + took.count());
        // The phase is already done, so all this can still do is renew the date of the last
        // tune-up.
        finishTuneUp();
        ended->finish();
    });
    return ended->future();
}

void TuneUpModel::backToStart()
{
    if (phase_ != Phase::done || current_)
        return;
    queue_.clear();
    results_.clear();
    ranAgain_.reset();
    Q_EMIT queueChanged();
    Q_EMIT resultsChanged();
    setPhase(Phase::start);
}

void TuneUpModel::refreshHelperStatus()
{
    const MaintenanceHelperStatus status = environment_.helperManager->currentStatus();
    if (status == helperStatus_)
        return;
    helperStatus_ = status;
    Q_EMIT helperStatusChanged();
}

QFuture<void> TuneUpModel::turnOnHelper()
{
    // The administrator may still be answering the first request's dialog.
    if (!turningOnHelper_.isFinished())
        return turningOnHelper_;
    setHelperMessage(std::nullopt);
    turningOnHelper_ = runInBackgroundTracked<HelperTurnOnOutcome>(
        this, WorkPriority::userInitiated,
        [manager = environment_.helperManager] { return turnOnMaintenanceHelper(*manager); },
        [this](HelperTurnOnOutcome outcome) {
            setHelperMessage(outcome.message);
            helperStatus_ = outcome.status;
            Q_EMIT helperStatusChanged();
        });
    return turningOnHelper_;
}

void TuneUpModel::runNext(const std::shared_ptr<Run>& run)
{
    // The only place where a stop request takes effect, so the fix in flight always completes.
    // With three fixes and a stop during the first, the next call finds `next` at 1 and ends the
    // run; the other two stay without a result.
    if (run->next >= queue_.size() || stopsAfterCurrent_) {
        const std::chrono::duration<double> took = environment_.clock->monotonicNow() - run->started;
        setRunSeconds(took.count());
        finishTuneUp();
        run->ended.finish();
        return;
    }
    // `next` moves on before the fix starts, so the callback finds the following index. The
    // lambda's copy of `run` keeps the promise alive until then.
    runFix(queue_.at(run->next++), [this, run] { runNext(run); });
}

void TuneUpModel::runFix(TuneUpFix fix, std::function<void()> finished)
{
    // Two clocks are used: the monotonic one to measure how long the fix takes, the wall clock for
    // the start time that pages read.
    const Clock::TimePoint started = environment_.clock->monotonicNow();
    // Set before setCurrent(), so a listener to currentChanged already finds the start time.
    currentStartedAt_ = environment_.clock->now();
    setCurrent(fix);
    thenLater(this, environment_.executor->run(fix),
              [this, fix, started, finished = std::move(finished)](const TuneUpRun& ran) {
                  const std::chrono::duration<double> took = environment_.clock->monotonicNow() - started;
                  results_.insert(fix, TuneUpResult{ran.outcome, took.count(), ran.measure});
                  lastFinished_ = fix;
                  // Cleared directly and not through setCurrent(), so that the result is stored
                  // and no fix is current before either signal goes out.
                  current_.reset();
                  currentStartedAt_.reset();
                  Q_EMIT resultsChanged();
                  Q_EMIT currentChanged();
                  // Has to be last: it may start the next fix at once, and a reset after it would
                  // wipe that fix's current_ and start time.
                  finished();
              });
}

void TuneUpModel::finishTuneUp()
{
    // A tune-up whose fixes were all skipped or failed leaves the earlier date standing.
    if (doneCount() > 0) {
        const QDateTime now = environment_.clock->now();
        lastTunedAt_ = now;
        if (environment_.defaults)
            environment_.defaults->setValue(lastTuneUpKey(), now);
        Q_EMIT lastTunedAtChanged();
    }
    setPhase(Phase::done);
}

void TuneUpModel::setPhase(Phase phase)
{
    if (phase_ == phase)
        return;
    phase_ = phase;
    Q_EMIT phaseChanged();
}

void TuneUpModel::setCurrent(std::optional<TuneUpFix> fix)
{
    if (current_ == fix)
        return;
    current_ = fix;
    Q_EMIT currentChanged();
}

void TuneUpModel::setHelperMessage(std::optional<QString> message)
{
    if (message == helperMessage_)
        return;
    helperMessage_ = std::move(message);
    Q_EMIT helperMessageChanged();
}

void TuneUpModel::setRunSeconds(double seconds)
{
    if (seconds == runSeconds_)
        return;
    runSeconds_ = seconds;
    Q_EMIT runSecondsChanged();
}

} // namespace corvane
