#include "tools/performance/PerformanceViewModel.h"

#include "platform/concurrency/BackgroundWork.h"
#include "platform/concurrency/Clock.h"
#include "platform/concurrency/WhenFinished.h"
#include "platform/foundation/AppError.h"
#include "platform/foundation/ValueRowsModel.h"
#include "tools/performance/PerformanceEvidence.h"
#include "tools/performance/PerformanceMonitoring.h"

#include <QFutureWatcher>
#include <QPromise>

#include <algorithm>
#include <functional>
#include <utility>

namespace corvane {

static_assert(int(PerformanceViewModel::State::Failed) == int(PerformanceViewState::Case::failed),
              "the published cases follow the state's own");
static_assert(int(PerformanceViewModel::Health::Stressed) == rawValue(PerformanceHealth::stressed),
              "the published grades follow the health's own");

// The observation loop, known by its address: a loop the view model no longer holds was stopped.
struct PerformanceViewModel::Loop {
    std::stop_source stop;
};

// One boost on its way: stopped by cancelling its future or by the view model's end.
struct PerformanceViewModel::Boost {
    explicit Boost(std::stop_token lifetime)
        : followsLifetime(std::move(lifetime), [this] { stop.request_stop(); })
    {
    }

    std::stop_source stop;
    std::stop_callback<std::function<void()>> followsLifetime;
    PerformanceSnapshot before;
    QList<PerformanceAppObservation> boostList; // the ticked apps, in before's order
    QSet<qint32> accepted;
    std::shared_ptr<QPromise<void>> done = std::make_shared<QPromise<void>>();
    QFutureWatcher<void>* cancelWatch = nullptr;
};

namespace {

// What a finished measurement brought: a snapshot, a cancellation or a failure's sentence.
struct PerformancePassOutcome {
    std::optional<PerformanceSnapshot> snapshot;
    bool cancelled = false;
    QString failure;
};

PerformancePassOutcome performancePassOutcome(QFuture<PerformanceSnapshot> finished)
{
    PerformancePassOutcome outcome;
    try {
        // A future whose promise went away unfinished carries nothing: as cancelled.
        if (finished.isCanceled() || finished.resultCount() < 1) {
            finished.waitForFinished(); // rethrows a stored failure
            outcome.cancelled = true;
            return outcome;
        }
        outcome.snapshot = finished.result();
    } catch (const CancellationError&) {
        outcome.cancelled = true;
    } catch (...) {
        outcome.failure = describeCurrentException();
    }
    return outcome;
}

} // namespace

PerformanceViewModel::PerformanceViewModel(std::shared_ptr<PerformanceMonitoring> monitor, Clock& clock,
                                           QObject* parent)
    : QObject(parent)
    , monitor_(std::move(monitor))
    , clock_(&clock)
    , opportunityRows_(ValueRowsModel::forRoles<OpportunityRole>(this))
{
}

PerformanceViewModel::~PerformanceViewModel()
{
    cancelLoop();
    lifetime_.request_stop();
}

QString PerformanceViewModel::failureMessage() const
{
    const QString* message = state_.failureMessage();
    return message ? *message : QString();
}

QAbstractItemModel* PerformanceViewModel::opportunitiesModel() const
{
    return opportunityRows_;
}

QList<int> PerformanceViewModel::selectedProcessIdentifierList() const
{
    QList<int> identifiers(selectedProcessIdentifiers_.cbegin(), selectedProcessIdentifiers_.cend());
    std::sort(identifiers.begin(), identifiers.end());
    return identifiers;
}

void PerformanceViewModel::startMonitoring()
{
    ++pagesShown_;
    resumeMonitoring();
}

void PerformanceViewModel::stopMonitoring()
{
    // Counted, so one page leaving does not end the observation another page still shows.
    pagesShown_ = std::max(pagesShown_ - 1, 0);
    if (pagesShown_ == 0)
        cancelLoop();
}

void PerformanceViewModel::resumeMonitoring()
{
    if (pagesShown_ < 1 || monitoringTask_)
        return;
    setState(snapshot_ ? PerformanceViewState::ready() : PerformanceViewState::observing());
    auto loop = std::make_shared<Loop>();
    monitoringTask_ = loop;
    runLoopPass(loop);
}

void PerformanceViewModel::cancelLoop()
{
    if (!monitoringTask_)
        return;
    monitoringTask_->stop.request_stop();
    monitoringTask_.reset();
}

void PerformanceViewModel::runLoopPass(const std::shared_ptr<Loop>& loop)
{
    if (loop->stop.stop_requested())
        return;
    // The first pass of a fresh model is the shorter one, so something shows soon.
    const double window = snapshot_ ? laterWindowSeconds : firstWindowSeconds;
    observe(window, loop->stop.get_token(), [this, loop] {
        if (!loop->stop.stop_requested())
            pauseLoop(loop);
    });
}

void PerformanceViewModel::pauseLoop(const std::shared_ptr<Loop>& loop)
{
    // Measured from the end of the pass. A pause cut short by the stop is no failure: the pass
    // after it is not run.
    const Clock::TimePoint end = clock_->monotonicNow() + pause;
    runInBackground<bool>(
        this, WorkPriority::userInitiated,
        [clock = clock_, end, stop = loop->stop.get_token()] { return clock->sleepUntil(end, stop); },
        [this, loop](bool) { runLoopPass(loop); });
}

void PerformanceViewModel::observe(double window, std::stop_token stop, std::function<void()> then)
{
    whenFinished(this, monitor_->snapshot(window, stop),
                 [this, stop, then = std::move(then)](QFuture<PerformanceSnapshot> finished) {
                     const PerformancePassOutcome outcome = performancePassOutcome(std::move(finished));
                     // A pass of a stopped loop publishes nothing, whatever it brought.
                     if (!stop.stop_requested() && !outcome.cancelled) {
                         if (outcome.snapshot) {
                             apply(*outcome.snapshot, true);
                             // A shown boost result stays; its figures underneath keep updating.
                             if (state_.current() != PerformanceViewState::Case::completed)
                                 setState(PerformanceViewState::ready());
                         } else {
                             setState(PerformanceViewState::failed(outcome.failure));
                         }
                     }
                     then();
                 });
}

void PerformanceViewModel::apply(const PerformanceSnapshot& snapshot, bool mergingEvidence)
{
    const PerformanceSnapshot evidence = mergingEvidence && snapshot_ ? mergeEvidence(*snapshot_, snapshot) : snapshot;
    const PerformanceHealth health = assessPerformanceHealth(evidence);
    QList<PerformanceOpportunity> opportunities = PerformanceOpportunity::opportunities(evidence);
    QSet<qint32> present;
    for (const PerformanceAppObservation& application : evidence.applications)
        present.insert(application.processIdentifier);
    QSet<qint32> selection = selectedProcessIdentifiers_;
    selection.intersect(present);

    // Everything is stored before anything is announced, so no view sees the evidence with
    // the grade or findings of the one before.
    const bool snapshotChanges = snapshot_ != evidence;
    const bool healthChanges = health_ != health;
    const bool opportunitiesChange = opportunities_ != opportunities;
    const bool selectionChanges = selection != selectedProcessIdentifiers_;
    snapshot_ = evidence;
    health_ = health;
    opportunities_ = std::move(opportunities);
    selectedProcessIdentifiers_ = std::move(selection);
    if (opportunitiesChange) {
        QList<ValueRowsModel::Row> rows;
        for (const PerformanceOpportunity& opportunity : opportunities_) {
            rows.append({opportunity.id(), toString(opportunity.kind), opportunity.title, opportunity.detail,
                         opportunity.systemImage,
                         opportunity.processIdentifier ? QVariant(*opportunity.processIdentifier) : QVariant()});
        }
        opportunityRows_->setRows(std::move(rows));
    }
    if (snapshotChanges)
        Q_EMIT snapshotChanged();
    if (healthChanges)
        Q_EMIT healthChanged();
    if (opportunitiesChange)
        Q_EMIT opportunitiesChanged();
    if (selectionChanges)
        Q_EMIT selectionChanged();
}

QFuture<void> PerformanceViewModel::refresh()
{
    cancelLoop();
    setState(PerformanceViewState::observing());
    auto done = std::make_shared<QPromise<void>>();
    done->start();
    QFuture<void> future = done->future();
    // Nobody stops a refresh but the view model's end; the loop comes back only while a page
    // is shown, so a refresh whose page has left leaves no observation behind.
    observe(firstWindowSeconds, lifetime_.get_token(), [this, done] {
        resumeMonitoring();
        done->finish();
    });
    return future;
}

void PerformanceViewModel::toggleSelection(int processIdentifier)
{
    QSet<qint32> selection = selectedProcessIdentifiers_;
    if (!selection.remove(processIdentifier))
        selection.insert(processIdentifier);
    setSelection(std::move(selection));
}

QFuture<void> PerformanceViewModel::boost()
{
    if (!snapshot_ || selectedProcessIdentifiers_.isEmpty())
        return QtFuture::makeReadyFuture();
    auto boost = std::make_shared<Boost>(lifetime_.get_token());
    boost->before = *snapshot_;
    cancelLoop();
    setState(PerformanceViewState::boosting());
    for (const PerformanceAppObservation& application : boost->before.applications) {
        if (selectedProcessIdentifiers_.contains(application.processIdentifier))
            boost->boostList.append(application);
    }
    // Each app goes with its observation, so the monitor asks it only while that process still
    // runs the observed bundle; a ticked identifier the evidence does not list has none and is
    // not asked.
    const QList<qint32> accepted = monitor_->quitApplications(boost->boostList);
    boost->accepted = QSet<qint32>(accepted.cbegin(), accepted.cend());
    setSelection({});

    boost->done->start();
    QFuture<void> future = boost->done->future();
    boost->cancelWatch = new QFutureWatcher<void>(this);
    connect(boost->cancelWatch, &QFutureWatcherBase::canceled, this, [boost] { boost->stop.request_stop(); });
    boost->cancelWatch->setFuture(future);

    const Clock::TimePoint settled = clock_->monotonicNow() + pause;
    runInBackground<bool>(
        this, WorkPriority::userInitiated,
        [clock = clock_, settled, stop = boost->stop.get_token()] { return clock->sleepUntil(settled, stop); },
        [this, boost](bool) { measureAfterBoost(boost); });
    return future;
}

void PerformanceViewModel::measureAfterBoost(const std::shared_ptr<Boost>& boost)
{
    if (boost->stop.stop_requested()) {
        setState(PerformanceViewState::ready());
        endBoost(boost);
        return;
    }
    whenFinished(
        this, monitor_->snapshot(boostWindowSeconds, boost->stop.get_token()),
        [this, boost](QFuture<PerformanceSnapshot> after) { finishBoostMeasurement(boost, std::move(after)); });
}

void PerformanceViewModel::finishBoostMeasurement(const std::shared_ptr<Boost>& boost,
                                                  QFuture<PerformanceSnapshot> after)
{
    const PerformancePassOutcome outcome = performancePassOutcome(std::move(after));
    if (boost->stop.stop_requested() || outcome.cancelled) {
        setState(PerformanceViewState::ready());
    } else if (!outcome.snapshot) {
        setState(PerformanceViewState::failed(outcome.failure));
    } else {
        QSet<qint32> stillRunning;
        for (const PerformanceAppObservation& application : outcome.snapshot->applications)
            stillRunning.insert(application.processIdentifier);
        // Closed means it agreed to quit and is gone two seconds later.
        PerformanceBoostResult result;
        result.before = boost->before;
        result.after = *outcome.snapshot;
        for (const PerformanceAppObservation& application : boost->boostList) {
            if (boost->accepted.contains(application.processIdentifier)
                && !stillRunning.contains(application.processIdentifier))
                result.closedApplications.append(application);
        }
        // The short after-sample replaces the evidence rather than joining it.
        apply(*outcome.snapshot, false);
        setState(PerformanceViewState::completed(std::move(result)));
    }
    endBoost(boost);
}

void PerformanceViewModel::endBoost(const std::shared_ptr<Boost>& boost)
{
    boost->cancelWatch->deleteLater();
    boost->cancelWatch = nullptr;
    boost->done->finish();
}

void PerformanceViewModel::finishBoost()
{
    setState(snapshot_ ? PerformanceViewState::ready() : PerformanceViewState::idle());
    resumeMonitoring();
}

void PerformanceViewModel::requestRefresh()
{
    refresh();
}

void PerformanceViewModel::requestBoost()
{
    boost();
}

void PerformanceViewModel::setState(PerformanceViewState state)
{
    if (state == state_)
        return;
    state_ = std::move(state);
    Q_EMIT stateChanged();
}

void PerformanceViewModel::setSelection(QSet<qint32> selection)
{
    if (selection == selectedProcessIdentifiers_)
        return;
    selectedProcessIdentifiers_ = std::move(selection);
    Q_EMIT selectionChanged();
}

} // namespace corvane
