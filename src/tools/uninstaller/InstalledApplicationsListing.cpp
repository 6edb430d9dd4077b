/*
 * Keeps the list of installed applications current while slow work runs in the background and
 * lands on the GUI thread. load() lists the applications, finishListing() replaces the rows and
 * starts the measurement, and applyMeasured() folds sizes in batch by batch until
 * finishMeasurement() has them stored. A removal takes applications out through forgetRemoved()
 * and has the affected ones measured again on a separate path. Results can land after the state
 * they were made for has gone, so they are checked against stop tokens, the current flush or a
 * removal number before they are applied.
 */
#include "tools/uninstaller/InstalledApplicationsListing.h"

#include "cleanup/StandardizedPath.h"
#include "platform/concurrency/BackgroundWork.h"
#include "platform/concurrency/Clock.h"
#include "platform/concurrency/GuiThread.h"
#include "platform/foundation/AppError.h"
#include "tools/applications/ApplicationSizeCache.h"
#include "tools/lifecycle/RemovedPaths.h"
#include "tools/uninstaller/ApplicationSizeMeasurementRun.h"
#include "tools/uninstaller/ApplicationsTouchedByRemoval.h"
#include "tools/uninstaller/InstalledApplicationListModel.h"
#include "tools/uninstaller/UninstallerFutures.h"
#include "tools/updates/InstalledApplicationUpdateService.h"

#include <QPointer>
#include <QSet>

#include <algorithm>
#include <chrono>

namespace corvane {

using namespace std::chrono_literals;

namespace {

// Counted from the first find that is waiting: finds at 0, 100 and 200 ms are shown together at
// about 250 ms, and one at 300 ms opens a window of its own.
constexpr auto discoveryPublicationWindow = 250ms;

} // namespace

// The applications as listed, and as shown with the sizes remembered for them.
struct InstalledApplicationsListing::Listed {
    QList<InstalledApplicationSummary> result;
    QList<InstalledApplicationSummary> withSizes;
};

// One size measurement, shared by the worker that runs it and the GUI thread that applies its
// results. The counter is touched on the GUI thread alone, in applyMeasured(). load() ends the run
// through the stop source, and the promise is finished on the stopped paths too, so that a waiter
// is released.
struct InstalledApplicationsListing::MeasurementRun {
    std::stop_source stop;
    quint64 removalsSeenAtStart = 0;
    int counter = 0;
    int total = 0;
    std::shared_ptr<QPromise<void>> finished = startedPromise();
};

// One waiting window of the discovery batches. Its address serves as its identity: the timer
// flushes only while discoveryFlush_ still points at it.
struct InstalledApplicationsListing::DiscoveryFlush {
    std::stop_source stop;
};

InstalledApplicationsListing::InstalledApplicationsListing(Sources sources, QObject* parent)
    : QObject(parent)
    , sources_(std::move(sources))
    , rows_(new InstalledApplicationListModel(this))
{
}

InstalledApplicationsListing::~InstalledApplicationsListing() = default;

QStringList InstalledApplicationsListing::lastBundlePaths() const
{
    QStringList paths;
    // The sizes are signed, so a short list is clamped rather than wrapped: six applications give
    // indices 2 to 5, three give -1 raised to 0 and thus all three.
    for (qsizetype index = std::max<qsizetype>(0, applications_.size() - 4); index < applications_.size(); ++index)
        paths.append(applications_[index].id());
    return paths;
}

void InstalledApplicationsListing::setSearchText(const QString& text)
{
    if (text == searchText_)
        return;
    searchText_ = text;
    refreshRows();
    Q_EMIT searchTextChanged();
}

QList<InstalledApplicationSummary> InstalledApplicationsListing::filtered() const
{
    const QString query = searchText_.trimmed();
    if (query.isEmpty())
        return applications_;
    QList<InstalledApplicationSummary> matching;
    for (const InstalledApplicationSummary& summary : applications_) {
        // Either field is enough, whatever the case: "MAIL" finds an application named Mail as
        // well as one whose identifier is org.example.mail.
        if (summary.application.displayName.contains(query, Qt::CaseInsensitive)
            || summary.application.bundleIdentifier.contains(query, Qt::CaseInsensitive))
            matching.append(summary);
    }
    return matching;
}

// The single way applications_ changes. Rows are rebuilt before the signal, so a handler that
// reads them sees the new list; the signal goes out even when nothing differs.
void InstalledApplicationsListing::setApplications(QList<InstalledApplicationSummary> applications)
{
    applications_ = std::move(applications);
    refreshRows();
    Q_EMIT applicationsChanged();
}

void InstalledApplicationsListing::refreshRows()
{
    rows_->setApplications(filtered(), lastUsedDates_);
}

void InstalledApplicationsListing::assessUpdates(const QList<InstalledApplicationSummary>& applications)
{
    QList<InstalledApplicationUpdateAssessment> assessments = InstalledApplicationUpdateService().assess(applications);
    if (assessments == updateAssessments_)
        return;
    updateAssessments_ = std::move(assessments);
    Q_EMIT updateAssessmentsChanged();
}

void InstalledApplicationsListing::setLoading(bool loading)
{
    if (loading == isLoading_)
        return;
    isLoading_ = loading;
    Q_EMIT loadingChanged();
}

void InstalledApplicationsListing::setSizeMeasurement(std::optional<SizeMeasurement> measurement)
{
    if (measurement == sizeMeasurement_)
        return;
    sizeMeasurement_ = measurement;
    Q_EMIT sizeMeasurementChanged();
}

void InstalledApplicationsListing::setInventoryError(std::optional<QString> error)
{
    if (error == inventoryError_)
        return;
    inventoryError_ = std::move(error);
    Q_EMIT inventoryErrorChanged();
}

void InstalledApplicationsListing::setDiscoveringName(std::optional<QString> name)
{
    if (name == discoveringName_)
        return;
    discoveringName_ = std::move(name);
    Q_EMIT discoveringNameChanged();
}

// Starts a listing unless one is under way; a call during a listing gets a finished future at once
// and so does not wait for it.
QFuture<void> InstalledApplicationsListing::load()
{
    if (isLoading_)
        return finishedFuture();
    setLoading(true);
    setInventoryError(std::nullopt);
    // The new list gets a measurement of its own, so results of the old one must no longer land in
    // it.
    if (measurementRun_)
        measurementRun_->stop.request_stop();

    // Finds are shown as they come only when the list is empty; a reload keeps the present rows
    // until the whole result replaces them.
    const bool streams = applications_.isEmpty();
    return listings_.start<Listed>(
        [this, streams, service = sources_.inventory, cache = sources_.sizeCache,
         list = sources_.list](const ToolRunLifecycle::Run& run) {
            // Remembered sizes are looked up here, so the GUI thread reads no disk.
            const auto shown = [&cache](const InstalledApplicationSummary& summary) {
                return cache->cachedSummary(summary.application).value_or(summary);
            };
            std::function<void(const InstalledApplicationSummary&)> onDiscovered;
            if (streams) {
                onDiscovered = [this, run, &shown](const InstalledApplicationSummary& summary) {
                    run.report([this, displayed = shown(summary)] { enqueueDiscovered(displayed); });
                };
            }
            // onDiscovered holds shown by reference, so it must not be called after this lambda
            // has returned.
            Listed listed{list(service, onDiscovered), {}};
            listed.withSizes.reserve(listed.result.size());
            for (const InstalledApplicationSummary& summary : std::as_const(listed.result))
                listed.withSizes.append(shown(summary));
            return listed;
        },
        [this](ToolRunEnd<Listed> end) {
            if (end.hasValue())
                finishListing(end.value().result, std::move(end.value().withSizes));
            else if (end.hasFailed())
                failListing(end.failure());
            else
                // Nothing stops a listing; a cancellation its list throws reads as a failure, so
                // the page never waits on a load that has ended.
                failListing(CancellationError().description());
        });
}

void InstalledApplicationsListing::enqueueDiscovered(const InstalledApplicationSummary& summary)
{
    // A find reported before the listing ended may arrive after it, when the full result has
    // replaced the list or a failure has emptied it.
    if (!isLoading_)
        return;
    discoveredWaiting_.append(summary);
    if (discoveryFlush_)
        return;
    auto flush = std::make_shared<DiscoveryFlush>();
    discoveryFlush_ = flush;
    const QPointer<InstalledApplicationsListing> self(this);
    startInBackground(WorkPriority::userInitiated, [self, flush, clock = sources_.clock] {
        clock->sleepFor(discoveryPublicationWindow, flush->stop.get_token());
        runOnGuiThread([self, flush] {
            // The timer may post after finishListing() has dropped this window, perhaps with a new
            // load already opening another. The token and the identity check keep an old timer
            // from flushing the new window early.
            if (self && !flush->stop.stop_requested() && self->discoveryFlush_ == flush)
                self->flushDiscovered();
        });
    });
}

void InstalledApplicationsListing::flushDiscovered()
{
    discoveryFlush_.reset();
    const QList<InstalledApplicationSummary> batch = std::exchange(discoveredWaiting_, {});
    if (!isLoading_ || batch.isEmpty())
        return;
    QSet<QString> shown;
    for (const InstalledApplicationSummary& summary : applications_)
        shown.insert(summary.id());
    QList<InstalledApplicationSummary> list = applications_;
    for (const InstalledApplicationSummary& summary : batch) {
        // A repeated bundle path is shown once: with A listed, a batch of A, B, B adds a single B.
        if (shown.contains(summary.id()))
            continue;
        shown.insert(summary.id());
        list.append(summary);
    }
    setApplications(std::move(list));
    setDiscoveringName(batch.last().application.displayName);
}

void InstalledApplicationsListing::finishListing(const QList<InstalledApplicationSummary>& result,
                                                 QList<InstalledApplicationSummary> withSizes)
{
    if (discoveryFlush_) {
        discoveryFlush_->stop.request_stop();
        discoveryFlush_.reset();
    }
    discoveredWaiting_.clear();
    setDiscoveringName(std::nullopt);
    setApplications(std::move(withSizes));
    assessUpdates(applications_);
    setLoading(false);
    // Needs applications_ already set, since the pending sizes are counted there; result only says
    // what to measure.
    startSizeMeasurement(result);
}

// A failure empties the list, rows from an earlier load included, and drops the owners so that the
// next successful load lists them again.
void InstalledApplicationsListing::failListing(const QString& message)
{
    setApplications({});
    assessUpdates({});
    ownershipApplications_.reset();
    setInventoryError(message);
    setLoading(false);
    setDiscoveringName(std::nullopt);
}

void InstalledApplicationsListing::startSizeMeasurement(const QList<InstalledApplicationSummary>& result)
{
    // Only applications without sizes count as progress. Of ten with seven already sized, the
    // total is 3; all ten are measured, but the seven are refreshed silently, and with a total of
    // 0 no progress is shown.
    const auto pending =
        std::count_if(applications_.cbegin(), applications_.cend(),
                      [](const InstalledApplicationSummary& summary) { return !summary.sizesAreCalculated; });
    const int total = static_cast<int>(pending);
    setSizeMeasurement(total == 0 ? std::nullopt : std::optional(SizeMeasurement{0, total}));
    loadOwnershipApplications();

    // Not on a ToolRunLifecycle, which stops its run when it goes: releasing the listing cancels
    // nothing, so the measurement runs on; only a new load stops it.
    auto run = std::make_shared<MeasurementRun>();
    run->total = total;
    // Removal numbers only grow, so comparing them dates a measurement. A run started at 2 has its
    // figures dropped for an application marked by removal 3, while a run started at 3 may apply
    // them; unmarked applications count as 0 and pass.
    run->removalsSeenAtStart = removalsSeen_;
    measurementRun_ = run;
    const QPointer<InstalledApplicationsListing> self(this);
    const ApplicationSizeMeasurementRun measurement(
        {sources_.inventory, sources_.sizeCache, sources_.lastUse, sources_.clock, sources_.measure});
    startInBackground(WorkPriority::utility, [self, run, result, measurement] {
        ApplicationSizeMeasurementRun::Callbacks callbacks;
        callbacks.lastUsed = [self, run](const QHash<QString, QDateTime>& dates) {
            runOnGuiThread([self, run, dates] {
                if (self && !run->stop.stop_requested()) {
                    self->lastUsedDates_ = dates;
                    self->refreshRows();
                    Q_EMIT self->lastUsedDatesChanged();
                }
            });
        };
        callbacks.measured = [self, run](QList<InstalledApplicationSummary> published) {
            runOnGuiThread([self, run, published = std::move(published)] {
                if (self)
                    self->applyMeasured(run, published);
            });
        };
        const std::optional<QList<InstalledApplicationSummary>> batch =
            measurement.run(result, callbacks, run->stop.get_token());
        // Stopped before the end, so nothing is applied or stored; waiters are released all the
        // same.
        if (!batch) {
            run->finished->finish();
            return;
        }
        runOnGuiThread([self, run, batch = *batch] {
            if (self)
                self->finishMeasurement(run, batch);
            else
                run->finished->finish();
        });
    });
}

void InstalledApplicationsListing::applyMeasured(const std::shared_ptr<MeasurementRun>& run,
                                                 QList<InstalledApplicationSummary> batch)
{
    if (run->stop.stop_requested() || batch.isEmpty())
        return;
    // Looked up by path because the list may have changed since the run started; an application
    // that has left it is skipped.
    QHash<QString, qsizetype> positions;
    for (qsizetype index = 0; index < applications_.size(); ++index)
        positions.insert(applications_[index].id(), index);
    QList<InstalledApplicationSummary> list = applications_;
    for (InstalledApplicationSummary& measured : batch) {
        const auto found = positions.constFind(measured.id());
        if (found == positions.cend())
            continue;
        // Measured, perhaps, before another tool removed some of it; its own measurement follows.
        if (sizesWrongSince_.value(measured.id()) > run->removalsSeenAtStart)
            continue;
        // Tested before the row is overwritten; only a first size moves the progress.
        if (!list[*found].sizesAreCalculated)
            run->counter += 1;
        list[*found] = std::move(measured);
    }
    setApplications(std::move(list));
    if (run->total > 0)
        setSizeMeasurement(SizeMeasurement{std::min(run->counter, run->total), run->total});
}

void InstalledApplicationsListing::finishMeasurement(const std::shared_ptr<MeasurementRun>& run,
                                                     QList<InstalledApplicationSummary> batch)
{
    if (run->stop.stop_requested()) {
        run->finished->finish();
        return;
    }
    applyMeasured(run, std::move(batch));
    // Clears the progress even when the counter fell short of its total, as happens when an
    // application was removed or could not be measured.
    setSizeMeasurement(std::nullopt);
    // Sizes a removal made wrong are not remembered again while they are measured anew.
    QList<InstalledApplicationSummary> list = applications_;
    for (InstalledApplicationSummary& summary : list) {
        if (awaitingMeasurement_.contains(summary.id()))
            summary.sizesAreCalculated = false;
    }
    // The promise is finished after the store, so whoever waits on sizeMeasurementFinished() knows
    // the cache has been written.
    startInBackground(WorkPriority::utility, [run, cache = sources_.sizeCache, list = std::move(list)] {
        cache->store(list);
        run->finished->finish();
    });
}

// The future belongs to the latest run: a load that starts another does not carry it over, and
// before the first run it is finished already.
QFuture<void> InstalledApplicationsListing::sizeMeasurementFinished() const
{
    return measurementRun_ ? measurementRun_->finished->future() : finishedFuture();
}

QFuture<void> InstalledApplicationsListing::loadOwnershipApplications()
{
    if (ownershipApplications_)
        return finishedFuture();
    // Not on a ToolRunLifecycle, whose next run would drop this one: each caller waits for the
    // list it started to be stored, and none is ever stopped.
    auto finished = startedPromise();
    const QPointer<InstalledApplicationsListing> self(this);
    startInBackground(WorkPriority::userInitiated,
                      [self, finished, service = sources_.ownershipInventory, list = sources_.list] {
                          // Empty means the listing failed, which leaves ownershipApplications_ as
                          // it was; an empty list means it worked and found nothing.
                          std::optional<QList<InstalledApplicationDescriptor>> applications;
                          try {
                              applications.emplace();
                              for (const InstalledApplicationSummary& summary : list(service, {}))
                                  applications->append(summary.application);
                          } catch (...) {
                              applications.reset();
                          }
                          runOnGuiThread([self, finished, applications] {
                              if (self && applications)
                                  self->ownershipApplications_ = applications;
                              finished->finish();
                          });
                      });
    return finished->future();
}

std::optional<InstalledApplicationOwnershipIndex>
InstalledApplicationsListing::ownershipIndex(const InstalledApplicationDescriptor& application) const
{
    if (!ownershipApplications_)
        return std::nullopt;
    const QString bundle = standardizedPath(application.bundleURL);
    const bool known = std::any_of(
        ownershipApplications_->cbegin(), ownershipApplications_->cend(),
        [&](const InstalledApplicationDescriptor& owner) { return standardizedPath(owner.bundleURL) == bundle; });
    if (known)
        return InstalledApplicationOwnershipIndex(*ownershipApplications_);
    // An application outside the owner list is added to a copy, so the index knows it as an owner
    // too while the stored list stays unchanged.
    QList<InstalledApplicationDescriptor> owners = *ownershipApplications_;
    owners.append(application);
    return InstalledApplicationOwnershipIndex(owners);
}

void InstalledApplicationsListing::markNotRunning(const QString& bundlePath)
{
    QList<InstalledApplicationSummary> list = applications_;
    bool changed = false;
    for (InstalledApplicationSummary& summary : list) {
        if (summary.application.bundleURL == bundlePath || summary.id() == standardizedPath(bundlePath)) {
            summary.application.isRunning = false;
            summary.application.bundleURL = standardizedPath(summary.application.bundleURL);
            changed = true;
        }
    }
    if (changed)
        setApplications(std::move(list));
}

// Takes removed applications out of the list, the owners and the waiting finds, and has those that
// merely lost contents measured again. The result tells only whether a listed application went,
// not whether sizes are being redone.
bool InstalledApplicationsListing::forgetRemoved(const RemovedPaths& removed)
{
    if (removed.isEmpty())
        return false;
    QList<InstalledApplicationSummary> list = applications_;
    const qsizetype listed = list.size();
    list.removeIf([&](const InstalledApplicationSummary& summary) {
        if (!removed.covers(summary.id()))
            return false;
        // Done inside the predicate, so the date is gone before setApplications() rebuilds the
        // rows.
        lastUsedDates_.remove(summary.id());
        return true;
    });
    // A removed application owns nothing any more, so its former places are judged without it.
    if (ownershipApplications_) {
        ownershipApplications_->removeIf([&](const InstalledApplicationDescriptor& owner) {
            return removed.covers(standardizedPath(owner.bundleURL));
        });
    }
    // One a listing still on its way brings in again is dropped as it lands.
    discoveredWaiting_.removeIf(
        [&](const InstalledApplicationSummary& summary) { return removed.covers(summary.id()); });
    const QSet<QString> touched = applicationsTouchedByRemoval(list, sources_.inventory, removed);
    const bool left = list.size() != listed;
    if (left) {
        // Dropping the mark also makes a measurement still under way for that application land
        // without effect in applyMeasuredAgain().
        sizesWrongSince_.removeIf([&](const auto& entry) { return removed.covers(entry.key()); });
        awaitingMeasurement_.removeIf([&](const QString& bundlePath) { return removed.covers(bundlePath); });
        setApplications(std::move(list));
        assessUpdates(applications_);
        Q_EMIT lastUsedDatesChanged();
    }
    if (!touched.isEmpty())
        measureAgain(touched);
    return left;
}

// Marks the applications with a new removal number, then measures them one after another in the
// background; each result carries the number back to applyMeasuredAgain().
void InstalledApplicationsListing::measureAgain(const QSet<QString>& bundlePaths)
{
    const quint64 removal = ++removalsSeen_;
    QList<InstalledApplicationDescriptor> applications;
    QStringList forgotten;
    for (const InstalledApplicationSummary& summary : std::as_const(applications_)) {
        if (!bundlePaths.contains(summary.id()))
            continue;
        // The two marks end differently: awaitingMeasurement_ is cleared when the new result
        // arrives, while this number stays, so an older full run still cannot overwrite the new
        // sizes.
        sizesWrongSince_.insert(summary.id(), removal);
        awaitingMeasurement_.insert(summary.id());
        applications.append(summary.application);
        forgotten.append(summary.id());
    }
    const QPointer<InstalledApplicationsListing> self(this);
    startInBackground(WorkPriority::utility,
                      [self, removal, applications, forgotten, service = sources_.inventory, cache = sources_.sizeCache,
                       measure = sources_.measure] {
                          // Forgotten first: a relaunch meanwhile measures rather than shows them.
                          cache->forget(forgotten);
                          for (const InstalledApplicationDescriptor& application : applications) {
                              // The empty token is never stopped, so a new load does not end this
                              // work.
                              std::optional<InstalledApplicationSummary> measured = measure(service, application, {});
                              runOnGuiThread([self, removal, bundlePath = standardizedPath(application.bundleURL),
                                              measured = std::move(measured)] {
                                  if (self)
                                      self->applyMeasuredAgain(bundlePath, removal, measured);
                              });
                          }
                      });
}

void InstalledApplicationsListing::applyMeasuredAgain(const QString& bundlePath, quint64 removal,
                                                      const std::optional<InstalledApplicationSummary>& measured)
{
    // With removals 3 and 4 touching one application, the result carrying 3 is dropped and the one
    // carrying 4 is applied.
    const auto wrongSince = sizesWrongSince_.constFind(bundlePath);
    if (wrongSince == sizesWrongSince_.cend() || *wrongSince != removal)
        return; // gone from the list, or a later removal measures it again
    awaitingMeasurement_.remove(bundlePath);
    // Unmeasurable now: the row keeps what it showed until the next load, and nothing is
    // remembered, also not by a store that was on its way when the sizes were first forgotten.
    if (!measured) {
        startInBackground(WorkPriority::utility,
                          [cache = sources_.sizeCache, bundlePath] { cache->forget({bundlePath}); });
        return;
    }
    QList<InstalledApplicationSummary> list = applications_;
    const auto entry = std::find_if(list.begin(), list.end(), [&](const InstalledApplicationSummary& summary) {
        return summary.id() == bundlePath;
    });
    // The row can be missing while its mark is still there, for instance after a failed load
    // emptied the list.
    if (entry == list.end())
        return;
    InstalledApplicationSummary updated = *measured;
    updated.application = entry->application; // as the list knows it now, running or not
    *entry = updated;
    setApplications(std::move(list));
    // finishMeasurement() marks the application as not calculated while it waits, so its new sizes
    // have to be remembered here.
    startInBackground(WorkPriority::utility,
                      [cache = sources_.sizeCache, updated = std::move(updated)] { cache->remember(updated); });
}

} // namespace corvane
