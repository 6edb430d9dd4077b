/*
 * Builds the disk chores of a launch as closures and later runs them one after another.
 * forApplication fills in the steps and leaves finishInterruptedRemovals empty; run skips empty
 * steps, logs one that throws a std::exception and goes on to the next.
 */
#include "app/shell/RootViewStartupWork.h"

#include "cleanup/recovery/RecoveryVaultStore.h"
#include "cleanup/vault/RecoveryVaultMaintenanceService.h"
#include "platform/foundation/Logging.h"
#include "storage/owned/LumenfoldStorageManager.h"
#include "storage/owned/PerformanceCacheMode.h"

#include <exception>

namespace corvane {

namespace {

CORVANE_LOGGING_CATEGORY(lcRootViewStartup, "RootView")

} // namespace

RootViewStartupWork RootViewStartupWork::forApplication(bool tidiesOwnFolders, const UserDefaults& defaults,
                                                        std::shared_ptr<RecoveryVaultStore> store,
                                                        DistributionEdition edition)
{
    RootViewStartupWork work;
    if (tidiesOwnFolders) {
        work.removeTemporaryRoot = [] { LumenfoldStorageManager::shared().removeTemporaryRoot(); };
        work.applyPerformanceCacheMode = [&defaults] {
            LumenfoldStorageManager::shared().applyPerformanceCacheMode(currentPerformanceCacheMode(defaults));
        };
    }
    // The closure shares ownership of the store, which therefore lives as long as the work or a
    // copy of it. The call is qualified because the plain name would find the member being
    // assigned here.
    work.purgeExpiredRecoveryVaultItems = [store = std::move(store), edition] {
        corvane::purgeExpiredRecoveryVaultItems(store, edition);
    };
    return work;
}

InterruptedRemovalSweep::Tally RootViewStartupWork::run() const
{
    // A step that fails costs the user nothing now; the next launch tries again.
    const auto step = [](const std::function<void()>& work, const char* name) {
        if (!work)
            return;
        try {
            work();
        } catch (const std::exception& error) {
            qCInfo(lcRootViewStartup) << name << "failed at start-up:" << error.what();
        }
    };
    InterruptedRemovalSweep::Tally swept;
    // Tested here because the wrapping lambda is never an empty function, so step() could not tell
    // that the sweep is absent. If the sweep throws, nothing is assigned and the tally stays as
    // constructed.
    if (finishInterruptedRemovals)
        step([&] { swept = finishInterruptedRemovals(); }, "finishing interrupted removals");
    step(removeTemporaryRoot, "removing the temporary folder");
    step(applyPerformanceCacheMode, "applying the cache mode");
    step(purgeExpiredRecoveryVaultItems, "purging expired vault items");
    return swept;
}

} // namespace corvane
