#pragma once

#include "tools/maintenance/MaintenanceHelperStatus.h"
#include "tools/tuneup/TuneUpFix.h"
#include "tools/tuneup/TuneUpMemoryReading.h"
#include "tools/tuneup/TuneUpResult.h"

#include <QDateTime>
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
class PrivilegedMaintenanceHelperManaging;
class TuneUpExecuting;
class UserDefaults;

// The tune-up fixes: the user's ticks, which fixes may run now, a run fix after fix through the
// executor with every result kept, when a tune-up last did something, and the helper's status
// and the live memory reading. Shared by the Tune-up, Smart Scan and Mac Health pages. GUI thread.
class TuneUpModel : public QObject {
    Q_OBJECT
    Q_PROPERTY(Phase phase READ phase NOTIFY phaseChanged)
    Q_PROPERTY(QString currentTitle READ currentTitle NOTIFY currentChanged)
    Q_PROPERTY(int queueCount READ queueCount NOTIFY queueChanged)
    Q_PROPERTY(int finishedCount READ finishedCount NOTIFY resultsChanged)
    Q_PROPERTY(int doneCount READ doneCount NOTIFY resultsChanged)
    Q_PROPERTY(int skippedCount READ skippedCount NOTIFY resultsChanged)
    Q_PROPERTY(int failedCount READ failedCount NOTIFY resultsChanged)
    Q_PROPERTY(bool stopsAfterCurrent READ stopsAfterCurrent WRITE setStopsAfterCurrent NOTIFY stopsAfterCurrentChanged)
    Q_PROPERTY(double runSeconds READ runSeconds NOTIFY runSecondsChanged)
    Q_PROPERTY(QString helperMessage READ helperMessage NOTIFY helperMessageChanged)
    Q_PROPERTY(QDateTime lastTunedAt READ lastTunedAt NOTIFY lastTunedAtChanged)

public:
    enum class Phase { start, running, done };
    Q_ENUM(Phase)
    // In the order of the tick box's states.
    enum class TickState { off, on, mixed };
    Q_ENUM(TickState)

    struct Environment {
        std::shared_ptr<const TuneUpExecuting> executor;
        std::shared_ptr<const PrivilegedMaintenanceHelperManaging> helperManager; // systemd's by default
        // Where the last tune-up's date is kept; without one it is kept for this model only.
        UserDefaults* defaults = nullptr;
        std::function<TuneUpMemoryReading()> readMemory; // the host's reading by default
        Clock* clock = nullptr; // the system clock by default
    };

    // The user-defaults key of the date of the last tune-up that did something.
    static QString lastTuneUpKey() { return QStringLiteral("maintenance.lastTuneUp"); }

    explicit TuneUpModel(Environment environment, Phase phase = Phase::start, QObject* parent = nullptr);
    ~TuneUpModel() override;

    // The application's: this host's executor and the helper as systemd sees it.
    static Environment production(UserDefaults* defaults);

    Phase phase() const { return phase_; }
    const QSet<TuneUpFix>& ticked() const { return ticked_; }
    const QList<TuneUpFix>& queue() const { return queue_; }
    const QHash<TuneUpFix, TuneUpResult>& results() const { return results_; }
    const std::optional<TuneUpFix>& current() const { return current_; }
    const std::optional<TuneUpFix>& lastFinished() const { return lastFinished_; }
    // The fix the latest "Run now" ran again on the done page; none after a whole tune-up.
    const std::optional<TuneUpFix>& ranAgain() const { return ranAgain_; }
    const std::optional<QDateTime>& currentStartedAt() const { return currentStartedAt_; }
    QString currentTitle() const { return current_ ? title(*current_) : QString(); }
    int queueCount() const { return int(queue_.size()); }
    MaintenanceHelperStatus helperStatus() const { return helperStatus_; }
    QString helperMessage() const { return helperMessage_.value_or(QString()); }
    bool hasHelperMessage() const { return helperMessage_.has_value(); }
    // Invalid when no tune-up has done anything yet.
    QDateTime lastTunedAt() const { return lastTunedAt_.value_or(QDateTime()); }
    double runSeconds() const { return runSeconds_; }

    // The reading shown on the start page; the page reads it again now and then and publishes it.
    const TuneUpMemoryReading& memory() const { return memory_; }
    TuneUpMemoryReading readMemory() const { return environment_.readMemory(); }
    // The same reading as a function of its own, for a caller that reads off this thread.
    std::function<TuneUpMemoryReading()> memoryReader() const { return environment_.readMemory; }
    void setMemory(const TuneUpMemoryReading& reading);

    // Written by the running page; the run reads it between two fixes.
    bool stopsAfterCurrent() const { return stopsAfterCurrent_; }
    void setStopsAfterCurrent(bool stops);

    // Local fixes always; the helper's once it is enabled, freeing memory only under pressure.
    bool canRun(TuneUpFix fix) const;
    // The ticked fixes that can run now, in catalogue order.
    QList<TuneUpFix> runnableTicked() const;
    // A ticked fix that cannot run reads as not ticked.
    bool isTicked(TuneUpFix fix) const;
    // Nothing while running or for a fix that cannot run.
    void toggle(TuneUpFix fix);
    // How many of the group's fixes are runnable and ticked: off for none, on for all.
    TickState tickState(TuneUpGroup group) const;
    // Unticks a fully ticked group, else ticks all of it; nothing while running or while any
    // fix of the group cannot run.
    void toggleGroup(TuneUpGroup group);
    // What Smart Scan runs after a clean: the runnable ticked fixes openWithList to snapshots.
    QList<TuneUpFix> smartScanFixes() const;

    // Fixes of the queue with a result, and of those the ones that were done, skipped, failed.
    int finishedCount() const;
    int doneCount() const;
    int skippedCount() const;
    int failedCount() const;
    // How many fixes of a queue have a result of that kind.
    static int countOutcomes(const QList<TuneUpFix>& queue, const QHash<TuneUpFix, TuneUpResult>& results,
                             TuneUpOutcome::Kind kind);

    // Runs the fixes (the runnable ticked ones when none are given) one after the other.
    // Nothing while a run goes on or for an empty list. The future finishes when it has ended.
    QFuture<void> run(std::optional<QList<TuneUpFix>> fixes = std::nullopt);
    // Runs one fix of the last tune-up again, staying done; nothing while a fix runs or for a
    // fix outside the queue.
    QFuture<void> runAgain(TuneUpFix fix);
    // Leaves the done state; the ticks stay.
    void backToStart();

    // Publishes the helper's status when it changed.
    void refreshHelperStatus();
    // Registers the helper off this thread (an administrator answers a dialog first) and then
    // publishes its status, asking for approval when it needs it. The future finishes once
    // the outcome has been published. Asked again meanwhile, it returns the same future.
    QFuture<void> turnOnHelper();

Q_SIGNALS:
    void phaseChanged();
    void tickedChanged();
    void queueChanged();
    void resultsChanged();
    void currentChanged();
    void memoryChanged();
    void stopsAfterCurrentChanged();
    void runSecondsChanged();
    void helperStatusChanged();
    void helperMessageChanged();
    void lastTunedAtChanged();

private:
    struct Run;
    void runNext(const std::shared_ptr<Run>& run);
    // Runs one fix and calls `finished` once its result is stored.
    void runFix(TuneUpFix fix, std::function<void()> finished);
    void finishTuneUp();
    void setPhase(Phase phase);
    void setCurrent(std::optional<TuneUpFix> fix);
    void setHelperMessage(std::optional<QString> message);
    void setRunSeconds(double seconds);

    Environment environment_;
    Phase phase_;
    QSet<TuneUpFix> ticked_;
    QList<TuneUpFix> queue_;
    QHash<TuneUpFix, TuneUpResult> results_;
    std::optional<TuneUpFix> current_;
    std::optional<TuneUpFix> lastFinished_;
    std::optional<TuneUpFix> ranAgain_;
    TuneUpMemoryReading memory_;
    std::optional<QDateTime> currentStartedAt_;
    bool stopsAfterCurrent_ = false;
    MaintenanceHelperStatus helperStatus_;
    std::optional<QString> helperMessage_;
    std::optional<QDateTime> lastTunedAt_;
    double runSeconds_ = 0;
    QFuture<void> turningOnHelper_;
};

} // namespace corvane
