#include "tools/uninstaller/AppUninstallerViewModel.h"

#include "cleanup/StandardizedPath.h"
#include "disk/DiskWorkCoordinator.h"
#include "disk/DiskWorkRelease.h"
#include "platform/apps/ApplicationBundle.h"
#include "platform/apps/ApplicationLastUseReading.h"
#include "platform/apps/CodeSignatureReading.h"
#include "platform/apps/RunningApplicationProcess.h"
#include "platform/concurrency/BackgroundWork.h"
#include "platform/concurrency/BoundedTaskGroup.h"
#include "platform/concurrency/Clock.h"
#include "platform/concurrency/GuiThread.h"
#include "platform/foundation/AppError.h"
#include "tools/uninstaller/ApplicationInspectionService.h"
#include "tools/uninstaller/ApplicationSizeCache.h"
#include "tools/uninstaller/ApplicationUninstallPlanningError.h"
#include "tools/uninstaller/InstalledApplicationListModel.h"

#include <QCoreApplication>
#include <QFileInfo>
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
constexpr auto quitCheckInterval = 250ms;
constexpr int reviewQuitChecks = 40;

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
    , coordinator_(environment.coordinator != nullptr ? environment.coordinator : &DiskWorkCoordinator::shared())
    , listRunningApplications_(environment.runningApplications ? std::move(environment.runningApplications)
                                                               : &listRunningApplicationProcesses)
    , chooseApplicationPanel_(std::move(environment.chooseApplicationPanel))
    , signatures_(environment.signatures ? std::move(environment.signatures) : productionCodeSignatureReader())
    , ownBundleIdentifier_(std::move(environment.ownBundleIdentifier))
    , inspectionService_(std::make_shared<const ApplicationInspectionService>(
          home_, ApplicationUninstallAdvisoryCollector::make(home_, system_)))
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

void AppUninstallerViewModel::setInspectionProgress(std::optional<ApplicationInspectionProgress> progress)
{
    if (progress == inspectionProgress_)
        return;
    inspectionProgress_ = std::move(progress);
    Q_EMIT inspectionProgressChanged();
}

void AppUninstallerViewModel::setQuitting(bool value)
{
    if (value == isQuittingApplication_)
        return;
    isQuittingApplication_ = value;
    Q_EMIT quittingChanged();
}

QString AppUninstallerViewModel::chooseApplicationMessage()
{
    return QStringLiteral("Corvane will inspect the app and recommend only verified owned locations for your review.");
}

std::optional<ApplicationFootprint> AppUninstallerViewModel::footprint() const
{
    if (state_.kind != AppUninstallerState::Kind::ready)
        return std::nullopt;
    return state_.footprint;
}

qint64 AppUninstallerViewModel::selectedBytes() const
{
    if (state_.kind != AppUninstallerState::Kind::ready)
        return 0;
    qint64 bytes = 0;
    for (const OwnedApplicationItem& item : state_.footprint.items) {
        if (selectedItemIdentifiers_.contains(item.candidate.id))
            bytes += item.candidate.allocatedSize;
    }
    return bytes;
}

namespace {

QSet<QString> recommendedIdentifiers(const ApplicationFootprint& footprint)
{
    QSet<QString> identifiers;
    for (const OwnedApplicationItem& item : footprint.items) {
        if (item.reviewStatus() == ApplicationItemReviewStatus::recommended)
            identifiers.insert(item.candidate.id);
    }
    return identifiers;
}

} // namespace

void AppUninstallerViewModel::selectRecommendedItems()
{
    if (state_.kind != AppUninstallerState::Kind::ready)
        return;
    setSelectedItemIdentifiers(recommendedIdentifiers(state_.footprint));
}

void AppUninstallerViewModel::toggleItem(const QString& candidateId)
{
    if (state_.kind != AppUninstallerState::Kind::ready)
        return;
    const auto item = std::find_if(state_.footprint.items.cbegin(), state_.footprint.items.cend(),
                                   [&](const OwnedApplicationItem& each) { return each.candidate.id == candidateId; });
    if (item == state_.footprint.items.cend() || !isSelectable(item->reviewStatus()))
        return;
    QSet<QString> selection = selectedItemIdentifiers_;
    if (!selection.remove(candidateId))
        selection.insert(candidateId);
    setSelectedItemIdentifiers(std::move(selection));
}

RunningApplicationInstances AppUninstallerViewModel::runningApplications(const QSet<QString>& bundleIdentifiers) const
{
    RunningApplicationInstances matching;
    for (const RunningApplicationInstancePtr& instance : listRunningApplications_()) {
        const std::optional<QString> identifier = instance->bundleIdentifier();
        if (identifier && bundleIdentifiers.contains(*identifier))
            matching.append(instance);
    }
    return matching;
}

std::optional<InstalledApplicationOwnershipIndex>
AppUninstallerViewModel::ownershipIndex(const InstalledApplicationDescriptor& application) const
{
    if (!ownershipApplications_)
        return std::nullopt;
    const QString bundle = standardizedPath(application.bundleURL);
    const bool known = std::any_of(
        ownershipApplications_->cbegin(), ownershipApplications_->cend(),
        [&](const InstalledApplicationDescriptor& owner) { return standardizedPath(owner.bundleURL) == bundle; });
    if (known)
        return InstalledApplicationOwnershipIndex(*ownershipApplications_);
    QList<InstalledApplicationDescriptor> owners = *ownershipApplications_;
    owners.append(application);
    return InstalledApplicationOwnershipIndex(owners);
}

QFuture<void> AppUninstallerViewModel::reviewApplication(const QString& bundlePath, std::stop_token stop)
{
    if (state_.kind == AppUninstallerState::Kind::executing)
        return finishedFuture();
    setQuitDidNotFinish(false);
    setRemovalFailed(false);
    return inspectApplication(standardizedPath(bundlePath), std::move(stop));
}

QFuture<void> AppUninstallerViewModel::chooseApplication()
{
    auto finished = startedPromise();
    if (!chooseApplicationPanel_) {
        finished->finish();
        return finished->future();
    }
    FolderPickerRequest request;
    request.title = QStringLiteral("Choose an application to review");
    request.message = chooseApplicationMessage();
    request.prompt = QStringLiteral("Review Application");
    // An application is a folder here; the panel offers folders and only ".app" ones count.
    request.canChooseFiles = false;
    request.canChooseDirectories = true;
    const QPointer<AppUninstallerViewModel> self(this);
    chooseApplicationPanel_(request, [self, finished](const std::optional<QUrl>& chosen) {
        const QString path = chosen ? chosen->toLocalFile() : QString();
        if (!self || path.isEmpty() || !path.toLower().endsWith(QStringLiteral(".app"))) {
            finished->finish();
            return;
        }
        self->setState(AppUninstallerState::inspecting());
        self->setSelectedItemIdentifiers({});
        self->setResidueReport(std::nullopt);
        self->setQuitDidNotFinish(false);
        self->inspectApplication(path).then([finished] { finished->finish(); });
    });
    return finished->future();
}

QFuture<void> AppUninstallerViewModel::refreshApplications()
{
    if (!isCheckingUpdateSources_) {
        isCheckingUpdateSources_ = true;
        Q_EMIT checkingUpdateSourcesChanged();
    }
    auto finished = startedPromise();
    const QPointer<AppUninstallerViewModel> self(this);
    loadInstalledApplications().then(this, [self, finished] {
        if (self) {
            self->isCheckingUpdateSources_ = false;
            Q_EMIT self->checkingUpdateSourcesChanged();
            if (self->state_.kind == AppUninstallerState::Kind::ready
                && !QFileInfo::exists(self->state_.footprint.application.bundleURL))
                self->reset();
        }
        finished->finish();
    });
    return finished->future();
}

namespace {

// What describing the application on the worker gave: its descriptor, or the failure sentence.
struct DescribedApplication {
    std::optional<InstalledApplicationDescriptor> application;
};

struct InspectionOutcome {
    std::optional<ApplicationFootprint> footprint;
    QString failure;
};

} // namespace

QFuture<void> AppUninstallerViewModel::inspectApplication(const QString& bundlePath, std::stop_token stop)
{
    auto finished = startedPromise();
    setInspectionProgress(
        ApplicationInspectionProgress{QFileInfo(bundlePath).completeBaseName(), bundlePath, 0, 0, 0, std::nullopt});
    setState(AppUninstallerState::inspecting());
    setSelectedItemIdentifiers({});
    setResidueReport(std::nullopt);

    const QPointer<AppUninstallerViewModel> self(this);
    coordinator_->acquireAsync(stop).then(this, [self, bundlePath, stop, finished](QFuture<DiskWorkTurn> granted) {
        std::shared_ptr<DiskWorkTurn> turn;
        try {
            turn = std::make_shared<DiskWorkTurn>(granted.takeResult());
        } catch (...) {
            self->setState(AppUninstallerState::failed(describeCurrentException()));
            self->setInspectionProgress(std::nullopt);
            finished->finish();
            return;
        }
        // Every way out from here gives the turn back once the final state is out.
        const auto release = [turn] { releaseDiskWorkOnMainActor(std::move(*turn)); };
        runInBackground<DescribedApplication>(
            self.data(), WorkPriority::userInitiated,
            [bundlePath, running = self->listRunningApplications_, signatures = self->signatures_] {
                const std::optional<ApplicationBundle> bundle = ApplicationBundle::open(bundlePath);
                if (!bundle || bundle->info.bundleIdentifier().isEmpty())
                    return DescribedApplication{};
                const QString identifier = bundle->info.bundleIdentifier();
                bool isRunning = false;
                for (const RunningApplicationInstancePtr& instance : running())
                    isRunning = isRunning || instance->bundleIdentifier() == identifier;
                return DescribedApplication{
                    InstalledApplicationMetadataResolver(signatures)
                        .resolve(bundlePath, *bundle,
                                 InstalledApplicationInventoryService::applicationDisplayName(*bundle, bundlePath),
                                 isRunning, {})};
            },
            [self, stop, finished, release](DescribedApplication described) {
                if (!described.application) {
                    self->setState(AppUninstallerState::failed(
                        ApplicationUninstallPlanningError(ApplicationUninstallPlanningError::Case::unsafeCandidate)
                            .description()));
                    release();
                    self->setInspectionProgress(std::nullopt);
                    finished->finish();
                    return;
                }
                const InstalledApplicationDescriptor application = *described.application;
                self->loadOwnershipApplications().then(self.data(), [self, stop, finished, release, application] {
                    if (!self)
                        return;
                    const std::optional<InstalledApplicationOwnershipIndex> index = self->ownershipIndex(application);
                    const RelatedDataScope scope = self->distributionEdition_ == DistributionEdition::direct
                        ? RelatedDataScope::withLibraryData
                        : RelatedDataScope::bundleOnly;
                    runInBackground<InspectionOutcome>(
                        self.data(), WorkPriority::userInitiated,
                        [self, service = self->inspectionService_, application, scope, index, stop] {
                            // Each report is on the GUI thread before the next place is measured.
                            const auto progress = [self](const ApplicationInspectionProgress& report) {
                                runOnGuiThreadAndWait(QCoreApplication::instance(), [self, report] {
                                    if (self)
                                        self->setInspectionProgress(report);
                                });
                            };
                            try {
                                return InspectionOutcome{service->inspect(application, scope, index, progress, stop),
                                                         {}};
                            } catch (...) {
                                return InspectionOutcome{std::nullopt, describeCurrentException()};
                            }
                        },
                        [self, stop, finished, release](InspectionOutcome outcome) {
                            if (outcome.footprint) {
                                if (!stop.stop_requested()) {
                                    self->setSelectedItemIdentifiers(recommendedIdentifiers(*outcome.footprint));
                                    self->setState(AppUninstallerState::ready(std::move(*outcome.footprint)));
                                }
                                release();
                            } else {
                                release();
                                self->setState(AppUninstallerState::failed(outcome.failure));
                            }
                            self->setInspectionProgress(std::nullopt);
                            finished->finish();
                        });
                });
            });
    });
    return finished->future();
}

QFuture<void> AppUninstallerViewModel::quitApplication()
{
    const std::optional<ApplicationFootprint> reviewed = footprint();
    if (!reviewed || !reviewed->application.isRunning)
        return finishedFuture();
    QSet<QString> identifiers = reviewed->application.relatedBundleIdentifiers;
    identifiers.insert(reviewed->application.bundleIdentifier);
    // Never this program itself, nor an application that lists it.
    if (identifiers.contains(ownBundleIdentifier_))
        return finishedFuture();
    setQuitting(true);
    setQuitDidNotFinish(false);

    auto finished = startedPromise();
    const QString bundlePath = reviewed->application.bundleURL;
    const auto matching = [list = listRunningApplications_, identifiers] {
        RunningApplicationInstances found;
        for (const RunningApplicationInstancePtr& instance : list()) {
            const std::optional<QString> identifier = instance->bundleIdentifier();
            if (identifier && identifiers.contains(*identifier))
                found.append(instance);
        }
        return found;
    };
    const QPointer<AppUninstallerViewModel> self(this);
    startInBackground(WorkPriority::userInitiated, [self, finished, matching, bundlePath, clock = clock_] {
        for (const RunningApplicationInstancePtr& instance : matching())
            instance->terminate();
        for (int check = 0; check < reviewQuitChecks; ++check) {
            if (!matching().isEmpty())
                clock->sleepFor(quitCheckInterval, {});
        }
        const bool stillRunning = !matching().isEmpty();
        runOnGuiThread([self, finished, bundlePath, stillRunning] {
            if (self) {
                if (self->state_.kind == AppUninstallerState::Kind::ready
                    && self->state_.footprint.application.bundleURL == bundlePath) {
                    if (stillRunning)
                        self->setQuitDidNotFinish(true);
                    else
                        self->markNotRunning(bundlePath);
                }
                self->setQuitting(false);
            }
            finished->finish();
        });
    });
    return finished->future();
}

void AppUninstallerViewModel::markNotRunning(const QString& bundlePath)
{
    AppUninstallerState next = state_;
    next.footprint.application.isRunning = false;
    next.footprint.application.bundleURL = standardizedPath(next.footprint.application.bundleURL);
    setState(std::move(next));
    QList<InstalledApplicationSummary> list = installedApplications_;
    bool changed = false;
    for (InstalledApplicationSummary& summary : list) {
        if (summary.application.bundleURL == bundlePath || summary.id() == standardizedPath(bundlePath)) {
            summary.application.isRunning = false;
            summary.application.bundleURL = standardizedPath(summary.application.bundleURL);
            changed = true;
        }
    }
    if (changed)
        setInstalledApplications(std::move(list));
}

} // namespace corvane
