#include "AppContextSetup.h"

#include "access/AuthorizedRootStore.h"
#include "access/AuthorizedScanRootBuiltIns.h"
#include "app/DockTileHostLaunch.h"
#include "app/LaunchActions.h"
#include "cleanup/execution/InterruptedCleanupRecovery.h"
#include "cleanup/recovery/RecoveryStoreOpening.h"
#include "cleanup/recovery/SQLiteRecoveryVaultStore.h"
#include "cleanup/removal/HostRemoval.h"
#include "cleanup/removal/InterruptedRemovalSweep.h"
#include "menubar/MenuBarController.h"
#include "menubar/NudgeEngineHost.h"
#include "menubar/TrayStatusItem.h"
#include "platform/concurrency/Clock.h"
#include "platform/foundation/SystemLocations.h"
#include "platform/foundation/TestHost.h"
#include "platform/foundation/UserDefaults.h"
#include "selfupdate/UpdateConfiguration.h"
#include "ui/IdleMotion.h"
#include "ui/LFSoundPlayer.h"
#include "ui/quick/LFMotion.h"

#include <QGuiApplication>
#include <QScreen>

namespace corvane {

namespace {

// The folder grants a verified cleanup may have used: the folders the user chose and the
// built-in ones.
std::optional<AuthorizedScanRoot> knownScanRoot(const QUuid& identifier, const AppPaths& paths)
{
    for (const AuthorizedScanRoot& root : AuthorizedRootStore(UserDefaults::standard()).load()) {
        if (root.id == identifier)
            return root;
    }
    const QDateTime now = QDateTime::currentDateTimeUtc();
    if (identifier == homeRootID)
        return makeHomeRoot(paths, now);
    if (identifier == personalFilesRootID)
        return makePersonalFilesRoot(paths, now);
    if (identifier == applicationsRootID)
        return makeApplicationsRoot(SystemLocations::production(), now);
    if (identifier == sharedFolderRootID)
        return makeSharedFolderRoot(SystemLocations::production(), now);
    return std::nullopt;
}

} // namespace

AppContextSetup AppContextSetup::forThisProcess(bool soleInstance)
{
    AppContextSetup setup;
    setup.defaults = &UserDefaults::standard();
    setup.hostedByTestRunner = isHostedByTestRunner();
    setup.inventory = fileInventoryStoreSetupFromEnvironment();
    // What the interrupted verified cleanups had deleted, told with the killed removals' items.
    const auto cleanupsCutShort = std::make_shared<InterruptedRemovalSweep::CutShortRemovals>();
    setup.openRecoveryStore = [soleInstance, cleanupsCutShort] {
        const AppPaths paths = AppPaths::fromEnvironment();
        // From here on every Trash move and permanent delete is recorded before it begins, or
        // refused with the reason when no recovery database can be opened.
        const std::shared_ptr<SQLiteRecoveryVaultStore> store =
            openRecoveryStoreRecordingRemovals(paths.applicationSupport());
        // Only the session's one instance may take an unfinished cleanup for one whose process died.
        if (soleInstance) {
            *cleanupsCutShort = InterruptedCleanupRecovery([paths](const QUuid& identifier) {
                                    return knownScanRoot(identifier, paths);
                                }).recover(*store);
        }
        return std::shared_ptr<RecoveryRestorationStore>(store);
    };
    if (soleInstance)
        setup.finishInterruptedRemovals = [cleanupsCutShort] {
            InterruptedRemovalSweep::Tally tally = InterruptedRemovalSweep::sweep(installedRemovalRecording().journal);
            tally.cutShort.deleted += cleanupsCutShort->deleted;
            tally.cutShort.deletedBytes += cleanupsCutShort->deletedBytes;
            return tally;
        };
    setup.updates = UpdateConfiguration::fromBuild();
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        setup.mainScreenVisibleFrame = QRectF(screen->availableGeometry());
    setup.soundPlayer = &LFSoundPlayer::shared();
    // Made with the application rather than by the first animated view, so it follows the
    // application's state from launch; the views' motion singleton shares this same switch.
    setup.idleMotion = IdleMotion::shared();
    setup.makeMenuBarController = [](UserDefaults& defaults) {
        auto controller = std::make_unique<MenuBarController>(defaults, std::make_unique<TrayStatusItem>());
        controller->setNudgeEnvironment([&defaults] { return nudgeEngineHostEnvironment(defaults); });
        return controller;
    };
    setup.version = setup.updates.runningVersion;
    setup.appPaths = AppPaths::fromEnvironment();
    setup.reducesMotion = [] { return LFMotion::sharedInstance()->reduceMotion(); };
    if (!setup.hostedByTestRunner)
        setup.startDockTileHost = &corvane::startDockTileHost;
    return setup;
}

} // namespace corvane
