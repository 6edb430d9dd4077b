/*
 * Starts, pauses, resumes and ends scans, and publishes their progress as one state that views can
 * follow. Actions go through send(), which feeds the state machine and signals only when the
 * resulting state differs from the published copy. beginScan() stamps each scan with a fresh
 * generation, and a developer run checks it before touching anything, so a replaced scan cannot
 * disturb its successor. A developer scan is read by DeveloperScanRun, while a Smart Scan is
 * handed to environment_.unifiedRun or startUnifiedRun(). The list of scan roots and the upkeep of
 * results after a clean are handled here too.
 */
#include "tools/smartscan/SmartScanViewModel.h"

#include "access/AuthorizedScanRootBuiltIns.h"
#include "access/MacPermissionService.h"
#include "disk/DiskWorkCoordinator.h"
#include "disk/FallbackDirectoryReader.h"
#include "navigation/OptionalTools.h"
#include "platform/apps/ApplicationLocator.h"
#include "platform/apps/RunningApplicationProcess.h"
#include "platform/concurrency/GuiThread.h"
#include "platform/concurrency/SerialQueue.h"
#include "platform/concurrency/WhenFinished.h"
#include "platform/foundation/AppError.h"
#include "platform/foundation/StandardCompare.h"
#include "tools/developercleanup/DeveloperInventoryScanService.h"
#include "tools/developercleanup/TargetedDeveloperInventoryScanService.h"
#include "tools/health/MacHealthModel.h"
#include "tools/junk/JunkCleanupService.h"
#include "tools/smartscan/AuthorizedRootListModel.h"
#include "tools/smartscan/ModuleOutcome.h"
#include "tools/smartscan/RemovedParts.h"
#include "tools/smartscan/ScanEventsOnGuiThread.h"
#include "tools/smartscan/chatmedia/ChatMediaScanner.h"
#include "tools/smartscan/trashfinds/TrashFindsScanner.h"

#include <QCoreApplication>
#include <QDir>
#include <QThreadPool>

#include <algorithm>

namespace corvane {

using Action = SmartScanStateMachine::Action;

// The two enums must keep the same numbers. A case inserted before failed in only one of them
// shifts its value and stops the build here.
static_assert(int(SmartScanViewModel::State::idle) == int(SmartScanState::Case::idle)
                  && int(SmartScanViewModel::State::scanning) == int(SmartScanState::Case::scanning)
                  && int(SmartScanViewModel::State::failed) == int(SmartScanState::Case::failed),
              "the published cases follow the state's own");

// One developer scan: the view model's run lifecycle waits for its disk-work turn, then its
// service's events are read one at a time and each becomes an action on the GUI thread. The run
// holds the view model weakly: it never keeps it alive, and once the view model is gone or has
// moved on to another scan, the run ends without touching the state.
class SmartScanViewModel::DeveloperScanRun : public std::enable_shared_from_this<DeveloperScanRun> {
public:
    // The service is shared rather than borrowed, so it outlives clearScan() or reset() dropping
    // activeService_ while this run still reads from it.
    DeveloperScanRun(SmartScanViewModel& viewModel, std::shared_ptr<ScanService> service, const QUuid& generation)
        : viewModel_(&viewModel)
        , service_(std::move(service))
        , generation_(generation)
    {
    }

    // Checks the generation first because start() is posted: a reset or another scan may have come
    // between beginScan() and this turn. The callbacks capture a shared pointer to the run, which
    // keeps it alive once the posted call that started it is gone.
    void start()
    {
        if (!isCurrent())
            return;
        viewModel_->scans_.start<ScanEventReadingEnd>(
            [self = shared_from_this()](const ToolRunLifecycle::Run& run) {
                return readScanEventsOnGuiThread(
                    run, [self] { return self->service_->scan(); },
                    [self](const ScanEvent& event) { return self->received(event); });
            },
            [self = shared_from_this()](ToolRunEnd<ScanEventReadingEnd> end) {
                // A failed end means the wait for the turn was lost, and streamEnded means the
                // events were read to their end. Any other end leaves the state as it is.
                if (end.hasFailed())
                    self->turnLost();
                else if (end.hasValue() && end.value() == ScanEventReadingEnd::streamEnded)
                    self->streamEnded();
            });
    }

private:
    // The pointer is tested first, as it turns null when the view model is destroyed.
    bool isCurrent() const { return viewModel_ && viewModel_->isCurrent(generation_); }

    // The wait for the turn ended without one: nothing was scanned.
    void turnLost()
    {
        if (!isCurrent())
            return;
        viewModel_->send(Action::cancel(std::nullopt));
        viewModel_->clearScan();
    }

    // Returns whether the run still wants events: false once the scan has been replaced or reset.
    bool received(const ScanEvent& event)
    {
        if (!isCurrent())
            return false;
        SmartScanViewModel& viewModel = *viewModel_;
        // A result that comes while paused is not taken in now; the last one is kept for the end.
        if (event.isClosing() && viewModel.state_.current() == SmartScanState::Case::paused)
            closingWhilePaused_ = event;
        viewModel.send(Action::forEvent(event));
        // The stream is read to its end, past a closing event.
        return true;
    }

    // The kept event is sent again here because the paused state did not take it in. If the user
    // is still paused, resume goes first, or the event would be passed over a second time. If the
    // user resumed between the closing event and the end of the stream, the state is no longer
    // paused, so only the closing event is sent.
    void streamEnded()
    {
        if (!isCurrent())
            return;
        SmartScanViewModel& viewModel = *viewModel_;
        // A scan that ended while paused ends in its result, not paused without a service.
        if (closingWhilePaused_) {
            if (viewModel.state_.current() == SmartScanState::Case::paused)
                viewModel.send(Action::resume());
            viewModel.send(Action::forEvent(*closingWhilePaused_));
        }
        // Drops the generation and the service but not the state, so the result stays on show
        // while pause() and resume() do nothing.
        viewModel.clearScan();
    }

    QPointer<SmartScanViewModel> viewModel_;
    std::shared_ptr<ScanService> service_;
    QUuid generation_;
    std::optional<ScanEvent> closingWhilePaused_; // GUI thread
};

QString SmartScanViewModel::initialScanOriginName()
{
    return QStringLiteral("Your Mac");
}

// The initializers depend on order: junkService_ and diskWork_ read the environment parameter
// before it is moved into environment_, and moduleDelays_ reads the clock from environment_ after
// that. A given junk service is moved out of the environment, so later code must use junkService_.
SmartScanViewModel::SmartScanViewModel(std::shared_ptr<PermissionService> permissionService,
                                       AuthorizedRootStore rootStore,
                                       std::shared_ptr<FileInventoryStore> inventoryStore, Environment environment,
                                       QObject* parent)
    : QObject(parent)
    , authorizedRootModel_(new AuthorizedRootListModel(this))
    , permissionService_(std::move(permissionService))
    , rootStore_(std::move(rootStore))
    , inventoryStore_(std::move(inventoryStore))
    , junkService_(environment.junkService ? std::move(environment.junkService)
                                           : std::make_shared<JunkCleanupService>())
    , diskWork_(environment.diskWork ? *environment.diskWork : DiskWorkCoordinator::shared())
    , environment_(std::move(environment))
    , cleaningWorkers_(std::make_unique<QThreadPool>())
    , moduleWorkers_(std::make_unique<QThreadPool>())
    , moduleDelays_(std::make_unique<SerialQueue>(QStringLiteral("SmartScanModules"), environment_.clock))
    , scans_({&diskWork_})
{
    // Every blocking module of a run at once, and a losing update check still winding down.
    moduleWorkers_->setMaxThreadCount(14);
    // The stored roots first, in their order, then each built-in root they lack. Not saved: a
    // built-in root is stored only once the user's choices are.
    QList<AuthorizedScanRoot> roots = rootStore_.load();
    // Roots are matched by identifier. If the store holds the home root and one chosen folder,
    // only the Applications root is appended, after both.
    for (const AuthorizedScanRoot& builtIn : {builtInApplicationsRoot(), freshHomeRoot()}) {
        const bool listed = std::any_of(roots.cbegin(), roots.cend(),
                                        [&](const AuthorizedScanRoot& root) { return root.id == builtIn.id; });
        if (!listed)
            roots.append(builtIn);
    }
    setAuthorizedRoots(std::move(roots));

    // The defaults from here on capture values or the shared junk service, not the view model, so
    // a call still running elsewhere never reaches back into this object. A function the caller
    // supplied is kept.
    if (!environment_.applicationBundlePath) {
        const ApplicationLocator locator(ApplicationLocator::defaultSearchRoots(system(), paths().home()));
        environment_.applicationBundlePath = [locator](const QString& bundleIdentifier) {
            return locator.bundlePath(bundleIdentifier);
        };
    }
    if (!environment_.runningApplications)
        environment_.runningApplications = listRunningApplicationProcesses;
    if (!environment_.leftoverScan) {
        environment_.leftoverScan = [](const ApplicationLeftoverScanService& service, std::stop_token stop) {
            return service.scanLeftovers(std::move(stop));
        };
    }
    if (!environment_.leftoverRemover)
        environment_.leftoverRemover = removeAppLeftovers;
    if (!environment_.junkRescan) {
        environment_.junkRescan = [service = junkService_](const QString& owner, std::stop_token stop) {
            return service->scan(owner, {}, std::move(stop));
        };
    }
    if (!environment_.junkClean) {
        environment_.junkClean = [service = junkService_](const QList<JunkCleanupItem>& items) {
            return service->clean(items, {});
        };
    }
    if (!environment_.chatMediaClean) {
        // The home folder is fixed when the view model is built, but the time is read at each
        // call, so ages are measured at the moment of cleaning and not when the media were
        // scanned.
        environment_.chatMediaClean = [home = QDir::cleanPath(paths().home())](const QSet<ChatMediaAge>& ages,
                                                                               ChatMediaCleaner::Blocking blocking) {
            ChatMediaScanner scanner;
            scanner.home = home;
            scanner.now = QDateTime::currentDateTimeUtc();
            return ChatMediaCleaner::clean(ages, scanner, blocking);
        };
    }
    if (!environment_.junkScan) {
        environment_.junkScan = [service = junkService_](const JunkCleanupService::ScanProgressHandler& progress,
                                                         std::stop_token stop) {
            return service->scan(std::nullopt, progress, std::move(stop));
        };
    }
    if (!environment_.trashFindsScan) {
        environment_.trashFindsScan = [](const QString& home, const QDateTime& now) {
            TrashFindsScanner scanner;
            scanner.home = home;
            scanner.now = now;
            return scanner.scan();
        };
    }
    if (!environment_.chatMediaScan) {
        environment_.chatMediaScan = [](const QString& home, const QDateTime& now) {
            ChatMediaScanner scanner;
            scanner.home = home;
            scanner.now = now;
            return scanner.scan();
        };
    }
    if (!environment_.updateCheck)
        environment_.updateCheck =
            installedAppUpdateCheck(InstalledAppUpdateSources::standard(system(), paths().home()));
    if (!environment_.trashFindRemover) {
        environment_.trashFindRemover = [](const QList<TrashFind>& finds, LFRemovalMethod method) {
            return TrashFindsScanner::removeFinds(finds, method);
        };
    }
}

SmartScanViewModel::~SmartScanViewModel()
{
    // Wakes a run that waits for its next event or its modules, before the module workers are
    // waited for.
    scans_.abandon();
    // Wakes a cleaning step that waits for the disk-work turn.
    cleaningStop_.request_stop();
}

MacHealthModel* SmartScanViewModel::macHealth() const
{
    return macHealth_;
}

void SmartScanViewModel::setMacHealth(MacHealthModel* model)
{
    macHealth_ = model;
}

void SmartScanViewModel::setOptionalTools(OptionalTools* tools)
{
    optionalTools_ = tools;
}

// The continuation belongs to the application, not to this object, so the returned future still
// gets its answer if the view model goes away while the user is choosing. A chosen root is already
// listed and saved when the future finishes; no choice changes nothing and is passed on.
QFuture<std::optional<AuthorizedScanRoot>> SmartScanViewModel::chooseFolder()
{
    return thenLater(QCoreApplication::instance(), permissionService_->chooseScanRoot(),
                     [self = QPointer<SmartScanViewModel>(this)](std::optional<AuthorizedScanRoot> chosen) {
                         if (chosen && self)
                             self->addRoot(*chosen);
                         return chosen;
                     });
}

void SmartScanViewModel::startSmartScan()
{
    const AuthorizedScanRoot home = homeRoot();
    activeRoot_ = home;
    auto service = std::make_shared<TargetedDeveloperInventoryScanService>(
        home, inventoryStore_, makeStandardDirectoryReader(),
        TargetedDeveloperInventoryScanService::Scope::alongsideSystemJunk);
    runSmartScan(service, home.displayName);
}

void SmartScanViewModel::startHomeDeveloperScan()
{
    startDeveloperScan(homeRoot());
}

// The home root gets the targeted scan and any other root the full inventory. The choice goes by
// identifier, not by path. startScan() passes the content of activeRoot_ itself, so root may refer
// to that member, which must not be cleared before root is last read.
void SmartScanViewModel::startDeveloperScan(const AuthorizedScanRoot& root)
{
    activeRoot_ = root;
    std::shared_ptr<ScanService> service;
    if (root.id == homeRootID) {
        service = std::make_shared<TargetedDeveloperInventoryScanService>(
            root, inventoryStore_, makeStandardDirectoryReader(),
            TargetedDeveloperInventoryScanService::Scope::developerCleanup);
    } else {
        service = std::make_shared<DeveloperInventoryScanService>(root, inventoryStore_, minimumPersistedFileSize);
    }
    runDeveloperScan(service, root.displayName);
}

// Repeats the latest kind of scan. A Smart Scan ignores activeRoot_ and looks up the home root
// anew; a developer scan reuses the last root, or the home root if there has been none.
void SmartScanViewModel::startScan()
{
    if (scanKind_ == ScanKind::smartScan)
        startSmartScan();
    else if (!activeRoot_)
        startHomeDeveloperScan();
    else
        startDeveloperScan(*activeRoot_);
}

// The state changes at once and the service is told through a posted call. That call holds its own
// pointer, so it reaches the service that was active now even if activeService_ is cleared or
// replaced in the meantime.
void SmartScanViewModel::pause()
{
    if (!activeService_)
        return;
    send(Action::pause());
    runOnGuiThread([service = activeService_] { service->pause(); });
}

void SmartScanViewModel::resume()
{
    if (!activeService_)
        return;
    send(Action::resume());
    runOnGuiThread([service = activeService_] { service->resume(); });
}

void SmartScanViewModel::reset()
{
    // The generation goes first, so whatever the old scan still sends is dropped.
    scanGeneration_.reset();
    scans_.abandon();
    if (activeService_) {
        runOnGuiThread([service = std::move(activeService_)] { service->cancel(); });
        activeService_.reset();
    }
    // A clean under way counts nowhere any more; its totals stay until the next review.
    ++cleanGeneration_;
    setCleaning(false);
    send(Action::reset());
}

// Leaves the new scan's service, generation, origin, kind and started state in place before any
// run begins. The local generation is returned rather than the member, since a slot called by one
// of these signals could reset the scan; the run then finds itself outdated.
QUuid SmartScanViewModel::beginScan(const std::shared_ptr<ScanService>& service, const QString& rootName, ScanKind kind)
{
    // The caller starts the new scan's run in its place.
    scans_.abandon();
    if (activeService_)
        runOnGuiThread([old = activeService_] { old->cancel(); });
    activeService_ = service;
    const QUuid generation = QUuid::createUuid();
    scanGeneration_ = generation;
    setScanOrigin(ScanOrigin{rootName});
    setScanKind(kind);
    send(Action::start());
    return generation;
}

void SmartScanViewModel::runDeveloperScan(const std::shared_ptr<ScanService>& service, const QString& rootName)
{
    const QUuid generation = beginScan(service, rootName, ScanKind::developerCleanup);
    // The run must be owned by a shared pointer before start() is called, because start() uses
    // shared_from_this().
    auto run = std::make_shared<DeveloperScanRun>(*this, service, generation);
    // Like a task, the run begins on a later turn.
    runOnGuiThread([run] { run->start(); });
}

void SmartScanViewModel::runSmartScan(const std::shared_ptr<ScanService>& service, const QString& rootName)
{
    const QUuid generation = beginScan(service, rootName, ScanKind::smartScan);
    if (environment_.unifiedRun)
        environment_.unifiedRun(*this, service, generation);
    else
        startUnifiedRun(service, generation);
}

// Removed prefixes are gone themselves; emptied ones have lost only their contents. Both are taken
// out of the shown result, then announced differently. With home /Users/me, removed {Library/A}
// and emptied {Library/A, Library/B}, A is announced as removed and B as emptied, since removal
// already covers A.
void SmartScanViewModel::forgetRemovedParts(const QSet<QString>& removedPrefixes, const QSet<QString>& emptiedPrefixes)
{
    if (removedPrefixes.isEmpty() && emptiedPrefixes.isEmpty())
        return;
    const ScanResult* shown = state_.completedResult();
    if (!shown && state_.limitedResult())
        shown = &state_.limitedResult()->result;
    // A clean run from Smart Scan's report has no developer result shown, yet what it took still
    // leaves the other tools.
    if (shown) {
        // The filtered copy is made before sending, because shown points into state_, which send()
        // overwrites. It must not be used after that.
        ScanResult kept = withoutRemovedParts(*shown, removedPrefixes | emptiedPrefixes);
        if (kept != *shown)
            send(Action::replaceResult(std::move(kept)));
    }
    // The places are below the home folder the developer scan reads.
    RemovedPaths removed;
    const QString home = paths().home();
    for (const QString& prefix : removedPrefixes) {
        // An empty prefix would name the home folder itself and announce everything in it as
        // removed.
        if (!prefix.isEmpty())
            removed.add(home + QLatin1Char('/') + prefix);
    }
    for (const QString& prefix : emptiedPrefixes) {
        if (!prefix.isEmpty() && !removedPrefixes.contains(prefix))
            removed.addContentsOf(home + QLatin1Char('/') + prefix);
    }
    announceRemoved(removed);
}

// The published copy is replaced before the signal, so a slot reads the new state. An action that
// leaves the machine's state unchanged gives no signal.
void SmartScanViewModel::send(Action action)
{
    machine_.send(std::move(action));
    if (machine_.state() == state_)
        return;
    state_ = machine_.state();
    Q_EMIT stateChanged();
}

// With no scan under way scanGeneration_ is empty and equals no generation, so every late event is
// refused.
bool SmartScanViewModel::isCurrent(const QUuid& generation) const
{
    return scanGeneration_ == generation;
}

void SmartScanViewModel::clearScan()
{
    scanGeneration_.reset();
    activeService_.reset();
}

void SmartScanViewModel::setScanOrigin(ScanOrigin origin)
{
    if (origin == scanOrigin_)
        return;
    scanOrigin_ = std::move(origin);
    Q_EMIT scanOriginChanged();
}

void SmartScanViewModel::setScanKind(ScanKind kind)
{
    if (kind == scanKind_)
        return;
    scanKind_ = kind;
    Q_EMIT scanKindChanged();
}

// The list model is filled before the signal, so listeners find both in step. Nothing is stored
// here; addRoot() does that itself.
void SmartScanViewModel::setAuthorizedRoots(QList<AuthorizedScanRoot> roots)
{
    if (roots == authorizedRoots_)
        return;
    authorizedRoots_ = std::move(roots);
    authorizedRootModel_->setRoots(authorizedRoots_);
    Q_EMIT authorizedRootsChanged();
}

void SmartScanViewModel::addRoot(const AuthorizedScanRoot& root)
{
    QList<AuthorizedScanRoot> roots = authorizedRoots_;
    // The same bookmark is the same folder, whatever the name or identifier: the new root
    // replaces it, a built-in one included.
    roots.removeIf([&](const AuthorizedScanRoot& listed) { return listed.bookmarkData == root.bookmarkData; });
    // The sort is stable, so a new root comes after listed ones that compare equal by name. Adding
    // Movies to Applications and Projects puts it between them.
    roots.append(root);
    std::stable_sort(roots.begin(), roots.end(), [](const AuthorizedScanRoot& left, const AuthorizedScanRoot& right) {
        return standardCompare(left.displayName, right.displayName) < 0;
    });
    setAuthorizedRoots(std::move(roots));
    // Saves the whole list, built-in roots included, so the constructor finds them stored next
    // time and does not append them.
    rootStore_.save(authorizedRoots_);
}

// The list may lack the home root, as addRoot() can replace a built-in entry that has the same
// bookmark. A fresh one is then made for the caller and not added to the list.
AuthorizedScanRoot SmartScanViewModel::homeRoot() const
{
    const auto listed = std::find_if(authorizedRoots_.cbegin(), authorizedRoots_.cend(),
                                     [](const AuthorizedScanRoot& root) { return root.id == homeRootID; });
    return listed != authorizedRoots_.cend() ? *listed : freshHomeRoot();
}

AuthorizedScanRoot SmartScanViewModel::freshHomeRoot() const
{
    return corvane::makeHomeRoot(paths(), now());
}

AuthorizedScanRoot SmartScanViewModel::builtInApplicationsRoot() const
{
    return corvane::makeApplicationsRoot(system(), now());
}

AppPaths SmartScanViewModel::paths() const
{
    return environment_.paths ? *environment_.paths : AppPaths::fromEnvironment();
}

SystemLocations SmartScanViewModel::system() const
{
    return environment_.system ? *environment_.system : SystemLocations::production();
}

QDateTime SmartScanViewModel::now() const
{
    return environment_.now ? environment_.now() : QDateTime::currentDateTimeUtc();
}

} // namespace corvane
