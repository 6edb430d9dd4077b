#pragma once

#include "status/MemoryPressureLevel.h"
#include "tools/tuneup/MaintenanceHelperStatus.h"
#include "tools/tuneup/TuneUpFix.h"
#include "tools/tuneup/TuneUpResult.h"

#include <QFuture>
#include <QHash>
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace corvane {

class Clock;

// The tune-up fixes: the user's ticks, which fixes may run now, and a run fix after fix
// through the executor with every result kept. Shared by the Tune-up and Smart Scan pages.
// GUI thread.
class TuneUpModel : public QObject {
    Q_OBJECT
    Q_PROPERTY(Phase phase READ phase NOTIFY phaseChanged)
    Q_PROPERTY(bool isAvailable READ isAvailable CONSTANT)
    Q_PROPERTY(QString currentTitle READ currentTitle NOTIFY currentChanged)
    Q_PROPERTY(int queueCount READ queueCount NOTIFY queueChanged)
    Q_PROPERTY(int finishedCount READ finishedCount NOTIFY resultsChanged)
    Q_PROPERTY(int finishedResults READ finishedResults NOTIFY resultsChanged)

public:
    enum class Phase { start, running, done };
    Q_ENUM(Phase)
    // In the order of the tick box's states.
    enum class TickState { off, on, mixed };
    Q_ENUM(TickState)

    // Runs one fix off this thread; the future always finishes with a run, errors as failed
    // outcomes.
    using Executor = std::function<QFuture<TuneUpRun>(TuneUpFix fix)>;

    struct Environment {
        Executor executor;
        // Whether fixes can run on this host at all; with false nothing is runnable.
        bool isAvailable = false;
        MaintenanceHelperStatus helperStatus = MaintenanceHelperStatus::notFound;
        std::function<MemoryPressureLevel()> memoryPressure; // the host's reading by default
        Clock* clock = nullptr; // the system clock by default
    };

    explicit TuneUpModel(Environment environment, Phase phase = Phase::start, QObject* parent = nullptr);
    ~TuneUpModel() override;

    // None of the fixes has a runner on this host yet.
    static Environment production();

    Phase phase() const { return phase_; }
    bool isAvailable() const { return environment_.isAvailable; }
    MaintenanceHelperStatus helperStatus() const { return environment_.helperStatus; }
    // The helper was turned on or off; ticks stay, only what can run changes.
    void setHelperStatus(MaintenanceHelperStatus status);
    const QSet<TuneUpFix>& ticked() const { return ticked_; }
    const QList<TuneUpFix>& queue() const { return queue_; }
    const QHash<TuneUpFix, TuneUpResult>& results() const { return results_; }
    const std::optional<TuneUpFix>& current() const { return current_; }
    QString currentTitle() const { return current_ ? title(*current_) : QString(); }
    int queueCount() const { return int(queue_.size()); }

    bool canRun(TuneUpFix fix) const;
    // The ticked fixes that can run now, in catalogue order; none while unavailable.
    QList<TuneUpFix> runnableFixes() const;
    // The runnable fixes Smart Scan runs after a clean: openWithList through snapshots.
    QList<TuneUpFix> runnableFixesFiveToNine() const;
    // How many of the group's fixes are runnable: off for none, on for all, mixed between.
    TickState runnableCount(TuneUpGroup group) const;
    // Unticks a fully ticked group, else ticks all of it; nothing while running or while any
    // fix of the group cannot run.
    void toggleGroup(TuneUpGroup group);
    // Fixes of the queue with a result, and those whose result is done.
    int finishedCount() const;
    int finishedResults() const;

    // Runs the fixes (every runnable one when none are given) one after the other. Nothing
    // while a run goes on or for an empty list. The future finishes when the run ends.
    QFuture<void> run(std::optional<QList<TuneUpFix>> fixes = std::nullopt);
    // Ends the run after the fix now running.
    void stopAfterCurrent();

Q_SIGNALS:
    void phaseChanged();
    void tickedChanged();
    void queueChanged();
    void resultsChanged();
    void currentChanged();
    void helperStatusChanged();

private:
    struct Run;
    void runNext(const std::shared_ptr<Run>& run);
    void setPhase(Phase phase);
    void setCurrent(std::optional<TuneUpFix> fix);

    Environment environment_;
    Phase phase_;
    QSet<TuneUpFix> ticked_;
    QList<TuneUpFix> queue_;
    QHash<TuneUpFix, TuneUpResult> results_;
    std::optional<TuneUpFix> current_;
    bool stopsAfterCurrent_ = false;
};

} // namespace corvane
