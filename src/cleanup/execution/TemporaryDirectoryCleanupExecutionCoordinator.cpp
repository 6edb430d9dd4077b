/*
 * Wraps the standard cleanup coordinator and gives it a stricter folder validator, so that staging
 * accepts only folders strictly below a temporary folder. All other calls are passed straight to
 * the wrapped coordinator, which holds the state.
 */
#include "cleanup/execution/TemporaryDirectoryCleanupExecutionCoordinator.h"

#include "cleanup/execution/CleanupExecutionCoordinatorError.h"
#include "cleanup/execution/ContainedPath.h"
#include "cleanup/execution/ScopedScanRoot.h"

#include <QDir>

namespace corvane {

// The validator owns its copies of the access functions and the folder, so it does not depend on
// the constructor's arguments staying alive. An empty folder is replaced by the system's temporary
// folder once, here, and later changes to that setting have no effect on this object.
TemporaryDirectoryCleanupExecutionCoordinator::TemporaryDirectoryCleanupExecutionCoordinator(
    std::shared_ptr<RecoveryVaultStore> store, std::shared_ptr<CleanupService> cleanupService,
    std::shared_ptr<CleanupStopController> stopController, CleanupExecutionCoordinator::CurrentDate currentDate,
    CleanupExecutionCoordinator::StateObserver stateObserver, ScanRootAccess access, QString temporaryFolder)
    : coordinator_(std::make_unique<CleanupExecutionCoordinator>(
        std::move(store), std::move(cleanupService), std::move(stopController), std::move(currentDate),
        std::move(stateObserver),
        [access = std::move(access),
         folder = temporaryFolder.isEmpty() ? QDir::tempPath() : std::move(temporaryFolder)](
            const std::vector<AuthorizedScanRoot>& roots) { validateTemporaryRoots(roots, access, folder); }))
{
}

CleanupExecutionReadySummary
TemporaryDirectoryCleanupExecutionCoordinator::stage(const PreparedCleanupTransaction& draft,
                                                     const std::vector<CleanupExecutionItem>& items)
{
    return coordinator_->stage(draft, items);
}

CleanupExecutionResult TemporaryDirectoryCleanupExecutionCoordinator::confirm()
{
    return coordinator_->confirm();
}

void TemporaryDirectoryCleanupExecutionCoordinator::requestStop()
{
    coordinator_->requestStop();
}

void TemporaryDirectoryCleanupExecutionCoordinator::reset()
{
    coordinator_->reset();
}

CleanupExecutionCoordinatorState TemporaryDirectoryCleanupExecutionCoordinator::state() const
{
    return coordinator_->state();
}

// With /tmp as the temporary folder, /tmp/run passes while /tmp itself is refused.
void TemporaryDirectoryCleanupExecutionCoordinator::validateTemporaryRoots(const std::vector<AuthorizedScanRoot>& roots,
                                                                           const ScanRootAccess& access,
                                                                           const QString& temporaryFolder)
{
    // Every distinct folder passes the location test before the standard validator sees the list,
    // so a folder in the wrong place is reported as unsafeTestLocation even if the standard check
    // would also refuse it.
    forEachDistinctScanRoot(roots, access, [&temporaryFolder](const QString& folder) {
        if (!liesStrictlyBelow(folder, temporaryFolder))
            throw CleanupExecutionCoordinatorError(CleanupExecutionCoordinatorError::Case::unsafeTestLocation);
    });
    CleanupExecutionCoordinator::validateAuthorizedRoots(roots, access);
}

} // namespace corvane
