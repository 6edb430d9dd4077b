#include "AppContextSetup.h"

#include "app/LaunchActions.h"
#include "selfupdate/UpdateConfiguration.h"
#include "selfupdate/UpdateFrameworkFactory.h"
#include "cleanup/recovery/SQLiteRecoveryVaultStore.h"
#include "menubar/MenuBarController.h"
#include "menubar/TrayStatusItem.h"
#include "platform/concurrency/Clock.h"
#include "platform/foundation/TestHost.h"
#include "platform/foundation/UserDefaults.h"
#include "ui/IdleMotion.h"
#include "ui/LFSoundPlayer.h"
#include "ui/quick/LFMotion.h"

#include <QGuiApplication>
#include <QScreen>

namespace corvane {

AppContextSetup AppContextSetup::forThisProcess()
{
    AppContextSetup setup;
    setup.defaults = &UserDefaults::standard();
    setup.hostedByTestRunner = isHostedByTestRunner();
    setup.inventory = fileInventoryStoreSetupFromEnvironment();
    setup.openRecoveryStore = [] { return std::shared_ptr<RecoveryRestorationStore>(SQLiteRecoveryVaultStore::openDefault()); };
    const UpdateConfiguration updates = UpdateConfiguration::fromBuild();
    setup.updateFramework = hostUpdateFrameworkFactory(updates, UserDefaults::standard(), Clock::system());
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        setup.mainScreenVisibleFrame = QRectF(screen->availableGeometry());
    setup.soundPlayer = &LFSoundPlayer::shared();
    // Made with the application rather than by the first animated view, so it follows the
    // application's state from launch; the views' motion singleton shares this same switch.
    setup.idleMotion = IdleMotion::shared();
    setup.makeMenuBarController = [](UserDefaults& defaults) {
        return std::make_unique<MenuBarController>(defaults, std::make_unique<TrayStatusItem>());
    };
    setup.version = updates.runningVersion;
    setup.appPaths = AppPaths::fromEnvironment();
    setup.reducesMotion = [] { return LFMotion::sharedInstance()->reduceMotion(); };
    return setup;
}

} // namespace corvane
