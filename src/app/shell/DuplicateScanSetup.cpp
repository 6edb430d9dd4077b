/*
 * Supplies the three functions a duplicate scan calls, all backed by one lazily filled pair of
 * services. Preparing uses the first service; detecting and the later check of a copy share the
 * second. Each call of the factory builds its own pair.
 */
#include "app/shell/DuplicateScanSetup.h"

#include "disk/BulkMetadataTreeWalker.h"
#include "disk/DiskIndex.h"
#include "disk/FallbackDirectoryReader.h"
#include "storage/owned/OwnedStorageFingerprintCache.h"

#include <memory>
#include <mutex>

namespace corvane {

namespace {

// Holds both services behind one mutex. Once made, neither pointer is replaced, so the references
// handed out stay valid as long as this struct lives.
struct ApplicationDuplicateServices {
    std::mutex mutex;
    std::shared_ptr<DuplicateCandidatePreparationService> preparation;
    std::shared_ptr<const DuplicateDetectorService> detector;

    DuplicateCandidatePreparationService& preparing()
    {
        // Guards only the making of the service; the lock is released on return, so a long walk
        // does not hold up a caller that wants the detector.
        const std::lock_guard lock(mutex);
        if (!preparation) {
            preparation = std::make_shared<DuplicateCandidatePreparationService>(
                BulkMetadataTreeWalker(makeStandardDirectoryReader(),
                                       DuplicateCandidatePreparationService::walkListingThreads),
                DiskIndex::home());
        }
        return *preparation;
    }

    const DuplicateDetectorService& detecting()
    {
        const std::lock_guard lock(mutex);
        if (!detector)
            detector = std::make_shared<const DuplicateDetectorService>(sharedContentFingerprintCache());
        return *detector;
    }
};

} // namespace

DuplicateScanServices applicationDuplicateScanServices()
{
    // Each function captures this shared pointer, so the services live until the last copy of
    // those functions is gone.
    auto services = std::make_shared<ApplicationDuplicateServices>();
    DuplicateScanServices scan;
    scan.prepare = [services](const QList<AuthorizedScanRoot>& roots, qint64 minimumFileSize,
                              const DuplicateCandidatePreparationService::ProgressHandler& progress,
                              const std::stop_token& stop) {
        return services->preparing().prepare(roots, minimumFileSize, progress, stop);
    };
    scan.detect = [services](const DuplicateCandidatePreparationService::SizeGroups& sizeGroups,
                             const DuplicateDetectorService::ProgressHandler& progress, const std::stop_token& stop) {
        return services->detecting().detectDuplicates(sizeGroups, progress, stop);
    };
    scan.checkCopy = [services](const DuplicateFileItem& copy, const QString& expected) {
        return services->detecting().checkCopy(copy, expected);
    };
    return scan;
}

} // namespace corvane
