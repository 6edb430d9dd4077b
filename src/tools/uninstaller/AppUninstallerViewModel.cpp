#include "tools/uninstaller/AppUninstallerViewModel.h"

#include "platform/apps/ApplicationLastUseReading.h"
#include "platform/concurrency/BackgroundWork.h"
#include "platform/concurrency/BoundedTaskGroup.h"
#include "platform/concurrency/Clock.h"
#include "platform/concurrency/GuiThread.h"
#include "platform/foundation/AppError.h"
#include "tools/uninstaller/ApplicationSizeCache.h"
#include "tools/uninstaller/InstalledApplicationListModel.h"

#include <QPointer>
#include <QPromise>
#include <QThread>

#include <algorithm>
#include <chrono>

namespace corvane {

using namespace std::chrono_literals;

namespace {

constexpr auto publicationWindow = 250ms;
constexpr int concurrentMeasurements = 4;

QFuture<void> finishedFuture()
{
    QPromise<void> promise;
    promise.start();
    promise.finish();
    return promise.future();
}

std::shared_ptr<QPromise<void>> startedPromise()
{
    auto promise = std::make_shared<QPromise<void>>();
    promise->start();
    return promise;
}

} // namespace

struct AppUninstallerViewModel::MeasurementRun {
    std::stop_source stop;
    int counter = 0;
    int total = 0;
    std::shared_ptr<QPromise<void>> finished = startedPromise();
};

struct AppUninstallerViewModel::DiscoveryFlush {
    std::stop_source stop;
};

AppUninstallerViewModel::AppUninstallerViewModel(DistributionEdition edition,
                                                 std::optional<InstalledApplicationInventoryService> inventoryService,
                                                 std::shared_ptr<RecoveryVaultStore> recoveryStore,
                                                 SafeApplicationUninstallExecutor::MoveToTrash moveToTrash,
                                                 ListReload reloadsListAfterRemoval, Environment environment,
                                                 QObject* parent)
    : QObject(parent)
    , distributionEdition_(edition)
    , recoveryStore_(std::move(recoveryStore))
    , moveToTrash_(std::move(moveToTrash))
    , reloadsListAfterRemoval_(reloadsListAfterRemoval)
    , clock_(environment.clock != nullptr ? environment.clock : &Clock::system())
    , lastUse_(environment.lastUse ? std::move(environment.lastUse) : productionApplicationLastUseReader())
    , system_(environment.system.value_or(SystemLocations::production()))
    , home_(environment.home.isEmpty() ? qEnvironmentVariable("HOME") : environment.home)
    , measure_(environment.measure
                   ? std::move(environment.measure)
                   : [](const InstalledApplicationInventoryService& service,
                        const InstalledApplicationDescriptor& application,
                        const std::stop_token& stop) { return service.measuredSummary(application, stop); })
    , list_(environment.list ? std::move(environment.list)
                             : [](const InstalledApplicationInventoryService& service,
                                  const std::function<void(const InstalledApplicationSummary&)>&
                                      onDiscovered) { return service.installedApplications(onDiscovered); })
    , applicationModel_(new InstalledApplicationListModel(this))
{
    const QString library = home_ + QStringLiteral("/Library");
    const QString homeApplications = home_ + QStringLiteral("/Applications");
    if (inventoryService) {
        inventoryService_ = *inventoryService;
        ownershipInventoryService_ = *inventoryService;
        // Nothing of the persisted cache is read or written.
        sizeCache_ = environment.sizeCache ? environment.sizeCache : std::make_shared<ApplicationSizeCache>(nullptr);
    } else {
        inventoryService_ = InstalledApplicationInventoryService::make(
            {system_.applications(), homeApplications}, library,
            edition == DistributionEdition::direct ? RelatedDataScope::withLibraryData : RelatedDataScope::bundleOnly);
        ownershipInventoryService_ = InstalledApplicationInventoryService::make(
            {system_.applications(), homeApplications, system_.systemApplications(),
             system_.path(u"/System/Library/CoreServices/Applications")},
            library, RelatedDataScope::bundleOnly);
        sizeCache_ = environment.sizeCache
            ? environment.sizeCache
            : std::shared_ptr<ApplicationSizeCache>(&ApplicationSizeCache::shared(), [](ApplicationSizeCache*) {});
    }
}

AppUninstallerViewModel::~AppUninstallerViewModel() = default;

QStringList AppUninstallerViewModel::lastBundlePaths() const
{
    QStringList paths;
    for (qsizetype index = std::max<qsizetype>(0, installedApplications_.size() - 4);
         index < installedApplications_.size(); ++index)
        paths.append(installedApplications_[index].id());
    return paths;
}

QString AppUninstallerViewModel::inspectionApplicationName() const
{
    return inspectionProgress_ ? inspectionProgress_->applicationName : QString();
}

int AppUninstallerViewModel::inspectionCheckedPlaces() const
{
    return inspectionProgress_ ? inspectionProgress_->checkedPlaces : 0;
}

int AppUninstallerViewModel::inspectionTotalPlaces() const
{
    return inspectionProgress_ ? inspectionProgress_->totalPlaces : 0;
}

qint64 AppUninstallerViewModel::inspectionBytesFound() const
{
    return inspectionProgress_ ? inspectionProgress_->bytesFound : 0;
}

QString AppUninstallerViewModel::inspectionCurrentPlace() const
{
    return inspectionProgress_ ? inspectionProgress_->currentPlace.value_or(QString()) : QString();
}

void AppUninstallerViewModel::setSearchText(const QString& text)
{
    if (text == searchText_)
        return;
    searchText_ = text;
    refreshRows();
    Q_EMIT searchTextChanged();
}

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

void AppUninstallerViewModel::setState(AppUninstallerState state)
{
    if (state == state_)
        return;
    state_ = std::move(state);
    Q_EMIT stateChanged();
}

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

void AppUninstallerViewModel::setLoading(bool loading)
{
    if (loading == isLoadingInstalledApplications_)
        return;
    isLoadingInstalledApplications_ = loading;
    Q_EMIT loadingChanged();
}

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

void AppUninstallerViewModel::setSelectedItemIdentifiers(QSet<QString> identifiers)
{
    if (identifiers == selectedItemIdentifiers_)
        return;
    selectedItemIdentifiers_ = std::move(identifiers);
    Q_EMIT selectionChanged();
}

void AppUninstallerViewModel::setResidueReport(std::optional<ApplicationResidueReport> report)
{
    if (report == residueReport_)
        return;
    residueReport_ = std::move(report);
    Q_EMIT residueReportChanged();
}

void AppUninstallerViewModel::setQuitDidNotFinish(bool value)
{
    if (value == quitDidNotFinish_)
        return;
    quitDidNotFinish_ = value;
    Q_EMIT quittingChanged();
}

void AppUninstallerViewModel::setRemovalFailed(bool value)
{
    if (value == removalFailed_)
        return;
    removalFailed_ = value;
    Q_EMIT removalOutcomeChanged();
}

void AppUninstallerViewModel::reset()
{
    setState(AppUninstallerState::idle());
    setSelectedItemIdentifiers({});
    setResidueReport(std::nullopt);
    setQuitDidNotFinish(false);
    setRemovalFailed(false);
}

QFuture<void> AppUninstallerViewModel::loadInstalledApplications()
{
    if (isLoadingInstalledApplications_)
        return finishedFuture();
    setLoading(true);
    setInventoryError(std::nullopt);
    if (measurementRun_)
        measurementRun_->stop.request_stop();

    auto finished = startedPromise();
    const bool streams = installedApplications_.isEmpty();
    const QPointer<AppUninstallerViewModel> self(this);
    startInBackground(WorkPriority::userInitiated,
                      [self, finished, streams, service = inventoryService_, cache = sizeCache_, list = list_] {
                          // Remembered sizes are looked up here, so the GUI thread reads no disk.
                          const auto shown = [&cache](const InstalledApplicationSummary& summary) {
                              return cache->cachedSummary(summary.application).value_or(summary);
                          };
                          std::function<void(const InstalledApplicationSummary&)> onDiscovered;
                          if (streams) {
                              onDiscovered = [self, &shown](const InstalledApplicationSummary& summary) {
                                  runOnGuiThread([self, summary, displayed = shown(summary)] {
                                      if (self)
                                          self->enqueueDiscoveredApplication(displayed);
                                  });
                              };
                          }
                          try {
                              const QList<InstalledApplicationSummary> result = list(service, onDiscovered);
                              QList<InstalledApplicationSummary> withSizes;
                              withSizes.reserve(result.size());
                              for (const InstalledApplicationSummary& summary : result)
                                  withSizes.append(shown(summary));
                              runOnGuiThread([self, finished, result, withSizes] {
                                  if (self)
                                      self->finishListing(result, withSizes);
                                  finished->finish();
                              });
                          } catch (...) {
                              runOnGuiThread([self, finished, message = describeCurrentException()] {
                                  if (self)
                                      self->failListing(message);
                                  finished->finish();
                              });
                          }
                      });
    return finished->future();
}

void AppUninstallerViewModel::enqueueDiscoveredApplication(const InstalledApplicationSummary& summary)
{
    if (!isLoadingInstalledApplications_)
        return;
    discoveredWaiting_.append(summary);
    if (discoveryFlush_)
        return;
    auto flush = std::make_shared<DiscoveryFlush>();
    discoveryFlush_ = flush;
    const QPointer<AppUninstallerViewModel> self(this);
    startInBackground(WorkPriority::userInitiated, [self, flush, clock = clock_] {
        clock->sleepFor(publicationWindow, flush->stop.get_token());
        runOnGuiThread([self, flush] {
            if (self && !flush->stop.stop_requested() && self->discoveryFlush_ == flush)
                self->flushDiscoveredApplications();
        });
    });
}

void AppUninstallerViewModel::flushDiscoveredApplications()
{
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
        shown.insert(summary.id());
        list.append(summary);
    }
    setInstalledApplications(std::move(list));
    setDiscoveringName(batch.last().application.displayName);
}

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
    setLoading(false);
    startSizeMeasurement(result);
}

void AppUninstallerViewModel::failListing(const QString& message)
{
    setInstalledApplications({});
    ownershipApplications_.reset();
    setInventoryError(message);
    setLoading(false);
    setDiscoveringName(std::nullopt);
}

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
    startInBackground(
        WorkPriority::utility,
        [self, run, result, service = inventoryService_, cache = sizeCache_, lastUse = lastUse_, clock = clock_,
         measure = measure_] {
            const std::stop_token stop = run->stop.get_token();
            QHash<QString, QDateTime> dates;
            for (const InstalledApplicationSummary& summary : result) {
                if (const std::optional<QDateTime> date = lastUse->lastUse(summary.id()))
                    dates.insert(summary.id(), *date);
            }
            if (stop.stop_requested()) {
                run->finished->finish();
                return;
            }
            runOnGuiThread([self, run, dates] {
                if (self && !run->stop.stop_requested()) {
                    self->lastUsedDates_ = dates;
                    self->refreshRows();
                    Q_EMIT self->lastUsedDatesChanged();
                }
            });

            // Applications without remembered sizes first; the others are measured again afterwards.
            QList<InstalledApplicationDescriptor> queue;
            QList<InstalledApplicationDescriptor> remembered;
            for (const InstalledApplicationSummary& summary : result) {
                (cache->cachedSummary(summary.application) ? remembered : queue).append(summary.application);
            }
            queue.append(remembered);

            QList<InstalledApplicationSummary> batch;
            Clock::TimePoint lastPublication = clock->monotonicNow();
            try {
                BoundedTaskGroup(concurrentMeasurements)
                    .forEachAsFinished(
                        static_cast<std::size_t>(queue.size()),
                        [&](std::size_t index, const std::stop_token& jobStop) {
                            QThread* thread = QThread::currentThread();
                            thread->setPriority(QThread::LowPriority);
                            std::optional<InstalledApplicationSummary> measured =
                                measure(service, queue[static_cast<qsizetype>(index)], jobStop);
                            thread->setPriority(QThread::NormalPriority);
                            return measured;
                        },
                        [&](std::size_t, std::optional<InstalledApplicationSummary> measured) {
                            if (stop.stop_requested())
                                return;
                            if (measured)
                                batch.append(std::move(*measured));
                            if (!batch.isEmpty() && clock->monotonicNow() - lastPublication >= publicationWindow) {
                                runOnGuiThread([self, run, published = std::exchange(batch, {})] {
                                    if (self)
                                        self->applyMeasuredSummaries(run, published);
                                });
                                lastPublication = clock->monotonicNow();
                            }
                        },
                        stop);
            } catch (const CancellationError&) {
            }
            if (stop.stop_requested()) {
                run->finished->finish();
                return;
            }
            runOnGuiThread([self, run, batch] {
                if (self)
                    self->finishMeasurement(run, batch);
                else
                    run->finished->finish();
            });
        });
}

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
        if (found == positions.cend())
            continue;
        if (!list[*found].sizesAreCalculated)
            run->counter += 1;
        list[*found] = std::move(measured);
    }
    setInstalledApplications(std::move(list));
    if (run->total > 0)
        setSizeMeasurement(SizeMeasurement{std::min(run->counter, run->total), run->total});
}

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

QFuture<void> AppUninstallerViewModel::sizeMeasurementFinished() const
{
    return measurementRun_ ? measurementRun_->finished->future() : finishedFuture();
}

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

} // namespace corvane
