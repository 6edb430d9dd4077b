#pragma once

#include "tools/performance/PerformanceHealth.h"
#include "tools/performance/PerformanceOpportunity.h"
#include "tools/performance/PerformanceSnapshot.h"
#include "tools/performance/PerformanceViewState.h"

#include <QAbstractItemModel>
#include <QFuture>
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <stop_token>

namespace corvane {

class Clock;
class PerformanceMonitoring;
class ValueRowsModel;

// The model behind the Performance page and the Mac Health page's performance section. While a
// page is on screen it measures the machine in short windows and merges them into up to five
// minutes of evidence, from which it publishes the grade and the findings; it keeps the apps the
// user ticked and runs the measured boost: ask them to quit, let the system settle, measure
// again and publish the before and after. The pages start and stop the observation in pairs; it
// runs while at least one page is shown. GUI thread; the monitor's measurements and the clock's
// pauses run elsewhere.
class PerformanceViewModel : public QObject {
    Q_OBJECT
    Q_CLASSINFO("RegisterEnumClassesUnscoped", "false")
    Q_PROPERTY(State state READ stateCase NOTIFY stateChanged)
    // failed: the sentence to show.
    Q_PROPERTY(QString failureMessage READ failureMessage NOTIFY stateChanged)
    Q_PROPERTY(bool hasSnapshot READ hasSnapshot NOTIFY snapshotChanged)
    Q_PROPERTY(Health health READ healthCase NOTIFY healthChanged)
    // OpportunityRole per finding, in the findings' order.
    Q_PROPERTY(QAbstractItemModel* opportunities READ opportunitiesModel CONSTANT)
    // Ascending.
    Q_PROPERTY(QList<int> selectedProcessIdentifiers READ selectedProcessIdentifierList NOTIFY selectionChanged)

public:
    // The cases of PerformanceViewState, in its order.
    enum class State { Idle, Observing, Ready, Boosting, Completed, Failed };
    Q_ENUM(State)
    // The grades of PerformanceHealth, best first.
    enum class Health { Excellent, Good, Limited, Stressed };
    Q_ENUM(Health)
    // kind is the kind's case name; processIdentifier is undefined for a finding about the machine.
    enum class OpportunityRole { id = Qt::UserRole + 1, kind, title, detail, systemImage, processIdentifier };
    Q_ENUM(OpportunityRole)

    static constexpr double firstWindowSeconds = 2;
    static constexpr double laterWindowSeconds = 3;
    static constexpr double boostWindowSeconds = 2;
    // Between two passes, and between the quit requests and the boost's measurement.
    static constexpr std::chrono::seconds pause{2};

    // `clock` paces the pauses and must outlive the view model; it should keep counting while
    // the machine sleeps (the boot-time clock).
    PerformanceViewModel(std::shared_ptr<PerformanceMonitoring> monitor, Clock& clock, QObject* parent = nullptr);
    // Every loop, pass and boost ends; nothing they bring arrives.
    ~PerformanceViewModel() override;

    const PerformanceViewState& state() const { return state_; }
    State stateCase() const { return static_cast<State>(state_.current()); }
    QString failureMessage() const;
    const std::optional<PerformanceSnapshot>& snapshot() const { return snapshot_; }
    bool hasSnapshot() const { return snapshot_.has_value(); }
    PerformanceHealth health() const { return health_; }
    Health healthCase() const { return static_cast<Health>(rawValue(health_)); }
    const QList<PerformanceOpportunity>& opportunities() const { return opportunities_; }
    ValueRowsModel* opportunityRows() const { return opportunityRows_; }
    QAbstractItemModel* opportunitiesModel() const;
    const QSet<qint32>& selectedProcessIdentifiers() const { return selectedProcessIdentifiers_; }
    QList<int> selectedProcessIdentifierList() const;
    // Whether the observation loop runs.
    bool isMonitoring() const { return monitoringTask_ != nullptr; }
    // How many pages showing the observation are on screen.
    int pagesShown() const { return pagesShown_; }

    // A page came on screen: the loop starts unless it runs; the state becomes observing
    // without a snapshot and ready with one.
    Q_INVOKABLE void startMonitoring();
    // A page left the screen: once no page is left, the loop stops; what is published stays.
    Q_INVOKABLE void stopMonitoring();
    // One 2-second pass right away, then the loop again while a page is shown. Finishes once
    // the pass is published, or dropped.
    QFuture<void> refresh();
    Q_INVOKABLE void toggleSelection(int processIdentifier);
    // Asks the ticked apps to quit, waits 2 seconds, measures 2 seconds and publishes the
    // result. Nothing without a snapshot or a selection. Cancelling the returned future during
    // the wait or the measurement ends the boost in ready, with no result.
    QFuture<void> boost();
    // The result was read: ready (idle without a snapshot), and the loop again while a page is shown.
    Q_INVOKABLE void finishBoost();

    // The page's ways in to refresh and boost, which nobody waits for.
    Q_INVOKABLE void requestRefresh();
    Q_INVOKABLE void requestBoost();

Q_SIGNALS:
    void stateChanged();
    void snapshotChanged();
    void healthChanged();
    void opportunitiesChanged();
    void selectionChanged();

private:
    struct Loop;
    struct Boost;

    void resumeMonitoring();
    void cancelLoop();
    void runLoopPass(const std::shared_ptr<Loop>& loop);
    void pauseLoop(const std::shared_ptr<Loop>& loop);
    // One measurement over `window` seconds, published unless `stop` was asked by then; `then`
    // runs right after, in the same step.
    void observe(double window, std::stop_token stop, std::function<void()> then);
    void apply(const PerformanceSnapshot& snapshot, bool mergingEvidence);
    void measureAfterBoost(const std::shared_ptr<Boost>& boost);
    void finishBoostMeasurement(const std::shared_ptr<Boost>& boost, QFuture<PerformanceSnapshot> after);
    void endBoost(const std::shared_ptr<Boost>& boost);
    void setState(PerformanceViewState state);
    void setSelection(QSet<qint32> selection);

    std::shared_ptr<PerformanceMonitoring> monitor_;
    Clock* clock_;
    PerformanceViewState state_;
    std::optional<PerformanceSnapshot> snapshot_;
    PerformanceHealth health_ = PerformanceHealth::excellent;
    QList<PerformanceOpportunity> opportunities_;
    ValueRowsModel* opportunityRows_;
    QSet<qint32> selectedProcessIdentifiers_;
    std::shared_ptr<Loop> monitoringTask_;
    int pagesShown_ = 0;
    std::stop_source lifetime_;
};

} // namespace corvane
