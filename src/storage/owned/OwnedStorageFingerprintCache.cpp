/*
 * Decides how the process's fingerprint cache is opened and holds its single instance. The first
 * call chooses between memory and disk, and later calls return the same object.
 */
#include "storage/owned/OwnedStorageFingerprintCache.h"

#include "platform/foundation/AppPaths.h"
#include "platform/foundation/TestHost.h"

#include "storage/fingerprints/ContentFingerprintCache.h"

namespace corvane {

ContentFingerprintCacheSetup ownedFingerprintCacheSetup(const AppPaths& paths, PerformanceCacheMode mode)
{
    return ContentFingerprintCacheSetup{
        .cachesFolder = paths.caches(),
        .legacyDatabasePath = paths.applicationSupport() + QStringLiteral("/Fingerprints.sqlite"),
        .maximumPhysicalBytes = fingerprintCacheLimit(mode),
        .importsLegacyDatabase = mode != PerformanceCacheMode::minimal,
    };
}

ContentFingerprintCache& sharedContentFingerprintCache()
{
    // Never destroyed: scans on worker threads may still use it while the process exits.
    static ContentFingerprintCache* const cache = [] {
        // release() gives up ownership to the static pointer, so no smart pointer deletes the
        // cache when this lambda returns.
        if (isHostedByTestRunner())
            return ContentFingerprintCache::inMemory().release();
        const AppPaths paths = AppPaths::fromEnvironment();
        // The stored mode is read only at this first opening; a later change has to reach the
        // cache through updateMaximumPhysicalBytes.
        return openContentFingerprintCache(ownedFingerprintCacheSetup(paths, currentPerformanceCacheMode())).release();
    }();
    return *cache;
}

} // namespace corvane
