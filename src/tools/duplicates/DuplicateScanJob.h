#pragma once

#include "tools/duplicates/DuplicateCandidatePreparationService.h"
#include "tools/duplicates/DuplicateDetectorService.h"
#include "tools/duplicates/DuplicateGroup.h"
#include "tools/duplicates/DuplicateGroupOrder.h"

#include "access/AuthorizedScanRoot.h"

#include <QList>
#include <QString>

#include <functional>
#include <memory>
#include <stop_token>
#include <vector>

namespace corvane {

// What a duplicate scan runs on: the candidate preparation, the detection and how access to the
// prepared roots is given back; and the detector's check of one copy before it is removed.
// Called off the GUI thread.
struct DuplicateScanServices {
    using Preparation = DuplicateCandidatePreparationService::Preparation;
    using Prepare = std::function<Preparation(const QList<AuthorizedScanRoot>& roots, qint64 minimumFileSize,
                                              const DuplicateCandidatePreparationService::ProgressHandler& progress,
                                              const std::stop_token& stop)>;
    using Detect = std::function<std::vector<DuplicateGroup>(
        const DuplicateCandidatePreparationService::SizeGroups& sizeGroups,
        const DuplicateDetectorService::ProgressHandler& progress, const std::stop_token& stop)>;
    using StopAccess = std::function<void(const std::vector<ResolvedScanRoot>& roots)>;
    using CheckCopy = std::function<DuplicateCopyCheck(const DuplicateFileItem& copy, const QString& expected)>;

    Prepare prepare;
    Detect detect;
    StopAccess stopAccess; // stopAccessingResolvedScanRoots when empty
    CheckCopy checkCopy; // checkDuplicateCopy over the file system when empty
};

// What a scan found: its groups with their names placed.
struct DuplicateScanResult {
    std::vector<DuplicateGroup> groups;
    std::shared_ptr<const DuplicateNameOrder> names;
};

// Prepares the candidates of `roots`, finds the identical copies among them and places their
// names, on the calling thread. Access to the prepared roots is given back on every way out.
// Throws CancellationError once stop is asked, and what the preparation or detection throws.
DuplicateScanResult runDuplicateScan(const DuplicateScanServices& services, const QList<AuthorizedScanRoot>& roots,
                                     qint64 minimumFileSize,
                                     const DuplicateCandidatePreparationService::ProgressHandler& preparationProgress,
                                     const DuplicateDetectorService::ProgressHandler& detectionProgress,
                                     const std::stop_token& stop);

} // namespace corvane
