#pragma once

#include "app/AppDependencies.h"
#include "app/shell/InstallersSetup.h"
#include "cleanup/removal/InterruptedRemovalSweep.h"
#include "navigation/AppRoute.h"
#include "platform/foundation/AppPaths.h"
#include "selfupdate/UpdateConfiguration.h"
#include "settings/NoticeCenter.h"
#include "storage/FileInventoryStoreFactory.h"
#include "tools/health/MacHealthModel.h"
#include "tools/status/SpeedTesting.h"

#include <QRectF>
#include <QSet>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace corvane {

class Clock;
class IdleMotion;
class LFSoundPlayer;
class MenuBarController;
class UpdateTransport;
class UserDefaults;

// Everything the application context takes from its surroundings. forThisProcess() gives the
// real ones; tests replace what they must keep away from the user's account and the network.
struct AppContextSetup {
    // The settings store; must outlive the context.
    UserDefaults* defaults = nullptr;
    // Tests host the process: no launch actions, no updater start, stores in memory.
    bool hostedByTestRunner = false;
    FileInventoryStoreSetup inventory;
    AppDependencies::RecoveryStoreOpener openRecoveryStore;
    // Finishes the removals an earlier process left half-done; run with the start-up work, off
    // the GUI thread, after the recovery store is open. None finishes nothing.
    std::function<InterruptedRemovalSweep::Tally()> finishInterruptedRemovals;
    // Where the application's own updates come from, and what fetches them: the network's
    // when none is given.
    UpdateConfiguration updates;
    std::function<std::unique_ptr<UpdateTransport>()> makeUpdateTransport;
    // The main screen's visible frame when the application starts; none without a screen.
    std::optional<QRectF> mainScreenVisibleFrame;
    // Null plays and preloads nothing.
    LFSoundPlayer* soundPlayer = nullptr;
    // The switch that holds the main window's idle motion still; the main window tells it when
    // it is hidden or shown again. Null: the window's visibility is passed on to nothing.
    IdleMotion* idleMotion = nullptr;
    std::function<std::unique_ptr<MenuBarController>(UserDefaults&)> makeMenuBarController;
    QString version;
    // The app's own folders, which the tools and the start-up work may tidy and where the disk
    // index is saved at quitting; none leaves them alone.
    std::optional<AppPaths> appPaths;
    // Times the main window's delays (the reveal, the fold tip, the release of results); the
    // system clock when null. Must outlive the context.
    Clock* clock = nullptr;
    // What the Status page's speed test measures with; none runs this host's speed tool.
    std::shared_ptr<SpeedTesting> speedTester;
    // Whether motion is reduced when the application starts; none counts as not reduced.
    std::function<bool()> reducesMotion;
    // How the Installers tool reaches the home folder, the Trash and Full Disk Access.
    InstallersSetup installers;
    // What optional-tool detection finds, fixed for good; none looks at this machine, at start
    // and at every activation.
    std::optional<QSet<AppRoute>> optionalToolsFound;
    // Starts the dock tile host once the Dock icon files of this launch are written; none
    // (under tests) starts nothing.
    std::function<void()> startDockTileHost;
    // What a Mac Health check runs; none runs the checkup of this host and the audit of the
    // user's startup items.
    std::optional<MacHealthModel::Services> macHealthServices;
    // What the notice centre probes and opens; none probes this host's Full Disk Access and
    // Photos library.
    std::optional<NoticeCenter::Services> noticeServices;

    // `soleInstance`: this process holds the session's one-instance claim, so a cleanup left
    // unfinished in the recovery database belongs to a process that died and may be ended, and
    // so does a removal recorded as begun.
    static AppContextSetup forThisProcess(bool soleInstance);
};

} // namespace corvane
