/*
 * Answers requests for the application inventory from memory while the roots' fingerprint stays
 * the same, and collects anew otherwise. The mutex guards the fingerprint and snapshot, which are
 * replaced together; the slow work and the caller's callbacks run without it.
 */
#include "tools/leftovers/InstalledApplicationIdentityMemoryCache.h"

#include "disk/FallbackDirectoryReader.h"

#include <utility>

namespace corvane {

InstalledApplicationIdentityMemoryCache::InstalledApplicationIdentityMemoryCache(
    std::shared_ptr<const VevirOduzDirectoryReading> reader)
    : reader_(std::move(reader))
{
}

InstalledApplicationIdentityMemoryCache& InstalledApplicationIdentityMemoryCache::shared()
{
    // Allocated once and not deleted, so it stays usable while other static objects are destroyed
    // at exit. The language makes this first initialization thread-safe.
    static InstalledApplicationIdentityMemoryCache* const cache =
        new InstalledApplicationIdentityMemoryCache(makeStandardDirectoryReader());
    return *cache;
}

InstalledApplicationIdentitySnapshot InstalledApplicationIdentityMemoryCache::snapshot(
    const QStringList& roots, const RunningBundleIdentifiers& runningBundleIdentifiers, bool refresh,
    const ApplicationDiscoveryProgress& progress, std::stop_token stop)
{
    // Taken before collecting. If a root changes during the collection, the older fingerprint is
    // stored and the next request no longer matches it; taken afterwards, it could vouch for a
    // snapshot lacking the change.
    const QString fingerprint = applicationInventoryFingerprint(roots, *reader_);
    if (!refresh) {
        std::optional<InstalledApplicationIdentitySnapshot> kept;
        {
            const std::lock_guard lock(mutex_);
            if (cachedFingerprint_ == fingerprint && cachedSnapshot_)
                kept = cachedSnapshot_;
        }
        if (kept) {
            const int count = static_cast<int>(kept->applications.size());
            if (progress)
                progress(count, count, QStringLiteral("Using current application inventory"));
            // Added to this caller's copy only, so applications that have since quit don't pile up
            // in the kept snapshot.
            if (runningBundleIdentifiers)
                kept->identifiers.unite(runningBundleIdentifiers());
            return std::move(*kept);
        }
    }
    // Collected outside the lock: other requests are answered meanwhile.
    InstalledApplicationIdentitySnapshot collected =
        collectInstalledApplicationIdentities(roots, runningBundleIdentifiers, progress, std::move(stop), *reader_);
    const std::lock_guard lock(mutex_);
    cachedFingerprint_ = fingerprint;
    cachedSnapshot_ = collected;
    return collected;
}

std::optional<QString> InstalledApplicationIdentityMemoryCache::cachedFingerprint() const
{
    const std::lock_guard lock(mutex_);
    return cachedFingerprint_;
}

std::optional<InstalledApplicationIdentitySnapshot> InstalledApplicationIdentityMemoryCache::cachedSnapshot() const
{
    const std::lock_guard lock(mutex_);
    return cachedSnapshot_;
}

} // namespace corvane
