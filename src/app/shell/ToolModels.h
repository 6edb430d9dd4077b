#pragma once

#include "access/MacPermissionService.h"
#include "app/shell/InstallersSetup.h"
#include "app/shell/RouteState.h"
#include "app/shell/ToolValues.h"
#include "cleanup/plan/CleanupPlanViewModel.h"
#include "cleanup/plan/ProductionCleanupExecutionViewModel.h"
#include "cleanup/removal/InterruptedRemovalSweep.h"
#include "platform/concurrency/Clock.h"
#include "platform/foundation/AppPaths.h"
#include "platform/foundation/ValueRowsModel.h"
#include "tools/aiclutter/AIClutterViewModel.h"
#include "tools/duplicates/DuplicateFinderViewModel.h"
#include "tools/junk/JunkCleanupViewModel.h"
#include "tools/largefiles/LargeOldFilesViewModel.h"
#include "tools/leftovers/AppLeftoversViewModel.h"
#include "tools/photos/SimilarPhotosViewModel.h"
#include "tools/screenshots/view/ScreenshotFinderViewModel.h"
#include "tools/simulators/SimulatorInventoryService.h"
#include "tools/smartscan/SmartScanViewModel.h"
#include "tools/status/view/StatusModel.h"
#include "tools/uninstaller/AppUninstallerViewModel.h"
#include "tools/veviroduz/view/VevirOduzToolViewModel.h"

#include <QObject>
#include <QPointer>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace corvane {

class AppDependencies;
class BackgroundItemRemoving;
class BackgroundItemScanning;
class BackgroundItemsViewModel;
class ApplicationPermissionRevoking;
class ApplicationPermissionScanning;
class ApplicationPermissionsViewModel;
class CapabilityProvider;
class DiskWorkCoordinator;
class DeveloperCleanupPreferencesStore;
class ApplicationUpdateDestinationOpening;
class FullDiskAccessChecking;
class InstalledAppUpdateScanning;
class InstalledAppUpdaterViewModel;
class LoginItemRemoving;
class LoginItemScanning;
class LoginItemsViewModel;
class LastScanLedger;
class MacHealthModel;
class PerformanceMonitoring;
class PerformanceViewModel;
class PrivilegedMaintenanceHelperManaging;
class ScreenshotScanning;
class SimulatorManagementViewModel;
class SmartCleanController;
class SmartCleanDeveloperStep;
class SmartScanViewModel;
class TuneUpModel;
class UserDefaults;

// The tools of the main window: builds each tool's view model once, in a fixed order, wired to
// its services, and keeps them for the window's life. After any change signal of a tool it
// reads every tool's value again on the next turn of the event loop and republishes the routes
// that hold results, the busy routes, the authorized roots and whether the Installers tab is
// offered, each only when it changed. GUI thread.
class ToolModels : public QObject {
    Q_OBJECT
    Q_MOC_INCLUDE("tools/smartscan/SmartScanViewModel.h")
    Q_MOC_INCLUDE("tools/simulators/SimulatorManagementViewModel.h")
    Q_MOC_INCLUDE("tools/smartscan/screens/SmartCleanController.h")
    Q_MOC_INCLUDE("tools/tuneup/TuneUpModel.h")
    Q_MOC_INCLUDE("tools/developercleanup/DeveloperCleanupPreferencesStore.h")
    Q_MOC_INCLUDE("tools/startup/LoginItemsViewModel.h")
    Q_MOC_INCLUDE("tools/startup/BackgroundItemsViewModel.h")
    Q_MOC_INCLUDE("tools/permissions/ApplicationPermissionsViewModel.h")
    Q_MOC_INCLUDE("tools/updates/InstalledAppUpdaterViewModel.h")
    Q_MOC_INCLUDE("tools/performance/PerformanceViewModel.h")
    Q_PROPERTY(corvane::SmartScanViewModel* scan READ scan CONSTANT)
    Q_PROPERTY(corvane::CleanupPlanViewModel* cleanupPlan READ cleanupPlan CONSTANT)
    Q_PROPERTY(corvane::ProductionCleanupExecutionViewModel* cleanupExecution READ cleanupExecution CONSTANT)
    Q_PROPERTY(corvane::AIClutterViewModel* aiClutter READ aiClutter CONSTANT)
    Q_PROPERTY(corvane::InstallersViewModel* installers READ installers CONSTANT)
    Q_PROPERTY(corvane::SimulatorManagementViewModel* simulators READ simulators CONSTANT)
    Q_PROPERTY(corvane::JunkCleanupViewModel* junk READ junk CONSTANT)
    Q_PROPERTY(corvane::AppUninstallerViewModel* appUninstaller READ appUninstaller CONSTANT)
    Q_PROPERTY(corvane::InstalledAppUpdaterViewModel* appUpdater READ appUpdater CONSTANT)
    Q_PROPERTY(corvane::TuneUpModel* tuneUp READ tuneUp CONSTANT)
    Q_PROPERTY(corvane::AppLeftoversViewModel* appLeftovers READ appLeftovers CONSTANT)
    Q_PROPERTY(corvane::LargeOldFilesViewModel* largeOldFiles READ largeOldFiles CONSTANT)
    Q_PROPERTY(corvane::ScreenshotFinderViewModel* screenshotFinder READ screenshotFinder CONSTANT)
    Q_PROPERTY(corvane::VevirOduzToolViewModel* vevirOduz READ vevirOduz CONSTANT)
    Q_PROPERTY(corvane::ApplicationPermissionsViewModel* applicationPermissions READ applicationPermissions CONSTANT)
    Q_PROPERTY(corvane::LoginItemsViewModel* loginItems READ loginItems CONSTANT)
    Q_PROPERTY(corvane::BackgroundItemsViewModel* backgroundItems READ backgroundItems CONSTANT)
    Q_PROPERTY(corvane::DuplicateFinderViewModel* duplicates READ duplicates CONSTANT)
    Q_PROPERTY(corvane::SimilarPhotosViewModel* similarPhotos READ similarPhotos CONSTANT)
    // One for the window, shared by the Performance page and the Mac Health page.
    Q_PROPERTY(corvane::PerformanceViewModel* performance READ performance CONSTANT)
    // The Status page's live model; it samples only while the page is shown.
    Q_PROPERTY(corvane::StatusModel* status READ status CONSTANT)
    // The pinned developer places, shared by Smart Scan's clean and the Developer Files page.
    Q_PROPERTY(corvane::DeveloperCleanupPreferencesStore* developerPreferences READ developerPreferences CONSTANT)
    // The Smart Scan clean, which goes on while the user is on another page.
    Q_PROPERTY(corvane::SmartCleanController* smartClean READ smartClean CONSTANT)
    // Route names, in the routes' order.
    Q_PROPERTY(QStringList routesWithResults READ routesWithResultsList NOTIFY routesWithResultsChanged)
    // BusyRouteRole per busy route, in the routes' order.
    Q_PROPERTY(corvane::ValueRowsModel* busyRoutes READ busyRouteRows CONSTANT)
    Q_PROPERTY(bool showsInstallersTab READ showsInstallersTab NOTIFY showsInstallersTabChanged)
    // The window's folder grants, for the pages that hand them on.
    Q_PROPERTY(QList<corvane::AuthorizedScanRoot> authorizedRootList READ authorizedRoots NOTIFY authorizedRootsChanged)

public:
    enum class BusyRouteRole {
        route = Qt::UserRole + 1, // the route's name
        mark, // its busy mark (see RouteState)
    };
    Q_ENUM(BusyRouteRole)

    // What App Permissions is built with; each field left empty takes the application's own.
    struct ApplicationPermissionsSetup {
        std::shared_ptr<const ApplicationPermissionScanning> scanner; // the user's and the system's databases
        std::shared_ptr<const ApplicationPermissionRevoking> revoker; // the system's reset tool
        std::shared_ptr<const FullDiskAccessChecking> fullDiskAccessChecker; // the host's checker
        Clock* clock = nullptr; // the system clock; paces the minimum scanning moment
    };

    // What Updates scans and hands off with; each field left empty takes the application's own.
    struct AppUpdaterSetup {
        std::shared_ptr<const InstalledAppUpdateScanning> scanner; // the standard folders and the network
        std::shared_ptr<const ApplicationUpdateDestinationOpening> destinationOpener; // the desktop
    };

    struct Setup {
        const CapabilityProvider* capabilities = nullptr; // the direct edition's when null
        const AppDependencies* dependencies = nullptr; // required
        // Shown in cleanup receipts; empty gives "Development".
        QString applicationVersion;
        // The app's own folders; none leaves every folder alone (tests).
        std::optional<AppPaths> paths;
        // The application's turn for disk-heavy work when null.
        DiskWorkCoordinator* diskWork = nullptr;
        // The settings, where the authorized folders are kept; required.
        UserDefaults* defaults = nullptr;
        // What Smart Scan is built with beside the turn, the folders and the settings above; the
        // application passes nothing (tests do).
        SmartScanViewModel::Environment smartScan;
        // Shows the folder picker; without one every choice of a folder counts as cancelled.
        FolderPickerPresenter folderPicker;
        // What AI Clutter is built with; the application passes nothing (tests do).
        AIClutterViewModel::Environment aiClutter;
        // What Installers is built with; the application passes nothing (tests do).
        InstallersSetup installers;
        // What Simulators runs the simulator tool through; the application passes nothing (tests do).
        std::optional<SimulatorInventoryService> simulatorInventory;
        // What System Junk is built with; the application passes nothing, so it gets a service of
        // its own over the standard places, the settings above and the disk-work turn above.
        JunkCleanupViewModel::Environment junk;
        // What App Leftovers scans and removes with; the application passes nothing, so it gets
        // the standard scan of the home folder's Library and the disk-work turn above.
        AppLeftoversViewModel::Environment appLeftovers;
        // What Large & Old Files scans with; the application passes nothing, so it gets the
        // personal scan over the home index, the disk-work turn and the folders above, and the
        // system clock for its "now".
        LargeOldFilesViewModel::Environment largeOldFiles;
        Clock* largeOldFilesClock = nullptr;
        // What Screenshots scans and removes with; the application passes nothing, so it gets the
        // standard scan in the disk-work turn above and the user's Trash.
        std::shared_ptr<ScreenshotScanning> screenshotScanner;
        ScreenshotFinderViewModel::Environment screenshots;
        // What the Space Map is built with; the application passes nothing, so it scans with the
        // fast scan over the inventory, the disk-work turn and the folders above.
        VevirOduzToolViewModel::Environment vevirOduz;
        // What App Uninstaller is built with; the application passes only the panel behind
        // "Choose app…", so it lists the standard places and moves to the user's Trash.
        AppUninstallerEnvironment appUninstaller;
        SafeApplicationUninstallExecutor::MoveToTrash appUninstallerMoveToTrash;
        // What Startup Items reads and removes login items with; the application passes nothing,
        // so it gets the session's autostart entries.
        std::shared_ptr<const LoginItemScanning> loginItemScanner;
        std::shared_ptr<const LoginItemRemoving> loginItemRemover;
        // What Background Items reads, removes and turns the helper on with; the application
        // passes nothing, so it gets the user's launchd and systemd folders, the maintenance
        // helper's removal and the helper as systemd knows it.
        std::shared_ptr<const BackgroundItemScanning> backgroundItemScanner;
        std::shared_ptr<const BackgroundItemRemoving> backgroundItemRemover;
        std::shared_ptr<const PrivilegedMaintenanceHelperManaging> maintenanceHelperManager;
        // What App Permissions reads, takes back and checks with; the application passes nothing.
        ApplicationPermissionsSetup applicationPermissions;
        // What Updates scans and hands off with; the application passes nothing.
        AppUpdaterSetup appUpdater;
        // What Duplicates is built with; the application passes nothing, so it scans with the
        // application's preparation and detector in the disk-work turn above, and keeps its
        // ignore rules in the settings above.
        DuplicateFinderViewModel::Environment duplicates;
        // What Similar Photos is built with; the application passes nothing, so it walks, detects
        // and reads the photo library as the application does, in the disk-work turn above, and
        // keeps its ignore rules in the settings above.
        SimilarPhotosViewModel::Environment similarPhotos;
        // What Performance measures, quits and pauses with; the application passes nothing, so it
        // gets a monitor of this machine of its own and the clock that counts through sleep.
        std::shared_ptr<PerformanceMonitoring> performanceMonitor;
        Clock* performanceClock = nullptr;
        // What the Status page's model samples and acts with; the application passes nothing, so
        // it gets a sampler of its own, the host's facts and the helper above (or systemd's).
        std::optional<StatusModel::Environment> status;
        // The application's Mac Health, whose startup audit lets go of what the tools remove;
        // none leaves it out (tests). It must outlive the tools.
        MacHealthModel* macHealth = nullptr;
        // Where the start page tags keep what each last scan found; none puts the records in the
        // app's support folder when the folders above are given, else keeps none (tests).
        std::optional<QString> lastScanRecords;
    };

    // Reads a tool's view model into the tools' values.
    using ReadValue = std::function<void(ToolValues&)>;

    explicit ToolModels(const Setup& setup, QObject* parent = nullptr);
    ~ToolModels() override;

    SmartScanViewModel* scan() const { return scan_.get(); }
    CleanupPlanViewModel* cleanupPlan() const { return cleanupPlan_.get(); }
    ProductionCleanupExecutionViewModel* cleanupExecution() const { return cleanupExecution_.get(); }
    AIClutterViewModel* aiClutter() const { return aiClutter_.get(); }
    InstallersViewModel* installers() const { return installers_.get(); }
    SimulatorManagementViewModel* simulators() const { return simulators_.get(); }
    JunkCleanupViewModel* junk() const { return junk_.get(); }
    AppUninstallerViewModel* appUninstaller() const { return appUninstaller_.get(); }
    InstalledAppUpdaterViewModel* appUpdater() const { return appUpdater_.get(); }
    TuneUpModel* tuneUp() const { return tuneUp_.get(); }
    AppLeftoversViewModel* appLeftovers() const { return appLeftovers_.get(); }
    LargeOldFilesViewModel* largeOldFiles() const { return largeOldFiles_.get(); }
    ScreenshotFinderViewModel* screenshotFinder() const { return screenshotFinder_.get(); }
    VevirOduzToolViewModel* vevirOduz() const { return vevirOduz_.get(); }
    ApplicationPermissionsViewModel* applicationPermissions() const { return applicationPermissions_.get(); }
    LoginItemsViewModel* loginItems() const { return loginItems_.get(); }
    BackgroundItemsViewModel* backgroundItems() const { return backgroundItems_.get(); }
    DuplicateFinderViewModel* duplicates() const { return duplicates_.get(); }
    SimilarPhotosViewModel* similarPhotos() const { return similarPhotos_.get(); }
    PerformanceViewModel* performance() const { return performance_.get(); }
    StatusModel* status() const { return status_.get(); }
    DeveloperCleanupPreferencesStore* developerPreferences() const { return developerPreferences_.get(); }
    SmartCleanController* smartClean() const { return smartClean_.get(); }
    LastScanLedger* lastScans() const { return lastScans_.get(); }
    // What removal runs killed in an earlier launch had removed, as the sweep at this launch
    // found them: every tag lowers for them once.
    void takeOffCutShortRemovals(const std::vector<InterruptedRemovalSweep::CutShortPath>& paths);

    // Every tool as read after the latest change.
    const ToolValues& values() const { return values_; }
    const QSet<AppRoute>& routesWithResults() const { return routeState_.routesWithResults; }
    const QHash<AppRoute, int>& busyRoutes() const { return routeState_.busyRoutes; }
    const QList<AuthorizedScanRoot>& authorizedRoots() const { return routeState_.authorizedRoots; }
    bool showsInstallersTab() const { return routeState_.showsInstallersTab; }

    // How each tool joins the shell when it is built: any signal of `viewModel` has `read`
    // run again, with every other tool's, on the next turn, for as long as `viewModel` exists.
    void watch(QObject* viewModel, ReadValue read);

    QStringList routesWithResultsList() const;
    ValueRowsModel* busyRouteRows() const { return busyRouteRows_; }
    // The folders the Large & Old Files page is handed: the window's grants, then the personal
    // files and the shared folder, made afresh at each call.
    Q_INVOKABLE QList<corvane::AuthorizedScanRoot> largeOldFilesRootList() const;
    // The page's "Choose location…": asks for a folder and scans it alone; a cancel does nothing.
    Q_INVOKABLE void chooseLargeOldFilesLocation();

Q_SIGNALS:
    void routesWithResultsChanged();
    void busyRoutesChanged();
    void authorizedRootsChanged();
    void showsInstallersTabChanged();
    // After the summaries, whenever any tool's value changed.
    void toolValuesChanged();

private Q_SLOTS:
    void scheduleRefresh();

private:
    struct Watched {
        QPointer<QObject> viewModel; // a tool that is gone reads as never built
        ReadValue read;
    };

    void refresh();
    void refreshBusyRouteRows();
    ToolValues readValues() const;

    std::unique_ptr<SmartScanViewModel> scan_;
    std::unique_ptr<VevirOduzToolViewModel> vevirOduz_;
    std::unique_ptr<LargeOldFilesViewModel> largeOldFiles_;
    std::unique_ptr<CleanupPlanViewModel> cleanupPlan_;
    std::unique_ptr<ProductionCleanupExecutionViewModel> cleanupExecution_;
    std::unique_ptr<ScreenshotFinderViewModel> screenshotFinder_;
    std::unique_ptr<AppUninstallerViewModel> appUninstaller_;
    std::unique_ptr<InstalledAppUpdaterViewModel> appUpdater_;
    std::unique_ptr<InstallersViewModel> installers_;
    std::unique_ptr<AppLeftoversViewModel> appLeftovers_;
    std::unique_ptr<BackgroundItemsViewModel> backgroundItems_;
    std::unique_ptr<ApplicationPermissionsViewModel> applicationPermissions_;
    std::unique_ptr<LoginItemsViewModel> loginItems_;
    std::unique_ptr<AIClutterViewModel> aiClutter_;
    std::unique_ptr<SimulatorManagementViewModel> simulators_;
    std::unique_ptr<JunkCleanupViewModel> junk_;
    std::unique_ptr<TuneUpModel> tuneUp_;
    std::unique_ptr<StatusModel> status_;
    std::unique_ptr<DuplicateFinderViewModel> duplicates_;
    std::unique_ptr<SimilarPhotosViewModel> similarPhotos_;
    std::unique_ptr<PerformanceViewModel> performance_;
    std::unique_ptr<DeveloperCleanupPreferencesStore> developerPreferences_;
    std::unique_ptr<SmartCleanDeveloperStep> smartCleanDeveloperStep_;
    std::unique_ptr<SmartCleanController> smartClean_;
    // After the tools, so it goes before them.
    std::unique_ptr<LastScanLedger> lastScans_;

    AppPaths paths_;
    std::shared_ptr<PermissionService> folderChooser_;
    std::vector<Watched> watched_;
    bool refreshPending_ = false;
    ToolValues values_;
    RouteState routeState_;
    ValueRowsModel* busyRouteRows_;
};

} // namespace corvane
