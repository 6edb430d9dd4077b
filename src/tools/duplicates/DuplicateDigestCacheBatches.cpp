/*
 * Serves one fingerprint pass at a time by turning its candidates and digests into the cache's
 * index-based batch calls. A lookup works out all row keys on the job group first and then answers
 * the cache from that list; a store works out its keys when the cache asks for them. In both, the
 * pass kind picks the partial or the full side of the cache.
 */
#include "tools/duplicates/DuplicateDigestCacheBatches.h"

#include "tools/duplicates/DuplicateDetectorService.h"

#include "platform/concurrency/BoundedTaskGroup.h"

#include <algorithm>
#include <cstddef>

namespace corvane {

namespace {

// The row keys of the candidates, worked out beside each other: a scan looks up hundreds of
// thousands, and each is a text and a SHA-256 of it.
std::vector<FingerprintDigestBytes> storedKeysOf(const std::vector<const DuplicateCandidateFile*>& candidates,
                                                 const BoundedTaskGroup& jobs, const std::stop_token& stop)
{
    constexpr std::size_t keysPerJob = 4096;
    std::vector<FingerprintDigestBytes> keys(candidates.size());
    // Rounded up so that a short last run gets a job too: 10000 candidates give (10000 + 4095) /
    // 4096 = 3 jobs, the third covering 8192 to 9999. No candidates give no jobs.
    jobs.run((candidates.size() + keysPerJob - 1) / keysPerJob,
             [&](std::size_t job, std::stop_token) {
                 const std::size_t end = std::min(candidates.size(), (job + 1) * keysPerJob);
                 // The vector has its full size before the jobs start and each job writes only its
                 // own slice, so the writes need no lock.
                 for (std::size_t index = job * keysPerJob; index < end; ++index)
                     keys[index] = DuplicateDetectorService::storedCacheKey(*candidates[index]);
             },
             {}, stop);
    return keys;
}

} // namespace

// Hands a pass's new digests to the cache in one batch.
void storeNewDigests(ContentFingerprintCache& cache, FingerprintPassKind kind, const NewDigests& digests)
{
    const auto keyAt = [&digests](std::size_t index) {
        return DuplicateDetectorService::cacheKey(*digests.inBytes[index].candidate);
    };
    const auto digestAt = [&digests](std::size_t index) { return digests.inBytes[index].bytes; };
    const auto storedKeyAt = [&digests](std::size_t index) {
        return DuplicateDetectorService::storedCacheKey(*digests.inBytes[index].candidate);
    };
    if (kind == FingerprintPassKind::partial) {
        cache.storePartialDigestBytes(digests.inBytes.size(), keyAt, digestAt, storedKeyAt);
        // Digests held as texts go in by a second call, left out when there are none.
        if (!digests.asTexts.isEmpty())
            cache.storePartialHashes(digests.asTexts);
    } else {
        cache.storeFullDigestBytes(digests.inBytes.size(), keyAt, digestAt, storedKeyAt);
        if (!digests.asTexts.isEmpty())
            cache.storeFullHashes(digests.asTexts);
    }
}

// The cache's answers for the candidates of a pass, in their order.
FingerprintDigestAnswers lookUpDigests(ContentFingerprintCache& cache, FingerprintPassKind kind,
                                       const std::vector<const DuplicateCandidateFile*>& candidates,
                                       const BoundedTaskGroup& jobs, const std::stop_token& stop)
{
    const std::vector<FingerprintDigestBytes> storedKeys = storedKeysOf(candidates, jobs, stop);
    const auto keyAt = [&candidates](std::size_t index) {
        return DuplicateDetectorService::cacheKey(*candidates[index]);
    };
    // Reads the finished list by reference, so storedKeys must live until the cache call returns.
    const auto storedKeyAt = [&storedKeys](std::size_t index) { return storedKeys[index]; };
    return kind == FingerprintPassKind::partial ? cache.partialDigestBytes(candidates.size(), keyAt, storedKeyAt)
                                                : cache.fullDigestBytes(candidates.size(), keyAt, storedKeyAt);
}

} // namespace corvane
