#pragma once

#include "storage/owned/PerformanceCacheMode.h"

#include "storage/fingerprints/ContentFingerprintCacheOpening.h"

namespace corvane {

class AppPaths;
class ContentFingerprintCache;

// What the application's fingerprint cache opens with in a mode: the mode's cap, and the older
// "Fingerprints.sqlite" imported except in minimal mode (it is deleted in every mode).
ContentFingerprintCacheSetup ownedFingerprintCacheSetup(const AppPaths& paths, PerformanceCacheMode mode);

// True when the process runs as part of a test run (CORVANE_TEST_HOST is set), where nothing
// may touch the user's real caches.
bool isRunningUnderTestHost();

// The process's one fingerprint cache, created on first use from any thread: in memory under a
// test host, otherwise on its database in the caches folder with the stored mode's cap.
ContentFingerprintCache& sharedContentFingerprintCache();

} // namespace corvane
