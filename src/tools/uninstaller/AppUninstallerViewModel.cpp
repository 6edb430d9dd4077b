#include "tools/uninstaller/AppUninstallerViewModel.h"

#include "access/HostFullDiskAccessChecker.h"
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
#include "platform/concurrency/WhenFinished.h"
#include "platform/foundation/AppError.h"
#include "tools/applications/ApplicationExclusivityResolver.h"
#include "tools/applications/ApplicationInspectionService.h"
#include "tools/applications/ApplicationResidueVerifier.h"
#include "tools/applications/ApplicationSizeCache.h"
#include "tools/applications/ApplicationUninstallExecutionError.h"
#include "tools/applications/ApplicationUninstallPlan.h"
#include "tools/applications/ApplicationUninstallPlanningError.h"
#include "tools/applications/TrashedItemDeletion.h"
#include "tools/applications/UninstallFileOperations.h"
#include "tools/applications/UninstallLogging.h"
#include "tools/uninstaller/InstalledApplicationListModel.h"
#include "tools/updates/InstalledApplicationUpdateService.h"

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
constexpr int removalQuitChecks = 20;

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
    assessUpdates(installedApplications_);
    setLoading(false);
    startSizeMeasurement(result);
}

void AppUninstallerViewModel::failListing(const QString& message)
{
    setInstalledApplications({});
    assessUpdates({});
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
    // It opens where applications are kept.
    for (const QString& folder : {system_.applications(), home_ + QStringLiteral("/Applications")}) {
        if (QFileInfo(folder).isDir()) {
            request.directory = QUrl::fromLocalFile(folder);
            break;
        }
    }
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
        whenFinished(self.data(), self->inspectApplication(path), [finished](QFuture<void>) { finished->finish(); });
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
    whenFinished(this, loadInstalledApplications(), [self, finished](QFuture<void>) {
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
    whenFinished(
        this, coordinator_->acquireAsync(stop), [self, bundlePath, stop, finished](QFuture<DiskWorkTurn> granted) {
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
                    whenFinished(
                        self.data(), self->loadOwnershipApplications(),
                        [self, stop, finished, release, application](QFuture<void>) {
                            if (!self)
                                return;
                            const std::optional<InstalledApplicationOwnershipIndex> index =
                                self->ownershipIndex(application);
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
                                        return InspectionOutcome{
                                            service->inspect(application, scope, index, progress, stop), {}};
                                    } catch (...) {
                                        return InspectionOutcome{std::nullopt, describeCurrentException()};
                                    }
                                },
                                [self, stop, finished, release](InspectionOutcome outcome) {
                                    if (outcome.footprint) {
                                        if (!stop.stop_requested()) {
                                            self->setSelectedItemIdentifiers(
                                                recommendedIdentifiers(*outcome.footprint));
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

void AppUninstallerViewModel::setRemovalProgress(std::optional<ApplicationRemovalProgress> progress)
{
    if (progress == removalProgress_)
        return;
    removalProgress_ = std::move(progress);
    Q_EMIT removalProgressChanged();
}

namespace {

const char* executionCaseName(ApplicationUninstallExecutionError::Case errorCase)
{
    using Case = ApplicationUninstallExecutionError::Case;
    switch (errorCase) {
    case Case::stillRunning:
        return "stillRunning";
    case Case::moveRefused:
        return "moveRefused";
    case Case::administratorPromptUnavailable:
        return "administratorPromptUnavailable";
    case Case::invalidPlan:
        return "invalidPlan";
    case Case::changedItem:
        return "changedItem";
    case Case::crossVolumeMove:
        return "crossVolumeMove";
    case Case::persistenceFailure:
        return "persistenceFailure";
    case Case::passwordNotGiven:
        return "passwordNotGiven";
    }
    return "unknown";
}

QList<OwnedApplicationItem> inRemovalOrder(QList<OwnedApplicationItem> items)
{
    std::stable_sort(items.begin(), items.end(), &precedesInRemovalOrder);
    return items;
}

ApplicationUninstallExecutionError changedItem()
{
    return ApplicationUninstallExecutionError(ApplicationUninstallExecutionError::Case::changedItem);
}

// The application as it is on disk now; throws when it is not the one reviewed any more.
InstalledApplicationDescriptor verifiedCurrentApplication(const InstalledApplicationDescriptor& planned,
                                                          const QSet<QString>& runningIdentifiers,
                                                          const std::shared_ptr<const CodeSignatureReading>& signatures)
{
    const std::optional<ApplicationBundle> bundle = ApplicationBundle::open(planned.bundleURL);
    if (!bundle || bundle->info.bundleIdentifier().isEmpty()
        || bundle->info.bundleIdentifier() != planned.bundleIdentifier)
        throw changedItem();
    QSet<QString> identifiers = planned.relatedBundleIdentifiers;
    identifiers.insert(planned.bundleIdentifier);
    if (runningIdentifiers.intersects(identifiers))
        throw ApplicationUninstallExecutionError::stillRunning(planned.displayName);
    const std::optional<InstalledApplicationDescriptor> current =
        InstalledApplicationMetadataResolver(signatures)
            .resolve(planned.bundleURL, *bundle, planned.displayName, false, {});
    if (!current || current->teamIdentifier != planned.teamIdentifier
        || current->designatedRequirement != planned.designatedRequirement
        || current->codeSignatureStatus != planned.codeSignatureStatus)
        throw changedItem();
    return *current;
}

struct RemovalOutcome {
    std::optional<ApplicationUninstallReceipt> receipt;
    std::optional<ApplicationResidueReport> residue;
    int itemsLeftInTrash = 0;
    QString failure;
};

} // namespace

QString AppUninstallerViewModel::leftInPlaceReason(const std::exception_ptr& error, bool hasFullDiskAccess)
{
    try {
        std::rethrow_exception(error);
    } catch (const ApplicationUninstallExecutionError& failure) {
        if (failure.errorCase() == ApplicationUninstallExecutionError::Case::changedItem)
            return QStringLiteral("It changed while the app was being removed, so it was left alone.");
        if (failure.errorCase() == ApplicationUninstallExecutionError::Case::crossVolumeMove) {
            return hasFullDiskAccess
                ? QStringLiteral("macOS wouldn\u2019t let it be moved; it may be in use or protected.")
                : QStringLiteral(
                    "macOS protects this folder from apps without Full Disk Access. Turn it on in "
                    "Settings, then clear it from App Leftovers.");
        }
        return QStringLiteral("It couldn\u2019t be checked: ") + failure.description();
    } catch (...) {
        return QStringLiteral("It couldn\u2019t be checked: ") + describeCurrentException();
    }
}

void AppUninstallerViewModel::recordLeftInPlace(const OwnedApplicationItem& item, const std::exception_ptr& error)
{
    const QString key = standardizedPath(item.candidate.url);
    if (!error) {
        if (removalProgress_) {
            ApplicationRemovalProgress progress = *removalProgress_;
            progress.leftInPlace.remove(item.candidate.id);
            setRemovalProgress(std::move(progress));
        }
        leftInPlaceReasons_.remove(key);
        Q_EMIT removalOutcomeChanged();
        return;
    }
    if (removalProgress_) {
        ApplicationRemovalProgress progress = *removalProgress_;
        progress.leftInPlace.insert(item.candidate.id);
        setRemovalProgress(std::move(progress));
    }
    // Asked only when the answer matters, as the checker reads protected places.
    bool hasFullDiskAccess = false;
    try {
        std::rethrow_exception(error);
    } catch (const ApplicationUninstallExecutionError& failure) {
        if (failure.errorCase() == ApplicationUninstallExecutionError::Case::crossVolumeMove)
            hasFullDiskAccess = HostFullDiskAccessChecker(QUrl::fromLocalFile(home_),
                                                          QUrl::fromLocalFile(system_.library() + QLatin1Char('/')))
                                    .hasFullDiskAccess();
        qCInfo(lcUninstall, "Left in place: %s: %s", qUtf8Printable(key), executionCaseName(failure.errorCase()));
    } catch (...) {
        qCInfo(lcUninstall, "Left in place: %s: %s", qUtf8Printable(key), qUtf8Printable(describeCurrentException()));
    }
    leftInPlaceReasons_.insert(key, leftInPlaceReason(error, hasFullDiskAccess));
    Q_EMIT removalOutcomeChanged();
}

void AppUninstallerViewModel::failRemoval(const QString& sentence)
{
    setRemovalProgress(std::nullopt);
    setRemovalFailed(true);
    setState(AppUninstallerState::failed(sentence));
}

QFuture<void> AppUninstallerViewModel::removeSelectedItems(RemovalMode mode, std::stop_token stop)
{
    if (state_.kind != AppUninstallerState::Kind::ready)
        return finishedFuture();
    const ApplicationFootprint reviewed = state_.footprint;
    const bool permanently = mode == RemovalMode::deletePermanently;
    lastRemovalWasPermanent_ = permanently;
    itemsLeftInTrash_ = 0;
    leftInPlaceReasons_.clear();
    Q_EMIT removalOutcomeChanged();
    setRemovalFailed(false);
    setState(AppUninstallerState::executing());

    auto finished = startedPromise();
    const QPointer<AppUninstallerViewModel> self(this);
    const auto remark = [](const QString& sentence) {
        return sentence + QStringLiteral(" The app is still installed; anything already moved was put back.");
    };
    whenFinished(
        this, coordinator_->acquireAsync(stop),
        [self, reviewed, permanently, stop, finished, remark](QFuture<DiskWorkTurn> granted) {
            std::shared_ptr<DiskWorkTurn> turn;
            try {
                turn = std::make_shared<DiskWorkTurn>(granted.takeResult());
            } catch (...) {
                self->failRemoval(remark(describeCurrentException()));
                finished->finish();
                return;
            }
            const auto release = [turn] { releaseDiskWorkOnMainActor(std::move(*turn)); };
            ApplicationUninstallPlan plan;
            try {
                plan = ApplicationUninstallPlan::make(reviewed, self->selectedItemIdentifiers_, self->clock_->now(),
                                                      self->system_);
            } catch (...) {
                release();
                self->failRemoval(remark(describeCurrentException()));
                finished->finish();
                return;
            }
            self->setRemovalProgress(
                ApplicationRemovalProgress{plan.application, inRemovalOrder(plan.items), 0, permanently, {}});

            const RelatedDataScope scope = self->distributionEdition_ == DistributionEdition::direct
                ? RelatedDataScope::withLibraryData
                : RelatedDataScope::bundleOnly;
            runInBackground<RemovalOutcome>(
                self.data(), WorkPriority::userInitiated,
                [self, plan, reviewed, permanently, stop, scope, running = self->listRunningApplications_,
                 ownIdentifier = self->ownBundleIdentifier_, clock = self->clock_, signatures = self->signatures_,
                 list = self->list_, ownershipService = self->ownershipInventoryService_,
                 inspection = self->inspectionService_, moveToTrash = self->moveToTrash_, home = self->home_] {
                    QSet<QString> identifiers = plan.application.relatedBundleIdentifiers;
                    identifiers.insert(plan.application.bundleIdentifier);
                    const auto matching = [&] {
                        RunningApplicationInstances found;
                        for (const RunningApplicationInstancePtr& instance : running()) {
                            const std::optional<QString> identifier = instance->bundleIdentifier();
                            if (identifier && identifiers.contains(*identifier))
                                found.append(instance);
                        }
                        return found;
                    };
                    const auto runningIdentifiers = [&] {
                        QSet<QString> found;
                        for (const RunningApplicationInstancePtr& instance : running()) {
                            if (const std::optional<QString> identifier = instance->bundleIdentifier())
                                found.insert(*identifier);
                        }
                        return found;
                    };
                    try {
                        // One polite request, then up to 20 checks; one still running is caught below.
                        if (!identifiers.contains(ownIdentifier)) {
                            const RunningApplicationInstances open = matching();
                            if (!open.isEmpty()) {
                                for (const RunningApplicationInstancePtr& instance : open)
                                    instance->terminate();
                                for (int check = 0; check < removalQuitChecks; ++check) {
                                    if (!matching().isEmpty())
                                        clock->sleepFor(quitCheckInterval, stop);
                                }
                            }
                        }

                        const InstalledApplicationDescriptor current =
                            verifiedCurrentApplication(plan.application, runningIdentifiers(), signatures);
                        QList<InstalledApplicationDescriptor> owners;
                        for (const InstalledApplicationSummary& summary : list(ownershipService, {})) {
                            if (standardizedPath(summary.application.bundleURL) != standardizedPath(current.bundleURL))
                                owners.append(summary.application);
                        }
                        owners.append(current);
                        const ApplicationExclusivityResolver exclusivity{InstalledApplicationOwnershipIndex(owners)};
                        const ApplicationFootprint now =
                            inspection->inspect(current, scope, exclusivity.ownershipIndex, {}, stop);

                        ApplicationUninstallPlan checked = plan;
                        checked.items.clear();
                        checked.selectedBytes = 0;
                        for (const OwnedApplicationItem& item : plan.items) {
                            const QString path = standardizedPath(item.candidate.url);
                            const auto fresh = std::find_if(
                                now.items.cbegin(), now.items.cend(), [&](const OwnedApplicationItem& fresh) {
                                    return standardizedPath(fresh.candidate.url) == path
                                        && fresh.category == item.category && fresh.evidence == item.evidence
                                        && fresh.evidence.evidenceCase != ApplicationOwnershipEvidence::Case::none
                                        && !fresh.candidate.isSymbolicLink
                                        && fresh.exclusivity != ApplicationExclusivityLevel::shared
                                        && fresh.removalSupport == ApplicationRemovalSupport::supported;
                                });
                            if (fresh != now.items.cend()) {
                                // Related data keeps the identity the user reviewed, so a folder
                                // replaced since then is left alone. Only the bundle may take the
                                // fresh one: an update replaces it with new inodes, and its
                                // signature has just been compared.
                                OwnedApplicationItem rechecked = item;
                                if (item.category == ApplicationDataCategory::application) {
                                    rechecked.candidate.volumeIdentifier = fresh->candidate.volumeIdentifier;
                                    rechecked.candidate.fileResourceIdentifier =
                                        fresh->candidate.fileResourceIdentifier;
                                    rechecked.candidate.allocatedSize = fresh->candidate.allocatedSize;
                                }
                                checked.items.append(rechecked);
                                checked.selectedBytes += rechecked.candidate.allocatedSize;
                            } else if (item.category == ApplicationDataCategory::application) {
                                throw changedItem();
                            }
                        }
                        runOnGuiThreadAndWait(QCoreApplication::instance(), [self, checked, permanently] {
                            if (self)
                                self->setRemovalProgress(ApplicationRemovalProgress{
                                    checked.application, inRemovalOrder(checked.items), 0, permanently, {}});
                        });

                        const SafeApplicationUninstallExecutor executor(
                            [clock] { return clock->now(); }, &SafeApplicationUninstallExecutor::stopWhenTaskCancelled,
                            &SafeApplicationUninstallExecutor::acceptAnything,
                            [exclusivity, current, runningIdentifiers](const ApplicationUninstallPlan& checkedPlan,
                                                                       const OwnedApplicationItem& item) {
                                if (exclusivity.resolve(item.candidate, item.evidence, current).level
                                    == ApplicationExclusivityLevel::shared)
                                    throw changedItem();
                                if (item.category == ApplicationDataCategory::application) {
                                    QSet<QString> owned = checkedPlan.application.relatedBundleIdentifiers;
                                    owned.insert(checkedPlan.application.bundleIdentifier);
                                    if (runningIdentifiers().intersects(owned))
                                        throw ApplicationUninstallExecutionError::stillRunning(
                                            checkedPlan.application.displayName);
                                }
                            },
                            moveToTrash, std::make_shared<HostUninstallFileOperations>());
                        const ApplicationUninstallReceipt receipt = executor.execute(
                            checked,
                            [self](const OwnedApplicationItem& item, std::exception_ptr error) {
                                runOnGuiThread([self, item, error] {
                                    if (self)
                                        self->recordLeftInPlace(item, error);
                                });
                            },
                            [self](int handled, int) {
                                runOnGuiThread([self, handled] {
                                    if (self && self->removalProgress_) {
                                        ApplicationRemovalProgress progress = *self->removalProgress_;
                                        progress.completed = handled;
                                        self->setRemovalProgress(std::move(progress));
                                    }
                                });
                            },
                            stop);

                        RemovalOutcome outcome;
                        if (permanently) {
                            for (const ApplicationUninstallReceiptItem& moved : receipt.items) {
                                if (moved.isRestored)
                                    continue;
                                const auto planned = std::find_if(
                                    checked.items.cbegin(), checked.items.cend(),
                                    [&](const OwnedApplicationItem& item) { return item.candidate.id == moved.id; });
                                bool deleted = false;
                                if (planned != checked.items.cend() && planned->candidate.volumeIdentifier
                                    && planned->candidate.fileResourceIdentifier) {
                                    const FileIdentity identity{
                                        planned->candidate.volumeIdentifier->toULongLong(),
                                        planned->candidate.fileResourceIdentifier->toULongLong()};
                                    deleted = deleteTrashedItemPermanently(moved.trashedURL, identity);
                                }
                                if (!deleted)
                                    outcome.itemsLeftInTrash += 1;
                            }
                        }
                        outcome.residue =
                            ApplicationResidueVerifier{standardizedPath(home + QStringLiteral("/Library"))}.verify(
                                plan.application, reviewed.items);
                        outcome.receipt = receipt;
                        return outcome;
                    } catch (const ApplicationUninstallExecutionError& error) {
                        // Its own sentence says not everything could be put back.
                        if (error.errorCase() == ApplicationUninstallExecutionError::Case::persistenceFailure)
                            return RemovalOutcome{std::nullopt, std::nullopt, 0, error.description()};
                        return RemovalOutcome{std::nullopt, std::nullopt, 0,
                                              error.description()
                                                  + QStringLiteral(" The app is still installed; anything already "
                                                                   "moved was put back.")};
                    } catch (...) {
                        return RemovalOutcome{std::nullopt, std::nullopt, 0,
                                              describeCurrentException()
                                                  + QStringLiteral(" The app is still installed; anything already "
                                                                   "moved was put back.")};
                    }
                },
                [self, finished, release](RemovalOutcome outcome) {
                    if (!outcome.receipt) {
                        release();
                        self->failRemoval(outcome.failure);
                        finished->finish();
                        return;
                    }
                    self->itemsLeftInTrash_ = outcome.itemsLeftInTrash;
                    Q_EMIT self->removalOutcomeChanged();
                    self->setResidueReport(outcome.residue);
                    self->setState(AppUninstallerState::completed(*outcome.receipt));
                    self->setSelectedItemIdentifiers({});
                    const auto end = [self, finished, release] {
                        if (self)
                            self->setRemovalProgress(std::nullopt);
                        release();
                        finished->finish();
                    };
                    if (self->reloadsListAfterRemoval_ == ListReload::afterRemoval)
                        whenFinished(self.data(), self->loadInstalledApplications(), [end](QFuture<void>) { end(); });
                    else
                        end();
                });
        });
    return finished->future();
}

} // namespace corvane
