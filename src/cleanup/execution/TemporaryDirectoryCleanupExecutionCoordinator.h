#pragma once

#include "cleanup/execution/CleanupExecutionCoordinator.h"

#include <QString>

#include <memory>

namespace corvane {

// A coordinator for cleanups confined to temporary test folders: its stage refuses, with
// unsafeTestLocation, any item whose folder does not lie strictly below the temporary folder,
// before anything is stored. Nothing in the application builds it.
class TemporaryDirectoryCleanupExecutionCoordinator {
public:
    // `temporaryFolder` defaults to the system's (QDir::tempPath()).
    TemporaryDirectoryCleanupExecutionCoordinator(std::shared_ptr<RecoveryVaultStore> store,
                                                  std::shared_ptr<CleanupService> cleanupService,
                                                  std::shared_ptr<CleanupStopController> stopController,
                                                  CleanupExecutionCoordinator::CurrentDate currentDate,
                                                  CleanupExecutionCoordinator::StateObserver stateObserver = {},
                                                  ScanRootAccess access = ScanRootAccess::host(),
                                                  QString temporaryFolder = {});

    CleanupExecutionReadySummary stage(const PreparedCleanupTransaction& draft,
                                       const std::vector<CleanupExecutionItem>& items);
    CleanupExecutionResult confirm();
    void requestStop();
    void reset();
    CleanupExecutionCoordinatorState state() const;

    // Throws unsafeTestLocation for a folder that is the temporary folder itself, lies outside
    // it or cannot be found; then checks the folders as the standard validator does.
    static void validateTemporaryRoots(const std::vector<AuthorizedScanRoot>& roots, const ScanRootAccess& access,
                                       const QString& temporaryFolder);

private:
    const std::unique_ptr<CleanupExecutionCoordinator> coordinator_;
};

} // namespace corvane
