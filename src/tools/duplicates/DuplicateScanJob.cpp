/*
 * Runs a duplicate scan in three steps: prepare the candidates, detect the identical ones, place
 * the names of the groups found. Stop is checked between the steps and also passed into each of
 * them.
 */
#include "tools/duplicates/DuplicateScanJob.h"

#include "platform/concurrency/StopToken.h"

#include <QScopeGuard>

namespace corvane {

DuplicateScanResult runDuplicateScan(const DuplicateScanServices& services, const QList<AuthorizedScanRoot>& roots,
                                     qint64 minimumFileSize,
                                     const DuplicateCandidatePreparationService::ProgressHandler& preparationProgress,
                                     const DuplicateDetectorService::ProgressHandler& detectionProgress,
                                     const std::stop_token& stop)
{
    // A preparation that throws has given back the access of what it had resolved.
    DuplicateScanServices::Preparation prepared = services.prepare(roots, minimumFileSize, preparationProgress, stop);
    // Set up as soon as the roots are resolved, so a throw from any later step still gives access
    // back. It refers to prepared, which therefore has to be declared before it.
    const auto stopAccess = qScopeGuard([&services, &prepared] {
        if (services.stopAccess)
            services.stopAccess(prepared.resolvedRoots);
        else
            stopAccessingResolvedScanRoots(prepared.resolvedRoots);
    });
    throwIfStopped(stop);
    DuplicateScanResult result;
    result.groups = services.detect(prepared.sizeGroups, detectionProgress, stop);
    // The candidates are released before the names are placed, so both needn't be in memory
    // together; the resolved roots stay for the guard.
    prepared.sizeGroups = {};
    throwIfStopped(stop);
    result.names = std::make_shared<const DuplicateNameOrder>(result.groups, stop);
    return result;
}

} // namespace corvane
