#include "tools/developer/screens/DeveloperFilesPageModel.h"

#include "cleanup/plan/CleanupPlanViewModel.h"
#include "cleanup/plan/ProductionCleanupExecutionViewModel.h"
#include "platform/foundation/AppPaths.h"
#include "platform/foundation/ByteCountFormatter.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/foundation/ValueRowsModel.h"
#include "tools/developer/screens/CompilingFolderTag.h"
#include "tools/developer/screens/DeveloperFocusRow.h"
#include "tools/developercleanup/DeveloperCleanupPreferencesStore.h"
#include "tools/simulators/SimulatorManagementViewModel.h"
#include "ui/PhaseName.h"

#include <QVariant>

#include <algorithm>
#include <initializer_list>

namespace corvane {

namespace Texts = DeveloperFilesPageTexts;
using Case = SmartScanState::Case;

namespace {

constexpr int runningRefreshMs = 1000;

bool isOneOf(Case value, std::initializer_list<Case> cases)
{
    return std::find(cases.begin(), cases.end(), value) != cases.end();
}

} // namespace

DeveloperFilesPageModel::DeveloperFilesPageModel(QObject* parent)
    : DeveloperFilesPageModel(Environment{}, parent)
{
}

DeveloperFilesPageModel::DeveloperFilesPageModel(Environment environment, QObject* parent)
    : QObject(parent)
    , environment_(std::move(environment))
    , preserved_(ValueRowsModel::forRoles<FindingRole>(this))
{
    if (!environment_.now)
        environment_.now = [] { return QDateTime::currentDateTime(); };
    if (environment_.home.isEmpty())
        environment_.home = AppPaths::fromEnvironment().home();
    runningTimer_.setInterval(runningRefreshMs);
    connect(&runningTimer_, &QTimer::timeout, this, &DeveloperFilesPageModel::refreshRunningApplications);
}

DeveloperFilesPageModel::~DeveloperFilesPageModel() = default;

SimulatorManagementViewModel* DeveloperFilesPageModel::simulators() const
{
    return simulators_;
}

CleanupPlanViewModel* DeveloperFilesPageModel::cleanupPlan() const
{
    return cleanupPlan_;
}

ProductionCleanupExecutionViewModel* DeveloperFilesPageModel::cleanupExecution() const
{
    return cleanupExecution_;
}

UserDefaults* DeveloperFilesPageModel::defaults() const
{
    return defaults_;
}

DeveloperCleanupPreferencesStore* DeveloperFilesPageModel::pins() const
{
    return pins_;
}

void DeveloperFilesPageModel::setViewModel(SmartScanViewModel* viewModel)
{
    if (viewModel_ == viewModel)
        return;
    for (const QMetaObject::Connection& connection : std::as_const(viewModelConnections_))
        disconnect(connection);
    viewModelConnections_.clear();
    viewModel_ = viewModel;
    // The state found on opening is shown, never recorded.
    lastState_ = viewModel_ ? viewModel_->state() : SmartScanState();
    if (viewModel_) {
        viewModelConnections_ << connect(viewModel_, &SmartScanViewModel::stateChanged, this,
                                         &DeveloperFilesPageModel::viewModelStateChanged);
        viewModelConnections_ << connect(viewModel_, &SmartScanViewModel::scanKindChanged, this,
                                         &DeveloperFilesPageModel::stateChanged);
    }
    if (viewState_)
        viewState_->setResult(developerResult() ? *developerResult() : ScanResult(), inaccessibleLocations());
    refreshPreserved();
    Q_EMIT viewModelChanged();
    Q_EMIT stateChanged();
}

void DeveloperFilesPageModel::setSimulators(SimulatorManagementViewModel* simulators)
{
    if (simulators_ == simulators)
        return;
    for (const QMetaObject::Connection& connection : std::as_const(simulatorConnections_))
        disconnect(connection);
    simulatorConnections_.clear();
    simulators_ = simulators;
    if (viewState_)
        viewState_->setSimulators(simulators_);
    if (simulators_) {
        simulatorConnections_ << connect(simulators_, &SimulatorManagementViewModel::deletingIdentifiersChanged, this,
                                         &DeveloperFilesPageModel::simulatorStateChanged);
        simulatorConnections_ << connect(simulators_, &SimulatorManagementViewModel::runtimeImagesChanged, this,
                                         &DeveloperFilesPageModel::runtimeToRemoveChanged);
    }
    Q_EMIT simulatorsChanged();
    Q_EMIT simulatorStateChanged();
}

void DeveloperFilesPageModel::setCleanupPlan(CleanupPlanViewModel* plan)
{
    if (cleanupPlan_ == plan)
        return;
    cleanupPlan_ = plan;
    connectCleanup();
}

void DeveloperFilesPageModel::setCleanupExecution(ProductionCleanupExecutionViewModel* execution)
{
    if (cleanupExecution_ == execution)
        return;
    cleanupExecution_ = execution;
    connectCleanup();
}

void DeveloperFilesPageModel::connectCleanup()
{
    if (viewState_) {
        viewState_->setCleanupPlan(cleanupPlan_);
        viewState_->setCleanupExecution(cleanupExecution_);
    }
    for (const QMetaObject::Connection& connection : std::as_const(cleanupConnections_))
        disconnect(connection);
    cleanupConnections_.clear();
    if (cleanupPlan_) {
        cleanupConnections_ << connect(cleanupPlan_, &CleanupPlanViewModel::checkedItemCountChanged, this,
                                       &DeveloperFilesPageModel::refreshCleanHero);
        cleanupConnections_ << connect(cleanupPlan_, &CleanupPlanViewModel::itemsChanged, this,
                                       &DeveloperFilesPageModel::refreshCleanHero);
    }
    if (cleanupExecution_) {
        cleanupConnections_ << connect(cleanupExecution_, &ProductionCleanupExecutionViewModel::stateChanged, this,
                                       &DeveloperFilesPageModel::refreshCleanHero);
    }
    refreshCleanHero();
    Q_EMIT cleanupChanged();
}

void DeveloperFilesPageModel::setDefaults(UserDefaults* defaults)
{
    if (defaults_ == defaults)
        return;
    defaults_ = defaults;
    refreshIdleTag();
    Q_EMIT defaultsChanged();
}

void DeveloperFilesPageModel::setPins(DeveloperCleanupPreferencesStore* pins)
{
    if (pins_ == pins)
        return;
    disconnect(pinsConnection_);
    pins_ = pins;
    if (pins_)
        pinsConnection_ = connect(pins_, &DeveloperCleanupPreferencesStore::pinnedRelativePathPrefixesChanged, this,
                                  &DeveloperFilesPageModel::refreshParts);
    makeViewState();
    refreshParts();
}

void DeveloperFilesPageModel::setAppStoreEdition(bool appStore)
{
    if (appStoreEdition_ == appStore)
        return;
    appStoreEdition_ = appStore;
    if (viewState_)
        viewState_->setEdition(appStore ? DistributionEdition::appStore : DistributionEdition::direct);
    Q_EMIT viewStateChanged();
}

void DeveloperFilesPageModel::makeViewState()
{
    delete viewState_;
    viewState_ = nullptr;
    if (pins_) {
        viewState_ = environment_.listRunning
            ? new SmartScanViewState(*pins_, environment_.listRunning, environment_.nameApplication,
                                     AppPaths::bundleIdentifier(), this)
            : new SmartScanViewState(*pins_, this);
        viewState_->setEdition(appStoreEdition_ ? DistributionEdition::appStore : DistributionEdition::direct);
        viewState_->setResult(developerResult() ? *developerResult() : ScanResult(), inaccessibleLocations());
        viewState_->setSimulators(simulators_);
        viewState_->setCleanupPlan(cleanupPlan_);
        viewState_->setCleanupExecution(cleanupExecution_);
        SmartScanViewState::CleanEnvironment clean = environment_.clean;
        const QPointer<DeveloperFilesPageModel> page(this);
        if (!clean.roots)
            clean.roots = [page] {
                return page && page->viewModel_ ? page->viewModel_->authorizedRoots() : QList<AuthorizedScanRoot>();
            };
        if (!clean.activeRoot)
            clean.activeRoot = [page] {
                return page && page->viewModel_ ? page->viewModel_->activeRoot() : std::optional<AuthorizedScanRoot>();
            };
        viewState_->setCleanEnvironment(std::move(clean));
        // The clean runs in the results' state; the page shows where it stands.
        connect(viewState_, &SmartScanViewState::cleanRunChanged, this,
                [this] { setCleanRun(viewState_->cleanRun()); });
    }
    Q_EMIT viewStateChanged();
}

const SmartScanState& DeveloperFilesPageModel::state() const
{
    static const SmartScanState idle;
    return viewModel_ ? viewModel_->state() : idle;
}

SmartScanState::Case DeveloperFilesPageModel::stateCase() const
{
    return state().current();
}

bool DeveloperFilesPageModel::unifiedScanOwnsState() const
{
    return viewModel_ && viewModel_->scanKind() == SmartScanViewModel::ScanKind::smartScan && stateCase() != Case::idle;
}

bool DeveloperFilesPageModel::isScanningDeveloperFiles() const
{
    return viewModel_ && viewModel_->scanKind() == SmartScanViewModel::ScanKind::developerCleanup
        && isOneOf(stateCase(), {Case::scanning, Case::paused, Case::preparing});
}

bool DeveloperFilesPageModel::hasDeveloperResults() const
{
    return viewModel_ && viewModel_->scanKind() == SmartScanViewModel::ScanKind::developerCleanup
        && isOneOf(stateCase(), {Case::completed, Case::completedLimited});
}

const ScanResult* DeveloperFilesPageModel::developerResult() const
{
    if (const ScanResult* result = state().completedResult(); result && stateCase() == Case::completed)
        return result;
    if (const LimitedScanResult* limited = state().limitedResult())
        return &limited->result;
    return nullptr;
}

QString DeveloperFilesPageModel::pagePhase() const
{
    if (unifiedScanOwnsState() || stateCase() == Case::idle)
        return QStringLiteral("start");
    if (isScanningDeveloperFiles())
        return QStringLiteral("scan");
    return QStringLiteral("content");
}

QString DeveloperFilesPageModel::contentPhaseKey() const
{
    if (unifiedScanOwnsState())
        return QStringLiteral("smartScan");
    if (!cleanRun_) {
        return phaseName(QVariant::fromValue(static_cast<SmartScanViewModel::State>(stateCase())),
                         {{QStringLiteral("scanning"), QStringLiteral("paused"), QStringLiteral("preparing")},
                          {QStringLiteral("completed"), QStringLiteral("completedLimited")}});
    }
    return QStringLiteral("clean-")
        + phaseName(QVariant::fromValue(cleanRunCase()),
                    {{QStringLiteral("folders"), QStringLiteral("checking"), QStringLiteral("deleting")}});
}

DeveloperFilesPageModel::Content DeveloperFilesPageModel::content() const
{
    switch (stateCase()) {
    case Case::idle:
        return Content::Nothing;
    case Case::scanningAll:
        return Content::UnifiedNotice;
    case Case::scanning:
    case Case::paused:
    case Case::preparing:
        return Content::Scanning;
    case Case::scanComplete:
    case Case::reviewing:
    case Case::verifying:
    case Case::optimizationComplete:
        return Content::UnifiedComplete;
    case Case::completed:
    case Case::completedLimited:
        return cleanRun_ ? Content::CleanRun : Content::Results;
    case Case::cancelled:
        return Content::Stopped;
    case Case::failed:
        return Content::Failed;
    }
    return Content::Nothing;
}

bool DeveloperFilesPageModel::anyScanRunning() const
{
    return isOneOf(stateCase(), {Case::scanningAll, Case::scanning, Case::paused, Case::preparing});
}

bool DeveloperFilesPageModel::showsStartOver() const
{
    return hasDeveloperResults() && !cleanRun_;
}

bool DeveloperFilesPageModel::showsDeletingBadge() const
{
    return simulators_ && !simulators_->deletingIdentifiers().isEmpty();
}

const ScanProgress* DeveloperFilesPageModel::shownProgress() const
{
    return state().scanProgress();
}

bool DeveloperFilesPageModel::isPaused() const
{
    return stateCase() == Case::paused;
}

qint64 DeveloperFilesPageModel::foundBytes() const
{
    const ScanProgress* progress = shownProgress();
    return progress ? Texts::foundBytes(progress->findings) : 0;
}

QString DeveloperFilesPageModel::scanDetail() const
{
    const ScanProgress* progress = shownProgress();
    return Texts::scanningDetail(progress ? progress->findings.size() : 0);
}

bool DeveloperFilesPageModel::hasScanFraction() const
{
    const ScanProgress* progress = shownProgress();
    return progress && progress->fraction.has_value();
}

double DeveloperFilesPageModel::scanFraction() const
{
    const ScanProgress* progress = shownProgress();
    return progress ? progress->fraction.value_or(0) : 0;
}

QString DeveloperFilesPageModel::scanLocation() const
{
    const ScanProgress* progress = shownProgress();
    return progress ? progress->currentCategory : QStringLiteral("Getting ready");
}

double DeveloperFilesPageModel::noticeBar() const
{
    const SmartScanProgress* progress = state().smartScanProgress();
    return progress ? Texts::unifiedNoticeBar(*progress) : 0;
}

QString DeveloperFilesPageModel::noticeHeadline() const
{
    const SmartScanProgress* progress = state().smartScanProgress();
    return progress ? Texts::unifiedNoticeHeadline(*progress) : QString();
}

QStringList DeveloperFilesPageModel::inaccessibleLocations() const
{
    const LimitedScanResult* limited = state().limitedResult();
    return limited ? limited->inaccessibleLocations : QStringList();
}

QString DeveloperFilesPageModel::failureMessage() const
{
    const FailedScan* failure = state().failure();
    return failure ? failure->issue.message() : QString();
}

std::optional<ScanResult> DeveloperFilesPageModel::keptResult() const
{
    if (const std::optional<ScanResult>* partial = state().cancelledPartialResult())
        return *partial;
    if (const FailedScan* failure = state().failure())
        return failure->partialResult;
    return std::nullopt;
}

QAbstractItemModel* DeveloperFilesPageModel::preservedFindings() const
{
    return preserved_;
}

int DeveloperFilesPageModel::preservedFindingCount() const
{
    return static_cast<int>(preservedFindings_.size());
}

QAbstractItemModel* DeveloperFilesPageModel::partsOf(int findingRow) const
{
    return findingRow >= 0 && findingRow < partModels_.size() ? partModels_.at(findingRow) : nullptr;
}

void DeveloperFilesPageModel::refreshPreserved()
{
    const std::optional<ScanResult> kept = keptResult();
    QList<ScanFinding> findings = kept ? kept->findings : QList<ScanFinding>();
    if (findings == preservedFindings_)
        return;
    preservedFindings_ = std::move(findings);
    QList<ValueRowsModel::Row> rows;
    for (const ScanFinding& finding : std::as_const(preservedFindings_)) {
        rows.append({finding.name, Texts::findingSymbol(finding.category), Texts::findingCountLine(finding),
                     toString(finding.risk), formatByteCount(finding.bytes), finding.explanation,
                     finding.possibleEffect, Texts::recoverabilityText(finding.isRecoverable), finding.ruleIdentifier,
                     static_cast<int>(finding.breakdowns.size()), Texts::partsHeader(finding.category),
                     Texts::partsOverflowLine(finding.breakdowns.size())});
    }
    // Models of the rows that go are dropped after the view has let go of them.
    for (ValueRowsModel* model : std::as_const(partModels_))
        model->deleteLater();
    partModels_.clear();
    for (qsizetype index = 0; index < preservedFindings_.size(); ++index)
        partModels_.append(ValueRowsModel::forRoles<PartRole>(this));
    refreshParts();
    preserved_->setRows(std::move(rows));
}

void DeveloperFilesPageModel::refreshParts()
{
    for (qsizetype index = 0; index < partModels_.size() && index < preservedFindings_.size(); ++index) {
        QList<ValueRowsModel::Row> rows;
        const QList<DeveloperCleanupBreakdown>& parts = preservedFindings_.at(index).breakdowns;
        for (qsizetype part = 0; part < parts.size() && part < Texts::shownPartLimit; ++part) {
            const DeveloperCleanupBreakdown& shown = parts.at(part);
            rows.append({shown.displayName, shown.relativePathPrefix, Texts::partLine(shown),
                         formatByteCount(shown.bytes), pins_ && pins_->isPinned(shown.relativePathPrefix)});
        }
        partModels_.at(index)->setRows(std::move(rows));
    }
}

void DeveloperFilesPageModel::togglePin(const QString& relativePathPrefix)
{
    if (pins_)
        pins_->togglePin(relativePathPrefix);
}

DeveloperFilesPageModel::CleanRunCase DeveloperFilesPageModel::cleanRunCase() const
{
    return cleanRun_ ? static_cast<CleanRunCase>(cleanRun_->current) : CleanRunCase::checking;
}

DeveloperFilesPageModel::CleanStop DeveloperFilesPageModel::cleanStop() const
{
    switch (cleanHero_.stop) {
    case Texts::CleanRunHero::Stop::none:
        return CleanStop::None;
    case Texts::CleanRunHero::Stop::dismiss:
        return CleanStop::Dismiss;
    case Texts::CleanRunHero::Stop::stopAfterCurrentItem:
        return CleanStop::StopAfterCurrentItem;
    }
    return CleanStop::None;
}

QString DeveloperFilesPageModel::cleanFailure() const
{
    return cleanRun_ ? cleanRun_->failure : QString();
}

void DeveloperFilesPageModel::setCleanRun(std::optional<DeveloperCleanRun> run)
{
    if (cleanRun_ == run)
        return;
    cleanRun_ = std::move(run);
    refreshCleanHero();
    Q_EMIT stateChanged();
    // A folder that waited for the clean to end goes to the results now.
    if (!cleanRun_)
        applyPendingFocus();
}

void DeveloperFilesPageModel::refreshCleanHero()
{
    Texts::CleanRunHero hero;
    if (cleanRun_) {
        std::optional<Texts::DeletionFigures> deletion;
        if (cleanupExecution_) {
            using Kind = ProductionCleanupExecutionViewModel::StateKind;
            const Kind kind = cleanupExecution_->stateKind();
            if (kind == Kind::Cleaning
                || (kind == Kind::StoppingAfterCurrentItem
                    && (cleanupExecution_->totalItemCount() > 0 || cleanupExecution_->completedItemCount() > 0)))
                deletion =
                    Texts::DeletionFigures{cleanupExecution_->completedItemCount(), cleanupExecution_->totalItemCount(),
                                           cleanupExecution_->currentItemName()};
        }
        hero = Texts::cleanRunHero(*cleanRun_, cleanupPlan_ ? cleanupPlan_->items().size() : 0,
                                   cleanupPlan_ ? cleanupPlan_->checkedItemCount() : 0, deletion);
    }
    if (hero == cleanHero_)
        return;
    cleanHero_ = std::move(hero);
    Q_EMIT cleanHeroChanged();
}

QString DeveloperFilesPageModel::runtimeAlertTitle() const
{
    QString name;
    if (simulators_ && runtimeToRemove_) {
        for (const SimulatorRuntimeImage& image : simulators_->runtimeImages()) {
            if (image.id == *runtimeToRemove_)
                name = image.name;
        }
    }
    return Texts::runtimeRemovalTitle(name);
}

QString DeveloperFilesPageModel::runtimeAlertMessage() const
{
    qint64 size = 0;
    if (simulators_ && runtimeToRemove_) {
        for (const SimulatorRuntimeImage& image : simulators_->runtimeImages()) {
            if (image.id == *runtimeToRemove_)
                size = image.sizeBytes;
        }
    }
    return Texts::runtimeRemovalMessage(size);
}

void DeveloperFilesPageModel::askToRemoveRuntime(const QString& imageId)
{
    runtimeToRemove_ = imageId;
    Q_EMIT runtimeToRemoveChanged();
}

void DeveloperFilesPageModel::confirmRuntimeRemoval()
{
    const std::optional<QString> id = std::exchange(runtimeToRemove_, std::nullopt);
    Q_EMIT runtimeToRemoveChanged();
    if (!id || !simulators_)
        return;
    for (const SimulatorRuntimeImage& image : simulators_->runtimeImages()) {
        if (image.id == *id) {
            // Not awaited: the view model publishes how it went.
            simulators_->deleteRuntimeImage(image);
            return;
        }
    }
}

void DeveloperFilesPageModel::dismissRuntimeRemoval()
{
    if (!runtimeToRemove_)
        return;
    runtimeToRemove_.reset();
    Q_EMIT runtimeToRemoveChanged();
}

void DeveloperFilesPageModel::appear()
{
    refreshRunningApplications();
    refreshIdleTag();
    runningTimer_.start();
}

void DeveloperFilesPageModel::disappear()
{
    runningTimer_.stop();
}

void DeveloperFilesPageModel::refreshRunningApplications()
{
    if (viewState_)
        viewState_->refreshRunningApplications();
}

void DeveloperFilesPageModel::refreshIdleTag()
{
    const QString tag = defaults_ ? CompilingFolder::lastScanTag(environment_.now(), *defaults_) : QString();
    if (tag == idleTag_)
        return;
    idleTag_ = tag;
    Q_EMIT idleTagChanged();
}

void DeveloperFilesPageModel::startHomeScan()
{
    if (viewModel_)
        viewModel_->startHomeDeveloperScan();
}

void DeveloperFilesPageModel::pause()
{
    if (viewModel_)
        viewModel_->pause();
}

void DeveloperFilesPageModel::resume()
{
    if (viewModel_)
        viewModel_->resume();
}

void DeveloperFilesPageModel::stop()
{
    if (viewModel_)
        viewModel_->reset();
}

void DeveloperFilesPageModel::startOver()
{
    if (viewState_)
        viewState_->clearSelection();
    if (viewModel_)
        viewModel_->reset();
}

void DeveloperFilesPageModel::startAgain()
{
    if (viewModel_)
        viewModel_->startScan();
}

void DeveloperFilesPageModel::dismissCleanRun()
{
    if (viewState_)
        viewState_->dismissCleanRun();
    setCleanRun(std::nullopt);
}

void DeveloperFilesPageModel::endCleanRun(bool startOver)
{
    if (viewState_)
        viewState_->startOver(SmartScanViewState::ScanReset::keep);
    setCleanRun(std::nullopt);
    if (startOver)
        this->startOver();
}

void DeveloperFilesPageModel::requestStopAfterCurrentFile()
{
    if (viewState_)
        viewState_->requestStopAfterCurrentFile();
}

void DeveloperFilesPageModel::receiveFocus(const QUrl& folder)
{
    if (!folder.isLocalFile())
        return;
    focusFolder_ = folder;
    Q_EMIT pendingFocusChanged();
    if (hasDeveloperResults()) {
        applyPendingFocus();
        return;
    }
    if (!unifiedScanOwnsState() && stateCase() != Case::idle)
        return;
    if (anyScanRunning())
        return;
    if (!cleanRun_)
        startHomeScan();
}

void DeveloperFilesPageModel::applyPendingFocus()
{
    const ScanResult* result = developerResult();
    if (!focusFolder_ || cleanRun_ || !result)
        return;
    const QString folder = focusFolder_->toLocalFile();
    focusFolder_.reset();
    Q_EMIT pendingFocusChanged();
    const std::optional<DeveloperResultRow> row = developerResultRow(
        folder, result->findings, simulators_ && !simulators_->simulators().isEmpty(), environment_.home);
    if (row && viewState_)
        viewState_->setFocusedRow(row);
}

void DeveloperFilesPageModel::recordLastScan(const ScanResult& result)
{
    if (!defaults_)
        return;
    defaults_->setValue(QString::fromLatin1(CompilingFolder::kLastScanBytesKey),
                        static_cast<double>(Texts::foundBytes(result.findings)));
    defaults_->setValue(QString::fromLatin1(CompilingFolder::kLastScanDateKey), environment_.now());
    refreshIdleTag();
}

void DeveloperFilesPageModel::viewModelStateChanged()
{
    const SmartScanState& now = state();
    if (now == lastState_)
        return;
    lastState_ = now;
    const ScanResult* result = developerResult();
    if (viewState_
        && ((result ? *result : ScanResult()) != viewState_->result()
            || inaccessibleLocations() != viewState_->inaccessibleLocations()))
        viewState_->setResult(result ? *result : ScanResult(), inaccessibleLocations());
    if (hasDeveloperResults() && result) {
        recordLastScan(*result);
        applyPendingFocus();
    }
    refreshPreserved();
    Q_EMIT stateChanged();
}

} // namespace corvane
