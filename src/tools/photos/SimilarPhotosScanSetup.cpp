/*
 * Fills the gaps in a set of scan services with the application's own. The default walk, detection
 * and statistics share one holder, which makes its two workers on first use under a mutex and
 * lives as long as a copy of one of those functions does. What the caller has already set is left
 * alone.
 */
#include "tools/photos/SimilarPhotosScanSetup.h"

#include "tools/photos/FeaturePrintCache.h"
#include "tools/photos/FeaturePrinting.h"
#include "tools/photos/UnavailablePhotoLibrary.h"

#include "disk/BulkMetadataTreeWalker.h"
#include "disk/FallbackDirectoryReader.h"
#include "platform/foundation/AppPaths.h"
#include "storage/fingerprints/ContentFingerprintCache.h"
#include "storage/owned/OwnedStorageFingerprintCache.h"

#include <memory>
#include <mutex>

namespace corvane {

namespace {

// Made on first use and kept for the tool's life, as the walk and the detector keep no scan's state.
struct ApplicationSimilarPhotoServices {
    explicit ApplicationSimilarPhotoServices(ContentFingerprintCache* cache)
        : chosenCache(cache)
    {
    }

    // Looked up on each call, so the shared cache isn't asked for until a scan needs it. It takes
    // no lock, which lets `detecting` call it while holding the mutex.
    ContentFingerprintCache& cache() { return chosenCache ? *chosenCache : sharedContentFingerprintCache(); }

    PhotoCandidatePreparationService& preparing()
    {
        // The lock covers only the making. The reference is used after it is released, which holds
        // because the pointer is set once and never reset.
        const std::lock_guard lock(mutex);
        if (!preparation)
            preparation = std::make_unique<PhotoCandidatePreparationService>(
                BulkMetadataTreeWalker(makeStandardDirectoryReader()));
        return *preparation;
    }

    SimilarPhotosService& detecting()
    {
        const std::lock_guard lock(mutex);
        if (!detector)
            detector = std::make_unique<SimilarPhotosService>(cache());
        return *detector;
    }

    // Not owned: a cache given here must outlive every copy of the services that use it. Null
    // stands for the shared one.
    ContentFingerprintCache* chosenCache;
    std::mutex mutex;
    std::unique_ptr<PhotoCandidatePreparationService> preparation;
    std::unique_ptr<SimilarPhotosService> detector;
};

} // namespace

SimilarPhotosScanServices withApplicationSimilarPhotosScanServices(SimilarPhotosScanServices services,
                                                                   ContentFingerprintCache* cache,
                                                                   const AppPaths& paths)
{
    // Each default function below captures this pointer by value, so the holder outlasts this call
    // and the walk and detection are reused from scan to scan.
    auto own = std::make_shared<ApplicationSimilarPhotoServices>(cache);
    if (!services.prepare) {
        services.prepare = [own](const QList<AuthorizedScanRoot>& roots,
                                 const PhotoCandidatePreparationService::ProgressHandler& progress,
                                 const std::stop_token& stop) {
            return own->preparing().prepareCandidates(roots, progress, stop);
        };
    }
    if (!services.detect) {
        services.detect = [own](std::vector<SimilarPhotosService::CandidatePhoto> candidates, int maximumDistance,
                                const SimilarPhotosService::ProgressHandler& progress, const std::stop_token& stop) {
            return own->detecting().detectGroups(std::move(candidates), maximumDistance, progress, stop);
        };
    }
    // Goes through the same `cache()` as the default detection, so the counters read are those its
    // work changes.
    if (!services.statistics)
        services.statistics = [own] { return own->cache().statistics(); };
    if (!services.library)
        services.library = systemPhotoLibrary();
    if (!services.featurePrinting)
        services.featurePrinting = std::make_shared<const UnavailableFeaturePrinting>();
    // To the scan an absent path means prints kept in memory; here it means the default, so the
    // services returned always have a path.
    if (!services.featurePrintCachePath)
        services.featurePrintCachePath = FeaturePrintCache::defaultURL(paths);
    return services;
}

} // namespace corvane
