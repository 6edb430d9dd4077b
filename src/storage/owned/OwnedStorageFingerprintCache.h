#pragma once

#include "storage/owned/PerformanceCacheMode.h"

#include "storage/fingerprints/ContentFingerprintCacheOpening.h"

namespace corvane {

class AppPaths;
class ContentFingerprintCache;

// What the application's fingerprint cache opens with in a mode: the mode's cap, and the older
// "Fingerprints.sqlite" imported except in minimal mode (it is deleted in every mode).
ContentFingerprintCacheSetup ownedFingerprintCacheSetup(const AppPaths& paths, PerformanceCacheMode mode);

// The process's one fingerprint cache, created on first use from any thread: in memory under a
// test host, otherwise on its database in the caches folder with the stored mode's cap.
ContentFingerprintCache& sharedContentFingerprintCache();

} // namespace corvane
