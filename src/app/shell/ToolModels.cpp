#include "app/shell/ToolModels.h"

#include "access/FullDiskAccessSettingsOpener.h"
#include "access/HostFullDiskAccessChecker.h"
#include "app/AppDependencies.h"
#include "app/shell/AIClutterValue.h"
#include "app/shell/AppLeftoversValue.h"
#include "app/shell/AppUninstallerValue.h"
#include "app/shell/CleanupExecutionValue.h"
#include "app/shell/DuplicateScanSetup.h"
#include "app/shell/DuplicatesValue.h"
#include "app/shell/InstallersValue.h"
#include "app/shell/JunkValue.h"
#include "app/shell/KeptResultTags.h"
#include "app/shell/LargeOldFilesValue.h"
#include "app/shell/LastScanLedger.h"
#include "app/shell/LastScanLedgerTags.h"
#include "app/shell/RemovalAnnouncements.h"
#include "app/shell/RouteSwitch.h"
#include "app/shell/SavedDuplicateResults.h"
#include "app/shell/ScreenshotsValue.h"
#include "app/shell/SimilarPhotosValue.h"
#include "app/shell/SimulatorsValue.h"
#include "app/shell/SmartScanValue.h"
#include "cleanup/preflight/LocalCleanupPreflightService.h"
#include "cleanup/preflight/PreflightWorkers.h"
#include "cleanup/recovery/RecoveryRestorationStore.h"
#include "disk/DiskWorkCoordinator.h"
#include "platform/concurrency/BootTimeClock.h"
#include "platform/concurrency/Clock.h"
#include "platform/concurrency/WhenFinished.h"
#include "platform/foundation/CapabilityProvider.h"
#include "platform/foundation/PathText.h"
#include "platform/foundation/SystemLocations.h"
#include "tools/applications/ApplicationTrashMover.h"
#include "tools/developercleanup/DeveloperCleanupPreferencesStore.h"
#include "tools/developercleanup/StagingDeveloperFolderCleanupService.h"
#include "tools/largefiles/LocalLargeOldFileTrashService.h"
#include "tools/leftovers/LeftoverRemoval.h"
#include "tools/leftovers/RegisteredApplication.h"
#include "tools/lifecycle/RemovedPaths.h"
#include "tools/maintenance/SystemdMaintenanceHelperManager.h"
#include "tools/performance/LocalPerformanceMonitorService.h"
#include "tools/performance/PerformanceViewModel.h"
#include "tools/permissions/ApplicationPermissionsViewModel.h"
#include "tools/permissions/TCCApplicationPermissionResetService.h"
#include "tools/permissions/TCCApplicationPermissionScanService.h"
#include "tools/screenshots/ScreenshotScanService.h"
#include "tools/simulators/SimulatorManagementViewModel.h"
#include "tools/smartscan/SmartScanReport.h"
#include "tools/smartscan/SmartScanState.h"
#include "tools/smartscan/SmartScanViewModel.h"
#include "tools/smartscan/screens/SmartCleanController.h"
#include "tools/smartscan/screens/SmartCleanDeveloperStep.h"
#include "tools/smartscan/screens/SmartCleanFixOutcomes.h"
#include "tools/startup/BackgroundItemsViewModel.h"
#include "tools/startup/LegacyBackgroundItemScanService.h"
#include "tools/startup/LegacyLoginItemRemovalService.h"
#include "tools/startup/LegacyLoginItemScanService.h"
#include "tools/startup/LoginItemsViewModel.h"
#include "tools/startup/PrivilegedBackgroundItemRemovalService.h"
#include "tools/tuneup/TuneUpModel.h"
#include "tools/updates/InstalledAppUpdateCheckSettings.h"
#include "tools/updates/InstalledAppUpdateScanService.h"
#include "tools/updates/InstalledAppUpdateSources.h"
#include "tools/updates/InstalledAppUpdaterViewModel.h"
#include "tools/updates/MacApplicationUpdateDestinationOpener.h"

#include <QMetaEnum>
#include <QMetaMethod>

namespace corvane {

namespace {

// A folder dialog asked where to open by no one opens in `folder`, not wherever the process
// happened to start.
FolderPickerPresenter openingIn(FolderPickerPresenter presenter, const QString& folder)
{
    if (!presenter)
        return presenter;
    return [presenter = std::move(presenter), folder](const FolderPickerRequest& request,
                                                      FolderPickerCompletion completion) {
        FolderPickerRequest placed = request;
        if (placed.directory.isEmpty())
            placed.directory = QUrl::fromLocalFile(folder);
        presenter(placed, std::move(completion));
    };
}

} // namespace

ToolModels::ToolModels(const Setup& setup, QObject* parent)
    : QObject(parent)
    , paths_(setup.paths.value_or(AppPaths::fromEnvironment()))
    , busyRouteRows_(ValueRowsModel::forRoles<BusyRouteRole>(this))
{
    Q_ASSERT(setup.dependencies);
    Q_ASSERT(setup.defaults);
    const DirectCapabilityProvider directEdition;
    const CapabilityProvider& capabilities = setup.capabilities ? *setup.capabilities : directEdition;
    const AppDependencies& dependencies = *setup.dependencies;
    const DistributionEdition edition = capabilities.edition();
    const QString version =
        setup.applicationVersion.isEmpty() ? QStringLiteral("Development") : setup.applicationVersion;

    // The tools are built in a fixed order: Smart Scan, Space Map, Large & Old Files, the
    // verified cleanup's plan and run, Duplicates, Similar Photos, Screenshots, Applications,
    // Updates, Installers, App Leftovers, App Permissions, Background Items, Startup Items,
    // Tune-up, Status, AI Clutter, System Junk, Performance, Simulators. A tool not built yet
    // has no view model and reads as idle without results.

    // Smart Scan keeps the authorized folders under their one key and hands the inventory store to
    // the developer scans it starts.
    SmartScanViewModel::Environment scanEnvironment = setup.smartScan;
    scanEnvironment.diskWork = setup.diskWork;
    scanEnvironment.paths = setup.paths;
    scanEnvironment.defaults = setup.defaults;
    scan_ = std::make_unique<SmartScanViewModel>(
        std::make_shared<MacPermissionService>(capabilities.usesSecurityScopedFolders(),
                                               openingIn(setup.folderPicker, paths_.home())),
        AuthorizedRootStore(*setup.defaults, AuthorizedRootStore::defaultKey()), dependencies.inventoryStore(),
        std::move(scanEnvironment));
    watch(scan_.get(), [model = scan_.get()](ToolValues& values) { values.scan = smartScanValue(*model); });
    folderChooser_ = scan_->permissionService();

    // The Space Map scans the startup volume in the disk-work turn above, judges items against
    // the home folder above, and hands the recovery store to the uninstallers of the ticked
    // applications.
    VevirOduzToolViewModel::Environment vevirOduz = setup.vevirOduz;
    if (!vevirOduz.diskWork)
        vevirOduz.diskWork = setup.diskWork;
    if (vevirOduz.homeFolder.isEmpty() && setup.paths)
        vevirOduz.homeFolder = setup.paths->home();
    if (!vevirOduz.recoveryStore)
        vevirOduz.recoveryStore = dependencies.recoveryStore();
    vevirOduz_ = std::make_unique<VevirOduzToolViewModel>(dependencies.inventoryStore(), edition, std::move(vevirOduz));
    watch(vevirOduz_.get(), [model = vevirOduz_.get()](ToolValues& values) {
        values.vevirOduz.phase = QString::fromLatin1(
            QMetaEnum::fromType<VevirOduzToolViewModel::State>().valueToKey(static_cast<int>(model->stateCase())));
        values.vevirOduz.hasMap = model->hasMap();
        values.vevirOduz.lastRemoval = {model->removalSerial(), model->lastRemoval().itemCount,
                                        model->lastRemoval().bytes};
    });

    // Large & Old Files reads the shared inventory, scans in the disk-work turn above and moves
    // to the user's Trash through the checks of the shared remover.
    LargeOldFilesViewModel::Environment largeOldFiles = setup.largeOldFiles;
    if (!largeOldFiles.diskWork)
        largeOldFiles.diskWork = setup.diskWork;
    if (!largeOldFiles.paths)
        largeOldFiles.paths = setup.paths;
    if (!largeOldFiles.defaults)
        largeOldFiles.defaults = setup.defaults;
    largeOldFiles_ = std::make_unique<LargeOldFilesViewModel>(
        dependencies.inventoryStore(),
        [clock = setup.largeOldFilesClock ? setup.largeOldFilesClock : &Clock::system()] { return clock->now(); },
        std::make_shared<LocalLargeOldFileTrashService>(UserSelectedFileTrashService::hostMoveToTrash()),
        std::move(largeOldFiles));
    watch(largeOldFiles_.get(),
          [model = largeOldFiles_.get()](ToolValues& values) { values.largeOldFiles = largeOldFilesValue(*model); });

    // The plan has its own preflight service and makes its own preparation service over it,
    // so its caches are never shared with another tool's.
    cleanupPlan_ = std::make_unique<CleanupPlanViewModel>(dependencies.inventoryStore(),
                                                          makeApplicationPreflightService(), nullptr, version, edition);
    cleanupExecution_ = std::make_unique<ProductionCleanupExecutionViewModel>(
        dependencies.recoveryStore(), edition, setup.diskWork ? *setup.diskWork : DiskWorkCoordinator::shared());
    watch(cleanupExecution_.get(), [model = cleanupExecution_.get()](ToolValues& values) {
        values.cleanupExecution = cleanupExecutionValue(model->state());
    });

    // Screenshots: one scan service for the window, scanning in the disk-work turn above; each
    // removal makes its own trash service over the user's Trash.
    std::shared_ptr<ScreenshotScanning> screenshotScanner = setup.screenshotScanner;
    if (!screenshotScanner) {
        ScreenshotScanService::Environment screenshotScan;
        screenshotScan.diskWork = setup.diskWork;
        if (setup.paths)
            screenshotScan.homePath = setup.paths->home();
        screenshotScanner = ScreenshotScanService::standard(std::move(screenshotScan));
    }
    ScreenshotFinderViewModel::Environment screenshots = setup.screenshots;
    if (!screenshots.defaults)
        screenshots.defaults = setup.defaults;
    screenshotFinder_ = std::make_unique<ScreenshotFinderViewModel>(
        std::move(screenshotScanner), dependencies.recoveryStore(), std::move(screenshots));
    watch(screenshotFinder_.get(),
          [model = screenshotFinder_.get()](ToolValues& values) { values.screenshots = screenshotsValue(*model); });

    // Applications: the direct edition's list of the standard places, whatever this build is,
    // moved to the user's Trash, the list read again after each removal.
    SafeApplicationUninstallExecutor::MoveToTrash uninstallerMove = setup.appUninstallerMoveToTrash;
    if (!uninstallerMove)
        uninstallerMove = ApplicationTrashMover::homeTrashMove();
    appUninstaller_ = std::make_unique<AppUninstallerViewModel>(
        DistributionEdition::direct, std::nullopt, dependencies.recoveryStore(), std::move(uninstallerMove),
        ListReload::afterRemoval, setup.appUninstaller);
    watch(appUninstaller_.get(), [model = appUninstaller_.get()](ToolValues& values) {
        values.appUninstaller = appUninstallerValue(model->state());
    });

    // Updates scans the system's and the home folder's applications against the App Store and
    // their own feeds, and hands updates to the desktop or to the applications themselves.
    const QString home = setup.paths.value_or(AppPaths::fromEnvironment()).home();
    const SystemLocations system = SystemLocations::production();
    AppUpdaterSetup appUpdater = setup.appUpdater;
    if (!appUpdater.scanner) {
        appUpdater.scanner = std::make_shared<InstalledAppUpdateScanService>(InstalledAppUpdateScanService::make(
            InstalledAppUpdateCheckSettings::current(), InstalledAppUpdateSources::standard(system, home)));
    }
    if (!appUpdater.destinationOpener)
        appUpdater.destinationOpener = std::make_shared<MacApplicationUpdateDestinationOpener>();
    appUpdater_ = std::make_unique<InstalledAppUpdaterViewModel>(
        std::move(appUpdater.scanner), std::move(appUpdater.destinationOpener), setup.defaults);
    watch(appUpdater_.get(),
          [model = appUpdater_.get()](ToolValues& values) { values.appUpdater.hasResults = model->hasResult(); });
    // A Smart Scan whose update check gave a list checked the same apps: the Updates page no
    // longer says "never checked".
    connect(scan_.get(), &SmartScanViewModel::stateChanged, appUpdater_.get(),
            [scan = scan_.get(), updater = appUpdater_.get()] {
                const SmartScanReport* report = scan->state().report();
                if (report && report->checkups.appsWithUpdates)
                    updater->noteChecked(report->generatedAt);
            });

    // Installers looks in the current user's home folder and removes through the trash-finds
    // remover; it looks quietly only with Full Disk Access.
    InstallersSetup installers = setup.installers;
    installers_ = std::make_unique<InstallersViewModel>(
        installers.home ? *installers.home : AppPaths::fromEnvironment().home(),
        installers.scanInstallers ? std::move(installers.scanInstallers)
                                  : InstallersViewModel::ScanInstallers([](const QString& home) {
                                        return InstallersViewModel::scanDownloadedInstallers(home);
                                    }),
        installers.clean ? std::move(installers.clean)
                         : InstallersViewModel::Clean(&InstallersViewModel::removeInstallerFinds),
        installers.canLookQuietly ? std::move(installers.canLookQuietly)
                                  : InstallersViewModel::CanLookQuietly(&InstallersViewModel::hasFullDiskAccessProbe),
        std::move(installers.environment));
    watch(installers_.get(),
          [model = installers_.get()](ToolValues& values) { values.installers = installersValue(*model); });

    // App Leftovers scans the home folder's Library with the standard engine, three places
    // measured at once, and removes in the same disk-work turn as everything else.
    AppLeftoversViewModel::Environment leftovers = setup.appLeftovers;
    if (!leftovers.diskWork)
        leftovers.diskWork = setup.diskWork;
    if (!leftovers.defaults)
        leftovers.defaults = setup.defaults;
    if (!leftovers.remove && setup.diskWork) {
        leftovers.remove = [diskWork = setup.diskWork](const QList<OwnedApplicationItem>& items,
                                                       const QList<AppLeftoverFinding>& findings, RemovalMode mode,
                                                       const ApplicationLeftoverScanService& service,
                                                       const QString& libraryRoot, std::stop_token stop) {
            LeftoverRemovalEnvironment environment;
            environment.diskWork = diskWork;
            return removeAppLeftovers(items, findings, mode, service, libraryRoot, std::move(stop), environment);
        };
    }
    appLeftovers_ = std::make_unique<AppLeftoversViewModel>(edition, dependencies.recoveryStore(),
                                                            ApplicationLeftoverScanService::standard(home),
                                                            home + QStringLiteral("/Library"), std::move(leftovers));
    watch(appLeftovers_.get(),
          [model = appLeftovers_.get()](ToolValues& values) { values.appLeftovers = appLeftoversValue(*model); });

    // Background Items: the launch agents, daemons and units of the user's and the computer's
    // folders, removed through the maintenance helper.
    backgroundItems_ = std::make_unique<BackgroundItemsViewModel>(
        setup.backgroundItemScanner
            ? setup.backgroundItemScanner
            : std::make_shared<LegacyBackgroundItemScanService>(LegacyBackgroundItemScanService::standard()),
        setup.backgroundItemRemover ? setup.backgroundItemRemover
                                    : std::make_shared<PrivilegedBackgroundItemRemovalService>(),
        setup.maintenanceHelperManager ? setup.maintenanceHelperManager
                                       : std::make_shared<SystemdMaintenanceHelperManager>());
    watch(backgroundItems_.get(), [model = backgroundItems_.get()](ToolValues& values) {
        values.backgroundItems.hasResults = !model->records().isEmpty();
    });

    // App Permissions reads the user's and the system's privacy databases, takes grants back
    // through the system's reset tool and asks the host's Full Disk Access checker first; the
    // scanning screen stays up for at least 2.4 seconds.
    ApplicationPermissionsSetup permissions = setup.applicationPermissions;
    if (!permissions.scanner) {
        permissions.scanner = std::make_shared<TCCApplicationPermissionScanService>(
            TCCApplicationPermissionScanService::standardDatabaseURLs(home, system),
            [](const QString& bundleIdentifier) -> std::optional<QUrl> {
                if (const std::optional<QString> path = registeredApplicationURL(bundleIdentifier))
                    return QUrl::fromLocalFile(*path);
                return std::nullopt;
            });
    }
    if (!permissions.revoker)
        permissions.revoker = std::make_shared<TCCApplicationPermissionResetService>(system);
    if (!permissions.fullDiskAccessChecker) {
        permissions.fullDiskAccessChecker = std::make_shared<HostFullDiskAccessChecker>(
            QUrl::fromLocalFile(home), QUrl::fromLocalFile(system.library()));
    }
    applicationPermissions_ = std::make_unique<ApplicationPermissionsViewModel>(
        std::move(permissions.scanner), std::move(permissions.revoker), std::move(permissions.fullDiskAccessChecker),
        std::make_shared<MacFullDiskAccessSettingsOpener>(), std::chrono::milliseconds(2400),
        permissions.clock ? *permissions.clock : Clock::system(), setup.defaults);
    watch(applicationPermissions_.get(), [model = applicationPermissions_.get()](ToolValues& values) {
        values.applicationPermissions.hasResults = !model->records().isEmpty();
    });

    // Startup Items' login items: the session's autostart entries, read and hidden directly.
    loginItems_ = std::make_unique<LoginItemsViewModel>(
        setup.loginItemScanner ? setup.loginItemScanner : std::make_shared<LegacyLoginItemScanService>(),
        setup.loginItemRemover ? setup.loginItemRemover : std::make_shared<LegacyLoginItemRemovalService>());
    watch(loginItems_.get(), [model = loginItems_.get()](ToolValues& values) {
        values.loginItems.hasResults = !model->records().isEmpty();
    });

    // AI Clutter finds and removes on its own, in the current user's home folder.
    aiClutter_ = std::make_unique<AIClutterViewModel>(setup.aiClutter);
    watch(aiClutter_.get(),
          [model = aiClutter_.get()](ToolValues& values) { values.aiClutter = aiClutterValue(*model); });

    // Simulators: one inventory service of its own, which keeps no state.
    simulators_ = std::make_unique<SimulatorManagementViewModel>(
        setup.simulatorInventory.value_or(SimulatorInventoryService()), Clock::system());
    watch(simulators_.get(),
          [model = simulators_.get()](ToolValues& values) { values.simulators = simulatorsValue(*model); });

    // System Junk has its own junk service, which no other tool shares, and remembers its last
    // scan in the settings.
    JunkCleanupViewModel::Environment junkEnvironment = setup.junk;
    if (!junkEnvironment.defaults)
        junkEnvironment.defaults = setup.defaults;
    if (!junkEnvironment.diskWork)
        junkEnvironment.diskWork = setup.diskWork;
    if (!junkEnvironment.service) {
        JunkCleanupService::Configuration junkService;
        junkService.diskWorkCoordinator = setup.diskWork;
        junkEnvironment.service = std::make_shared<JunkCleanupService>(std::move(junkService));
    }
    junk_ = std::make_unique<JunkCleanupViewModel>(std::move(junkEnvironment));
    watch(junk_.get(), [model = junk_.get()](ToolValues& values) { values.junk = junkValue(*model); });
    // A Smart Scan's junk module is System Junk's own scan: its System Junk page no longer says
    // "never checked" either.
    connect(scan_.get(), &SmartScanViewModel::stateChanged, junk_.get(), [scan = scan_.get(), junk = junk_.get()] {
        const SmartScanReport* report = scan->state().report();
        if (report && report->junk)
            junk->noteScanned(*report->junk, report->generatedAt);
    });

    // Performance: a monitor of its own, which keeps nothing between measurements; the pages
    // start and stop its observation.
    performance_ = std::make_unique<PerformanceViewModel>(
        setup.performanceMonitor ? setup.performanceMonitor : std::make_shared<LocalPerformanceMonitorService>(),
        setup.performanceClock ? *setup.performanceClock : BootTimeClock::shared());

    // Tune-up: this host's fixes and the maintenance helper as systemd sees it; the date of the
    // last tune-up is kept in the settings.
    tuneUp_ = std::make_unique<TuneUpModel>(TuneUpModel::production(setup.defaults));

    // Status: one live model per window, with a sampler of its own; it reads the helper's status
    // now and samples only while its page is shown. It has no results for the shell to read.
    StatusModel::Environment status = setup.status ? *setup.status : StatusModel::production();
    if (!setup.status && setup.maintenanceHelperManager)
        status.helperManager = setup.maintenanceHelperManager;
    status_ = std::make_unique<StatusModel>(std::move(status));

    // The Smart Scan clean lives as long as the window, over Smart Scan, the verified cleanup's
    // plan and run and the tune-up; developer cache folders go through the staging folder cleaner.
    developerPreferences_ = std::make_unique<DeveloperCleanupPreferencesStore>(*setup.defaults);
    SmartCleanDeveloperStep::Environment developerStep;
    developerStep.scan = scan_.get();
    developerStep.preferences = developerPreferences_.get();
    developerStep.cleanupPlan = cleanupPlan_.get();
    developerStep.cleanupExecution = cleanupExecution_.get();
    developerStep.stagingRoot =
        setup.paths.value_or(AppPaths::fromEnvironment()).caches() + QStringLiteral("/Removing");
    developerStep.makeFolderCleaner = StagingDeveloperFolderCleanupService::factory();
    smartCleanDeveloperStep_ = std::make_unique<SmartCleanDeveloperStep>(std::move(developerStep));
    SmartCleanController::Environment smartClean;
    smartClean.quickFixes.runnableCount = [tuneUp = tuneUp_.get()] { return tuneUp->smartScanFixes().size(); };
    // The fixes a clean planned, kept from its run for what each came to.
    auto plannedFixes = std::make_shared<QList<TuneUpFix>>();
    smartClean.quickFixes.run = [tuneUp = tuneUp_.get(), plannedFixes] {
        *plannedFixes = tuneUp->smartScanFixes();
        return tuneUp->run(*plannedFixes);
    };
    smartClean.quickFixes.outcomes = [tuneUp = tuneUp_.get(), plannedFixes] {
        return smartCleanFixOutcomes(*plannedFixes, *tuneUp);
    };
    smartClean.developerStep = smartCleanDeveloperStep_->asControllerStep();
    smartClean_ = std::make_unique<SmartCleanController>(*scan_, std::move(smartClean));

    // Duplicates starts without the results an earlier run saved, then scans with the
    // application's preparation and detector, made by its first scan.
    if (setup.paths)
        removeSavedDuplicateResults(*setup.paths);
    DuplicateFinderViewModel::Environment duplicates = setup.duplicates;
    if (!duplicates.scan.prepare || !duplicates.scan.detect)
        duplicates.scan = applicationDuplicateScanServices();
    if (!duplicates.diskWork)
        duplicates.diskWork = setup.diskWork;
    if (!duplicates.defaults)
        duplicates.defaults = setup.defaults;
    if (!duplicates.paths)
        duplicates.paths = setup.paths;
    duplicates_ = std::make_unique<DuplicateFinderViewModel>(std::move(duplicates));
    watch(duplicates_.get(),
          [model = duplicates_.get()](ToolValues& values) { values.duplicates = duplicatesValue(*model); });

    // Similar Photos holds the inventory and recovery stores for its life without using them.
    SimilarPhotosViewModel::Environment similarPhotos = setup.similarPhotos;
    if (!similarPhotos.diskWork)
        similarPhotos.diskWork = setup.diskWork;
    if (!similarPhotos.defaults)
        similarPhotos.defaults = setup.defaults;
    if (!similarPhotos.paths)
        similarPhotos.paths = setup.paths;
    similarPhotos_ = std::make_unique<SimilarPhotosViewModel>(dependencies.inventoryStore(),
                                                              dependencies.recoveryStore(), std::move(similarPhotos));
    watch(similarPhotos_.get(),
          [model = similarPhotos_.get()](ToolValues& values) { values.similarPhotos = similarPhotosValue(*model); });

    // What one tool removes leaves the others' kept results at once.
    RemovalTools removals;
    removals.smartScan = scan_.get();
    removals.junk = junk_.get();
    removals.largeOldFiles = largeOldFiles_.get();
    removals.largeOldFilesRoots = [this] { return largeOldFilesRootList(); };
    removals.duplicates = duplicates_.get();
    removals.spaceMap = vevirOduz_.get();
    removals.installers = installers_.get();
    removals.aiClutter = aiClutter_.get();
    removals.screenshots = screenshotFinder_.get();
    removals.similarPhotos = similarPhotos_.get();
    removals.appLeftovers = appLeftovers_.get();
    removals.appUninstaller = appUninstaller_.get();
    removals.simulators = simulators_.get();
    removals.backgroundItems = backgroundItems_.get();
    removals.loginItems = loginItems_.get();
    removals.macHealth = setup.macHealth;
    const QString lastScanRecords = setup.lastScanRecords.value_or(
        setup.paths ? setup.paths->applicationSupport() + QStringLiteral("/Last Scans") : QString());
    lastScans_ = std::make_unique<LastScanLedger>(lastScanRecords, setup.defaults, lastScanLedgerTags(*this));
    removals.everyRemoval = [ledger = lastScans_.get()](const RemovedPaths& removed) { ledger->takeOff(removed); };
    connectRemovals(removals, this);
    followKeptResultsWithTags(scan_.get(), aiClutter_.get(), setup.defaults, this);

    refresh();
}

void ToolModels::takeOffCutShortRemovals(const std::vector<InterruptedRemovalSweep::CutShortPath>& paths)
{
    RemovedPaths removed;
    for (const InterruptedRemovalSweep::CutShortPath& went : paths)
        removed.addSized(pathText(QByteArrayView(went.path.data(), qsizetype(went.path.size()))), went.bytes);
    lastScans_->takeOff(removed);
}

ToolModels::~ToolModels()
{
    // The view models go before this object does; what they announce on their way out is not read.
    for (const Watched& tool : watched_) {
        if (tool.viewModel)
            disconnect(tool.viewModel, nullptr, this, nullptr);
    }
}

QList<AuthorizedScanRoot> ToolModels::largeOldFilesRootList() const
{
    return largeOldFilesRoots(routeState_.authorizedRoots, paths_, SystemLocations::production(),
                              Clock::system().now());
}

void ToolModels::chooseLargeOldFilesLocation()
{
    if (!folderChooser_)
        return;
    // A folder whose bookmark could not be made is not scanned; nothing else changes.
    thenLater(
        this, folderChooser_->chooseScanRoot(),
        [model = QPointer<LargeOldFilesViewModel>(largeOldFiles_.get())](std::optional<AuthorizedScanRoot> chosen) {
            if (chosen && model)
                model->startPersonalScan(*chosen, {});
        });
}

void ToolModels::watch(QObject* viewModel, ReadValue read)
{
    watched_.push_back(Watched{viewModel, std::move(read)});
    // Every signal the view model's own classes declare: any of them may carry a change.
    const QMetaObject* meta = viewModel->metaObject();
    const QMetaMethod schedule = metaObject()->method(metaObject()->indexOfSlot("scheduleRefresh()"));
    for (int index = QObject::staticMetaObject.methodCount(); index < meta->methodCount(); ++index) {
        const QMetaMethod method = meta->method(index);
        if (method.methodType() == QMetaMethod::Signal)
            connect(viewModel, method, this, schedule);
    }
    connect(viewModel, &QObject::destroyed, this, &ToolModels::scheduleRefresh);
}

void ToolModels::scheduleRefresh()
{
    // Several changes in one turn are read once, after the view model has stored them all.
    if (refreshPending_)
        return;
    refreshPending_ = true;
    QMetaObject::invokeMethod(this, &ToolModels::refresh, Qt::QueuedConnection);
}

ToolValues ToolModels::readValues() const
{
    ToolValues values;
    for (const Watched& tool : watched_) {
        if (tool.viewModel)
            tool.read(values);
    }
    return values;
}

void ToolModels::refresh()
{
    refreshPending_ = false;
    ToolValues current = readValues();
    const bool valuesChanged = current != values_;
    values_ = std::move(current);

    // Each summary is reassigned only when it differs, so an unchanged one announces nothing.
    RouteState next = refreshRouteState(values_);
    if (next.routesWithResults != routeState_.routesWithResults) {
        routeState_.routesWithResults = std::move(next.routesWithResults);
        Q_EMIT routesWithResultsChanged();
    }
    if (next.busyRoutes != routeState_.busyRoutes) {
        routeState_.busyRoutes = std::move(next.busyRoutes);
        refreshBusyRouteRows();
        Q_EMIT busyRoutesChanged();
    }
    if (next.authorizedRoots != routeState_.authorizedRoots) {
        routeState_.authorizedRoots = std::move(next.authorizedRoots);
        Q_EMIT authorizedRootsChanged();
    }
    if (next.showsInstallersTab != routeState_.showsInstallersTab) {
        routeState_.showsInstallersTab = next.showsInstallersTab;
        Q_EMIT showsInstallersTabChanged();
    }
    if (valuesChanged)
        Q_EMIT toolValuesChanged();
}

QStringList ToolModels::routesWithResultsList() const
{
    QStringList names;
    for (const AppRoute route : allAppRoutes()) {
        if (routeState_.routesWithResults.contains(route))
            names.append(toString(route));
    }
    return names;
}

void ToolModels::refreshBusyRouteRows()
{
    QList<ValueRowsModel::Row> rows;
    for (const AppRoute route : allAppRoutes()) {
        if (const auto busy = routeState_.busyRoutes.constFind(route); busy != routeState_.busyRoutes.constEnd())
            rows.append({toString(route), busy.value()});
    }
    busyRouteRows_->setRows(std::move(rows));
}

} // namespace corvane
