/*
 * Builds the parts one cleanup stage needs, joined by a stop controller that both the service and
 * the returned machinery hold.
 */
#include "cleanup/plan/ProductionCleanupExecutionViewModel.h"

#include "cleanup/execution/CleanupExecutionCoordinator.h"
#include "cleanup/execution/CleanupStopController.h"
#include "cleanup/execution/VerifiedDeletionCleanupService.h"
#include "cleanup/preflight/LocalCleanupPreflightService.h"
#include "cleanup/preflight/PreflightWorkers.h"

namespace corvane {

CleanupStageMachinery makeProductionCleanupStageMachinery(const std::shared_ptr<RecoveryVaultStore>& store)
{
    auto stopController = std::make_shared<CleanupStopController>();
    // Its own preflight service, so a cleanup never reuses the plan's cached answers.
    auto preflight = makeApplicationPreflightService();
    // The callback keeps its own share of the controller, so moving the local pointer into the
    // result below leaves it valid. A stop requested through the machinery is thus seen by the
    // service.
    auto service = std::make_shared<VerifiedDeletionCleanupService>(
        store, std::move(preflight), &QDateTime::currentDateTimeUtc,
        [stopController] { return stopController->isStopRequested(); });
    return CleanupStageMachinery{std::move(stopController), std::move(service),
                                 CleanupExecutionCoordinator::standardRootValidator(ScanRootAccess::host())};
}

} // namespace corvane
