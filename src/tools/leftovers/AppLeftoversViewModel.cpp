#include "tools/leftovers/AppLeftoversViewModel.h"

#include "disk/DiskWorkCoordinator.h"
#include "disk/DiskWorkRelease.h"
#include "disk/DiskWorkWait.h"
#include "platform/concurrency/BackgroundWork.h"
#include "platform/concurrency/GuiThread.h"
#include "platform/foundation/AppError.h"
#include "platform/foundation/StandardCompare.h"

#include <QCoreApplication>
#include <QDir>
#include <QPointer>
#include <QPromise>

#include <algorithm>

namespace corvane {
namespace {

qint64 allocatedBytes(const AppLeftoverFinding& finding)
{
    qint64 sum = 0;
    for (const OwnedApplicationItem& item : finding.items)
        sum += item.candidate.allocatedSize;
    return sum;
}

bool matches(const AppLeftoverFinding& finding, const QString& text)
{
    if (finding.displayName.contains(text, Qt::CaseInsensitive)
        || finding.bundleIdentifier.contains(text, Qt::CaseInsensitive))
        return true;
    return std::any_of(finding.items.cbegin(), finding.items.cend(), [&](const OwnedApplicationItem& item) {
        return item.candidate.url.contains(text, Qt::CaseInsensitive);
    });
}

QFuture<void> finishedFuture()
{
    QPromise<void> promise;
    promise.start();
    promise.finish();
    return promise.future();
}

} // namespace

struct AppLeftoversViewModel::ScanRun {
    QUuid generation;
    std::stop_source stop;
};

struct AppLeftoversViewModel::ScanOutcome {
    std::optional<AppLeftoverScanResult> result;
    bool cancelled = false;
    QString failure;
};

AppLeftoversViewModel::AppLeftoversViewModel(DistributionEdition edition,
                                             std::shared_ptr<RecoveryVaultStore> recoveryStore,
                                             ApplicationLeftoverScanService scanService, const QString& libraryRoot,
                                             Environment environment, QObject* parent)
    : QObject(parent)
    , edition_(edition)
    , recoveryStore_(std::move(recoveryStore))
    , scanService_(std::move(scanService))
    , libraryRoot_(QDir::cleanPath(libraryRoot))
    , scan_(environment.scan
                ? std::move(environment.scan)
                : Scan([](const ApplicationLeftoverScanService& service, const AppLeftoverScanProgressHandler& progress,
                          std::stop_token stop) { return service.scanLeftovers(progress, std::move(stop)); }))
    , remove_(environment.remove
                  ? std::move(environment.remove)
                  : AppLeftoverRemover([](const QList<OwnedApplicationItem>& items,
                                          const QList<AppLeftoverFinding>& findings, RemovalMode mode,
                                          const ApplicationLeftoverScanService& service, const QString& libraryRoot,
                                          std::stop_token stop) {
                        return removeAppLeftovers(items, findings, mode, service, libraryRoot, std::move(stop));
                    }))
    , diskWork_(environment.diskWork ? environment.diskWork : &DiskWorkCoordinator::shared())
{
}

AppLeftoversViewModel::~AppLeftoversViewModel()
{
    if (scanRun_)
        scanRun_->stop.request_stop();
}

AppLeftoversViewModel::ScanStage AppLeftoversViewModel::stage() const
{
    switch (state_.progress.stage.stageCase) {
    case AppLeftoverScanStage::Case::discoveringSoftware:
        return ScanStage::discoveringSoftware;
    case AppLeftoverScanStage::Case::enumeratingLibraryRoots:
        return ScanStage::enumeratingLibraryRoots;
    case AppLeftoverScanStage::Case::classifying:
        return ScanStage::classifying;
    case AppLeftoverScanStage::Case::measuring:
        return ScanStage::measuring;
    case AppLeftoverScanStage::Case::waitingForDiskAccess:
        return ScanStage::waitingForDiskAccess;
    case AppLeftoverScanStage::Case::finishing:
        break;
    }
    return ScanStage::finishing;
}

QString AppLeftoversViewModel::stageDetail() const
{
    return state_.progress.stage.detail();
}

bool AppLeftoversViewModel::hasStageFraction() const
{
    return state_.progress.stage.fraction().has_value();
}

double AppLeftoversViewModel::stageFraction() const
{
    return state_.progress.stage.fraction().value_or(0);
}

void AppLeftoversViewModel::setSearchText(const QString& text)
{
    if (text == searchText_)
        return;
    searchText_ = text;
    Q_EMIT searchTextChanged();
}

void AppLeftoversViewModel::setSort(AppLeftoversSort sort)
{
    if (sort == sort_)
        return;
    sort_ = sort;
    Q_EMIT sortChanged();
}

QList<AppLeftoverFinding> AppLeftoversViewModel::visibleLeftovers() const
{
    const QString text = searchText_.trimmed();
    QList<AppLeftoverFinding> visible;
    for (const AppLeftoverFinding& finding : leftovers_) {
        if (text.isEmpty() || matches(finding, text))
            visible.append(finding);
    }
    const auto byName = [](const AppLeftoverFinding& a, const AppLeftoverFinding& b) {
        return standardCompare(a.displayName, b.displayName) < 0;
    };
    std::stable_sort(visible.begin(), visible.end(), [&](const AppLeftoverFinding& a, const AppLeftoverFinding& b) {
        switch (sort_) {
        case AppLeftoversSort::size: {
            const qint64 left = allocatedBytes(a);
            const qint64 right = allocatedBytes(b);
            if (left != right)
                return left > right;
            break;
        }
        case AppLeftoversSort::locationCount:
            if (a.items.size() != b.items.size())
                return a.items.size() > b.items.size();
            break;
        case AppLeftoversSort::name:
            break;
        }
        return byName(a, b);
    });
    return visible;
}

QList<OwnedApplicationItem> AppLeftoversViewModel::selectedItems() const
{
    QList<OwnedApplicationItem> items;
    for (const AppLeftoverFinding& finding : leftovers_) {
        for (const OwnedApplicationItem& item : finding.items) {
            if (selectedItemIdentifiers_.contains(item.id()))
                items.append(item);
        }
    }
    return items;
}

qint64 AppLeftoversViewModel::selectedBytes() const
{
    qint64 sum = 0;
    for (const OwnedApplicationItem& item : selectedItems())
        sum += item.candidate.allocatedSize;
    return sum;
}

qint64 AppLeftoversViewModel::totalBytes() const
{
    qint64 sum = 0;
    for (const AppLeftoverFinding& finding : leftovers_)
        sum += allocatedBytes(finding);
    return sum;
}

bool AppLeftoversViewModel::isCurrent(const QUuid& generation) const
{
    return scanGeneration_ && *scanGeneration_ == generation;
}

void AppLeftoversViewModel::setState(AppLeftoversState state)
{
    if (state == state_)
        return;
    state_ = std::move(state);
    Q_EMIT stateChanged();
}

void AppLeftoversViewModel::setLeftovers(QList<AppLeftoverFinding> leftovers)
{
    if (leftovers == leftovers_)
        return;
    leftovers_ = std::move(leftovers);
    Q_EMIT leftoversChanged();
    // The ticked bytes are read through the findings.
    Q_EMIT selectionChanged();
}

void AppLeftoversViewModel::setRoutedFindings(QList<RoutedLeftoverFinding> routed)
{
    if (routed == routedFindings_)
        return;
    routedFindings_ = std::move(routed);
    Q_EMIT routedFindingsChanged();
}

void AppLeftoversViewModel::setCoverage(const AppLeftoverScanCoverage& coverage)
{
    if (coverage == coverage_)
        return;
    coverage_ = coverage;
    Q_EMIT coverageChanged();
}

void AppLeftoversViewModel::setSelectedItemIdentifiers(QSet<QString> identifiers)
{
    if (identifiers == selectedItemIdentifiers_)
        return;
    selectedItemIdentifiers_ = std::move(identifiers);
    Q_EMIT selectionChanged();
}

void AppLeftoversViewModel::setCleanupErrorMessage(std::optional<QString> message)
{
    if (message == cleanupErrorMessage_)
        return;
    cleanupErrorMessage_ = std::move(message);
    Q_EMIT cleanupErrorMessageChanged();
}

void AppLeftoversViewModel::abandonScan()
{
    scanGeneration_.reset();
    if (scanRun_) {
        scanRun_->stop.request_stop();
        scanRun_.reset();
    }
}

void AppLeftoversViewModel::startScan()
{
    if (state_.kind == AppLeftoversState::Kind::scanning || state_.kind == AppLeftoversState::Kind::cleaning)
        return;
    if (scanRun_) {
        scanRun_->stop.request_stop();
        scanRun_.reset();
    }
    setSelectedItemIdentifiers({});
    setCleanupErrorMessage(std::nullopt);
    setRoutedFindings({});
    setCoverage({});
    setState(AppLeftoversState::scanning({AppLeftoverScanStage::discoveringSoftware(0, 0, std::nullopt)}));

    auto run = std::make_shared<ScanRun>();
    run->generation = QUuid::createUuid();
    scanGeneration_ = run->generation;
    scanRun_ = run;

    if (std::optional<DiskWorkTurn> turn = diskWork_->tryAcquire()) {
        startScanWork(run, std::move(*turn));
        return;
    }
    // Another job holds the turn: say so, then queue for it.
    setState(AppLeftoversState::scanning({AppLeftoverScanStage::waitingForDiskAccess()}));
    awaitDiskWork(*diskWork_, run->stop.get_token(),
                  [self = QPointer<AppLeftoversViewModel>(this), run](std::optional<DiskWorkTurn> turn) {
                      if (!self)
                          return; // a turn handed over goes back as `turn` goes
                      if (!turn || run->stop.get_token().stop_requested()) {
                          self->finishScan(run, ScanOutcome{std::nullopt, true, {}});
                          return;
                      }
                      self->startScanWork(run, std::move(*turn));
                  });
}

void AppLeftoversViewModel::startScanWork(const std::shared_ptr<ScanRun>& run, DiskWorkTurn turn)
{
    // Shared, as the work is copied; the worker gives it back before the outcome is queued.
    auto held = std::make_shared<DiskWorkTurn>(std::move(turn));
    startInBackground(WorkPriority::userInitiated,
                      [self = QPointer<AppLeftoversViewModel>(this), run, held, service = scanService_, scan = scan_] {
                          const std::stop_token stop = run->stop.get_token();
                          // Each report is applied on the GUI thread before the scan goes on.
                          const AppLeftoverScanProgressHandler progress = [self,
                                                                           run](const AppLeftoverScanProgress& report) {
                              runOnGuiThreadAndWait(QCoreApplication::instance(), [&] {
                                  if (self)
                                      self->applyProgress(run->generation, report);
                              });
                          };
                          ScanOutcome outcome;
                          try {
                              outcome.result = scan(service, progress, stop);
                              if (stop.stop_requested()) {
                                  outcome.result.reset();
                                  outcome.cancelled = true;
                              }
                          } catch (const CancellationError&) {
                              outcome.cancelled = true;
                          } catch (...) {
                              outcome.failure = describeCurrentException();
                          }
                          // Queued before the outcome, so the turn is free again when the page sees the results.
                          releaseDiskWorkOnMainActor(std::move(*held));
                          runOnGuiThread([self, run, outcome = std::move(outcome)]() mutable {
                              if (self)
                                  self->finishScan(run, std::move(outcome));
                          });
                      });
}

void AppLeftoversViewModel::applyProgress(const QUuid& generation, const AppLeftoverScanProgress& progress)
{
    if (!isCurrent(generation) || state_.kind != AppLeftoversState::Kind::scanning)
        return;
    setState(AppLeftoversState::scanning(progress));
}

void AppLeftoversViewModel::finishScan(const std::shared_ptr<ScanRun>& run, ScanOutcome outcome)
{
    if (!isCurrent(run->generation))
        return;
    if (outcome.result) {
        setLeftovers(std::move(outcome.result->findings));
        setRoutedFindings(std::move(outcome.result->routedFindings));
        setCoverage(outcome.result->coverage);
        setState(AppLeftoversState::ready());
    } else if (outcome.cancelled) {
        setState(AppLeftoversState::idle());
    } else {
        setLeftovers({});
        setRoutedFindings({});
        setState(AppLeftoversState::failed(outcome.failure));
    }
    scanGeneration_.reset();
    scanRun_.reset();
}

void AppLeftoversViewModel::stopScan()
{
    abandonScan();
    setState(AppLeftoversState::idle());
}

void AppLeftoversViewModel::startOver()
{
    if (state_.kind == AppLeftoversState::Kind::cleaning)
        return;
    abandonScan();
    setLeftovers({});
    setRoutedFindings({});
    setSelectedItemIdentifiers({});
    setSearchText({});
    setCleanupErrorMessage(std::nullopt);
    setState(AppLeftoversState::idle());
}

void AppLeftoversViewModel::toggleItem(const QString& itemIdentifier)
{
    QSet<QString> selected = selectedItemIdentifiers_;
    if (selected.remove(itemIdentifier)) {
        setSelectedItemIdentifiers(std::move(selected));
        return;
    }
    for (const AppLeftoverFinding& finding : leftovers_) {
        const bool holds = std::any_of(finding.items.cbegin(), finding.items.cend(),
                                       [&](const OwnedApplicationItem& item) { return item.id() == itemIdentifier; });
        if (!holds)
            continue;
        if (finding.assessment.isSelectable()) {
            selected.insert(itemIdentifier);
            setSelectedItemIdentifiers(std::move(selected));
        }
        return;
    }
}

void AppLeftoversViewModel::toggleFinding(const AppLeftoverFinding& finding)
{
    if (!finding.assessment.isSelectable())
        return;
    QSet<QString> identifiers;
    for (const OwnedApplicationItem& item : finding.items)
        identifiers.insert(item.id());
    QSet<QString> selected = selectedItemIdentifiers_;
    if (selected.contains(identifiers))
        selected.subtract(identifiers);
    else
        selected.unite(identifiers);
    setSelectedItemIdentifiers(std::move(selected));
}

QFuture<void> AppLeftoversViewModel::removeSelectedItems(bool permanently)
{
    const QList<OwnedApplicationItem> items = selectedItems();
    QList<AppLeftoverFinding> findings;
    for (const AppLeftoverFinding& finding : leftovers_) {
        const bool holdsTicked =
            std::any_of(finding.items.cbegin(), finding.items.cend(),
                        [&](const OwnedApplicationItem& item) { return selectedItemIdentifiers_.contains(item.id()); });
        if (holdsTicked)
            findings.append(finding);
    }
    const bool allSelectable = std::all_of(findings.cbegin(), findings.cend(), [](const AppLeftoverFinding& finding) {
        return finding.assessment.isSelectable();
    });
    if (items.isEmpty() || !allSelectable || state_.kind == AppLeftoversState::Kind::cleaning)
        return finishedFuture();

    setState(AppLeftoversState::cleaning());
    lastRemovalWasPermanent_ = permanently;
    itemsLeftInTrash_ = 0;
    Q_EMIT removalChanged();

    struct RemovalOutcome {
        std::optional<AppLeftoverRemoval> removal;
        QString failure;
    };
    auto finished = std::make_shared<QPromise<void>>();
    finished->start();
    const RemovalMode mode = permanently ? RemovalMode::deletePermanently : RemovalMode::moveToTrash;
    runInBackground<RemovalOutcome>(
        this, WorkPriority::userInitiated,
        [remove = remove_, items, findings, mode, service = scanService_, libraryRoot = libraryRoot_] {
            try {
                return RemovalOutcome{remove(items, findings, mode, service, libraryRoot, {}), {}};
            } catch (...) {
                return RemovalOutcome{std::nullopt, describeCurrentException()};
            }
        },
        [this, finished](RemovalOutcome outcome) {
            if (outcome.removal) {
                const AppLeftoverRemoval& removal = *outcome.removal;
                itemsLeftInTrash_ = removal.itemsLeftInTrash;
                Q_EMIT removalChanged();
                QList<AppLeftoverFinding> remaining;
                for (AppLeftoverFinding finding : leftovers_) {
                    finding.items.removeIf([&](const OwnedApplicationItem& item) {
                        return removal.removedItemIdentifiers.contains(item.id());
                    });
                    if (!finding.items.isEmpty())
                        remaining.append(std::move(finding));
                }
                setLeftovers(std::move(remaining));
                setSelectedItemIdentifiers(selectedItemIdentifiers_ - removal.removedItemIdentifiers);
                setState(AppLeftoversState::completed(static_cast<int>(removal.removedItemIdentifiers.size()),
                                                      removal.removedBytes));
            } else {
                setCleanupErrorMessage(outcome.failure);
                setState(AppLeftoversState::ready());
            }
            finished->finish();
        });
    return finished->future();
}

void AppLeftoversViewModel::reviewWhatsLeft()
{
    if (state_.kind == AppLeftoversState::Kind::completed)
        setState(AppLeftoversState::ready());
}

void AppLeftoversViewModel::dismissCleanupError()
{
    setCleanupErrorMessage(std::nullopt);
}

} // namespace corvane
