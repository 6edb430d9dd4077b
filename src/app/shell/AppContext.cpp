/*
 * Builds the application's shared objects in one constructor and wires them together, mostly
 * through raw pointers and references to members that this object owns. Later objects use earlier
 * ones, so the order of the build steps matters. Stored settings travel in a circle: a setter
 * writes to the defaults store, the store's signal updates the held copy, and only then does the
 * property notify. Once the main window reports itself shown, it is remembered for the commands,
 * the root view is told and the launch actions run. The menu bar's status item decides whether
 * closing the last window ends the application.
 */
#include "AppContext.h"

#include "access/FullDiskAccessSettingsOpener.h"
#include "access/HostFullDiskAccessChecker.h"
#include "app/AppScenes.h"
#include "app/LaunchActions.h"
#include "app/MainWindowPlacement.h"
#include "app/RelaunchApplication.h"
#include "app/SplitViewDefaults.h"
#include "app/shell/AppReveal.h"
#include "app/shell/InputIdleWatch.h"
#include "app/shell/RootViewController.h"
#include "app/shell/SidebarModel.h"
#include "app/shell/SidebarRailFreeSpaceModel.h"
#include "app/shell/StorageFooterModel.h"
#include "app/shell/ToolModels.h"
#include "cleanup/recovery/RecoveryRestorationStore.h"
#include "disk/DiskIndex.h"
#include "menubar/MenuBarController.h"
#include "menubar/MenuBarStatusItem.h"
#include "navigation/AppRoute.h"
#include "navigation/OptionalTools.h"
#include "platform/apps/ApplicationLocator.h"
#include "platform/concurrency/Clock.h"
#include "platform/foundation/CapabilityProvider.h"
#include "platform/foundation/SystemLocations.h"
#include "selfupdate/UpdateConfiguration.h"
#include "selfupdate/UpdateTransport.h"
#include "settings/NoticeCenter.h"
#include "settings/quick/SettingsEnvironment.h"
#include "storage/owned/LumenfoldStorageManager.h"
#include "storage/owned/PerformanceCacheActivityCenter.h"
#include "tools/aiclutter/AITool.h"
#include "tools/photos/UnavailablePhotoLibrary.h"
#include "tools/smartscan/SmartScanViewModel.h"
#include "tools/status/view/StatusModel.h"
#include "ui/AppIconChoice.h"
#include "ui/FuzzleAppIcon.h"
#include "ui/IdleMotion.h"

#include <QCursor>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>

#include <algorithm>
#include <functional>
#include <utility>

namespace corvane {

AppContext::AppContext(AppContextSetup setup, QObject* parent)
    : QObject(parent)
    , defaults_(setup.defaults ? *setup.defaults : UserDefaults::standard())
    , hostedByTestRunner_(setup.hostedByTestRunner)
    , soundPlayer_(setup.soundPlayer)
    , makeMenuBarController_(std::move(setup.makeMenuBarController))
    , version_(std::move(setup.version))
    , idleMotion_(setup.idleMotion)
{
    // Both stored settings are bound first, as the application description starts.
    hasCompletedOnboarding_ = defaults_.boolValue(onboardingCompletedKey()).value_or(false);
    // A key that was never written reads as false, so a first run starts with the sidebar
    // unfolded.
    sidebarFolded_ = defaults_.boolValue(sidebarFoldedKey()).value_or(false);
    // Connected after both first reads, so each held copy already has its starting value when a
    // change is compared with it.
    connect(&defaults_, &UserDefaults::valueChanged, this, &AppContext::storedSettingChanged);

    // As the application description starts: the updater, the split-view widths, the minimum
    // size; then the state objects in the order the main window first reads them.
    NoticeCenter::Services notices = setup.noticeServices.value_or(
        NoticeCenter::Services{std::make_shared<HostFullDiskAccessChecker>(HostFullDiskAccessChecker::forCurrentUser()),
                               systemPhotoLibrary(),
                               std::make_shared<MacFullDiskAccessSettingsOpener>(),
                               {},
                               nullptr});
    // Services passed in without a clock take the setup's clock, which may itself be null.
    if (!notices.clock)
        notices.clock = setup.clock;
    // Copied before the move below empties notices; the Settings window later shares the same
    // access checker and opener through this copy.
    const NoticeCenter::Services settingsNotices = notices;
    noticeCenter_ = std::make_unique<NoticeCenter>(defaults_, std::move(notices));
    // Holds references to the notice centre and the defaults, so it comes after noticeCenter_.
    // Without a transport factory it is given a null transport.
    updater_ =
        std::make_unique<AppUpdater>(*noticeCenter_, setup.updates, defaults_, Clock::system(), hostedByTestRunner_,
                                     setup.makeUpdateTransport ? setup.makeUpdateTransport() : nullptr);
    clearSplitViewFrames(defaults_);
    // The namespace must be spelled out: the member of the same name hides the free function and
    // takes no argument.
    mainWindowMinimumSize_ = corvane::mainWindowMinimumSize(setup.mainScreenVisibleFrame);

    // Needed before makeRootView(), which passes this object on and asks it for the recovery
    // store.
    dependencies_ = AppDependencies::live(setup.inventory, setup.openRecoveryStore);
    appModel_ = std::make_unique<AppModel>();
    storageStatus_ = std::make_unique<StorageStatusModel>();
    macHealth_ = std::make_unique<MacHealthModel>(setup.macHealthServices ? *setup.macHealthServices
                                                                          : MacHealthModel::Services::standard(),
                                                  DirectCapabilityProvider().edition(), Clock::system());
    // The root view comes first because the next two steps reach the tools through it and connect
    // to their signals.
    makeRootView(setup);
    makeSidebar(setup);
    makeFreeSpaceCards();

    updateCommands_ = std::make_unique<UpdateCommands>(*updater_, *appModel_, commandWindows());
    updateSettingsRow_ = std::make_unique<UpdateSettingsRowModel>(*updater_, *noticeCenter_,
                                                                  UpdateConfiguration::fromBuild().siteDomain());
    // Runs after makeSidebar(), since it passes on the pointer to optionalTools_, which would
    // still be null before that.
    makeSettingsEnvironment(setup, settingsNotices);
}

AppContext::~AppContext()
{
    // Without the status item nothing leads back to a closed window.
    QGuiApplication::setQuitOnLastWindowClosed(true);
}

// Expects the defaults, models and dependencies to exist already, as it stores their addresses in
// the root view's setup. The two pickers and the reveal are made here first for the same reason.
void AppContext::makeRootView(const AppContextSetup& setup)
{
    scanRootFolderPicker_ = std::make_unique<FolderPickerPanel>();
    applicationPicker_ = std::make_unique<FolderPickerPanel>();
    Clock& clock = setup.clock ? *setup.clock : Clock::system();
    // The reveal gets the onboarding flag as it stands at launch. A missing reducesMotion callback
    // counts as motion allowed.
    reveal_ = std::make_unique<AppReveal>(hasCompletedOnboarding_, setup.reducesMotion && setup.reducesMotion(), clock);

    RootViewController::Setup root;
    root.appModel = appModel_.get();
    root.storage = storageStatus_.get();
    root.defaults = &defaults_;
    root.reveal = reveal_.get();
    root.macHealth = macHealth_.get();
    root.tools.macHealth = macHealth_.get();
    root.clock = &clock;
    root.tools.dependencies = dependencies_.get();
    root.tools.defaults = &defaults_;
    root.tools.folderPicker = scanRootFolderPicker_->presenter();
    root.tools.appUninstaller.chooseApplicationPanel = applicationPicker_->presenter();
    root.tools.applicationVersion = version_;
    root.tools.paths = setup.appPaths;
    root.tools.installers = setup.installers;
    // The status environment is replaced only when a speed tester is supplied: production services
    // with that one part swapped. Otherwise root.tools.status is left untouched.
    if (setup.speedTester) {
        StatusModel::Environment status = StatusModel::production();
        status.speedTester = setup.speedTester;
        root.tools.status = std::move(status);
    }
    root.soundPlayer = soundPlayer_;
    // Having application paths is the one test for owning folders. It decides the startup work,
    // the saving of the disk index, the icon's home folder and the dock tile host.
    const bool ownsFolders = setup.appPaths.has_value();
    root.startupWork = RootViewStartupWork::forApplication(ownsFolders, defaults_, dependencies_->recoveryStore(),
                                                           DirectCapabilityProvider().edition());
    root.startupWork.finishInterruptedRemovals = setup.finishInterruptedRemovals;
    if (ownsFolders)
        root.saveDiskIndex = [] { DiskIndex::home()->save(); };
    // Without folders of its own (under tests) the application keeps no Dock icon files either.
    // The dock tile host starts after the first apply, so it reads this launch's files rather
    // than racing their rewrite and missing its signal.
    root.applyAppIcon =
        [appIcon = AppIconTargets::forApplication(defaults_, ownsFolders ? setup.appPaths->home() : QString()),
         startHost = ownsFolders ? setup.startDockTileHost : std::function<void()>()]() mutable {
            // The icon is applied on every call, but std::exchange empties startHost before
            // running it, so a second call applies the icon and starts nothing. Changing the
            // captured function is why the lambda is mutable.
            FuzzleAppIcon::apply(appIcon);
            if (startHost)
                std::exchange(startHost, nullptr)();
        };
    rootView_ = std::make_unique<RootViewController>(std::move(root));
}

// Needs rootView_ and appModel_. A supplied detection function replaces the real probes, and then
// nothing refreshes the tools when the application becomes active.
void AppContext::makeSidebar(const AppContextSetup& setup)
{
    if (setup.optionalToolsFound) {
        optionalTools_ = std::make_unique<OptionalTools>(defaults_, *setup.optionalToolsFound);
    } else {
        // One flat list of the bundle identifiers of all AI tools; a tool may add several.
        QStringList aiApplications;
        for (const AITool tool : allAITools)
            aiApplications << bundleIdentifiers(tool);
        const OptionalToolProbes probes{
            QDir::homePath(),
            [](const QString& path) { return QFileInfo::exists(SystemLocations::production().path(path)); },
            [](const QString& identifier) { return ApplicationLocator::standard().bundlePath(identifier).has_value(); },
            aiApplications};
        // The probes are captured by value because detection can run again on a refresh, long
        // after this local has gone.
        optionalTools_ = std::make_unique<OptionalTools>(defaults_, [probes] { return detectOptionalTools(probes); });
        // The cast gives null when there is no application object or only a QCoreApplication; the
        // refresh is then not connected.
        if (auto* gui = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
            // With the tools object as receiver, the connection ends when that object is
            // destroyed, so the captured raw pointer is not used after it.
            connect(gui, &QGuiApplication::applicationStateChanged, optionalTools_.get(),
                    [tools = optionalTools_.get()](Qt::ApplicationState state) {
                        if (state == Qt::ApplicationActive)
                            tools->refresh();
                    });
        }
    }

    sidebar_ = std::make_unique<SidebarModel>(*appModel_, *optionalTools_, defaults_);
    ToolModels* tools = rootView_->tools();
    // A Smart Scan leaves the developer places out while Developer Files is hidden.
    tools->scan()->setOptionalTools(optionalTools_.get());
    // Either signal sends both lists again, so the sidebar gets results and busy routes from the
    // same moment.
    const auto activityChanged = [this, tools] {
        sidebar_->setActivity(tools->routesWithResults(), tools->busyRoutes());
    };
    connect(tools, &ToolModels::routesWithResultsChanged, sidebar_.get(), activityChanged);
    connect(tools, &ToolModels::busyRoutesChanged, sidebar_.get(), activityChanged);
    // The signals report changes only; this first call hands over whatever the tools already hold.
    activityChanged();
}

// Needs the root view for its tools and storageStatus_ for both cards.
void AppContext::makeFreeSpaceCards()
{
    inputIdleWatch_ = std::make_unique<InputIdleWatch>(systemMotionClock());
    inputIdleWatch_->watchApplication();
    // The footer's source keeps a raw pointer to the idle watch. Members are destroyed in reverse
    // order of declaration, so the footer, declared after the watch, goes first.
    storageFooter_ = std::make_unique<StorageFooterModel>(
        *storageStatus_, defaults_, StorageFooterModel::applicationSources(this, [watch = inputIdleWatch_.get()] {
            return watch->secondsSinceLastInput();
        }));
    railFreeSpace_ = std::make_unique<SidebarRailFreeSpaceModel>(*storageStatus_, defaults_,
                                                                 FuzzleReactions::applicationSources(this));

    ToolModels* tools = rootView_->tools();
    // Busy means at least one busy route: going from two routes to one still sends true, and only
    // an empty list sends false.
    const auto busyChanged = [this, tools] { storageFooter_->setBusy(!tools->busyRoutes().isEmpty()); };
    connect(tools, &ToolModels::busyRoutesChanged, storageFooter_.get(), busyChanged);
    busyChanged();
    if (auto* gui = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        connect(gui, &QGuiApplication::applicationStateChanged, storageFooter_.get(),
                [footer = storageFooter_.get()](Qt::ApplicationState state) {
                    if (state == Qt::ApplicationActive)
                        footer->applicationBecameActive();
                });
    }
}

// Takes the copied notice services, because the originals were moved into the notice centre. A
// checker or opener missing from them is replaced with the standard one here.
void AppContext::makeSettingsEnvironment(const AppContextSetup& setup, const NoticeCenter::Services& notices)
{
    const bool ownsFolders = setup.appPaths.has_value();
    SettingsEnvironment::Services services;
    services.defaults = &defaults_;
    // Without folders of its own (under tests) the window measures and clears nothing.
    services.storage = ownsFolders ? &LumenfoldStorageManager::shared() : nullptr;
    services.cacheActivity = &PerformanceCacheActivityCenter::shared();
    services.optionalTools = optionalTools_.get();
    services.soundPlayer = soundPlayer_;
    services.fullDiskAccess = notices.fullDiskAccess
        ? notices.fullDiskAccess
        : std::make_shared<HostFullDiskAccessChecker>(HostFullDiskAccessChecker::forCurrentUser());
    services.fullDiskAccessSettings = notices.fullDiskAccessSettings
        ? notices.fullDiskAccessSettings
        : std::make_shared<MacFullDiskAccessSettingsOpener>();
    // Only AppError is caught; any other exception would leave the callback.
    services.relaunch = [] {
        try {
            relaunchApplication();
        } catch (const AppError& error) {
            // The application keeps running; the user can quit and start it by hand.
            qWarning().noquote() << "Relaunch failed:" << error.description();
        }
    };
    services.version = version_;
    services.home = ownsFolders ? setup.appPaths->home() : QString();
    settingsEnvironment_ = std::make_unique<SettingsEnvironment>(std::move(services));
}

ToolModels* AppContext::toolModels() const
{
    return rootView_->tools();
}

// Creates the controller on the first call and returns the same one afterwards. The signal is
// connected before the reference is returned, so a status item installed by the caller's
// configure() is noticed.
MenuBarController& AppContext::menuBarController()
{
    if (!menuBarController_) {
        menuBarController_ = makeMenuBarController_ ? makeMenuBarController_(defaults_)
                                                    : std::make_unique<MenuBarController>(defaults_, nullptr);
        connect(menuBarController_.get(), &MenuBarController::statusItemInstalledChanged, this,
                &AppContext::statusItemChanged);
    }
    return *menuBarController_;
}

void AppContext::statusItemChanged()
{
    // The status item, its popover and the nudges live on after the main window is closed, and
    // the popover and a second launch lead back to it.
    const bool shown = menuBarController_ && menuBarController_->isStatusItemInstalled();
    // This flag belongs to the whole process: with the item shown, closing the last window no
    // longer quits; with it gone, closing quits again.
    QGuiApplication::setQuitOnLastWindowClosed(!shown);
    if (shown)
        return;
    // Turned off while no window shows: the application would run on with no way to reach it.
    const QWindowList windows = QGuiApplication::topLevelWindows();
    // Tooltips and windows with a transient parent do not count, so a dialog belonging to a hidden
    // main window is not taken for a way back. An empty list gives false.
    const bool anyShown = std::any_of(windows.begin(), windows.end(), [](const QWindow* window) {
        return window->isVisible() && window->type() != Qt::ToolTip && !window->transientParent();
    });
    if (!anyShown)
        showMainWindow();
}

qreal AppContext::mainWindowDefaultHeight() const
{
    return kMainWindowDefaultHeight;
}

QSizeF AppContext::settingsWindowSize() const
{
    return kSettingsWindowSize;
}

QString AppContext::foldSidebarTitle() const
{
    return corvane::foldSidebarCommandTitle();
}

QString AppContext::foldSidebarShortcut() const
{
    // Without the namespace this would call the member itself and recurse without end.
    return corvane::foldSidebarShortcut();
}

bool AppContext::hasRecoveryStore() const
{
    return dependencies_->recoveryStore() != nullptr;
}

void AppContext::setHasCompletedOnboarding(bool completed)
{
    // Stored even when unchanged, so the choice stays made; the notification comes back
    // through the store.
    defaults_.setValue(onboardingCompletedKey(), completed);
}

// Leaves sidebarFolded_ alone; the held value changes when the store reports the write to
// storedSettingChanged().
void AppContext::setSidebarFolded(bool folded)
{
    defaults_.setValue(sidebarFoldedKey(), folded);
}

void AppContext::storedSettingChanged(const QString& key)
{
    // Compares the stored value with the held one. With held false and true stored, held becomes
    // true and the signal fires; storing true again returns early. A removed key counts as false.
    const auto follow = [this](bool& held, const QString& storedKey, void (AppContext::*changed)()) {
        const bool current = defaults_.boolValue(storedKey).value_or(false);
        if (current == held)
            return;
        // Assigned before the signal, so a slot that reads the property gets the new value.
        held = current;
        Q_EMIT(this->*changed)();
    };
    if (key == onboardingCompletedKey())
        follow(hasCompletedOnboarding_, key, &AppContext::hasCompletedOnboardingChanged);
    else if (key == sidebarFoldedKey())
        follow(sidebarFolded_, key, &AppContext::sidebarFoldedChanged);
}

void AppContext::mainWindowVisibilityChanged()
{
    // The pointer is null when the setup gave no idle motion or that object has since been
    // destroyed.
    if (idleMotion_)
        idleMotion_->refresh();
}

void AppContext::mainWindowShown(QWindow* window)
{
    // A null window keeps the one remembered earlier.
    if (window)
        mainWindow_ = window;
    rootView_->windowShown();
    LaunchActionSteps steps;
    steps.centerMainWindow = [this] { centerMainWindowOnPointerScreen(); };
    // The popover's ways into the main window end in this window.
    steps.configureMenuBar = [this] {
        // This call is what creates the menu bar controller, so none exists until the step runs.
        menuBarController().configure(*appModel_, *storageStatus_, *macHealth_, [this] { showMainWindow(); });
    };
    steps.refreshMacHealthIfStale = [this](double maximumAgeSeconds) { macHealth_->refreshIfStale(maximumAgeSeconds); };
    steps.soundPlayer = soundPlayer_;
    performLaunchActions(steps, hostedByTestRunner_);
}

void AppContext::showMainWindow()
{
    // Null before the window first reports itself shown, and again once it is destroyed; the
    // request is then dropped.
    if (!mainWindow_)
        return;
    mainWindow_->show();
    mainWindow_->raise();
    mainWindow_->requestActivate();
}

void AppContext::openSettings()
{
    Q_EMIT settingsWindowRequested();
}

QString AppContext::routeTitle(const QString& route) const
{
    // Text that names no known route gives an empty title instead of an error.
    const std::optional<AppRoute> known = appRouteFromString(route);
    return known ? corvane::routeTitle(*known) : QString();
}

QString AppContext::routeSymbol(const QString& route) const
{
    const std::optional<AppRoute> known = appRouteFromString(route);
    return known ? routeSystemImage(*known) : QString();
}

// Moves the window to the screen chosen from the pointer's position, and leaves it in place if no
// screen is chosen or the window is missing or hidden.
void AppContext::centerMainWindowOnPointerScreen()
{
    const QList<QScreen*> screens = QGuiApplication::screens();
    QList<QRectF> frames;
    // Frames are added in the order of the screen list, so the chosen index fits both lists.
    for (const QScreen* screen : screens)
        frames.append(screen->geometry());
    // indexOf gives -1 when the primary screen is not in the list, which is passed on as no
    // primary at all.
    const qsizetype primary = screens.indexOf(QGuiApplication::primaryScreen());
    const std::optional<qsizetype> chosen =
        screenForPointer(frames, QCursor::pos(), primary >= 0 ? std::optional<qsizetype>(primary) : std::nullopt);
    if (!chosen || !mainWindow_ || !mainWindow_->isVisible())
        return;
    // Choosing uses each screen's full geometry, while placing uses the available part, which
    // leaves out space reserved by panels and docks.
    const QRectF frame = placedMainWindowFrame(screens.at(*chosen)->availableGeometry());
    mainWindow_->setGeometry(frame.toRect());
}

// The callbacks look up mainWindow_ when called, not now: the constructor builds them before any
// window is known. A hidden window counts as no main window, yet raising still shows it.
UpdateCommands::Windows AppContext::commandWindows()
{
    UpdateCommands::Windows windows;
    windows.hasMainWindow = [this] { return mainWindow_ && mainWindow_->isVisible(); };
    windows.raiseMainWindow = [this] { showMainWindow(); };
    windows.openSettings = [this] { openSettings(); };
    return windows;
}

} // namespace corvane
