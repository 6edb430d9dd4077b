#pragma once

#include "app/shell/RootViewStartupWork.h"
#include "app/shell/ToolModels.h"
#include "navigation/AppRoute.h"
#include "platform/foundation/DistributionEdition.h"

#include <QHash>
#include <QObject>
#include <QString>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <stop_token>

namespace corvane {

class AppModel;
class AppReveal;
class Clock;
class LFSoundPlayer;
class MacHealthModel;
class RootViewReporting;
class RouteTabListModel;
class SerialQueue;
class SidebarFuzzleSignal;
class SmartScanLifecycle;
class StorageStatusModel;
class ToolEventsObserver;
class UserDefaults;

// What the main window's content does besides drawing: it keeps the tools and the observer of
// their changes for the window's life, tells which route's page is shown and which tabs go
// around it, runs the start-up work, offers the fold-sidebar tip once, starts a Smart Scan when
// one is asked for, releases the results of Smart Scan and System Junk once the user has been
// away from them for a while, and waits a little for the disk index when the application quits.
// Delays run on the given clock. GUI thread.
class RootViewController : public QObject {
    Q_OBJECT
    Q_MOC_INCLUDE("app/shell/RouteTabListModel.h")
    Q_PROPERTY(corvane::ToolModels* tools READ tools CONSTANT)
    // The stored value of the route whose page is shown.
    Q_PROPERTY(QString shownRoute READ shownRouteValue NOTIFY shownRouteChanged)
    // The tabs of the screen around Applications, App Leftovers and Installers.
    Q_PROPERTY(corvane::RouteTabListModel* routeTabs READ routeTabs CONSTANT)
    Q_PROPERTY(bool showsFoldTip READ showsFoldTip NOTIFY showsFoldTipChanged)
    // Only the direct edition offers to quit the apps that hold files.
    Q_PROPERTY(bool isAppStoreEdition READ isAppStoreEdition CONSTANT)

public:
    static constexpr std::chrono::seconds resultsReleaseDelay{180};
    static constexpr std::chrono::seconds foldTipDelay{2};
    static constexpr std::chrono::seconds diskIndexSaveLimit{2};

    struct Setup {
        // Required, and each must outlive the controller.
        AppModel* appModel = nullptr;
        StorageStatusModel* storage = nullptr;
        UserDefaults* defaults = nullptr;
        AppReveal* reveal = nullptr;
        // Handed to Smart Scan when the window is first shown; may be null.
        MacHealthModel* macHealth = nullptr;
        // Times the delays and the wait at quitting; the system clock when null.
        Clock* clock = nullptr;
        // How the tools are built; their capabilities also decide which routes are held back.
        ToolModels::Setup tools;
        // Null plays nothing.
        LFSoundPlayer* soundPlayer = nullptr;
        // Cheers the sidebar mascot after a cleanup; the shared signal when null.
        SidebarFuzzleSignal* cheer = nullptr;
        // Smart Scan as the root view drives it; the tools' own view model when null.
        SmartScanLifecycle* smartScan = nullptr;
        // Drops System Junk's kept results; the tools' own view model's releaseResults() when empty.
        std::function<void()> releaseJunkResults;
        // Checks Full Disk Access again when the application becomes active; the Space Map's own
        // check, which starts a scan that waited for access, when empty.
        std::function<void()> recheckFullDiskAccess;
        RootViewStartupWork startupWork;
        // Writes the disk index's unsaved changes; blocks. None waits for nothing at quitting.
        std::function<void()> saveDiskIndex;
        // Installs the chosen application icon; none leaves the icon alone.
        std::function<void()> applyAppIcon;
    };

    explicit RootViewController(Setup setup, QObject* parent = nullptr);
    ~RootViewController() override;

    ToolModels* tools() const { return tools_.get(); }
    RootViewReporting& reporting() const { return *reporting_; }
    RouteTabListModel* routeTabs() const { return routeTabs_.get(); }

    AppRoute shownRoute() const;
    QString shownRouteValue() const { return toString(shownRoute()); }
    bool showsFoldTip() const { return showsFoldTip_; }
    bool isAppStoreEdition() const { return edition_ == DistributionEdition::appStore; }
    // A release of the route's results is waiting for its time.
    bool hasPendingRelease(AppRoute route) const { return pendingReleases_.contains(route); }

    // The window has been shown: the first call runs the start-up work, hands Mac Health to
    // Smart Scan, applies the app icon and starts offering the fold tip; later calls do nothing.
    Q_INVOKABLE void windowShown();
    // The splash has finished: the reveal plays and onboarding counts as completed from now on.
    Q_INVOKABLE void finishSplash();
    // The user dealt with the fold tip: it goes and never comes back.
    Q_INVOKABLE void foldTipDone();
    // The stored value of the route whose page shows for a selection (empty for none).
    Q_INVOKABLE QString shownRouteFor(const QString& selection) const;
    // Whether the route is shown as a tab of the Applications screen.
    Q_INVOKABLE bool isTabbedRoute(const QString& route) const;

public Q_SLOTS:
    // Saves the disk index on a thread of its own and waits for it at most diskIndexSaveLimit,
    // so a stuck save cannot hold quitting up.
    void applicationWillTerminate();
    void applicationDidBecomeActive();

Q_SIGNALS:
    void shownRouteChanged();
    void showsFoldTipChanged();
    void pendingReleasesChanged();

private:
    void selectionChanged();
    void storedSettingChanged(const QString& key);
    void smartScanRequested();
    void runStartupWork();
    void updateRouteTabs();

    bool foldTipKey() const;
    void foldTipKeyChanged();
    void armFoldTip();
    void setShowsFoldTip(bool shows);

    // Runs `work` on the GUI thread after `delay` unless the returned source is stopped first,
    // on the GUI thread, before it runs.
    std::stop_source afterDelay(std::chrono::milliseconds delay, std::function<void()> work);
    void scheduleRelease(AppRoute route);
    void cancelRelease(AppRoute route);
    void release(AppRoute route);
    bool releasesSmartScan() const;

    AppModel& appModel_;
    StorageStatusModel& storage_;
    UserDefaults& defaults_;
    AppReveal& reveal_;
    MacHealthModel* macHealth_;
    Clock& clock_;
    std::function<void()> releaseJunkResults_;
    std::function<void()> recheckFullDiskAccess_;
    RootViewStartupWork startupWork_;
    std::function<void()> saveDiskIndex_;
    std::function<void()> applyAppIcon_;
    DistributionEdition edition_;

    std::unique_ptr<ToolModels> tools_;
    std::unique_ptr<RootViewReporting> reporting_;
    std::unique_ptr<ToolEventsObserver> observer_;
    std::unique_ptr<SmartScanLifecycle> ownSmartScan_;
    SmartScanLifecycle* smartScan_;
    std::unique_ptr<RouteTabListModel> routeTabs_;

    std::optional<AppRoute> lastSelection_;
    AppRoute lastShownRoute_;
    bool started_ = false;
    bool onboardingCompleted_;
    bool sidebarFolded_;
    bool lastFoldTipKey_ = false;
    bool showsFoldTip_ = false;
    std::stop_source foldTipRun_;
    QHash<AppRoute, std::stop_source> pendingReleases_;
    // Last, so it goes first: its worker is joined while the rest is still whole.
    std::unique_ptr<SerialQueue> delays_;
};

} // namespace corvane
