#include "tools/duplicates/DuplicateScanJob.h"

#include "platform/concurrency/StopToken.h"
#include "platform/foundation/AppError.h"

namespace corvane {

DuplicateScanOutcome runDuplicateScan(const DuplicateScanServices& services, const QList<AuthorizedScanRoot>& roots,
                                      qint64 minimumFileSize,
                                      const DuplicateCandidatePreparationService::ProgressHandler& preparationProgress,
                                      const DuplicateDetectorService::ProgressHandler& detectionProgress,
                                      const std::stop_token& stop)
{
    DuplicateScanOutcome outcome;
    const auto ended = [&outcome, &stop] {
        if (stop.stop_requested()) {
            outcome.stopped = true;
            outcome.failure.reset();
        }
        return std::move(outcome);
    };

    DuplicateScanServices::Preparation prepared;
    try {
        prepared = services.prepare(roots, minimumFileSize, preparationProgress, stop);
    } catch (const CancellationError&) {
        // The preparation gave back the access of what it had resolved.
        outcome.stopped = true;
        return outcome;
    } catch (...) {
        outcome.failure = describeCurrentException();
        return ended();
    }

    const auto stopAccess = [&services, &prepared] {
        if (services.stopAccess)
            services.stopAccess(prepared.resolvedRoots);
        else
            stopAccessingResolvedScanRoots(prepared.resolvedRoots);
    };
    try {
        throwIfStopped(stop);
        outcome.groups = services.detect(prepared.sizeGroups, detectionProgress, stop);
        prepared.sizeGroups = {};
        throwIfStopped(stop);
        outcome.names = std::make_shared<const DuplicateNameOrder>(outcome.groups, stop);
    } catch (const CancellationError&) {
        outcome.groups = {};
        outcome.stopped = true;
    } catch (...) {
        outcome.groups = {};
        outcome.failure = describeCurrentException();
    }
    stopAccess();
    return ended();
}

} // namespace corvane
