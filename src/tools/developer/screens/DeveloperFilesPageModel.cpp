/*
 * Ties the Developer Files page to the scan, the simulators, the clean and the stored preferences,
 * and turns their states into the few values the page shows. The scan is read through scan_, which
 * looks at viewModel_, while ticks and cleaning live in viewState_, which exists only while a pin
 * store is set. A change of the scan enters through viewModelStateChanged, which updates
 * viewState_ first, then the stored last scan figure, the waiting folder and the kept findings,
 * and signals last. A change of the clean comes back from viewState_ into setCleanRun. Setters may
 * be called in any order, because makeViewState hands a new view state everything set so far.
 */
#include "tools/developer/screens/DeveloperFilesPageModel.h"

#include "platform/foundation/AppPaths.h"
#include "platform/foundation/UserDefaults.h"
#include "tools/developer/screens/CompilingFolderTag.h"
#include "tools/developer/screens/DeveloperFocusRow.h"
#include "tools/developercleanup/DeveloperCleanupPreferencesStore.h"
#include "tools/lifecycle/LastScanFigure.h"
#include "tools/simulators/SimulatorManagementViewModel.h"
#include "ui/MinuteTick.h"
#include "ui/PhaseName.h"

#include <QVariant>

namespace corvane {

namespace Texts = DeveloperFilesPageTexts;
using Case = SmartScanState::Case;

namespace {

constexpr int runningRefreshMs = 1000;

} // namespace

DeveloperFilesPageModel::DeveloperFilesPageModel(QObject* parent)
    : DeveloperFilesPageModel(Environment{}, parent)
{
}

DeveloperFilesPageModel::DeveloperFilesPageModel(Environment environment, QObject* parent)
    : QObject(parent)
    , environment_(std::move(environment))
{
    // Filled here once, so the rest of the class calls environment_.now() without testing it.
    if (!environment_.now)
        environment_.now = [] { return QDateTime::currentDateTime(); };
    if (environment_.home.isEmpty())
        environment_.home = AppPaths::fromEnvironment().home();
    // Only set up here; the timer runs between appear() and disappear().
    runningTimer_.setInterval(runningRefreshMs);
    // The ticks use the background reading, unlike appear(), which calls the direct one. The view
    // state is looked up on each tick because setPins can replace it or leave none.
    connect(&runningTimer_, &QTimer::timeout, this, [this] {
        if (viewState_)
            viewState_->refreshRunningApplicationsInBackground();
    });
    // "5 KB · 5 minutes ago" stays true while the start page is open.
    connect(&MinuteTick::shared(), &MinuteTick::minutePassed, this, &DeveloperFilesPageModel::refreshIdleTag);
    connect(&cleanProgress_, &DeveloperCleanProgress::heroChanged, this, &DeveloperFilesPageModel::cleanHeroChanged);
}

// The view state needs no delete here: it is a child of the page, so QObject's destructor removes
// it.
DeveloperFilesPageModel::~DeveloperFilesPageModel() = default;

SimulatorManagementViewModel* DeveloperFilesPageModel::simulators() const
{
    return simulators_;
}

CleanupPlanViewModel* DeveloperFilesPageModel::cleanupPlan() const
{
    return cleanProgress_.plan();
}

ProductionCleanupExecutionViewModel* DeveloperFilesPageModel::cleanupExecution() const
{
    return cleanProgress_.execution();
}

UserDefaults* DeveloperFilesPageModel::defaults() const
{
    return defaults_;
}

DeveloperCleanupPreferencesStore* DeveloperFilesPageModel::pins() const
{
    return pins_;
}

// Moves the page to another scan model, or to none with null. The new model's present state
// becomes lastState_, so the next change is compared with it and not with a state of the old
// model.
void DeveloperFilesPageModel::setViewModel(SmartScanViewModel* viewModel)
{
    if (viewModel_ == viewModel)
        return;
    // The connections are kept as handles because the old model may already be destroyed and
    // viewModel_ null by then; disconnecting a dead handle does nothing.
    for (const QMetaObject::Connection& connection : std::as_const(viewModelConnections_))
        disconnect(connection);
    viewModelConnections_.clear();
    // scan_ was made over this pointer and is not told of the change, so the assignment has to
    // come before every scan_ call below.
    viewModel_ = viewModel;
    // The state found on opening is shown, never recorded.
    lastState_ = viewModel_ ? viewModel_->state() : SmartScanState();
    if (viewModel_) {
        viewModelConnections_ << connect(viewModel_, &SmartScanViewModel::stateChanged, this,
                                         &DeveloperFilesPageModel::viewModelStateChanged);
        // Goes straight to stateChanged and past viewModelStateChanged, so a change of kind alone
        // never touches the last scan record.
        viewModelConnections_ << connect(viewModel_, &SmartScanViewModel::scanKindChanged, this,
                                         &DeveloperFilesPageModel::stateChanged);
    }
    // Without a developer result an empty one is set, so rows of the previous model do not stay in
    // the view state.
    if (viewState_)
        viewState_->setResult(scan_.developerResult() ? *scan_.developerResult() : ScanResult(),
                              scan_.inaccessibleLocations());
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
        // The question's title and message are worked out from the simulators model, so a new list
        // of images can change their text while the question is open.
        simulatorConnections_ << connect(simulators_, &SimulatorManagementViewModel::runtimeImagesChanged, this,
                                         &DeveloperFilesPageModel::runtimeToRemoveChanged);
    }
    Q_EMIT simulatorsChanged();
    Q_EMIT simulatorStateChanged();
}

void DeveloperFilesPageModel::setCleanupPlan(CleanupPlanViewModel* plan)
{
    if (cleanupPlan() != plan)
        connectCleanup(plan, cleanupExecution());
}

void DeveloperFilesPageModel::setCleanupExecution(ProductionCleanupExecutionViewModel* execution)
{
    if (cleanupExecution() != execution)
        connectCleanup(cleanupPlan(), execution);
}

// Both setters end here, each passing the other object as it stands, so the view state and
// cleanProgress_ are given the same pair. One cleanupChanged serves both properties.
void DeveloperFilesPageModel::connectCleanup(CleanupPlanViewModel* plan, ProductionCleanupExecutionViewModel* execution)
{
    if (viewState_) {
        viewState_->setCleanupPlan(plan);
        viewState_->setCleanupExecution(execution);
    }
    cleanProgress_.watch(plan, execution);
    Q_EMIT cleanupChanged();
}

void DeveloperFilesPageModel::setDefaults(UserDefaults* defaults)
{
    if (defaults_ == defaults)
        return;
    // On the first call the handle is still empty, and disconnecting an empty handle is harmless.
    disconnect(defaultsConnection_);
    defaults_ = defaults;
    if (defaults_) {
        defaultsConnection_ = connect(defaults_, &UserDefaults::valueChanged, this, [this](const QString& key) {
            // Other keys of the store are ignored; only these two make up the tag.
            if (key == QLatin1String(CompilingFolder::kLastScanDateKey)
                || key == QLatin1String(CompilingFolder::kLastScanBytesKey))
                refreshIdleTag();
        });
    }
    refreshIdleTag();
    Q_EMIT defaultsChanged();
}

void DeveloperFilesPageModel::setPins(DeveloperCleanupPreferencesStore* pins)
{
    if (!pins_.rebind(pins, &DeveloperCleanupPreferencesStore::pinnedRelativePathPrefixesChanged, this,
                      [this] { kept_.refreshPins(pins_); }))
        return;
    // Replaces the view state, so ticks and focus of the old one are gone. It also emits
    // viewStateChanged, which is the signal the pins property relies on, even when the new store
    // is null.
    makeViewState();
    kept_.refreshPins(pins_);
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

// Builds the view state anew over the present pins, or leaves none when there are no pins. The
// setters only forward to a view state that exists, so whatever they forward must be handed over
// here as well; a new setter of that kind needs its line here too.
void DeveloperFilesPageModel::makeViewState()
{
    delete viewState_;
    // Cleared at once because this is a plain pointer and every user of it tests for null; with no
    // pins nothing below sets it again.
    viewState_ = nullptr;
    if (pins_) {
        // The names function is handed on only together with a listing function; otherwise the
        // view state is made by its shorter constructor.
        viewState_ = environment_.listRunning
            ? new DeveloperFilesViewState(*pins_, environment_.listRunning, environment_.nameApplication,
                                          AppPaths::bundleIdentifier(), this)
            : new DeveloperFilesViewState(*pins_, this);
        viewState_->setEdition(appStoreEdition_ ? DistributionEdition::appStore : DistributionEdition::direct);
        viewState_->setResult(scan_.developerResult() ? *scan_.developerResult() : ScanResult(),
                              scan_.inaccessibleLocations());
        viewState_->setSimulators(simulators_);
        viewState_->setCleanupPlan(cleanupPlan());
        viewState_->setCleanupExecution(cleanupExecution());
        // A copy, so the defaults filled in below do not enter environment_ and each new view
        // state gets its own.
        DeveloperFilesViewState::CleanEnvironment clean = environment_.clean;
        // The callbacks look up the page and its scan model when they run. They therefore follow a
        // later setViewModel, and give an empty list, no root or null once either is gone.
        const QPointer<DeveloperFilesPageModel> page(this);
        if (!clean.roots)
            clean.roots = [page] {
                return page && page->viewModel_ ? page->viewModel_->authorizedRoots() : QList<AuthorizedScanRoot>();
            };
        if (!clean.activeRoot)
            clean.activeRoot = [page] {
                return page && page->viewModel_ ? page->viewModel_->activeRoot() : std::optional<AuthorizedScanRoot>();
            };
        // The page's selection state is given no scan of its own: what a clean frees is noted on
        // the page's, which the window reads.
        if (!clean.notingScan)
            clean.notingScan = [page] { return page ? page->viewModel_.data() : nullptr; };
        viewState_->setCleanEnvironment(std::move(clean));
        // The clean runs in the results' state; the page shows where it stands.
        connect(viewState_, &DeveloperFilesViewState::cleanRunChanged, this, [this] {
            setCleanRun(viewState_->cleanRun());
            // What the clean took leaves the scan's result at once, so neither this page nor
            // another shown over the same scan offers it again.
            const std::optional<DeveloperCleanRun>& run = viewState_->cleanRun();
            // Only a finished run counts, not one in progress or failed. If this changes the
            // scan's state, the change arrives in viewModelStateChanged as results after results
            // and lowers the stored figure instead of recording a new scan.
            if (viewModel_ && run && run->current == DeveloperCleanRun::Case::done)
                viewModel_->forgetRemovedParts(viewState_->cleanOutcome().removedPrefixes,
                                               viewState_->cleanOutcome().emptiedPrefixes);
        });
    }
    Q_EMIT viewStateChanged();
}

QString DeveloperFilesPageModel::pagePhase() const
{
    // Tested before the scanning phase, so a scan held by Smart Scan keeps the page on "start"
    // even while it runs.
    if (scan_.smartScanOwnsState() || scan_.current() == Case::idle)
        return QStringLiteral("start");
    if (scan_.isScanningDeveloperFiles())
        return QStringLiteral("scan");
    return QStringLiteral("content");
}

QString DeveloperFilesPageModel::contentPhaseKey() const
{
    if (scan_.smartScanOwnsState())
        return QStringLiteral("smartScan");
    if (!cleanRun()) {
        // The cast goes by number, so State must list its cases in the same order as
        // SmartScanState::Case.
        return phaseName(QVariant::fromValue(static_cast<SmartScanViewModel::State>(scan_.current())),
                         {{QStringLiteral("scanning"), QStringLiteral("paused"), QStringLiteral("preparing")},
                          {QStringLiteral("completed"), QStringLiteral("completedLimited")}});
    }
    // Scan and clean both have a case named failed; the prefix keeps the two keys apart.
    return QStringLiteral("clean-")
        + phaseName(QVariant::fromValue(cleanRunCase()),
                    {{QStringLiteral("folders"), QStringLiteral("checking"), QStringLiteral("deleting")}});
}

// A clean run shows only over completed results; in each other state the scan's case alone
// decides.
DeveloperFilesPageModel::Content DeveloperFilesPageModel::content() const
{
    switch (scan_.current()) {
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
        return cleanRun() ? Content::CleanRun : Content::Results;
    case Case::cancelled:
        return Content::Stopped;
    case Case::failed:
        return Content::Failed;
    }
    // Reached only by a value outside the enum. The switch has no default, so a compiler can warn
    // when a new case is not handled.
    return Content::Nothing;
}

bool DeveloperFilesPageModel::showsStartOver() const
{
    return scan_.hasDeveloperResults() && !cleanRun();
}

bool DeveloperFilesPageModel::showsDeletingBadge() const
{
    return simulators_ && !simulators_->deletingIdentifiers().isEmpty();
}

// With nothing kept, an empty list is shown, which removes the rows of an earlier scan. The count
// property is announced by stateChanged, so callers emit that afterwards.
void DeveloperFilesPageModel::refreshPreserved()
{
    const std::optional<ScanResult> kept = scan_.keptResult();
    kept_.show(kept ? kept->findings : QList<ScanFinding>(), pins_);
}

void DeveloperFilesPageModel::togglePin(const QString& relativePathPrefix)
{
    if (pins_)
        pins_->togglePin(relativePathPrefix);
}

DeveloperFilesPageModel::CleanRunCase DeveloperFilesPageModel::cleanRunCase() const
{
    // Cast by number: CleanRunCase has to keep the order of DeveloperCleanRun::Case. Without a run
    // the answer is checking, so hasCleanRun must be asked to tell the two apart.
    return cleanRun() ? static_cast<CleanRunCase>(cleanRun()->current) : CleanRunCase::checking;
}

DeveloperFilesPageModel::CleanStop DeveloperFilesPageModel::cleanStop() const
{
    switch (cleanProgress_.hero().stop) {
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
    return cleanRun() ? cleanRun()->failure : QString();
}

void DeveloperFilesPageModel::setCleanRun(std::optional<DeveloperCleanRun> run)
{
    if (!cleanProgress_.setRun(std::move(run)))
        return;
    Q_EMIT stateChanged();
    // A folder that waited for the clean to end goes to the results now.
    if (!cleanRun())
        applyPendingFocus();
}

QString DeveloperFilesPageModel::runtimeAlertTitle() const
{
    return runtimeQuestion_.title(simulators_);
}

QString DeveloperFilesPageModel::runtimeAlertMessage() const
{
    return runtimeQuestion_.message(simulators_);
}

void DeveloperFilesPageModel::askToRemoveRuntime(const QString& imageId)
{
    runtimeQuestion_.ask(imageId);
    Q_EMIT runtimeToRemoveChanged();
}

void DeveloperFilesPageModel::confirmRuntimeRemoval()
{
    // The question is taken and the change announced before the removal starts, so the alert can
    // close without waiting for it.
    const std::optional<QString> id = runtimeQuestion_.take();
    Q_EMIT runtimeToRemoveChanged();
    if (id && simulators_)
        DeveloperRuntimeRemovalQuestion::remove(*simulators_, *id);
}

void DeveloperFilesPageModel::dismissRuntimeRemoval()
{
    if (runtimeQuestion_.dismiss())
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
    // Only the reading of running apps stops. The scan's connections stay, so a scan that
    // completes while the page is hidden is still recorded.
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
    // This runs every minute and on each write of the two keys, so an unchanged text must not
    // signal.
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
    // The view state may already have reported the end through cleanRunChanged, and then this
    // changes nothing. It is needed when there is no view state.
    setCleanRun(std::nullopt);
}

void DeveloperFilesPageModel::endCleanRun(bool startOver)
{
    // The view state is told to keep the scan; whether the scan is reset is decided below.
    if (viewState_)
        viewState_->startOver(DeveloperFilesViewState::ScanReset::keep);
    setCleanRun(std::nullopt);
    // Written with this-> because the parameter hides the method of the same name.
    if (startOver)
        this->startOver();
}

void DeveloperFilesPageModel::requestStopAfterCurrentFile()
{
    if (viewState_)
        viewState_->requestStopAfterCurrentFile();
}

// Keeps the folder, replacing one still waiting, and then either uses it, waits, or starts a scan
// that will bring results. URLs that are not local files are dropped.
void DeveloperFilesPageModel::receiveFocus(const QUrl& folder)
{
    if (!folder.isLocalFile())
        return;
    focusFolder_ = folder;
    Q_EMIT pendingFocusChanged();
    if (scan_.hasDeveloperResults()) {
        applyPendingFocus();
        return;
    }
    // A developer scan that is running, stopped or failed is left alone: after a failed scan, for
    // example, the folder stays pending until some later scan completes. Past this line the state
    // is idle or belongs to Smart Scan.
    if (!scan_.smartScanOwnsState() && scan_.current() != Case::idle)
        return;
    if (scan_.anyScanRunning())
        return;
    if (!cleanRun())
        startHomeScan();
}

// Called whenever one of its conditions may have been met: a folder arrived, a clean ended or
// results came in. It does nothing until there is a folder, a result and no clean run, so extra
// calls are harmless.
void DeveloperFilesPageModel::applyPendingFocus()
{
    const ScanResult* result = scan_.developerResult();
    if (!focusFolder_ || cleanRun() || !result)
        return;
    // Copied out before the reset below destroys the URL. The reset comes before the signal, so
    // listeners already read hasPendingFocus as false.
    const QString folder = focusFolder_->toLocalFile();
    focusFolder_.reset();
    Q_EMIT pendingFocusChanged();
    const std::optional<DeveloperResultRow> row = developerResultRow(
        folder, result->findings, simulators_ && !simulators_->simulators().isEmpty(), environment_.home);
    // A folder that matches no row is used up all the same and does not wait for the next scan.
    if (row && viewState_)
        viewState_->setFocusedRow(row);
}

void DeveloperFilesPageModel::recordLastScan(const ScanResult& result)
{
    if (!defaults_)
        return;
    // Stored as a double, which holds whole byte counts exactly up to 2^53. Each of the two writes
    // may refresh the tag through valueChanged; the call at the end covers whatever they left.
    defaults_->setValue(QString::fromLatin1(CompilingFolder::kLastScanBytesKey),
                        static_cast<double>(Texts::foundBytes(result.findings)));
    defaults_->setValue(QString::fromLatin1(CompilingFolder::kLastScanDateKey), environment_.now());
    refreshIdleTag();
}

// Takes the bytes still present, not the bytes removed: with 5 GB found and 2 GB cleaned, the
// figure passed on is 3 GB.
void DeveloperFilesPageModel::lowerLastScan(const ScanResult& left)
{
    // The window may have lowered it already, while this page was not shown or just before.
    lowerLastScanFigure(defaults_, QString::fromLatin1(CompilingFolder::kLastScanDateKey),
                        QString::fromLatin1(CompilingFolder::kLastScanBytesKey), Texts::foundBytes(left.findings));
    refreshIdleTag();
}

void DeveloperFilesPageModel::viewModelStateChanged()
{
    const SmartScanState& now = scan_.state();
    if (now == lastState_)
        return;
    // Results replaced by results are the same scan's, shrunk by a removal: not a new scan.
    const bool hadResults = lastState_.current() == Case::completed || lastState_.current() == Case::completedLimited;
    // Set before the calls below, which can emit signals: a nested call with the same state then
    // returns at the comparison above. hadResults has to be read before this line.
    lastState_ = now;
    const ScanResult* result = scan_.developerResult();
    // Compared first, so a change that leaves both the result and the unreadable places alone does
    // not set them again. This also empties the view state when the developer result goes away.
    if (viewState_
        && ((result ? *result : ScanResult()) != viewState_->result()
            || scan_.inaccessibleLocations() != viewState_->inaccessibleLocations()))
        viewState_->setResult(result ? *result : ScanResult(), scan_.inaccessibleLocations());
    if (scan_.hasDeveloperResults() && result) {
        // The ticks the results start with, as their page does on showing them: given before the
        // page lists them, its lists are made once, ticked, rather than made and then ticked.
        if (viewState_)
            viewState_->applyDefaultTicks();
        // Scanning to completed records a new scan. Completed to completed lowers the figure.
        // Completed to idle and later to completed records again, because lastState_ was something
        // else in between.
        if (hadResults)
            lowerLastScan(*result);
        else
            recordLastScan(*result);
        // Comes after setResult, so the view state already holds the findings the focused row is
        // taken from.
        applyPendingFocus();
    }
    refreshPreserved();
    Q_EMIT stateChanged();
}

} // namespace corvane
