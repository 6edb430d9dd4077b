// The listing side of App Uninstaller's view model: the applications listed with their names
// streaming in, the search over them, their sizes and last use measured afterwards, and the
// applications that may own files.

#include "tools/uninstaller/AppUninstallerViewModel.h"

#include "platform/concurrency/BackgroundWork.h"
#include "platform/concurrency/Clock.h"
#include "platform/concurrency/GuiThread.h"
#include "platform/concurrency/WhenFinished.h"
#include "platform/foundation/AppError.h"
#include "tools/applications/ApplicationSizeCache.h"
#include "tools/uninstaller/ApplicationSizeMeasurementRun.h"
#include "tools/uninstaller/InstalledApplicationListModel.h"
#include "tools/uninstaller/UninstallerFutures.h"
#include "tools/updates/InstalledApplicationUpdateService.h"

#include <QFileInfo>
#include <QPointer>

#include <algorithm>
#include <chrono>

namespace corvane {

using namespace std::chrono_literals;

namespace {

// Lists the installed applications in the background and keeps the GUI-thread state built from
// them. When the list starts out empty, names stream in and are gathered for one window of 250 ms
// before they are published together; the finished listing then replaces whatever was streamed. A
// finished listing starts a size measurement, whose batches are merged into the list by id and
// whose end writes the sizes to the cache. Workers hand results over through the GUI thread, where
// a QPointer and the stop source of the run decide whether they still count. A new load stops the
// measurement before it.
constexpr auto discoveryPublicationWindow = 250ms;

} // namespace

// The applications as listed, and as shown with the sizes remembered for them.
struct AppUninstallerViewModel::Listing {
    // The plain result, without remembered sizes; the measurement is started from this one.
    QList<InstalledApplicationSummary> result;
    // Same order and length as result, with the cached summary in place of the listed one wherever
    // the cache has it.
    QList<InstalledApplicationSummary> withSizes;
};

// One pass of size measurement, shared by the view model and the worker's closures. The stop
// source is also what marks a run as outdated: results check it on the GUI thread before they
// touch the list.
struct AppUninstallerViewModel::MeasurementRun {
    std::stop_source stop;
    // Applications measured so far that had no size before. It is changed on the GUI thread alone,
    // so it needs no lock.
    int counter = 0;
    // Applications without a size when the run began; zero means that no progress is shown, though
    // the run still takes place.
    int total = 0;
    // Finished on every way out of the run, stopped or complete, so that a caller waiting for the
    // measurement is let go.
    std::shared_ptr<QPromise<void>> finished = startedPromise();
};

// One open publication window. Its address serves as its identity: a window that wakes up late
// compares itself with discoveryFlush_ before it publishes.
struct AppUninstallerViewModel::DiscoveryFlush {
    std::stop_source stop;
};
// Gives the ids of the last four applications at most, in list order. With 10 applications the
// loop covers indexes 6 to 9; with 2, the start of -2 is raised to 0 and both are returned.
QStringList AppUninstallerViewModel::lastBundlePaths() const
{
    QStringList paths;
    for (qsizetype index = std::max<qsizetype>(0, installedApplications_.size() - 4);
         index < installedApplications_.size(); ++index)
        paths.append(installedApplications_[index].id());
    return paths;
}
// Compares the text untrimmed, so an added trailing space is a change and is signalled, although
// the filter then gives the same rows.
void AppUninstallerViewModel::setSearchText(const QString& text)
{
    if (text == searchText_)
        return;
    searchText_ = text;
    refreshRows();
    Q_EMIT searchTextChanged();
}

// Matches the trimmed query anywhere in the display name or the bundle identifier, ignoring case,
// and keeps the list's order. A query of blanks counts as no search and gives the whole list.
QList<InstalledApplicationSummary> AppUninstallerViewModel::filteredApplications() const
{
    const QString query = searchText_.trimmed();
    if (query.isEmpty())
        return installedApplications_;
    QList<InstalledApplicationSummary> matching;
    for (const InstalledApplicationSummary& summary : installedApplications_) {
        if (summary.application.displayName.contains(query, Qt::CaseInsensitive)
            || summary.application.bundleIdentifier.contains(query, Qt::CaseInsensitive))
            matching.append(summary);
    }
    return matching;
}
// The one step that replaces the list and tells others about it. The rows are rebuilt before the
// signal, so a listener that looks at the model finds it up to date.
void AppUninstallerViewModel::setInstalledApplications(QList<InstalledApplicationSummary> applications)
{
    installedApplications_ = std::move(applications);
    refreshRows();
    Q_EMIT installedApplicationsChanged();
}

void AppUninstallerViewModel::refreshRows()
{
    applicationModel_->setApplications(filteredApplications(), lastUsedDates_);
}

// Works out the assessments anew each time, but signals only when they differ, so reloading an
// unchanged list does not disturb listeners.
void AppUninstallerViewModel::assessUpdates(const QList<InstalledApplicationSummary>& applications)
{
    QList<InstalledApplicationUpdateAssessment> assessments = InstalledApplicationUpdateService().assess(applications);
    if (assessments == updateAssessments_)
        return;
    updateAssessments_ = std::move(assessments);
    Q_EMIT updateAssessmentsChanged();
}

void AppUninstallerViewModel::setLoading(bool loading)
{
    if (loading == isLoadingInstalledApplications_)
        return;
    isLoadingInstalledApplications_ = loading;
    Q_EMIT loadingChanged();
}

// An empty value means that there is no progress to show; equal values are dropped without a
// signal.
void AppUninstallerViewModel::setSizeMeasurement(std::optional<SizeMeasurement> measurement)
{
    if (measurement == sizeMeasurement_)
        return;
    sizeMeasurement_ = measurement;
    Q_EMIT sizeMeasurementChanged();
}

void AppUninstallerViewModel::setInventoryError(std::optional<QString> error)
{
    if (error == inventoryError_)
        return;
    inventoryError_ = std::move(error);
    Q_EMIT inventoryErrorChanged();
}

void AppUninstallerViewModel::setDiscoveringName(std::optional<QString> name)
{
    if (name == discoveringName_)
        return;
    discoveringName_ = std::move(name);
    Q_EMIT discoveringNameChanged();
}
// Starts a load unless one is running; a call made during a load gets a finished future and starts
// nothing. Between setLoading(true) and the end handler the loading flag also tells late
// discoveries whether they still belong to a list being built.
QFuture<void> AppUninstallerViewModel::loadInstalledApplications()
{
    if (isLoadingInstalledApplications_)
        return finishedFuture();
    setLoading(true);
    setInventoryError(std::nullopt);
    // The old run must be stopped before the list changes. Its queued results check the stop on
    // the GUI thread, so none of them can write earlier sizes into the new list.
    if (measurementRun_)
        measurementRun_->stop.request_stop();

    // Names stream into an empty list only. On a reload the rows already there stay in place until
    // the complete result replaces them.
    const bool streams = installedApplications_.isEmpty();
    return listings_.start<Listing>(
        [this, streams, service = inventoryService_, cache = sizeCache_,
         list = list_](const ToolRunLifecycle::Run& run) {
            // Remembered sizes are looked up here, so the GUI thread reads no disk.
            const auto shown = [&cache](const InstalledApplicationSummary& summary) {
                return cache->cachedSummary(summary.application).value_or(summary);
            };
            std::function<void(const InstalledApplicationSummary&)> onDiscovered;
            if (streams) {
                // The cached size is looked up while the inner closure is being built, thus before
                // the report is handed over. Since shown is held by reference, this callback must
                // not outlive the surrounding lambda.
                onDiscovered = [this, run, &shown](const InstalledApplicationSummary& summary) {
                    run.report([this, displayed = shown(summary)] { enqueueDiscoveredApplication(displayed); });
                };
            }
            Listing listing{list(service, onDiscovered), {}};
            listing.withSizes.reserve(listing.result.size());
            for (const InstalledApplicationSummary& summary : std::as_const(listing.result))
                listing.withSizes.append(shown(summary));
            return listing;
        },
        [this](ToolRunEnd<Listing> end) {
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

// Gathers names so that the rows are not rebuilt for each one. The first name opens a window and
// later ones join it: names arriving at 0, 100 and 240 ms are published by the flush due at 250
// ms.
void AppUninstallerViewModel::enqueueDiscoveredApplication(const InstalledApplicationSummary& summary)
{
    // A report can arrive after the load has ended; adding it then would disturb the final list.
    if (!isLoadingInstalledApplications_)
        return;
    discoveredWaiting_.append(summary);
    if (discoveryFlush_)
        return;
    auto flush = std::make_shared<DiscoveryFlush>();
    discoveryFlush_ = flush;
    const QPointer<AppUninstallerViewModel> self(this);
    startInBackground(WorkPriority::userInitiated, [self, flush, clock = clock_] {
        clock->sleepFor(discoveryPublicationWindow, flush->stop.get_token());
        runOnGuiThread([self, flush] {
            // The three checks cover a view model that is gone, a window stopped by finishListing
            // and a window that another has replaced.
            if (self && !flush->stop.stop_requested() && self->discoveryFlush_ == flush)
                self->flushDiscoveredApplications();
        });
    });
}

// Appends the waiting names that are not yet listed. With A and B shown and B, C, C waiting, the
// list becomes A, B, C. If the load has ended, the waiting names are discarded.
void AppUninstallerViewModel::flushDiscoveredApplications()
{
    // Cleared before anything else, so that the next discovery can open a new window even when
    // this batch turns out to be empty.
    discoveryFlush_.reset();
    const QList<InstalledApplicationSummary> batch = std::exchange(discoveredWaiting_, {});
    if (!isLoadingInstalledApplications_ || batch.isEmpty())
        return;
    QSet<QString> shown;
    for (const InstalledApplicationSummary& summary : installedApplications_)
        shown.insert(summary.id());
    QList<InstalledApplicationSummary> list = installedApplications_;
    for (const InstalledApplicationSummary& summary : batch) {
        if (shown.contains(summary.id()))
            continue;
        // Noting the id at once also catches a duplicate within the same batch.
        shown.insert(summary.id());
        list.append(summary);
    }
    setInstalledApplications(std::move(list));
    setDiscoveringName(batch.last().application.displayName);
}

// Swaps the streamed list for the complete one. The open window and its waiting names go first, so
// no partial batch follows the final list, and loading ends before the measurement starts.
void AppUninstallerViewModel::finishListing(const QList<InstalledApplicationSummary>& result,
                                            QList<InstalledApplicationSummary> withSizes)
{
    if (discoveryFlush_) {
        discoveryFlush_->stop.request_stop();
        discoveryFlush_.reset();
    }
    discoveredWaiting_.clear();
    setDiscoveringName(std::nullopt);
    setInstalledApplications(std::move(withSizes));
    assessUpdates(installedApplications_);
    setLoading(false);
    startSizeMeasurement(result);
}

// Leaves an empty list with the error set. Because the list is empty, the next load streams its
// names again, and dropping the ownership list makes the next request for it read afresh.
void AppUninstallerViewModel::failListing(const QString& message)
{
    setInstalledApplications({});
    assessUpdates({});
    ownershipApplications_.reset();
    setInventoryError(message);
    setLoading(false);
    setDiscoveringName(std::nullopt);
}

// Counts the applications still without a size and starts a run over the whole result. With 30
// listed and 22 sizes remembered, progress starts at 0 of 8; with all 30 remembered no progress is
// shown, but the run still starts.
void AppUninstallerViewModel::startSizeMeasurement(const QList<InstalledApplicationSummary>& result)
{
    const auto pending =
        std::count_if(installedApplications_.cbegin(), installedApplications_.cend(),
                      [](const InstalledApplicationSummary& summary) { return !summary.sizesAreCalculated; });
    const int total = static_cast<int>(pending);
    setSizeMeasurement(total == 0 ? std::nullopt : std::optional(SizeMeasurement{0, total}));
    loadOwnershipApplications();

    auto run = std::make_shared<MeasurementRun>();
    run->total = total;
    measurementRun_ = run;
    const QPointer<AppUninstallerViewModel> self(this);
    const ApplicationSizeMeasurementRun measurement({inventoryService_, sizeCache_, lastUse_, clock_, measure_});
    startInBackground(WorkPriority::utility, [self, run, result, measurement] {
        ApplicationSizeMeasurementRun::Callbacks callbacks;
        callbacks.lastUsed = [self, run](const QHash<QString, QDateTime>& dates) {
            runOnGuiThread([self, run, dates] {
                // Checked here rather than on the worker, since a new load may have stopped the
                // run while this closure was queued.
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
                    self->applyMeasuredSummaries(run, published);
            });
        };
        const std::optional<QList<InstalledApplicationSummary>> batch =
            measurement.run(result, callbacks, run->stop.get_token());
        // Without a final batch there is nothing to apply or store, so the promise is finished
        // straight from the worker.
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

// Merges a batch into a copy of the list by id, so batches may come in any order and hold any part
// of the list. A stopped run or an empty batch changes nothing.
void AppUninstallerViewModel::applyMeasuredSummaries(const std::shared_ptr<MeasurementRun>& run,
                                                     QList<InstalledApplicationSummary> batch)
{
    if (run->stop.stop_requested() || batch.isEmpty())
        return;
    QHash<QString, qsizetype> positions;
    for (qsizetype index = 0; index < installedApplications_.size(); ++index)
        positions.insert(installedApplications_[index].id(), index);
    QList<InstalledApplicationSummary> list = installedApplications_;
    for (InstalledApplicationSummary& measured : batch) {
        const auto found = positions.constFind(measured.id());
        // The application may have left the list since the run began; its measurement is dropped,
        // not added back.
        if (found == positions.cend())
            continue;
        // Tested before the entry is overwritten. An application that already had a size was not
        // part of total, so measuring it again must not move the progress.
        if (!list[*found].sizesAreCalculated)
            run->counter += 1;
        list[*found] = std::move(measured);
    }
    setInstalledApplications(std::move(list));
    // The count is capped at the total: a counter of 9 against a total of 8 is shown as 8 of 8.
    if (run->total > 0)
        setSizeMeasurement(SizeMeasurement{std::min(run->counter, run->total), run->total});
}

// Applies the last batch, clears the progress and stores the list as it then stands. The promise
// is finished after the store, so a waiter knows the cache has been written; a stopped run
// finishes without storing.
void AppUninstallerViewModel::finishMeasurement(const std::shared_ptr<MeasurementRun>& run,
                                                QList<InstalledApplicationSummary> batch)
{
    if (run->stop.stop_requested()) {
        run->finished->finish();
        return;
    }
    applyMeasuredSummaries(run, std::move(batch));
    setSizeMeasurement(std::nullopt);
    startInBackground(WorkPriority::utility, [run, cache = sizeCache_, list = installedApplications_] {
        cache->store(list);
        run->finished->finish();
    });
}

// Belongs to the run current at the time of the call. A later load creates a new run with its own
// future.
QFuture<void> AppUninstallerViewModel::sizeMeasurementFinished() const
{
    return measurementRun_ ? measurementRun_->finished->future() : finishedFuture();
}

// Lists the applications through the ownership inventory service and keeps their descriptors until
// a failed listing clears them. If the list cannot be read, the value stays empty and a later call
// tries again.
QFuture<void> AppUninstallerViewModel::loadOwnershipApplications()
{
    if (ownershipApplications_)
        return finishedFuture();
    auto finished = startedPromise();
    const QPointer<AppUninstallerViewModel> self(this);
    startInBackground(WorkPriority::userInitiated,
                      [self, finished, service = ownershipInventoryService_, list = list_] {
                          std::optional<QList<InstalledApplicationDescriptor>> applications;
                          try {
                              applications.emplace();
                              for (const InstalledApplicationSummary& summary : list(service, {}))
                                  applications->append(summary.application);
                          } catch (...) {
                              // Drops what was gathered before the exception, since a partial list
                              // would pass for a complete one and leave out possible owners.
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
// Reloads the list with the checking flag raised, and lowers the flag once the load's future
// finishes.
QFuture<void> AppUninstallerViewModel::refreshApplications()
{
    if (!isCheckingUpdateSources_) {
        isCheckingUpdateSources_ = true;
        Q_EMIT checkingUpdateSourcesChanged();
    }
    auto finished = startedPromise();
    const QPointer<AppUninstallerViewModel> self(this);
    whenFinished(this, loadInstalledApplications(), [self, finished](QFuture<void>) {
        if (self) {
            self->isCheckingUpdateSources_ = false;
            Q_EMIT self->checkingUpdateSourcesChanged();
            // An application under review whose bundle is no longer on disk cannot be reviewed
            // further, so the page is reset.
            if (self->state_.kind == AppUninstallerState::Kind::ready
                && !QFileInfo::exists(self->state_.footprint.application.bundleURL))
                self->reset();
        }
        finished->finish();
    });
    return finished->future();
}

} // namespace corvane
