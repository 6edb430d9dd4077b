#include "tools/tuneup/TuneUpModel.h"

#include "platform/concurrency/Clock.h"

#include <QPromise>

#include <chrono>

namespace corvane {

struct TuneUpModel::Run {
    QPromise<void> ended;
    qsizetype next = 0;
};

TuneUpModel::TuneUpModel(Environment environment, Phase phase, QObject* parent)
    : QObject(parent)
    , environment_(std::move(environment))
    , phase_(phase)
{
    if (!environment_.memoryPressure)
        environment_.memoryPressure = [] { return currentMemoryPressureLevel(); };
    if (!environment_.clock)
        environment_.clock = &Clock::system();
    const QList<TuneUpFix> defaults = defaultTickedTuneUpFixes();
    ticked_ = QSet<TuneUpFix>(defaults.cbegin(), defaults.cend());
}

TuneUpModel::~TuneUpModel() = default;

TuneUpModel::Environment TuneUpModel::production()
{
    return Environment{};
}

void TuneUpModel::setHelperStatus(MaintenanceHelperStatus status)
{
    if (status == environment_.helperStatus)
        return;
    environment_.helperStatus = status;
    Q_EMIT helperStatusChanged();
}

bool TuneUpModel::canRun(TuneUpFix fix) const
{
    if (!needsPassword(fix))
        return true;
    if (environment_.helperStatus != MaintenanceHelperStatus::enabled)
        return false;
    return fix != TuneUpFix::memory || environment_.memoryPressure() != MemoryPressureLevel::normal;
}

QList<TuneUpFix> TuneUpModel::runnableFixes() const
{
    QList<TuneUpFix> runnable;
    if (!environment_.isAvailable)
        return runnable;
    for (const TuneUpFix fix : allTuneUpFixes()) {
        if (ticked_.contains(fix) && canRun(fix))
            runnable.append(fix);
    }
    return runnable;
}

QList<TuneUpFix> TuneUpModel::runnableFixesFiveToNine() const
{
    QList<TuneUpFix> runnable = runnableFixes();
    runnable.removeIf([](TuneUpFix fix) { return fix < TuneUpFix::openWithList || fix > TuneUpFix::snapshots; });
    return runnable;
}

TuneUpModel::TickState TuneUpModel::runnableCount(TuneUpGroup group) const
{
    const QList<TuneUpFix> runnable = runnableFixes();
    const QList<TuneUpFix> members = fixes(group);
    qsizetype present = 0;
    for (const TuneUpFix fix : members)
        present += runnable.contains(fix) ? 1 : 0;
    if (present == 0)
        return TickState::off;
    return present == members.size() ? TickState::on : TickState::mixed;
}

void TuneUpModel::toggleGroup(TuneUpGroup group)
{
    if (phase_ == Phase::running)
        return;
    const QList<TuneUpFix> members = fixes(group);
    for (const TuneUpFix fix : members) {
        if (!canRun(fix))
            return;
    }
    const bool untick = runnableCount(group) == TickState::on;
    for (const TuneUpFix fix : members) {
        if (untick)
            ticked_.remove(fix);
        else
            ticked_.insert(fix);
    }
    Q_EMIT tickedChanged();
}

int TuneUpModel::finishedCount() const
{
    int count = 0;
    for (const TuneUpFix fix : queue_)
        count += results_.contains(fix) ? 1 : 0;
    return count;
}

int TuneUpModel::finishedResults() const
{
    int count = 0;
    for (const TuneUpFix fix : queue_) {
        const auto found = results_.constFind(fix);
        count += found != results_.cend() && found->outcome.kind == TuneUpOutcome::Kind::done ? 1 : 0;
    }
    return count;
}

QFuture<void> TuneUpModel::run(std::optional<QList<TuneUpFix>> fixes)
{
    const QList<TuneUpFix> list = fixes ? *fixes : runnableFixes();
    auto run = std::make_shared<Run>();
    QFuture<void> ended = run->ended.future();
    run->ended.start();
    if (phase_ == Phase::running || list.isEmpty() || !environment_.executor) {
        run->ended.finish();
        return ended;
    }
    queue_ = list;
    results_.clear();
    stopsAfterCurrent_ = false;
    Q_EMIT queueChanged();
    Q_EMIT resultsChanged();
    setPhase(Phase::running);
    runNext(run);
    return ended;
}

void TuneUpModel::stopAfterCurrent()
{
    if (phase_ == Phase::running)
        stopsAfterCurrent_ = true;
}

void TuneUpModel::runNext(const std::shared_ptr<Run>& run)
{
    if (run->next >= queue_.size() || stopsAfterCurrent_) {
        setPhase(Phase::done);
        run->ended.finish();
        return;
    }
    const TuneUpFix fix = queue_.at(run->next++);
    const Clock::TimePoint started = environment_.clock->monotonicNow();
    setCurrent(fix);
    environment_.executor(fix).then(this, [this, run, fix, started](const TuneUpRun& ran) {
        const std::chrono::duration<double> took = environment_.clock->monotonicNow() - started;
        results_.insert(fix, TuneUpResult{ran.outcome, took.count(), ran.measure});
        Q_EMIT resultsChanged();
        setCurrent(std::nullopt);
        runNext(run);
    });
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

} // namespace corvane
