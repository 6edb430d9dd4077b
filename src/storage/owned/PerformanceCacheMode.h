#pragma once

#include <QString>

#include <optional>

namespace corvane {

class UserDefaults;

// How much disk the rebuildable performance cache (fingerprints, map snapshots, saved
// duplicate results) may take. Stored by its raw value under "settings.performanceCacheMode".
enum class PerformanceCacheMode { minimal, balanced, faster };

QString toString(PerformanceCacheMode mode);
// Exact raw values only.
std::optional<PerformanceCacheMode> performanceCacheModeFromString(const QString& rawValue);

QString performanceCacheModeDefaultsKey();

// The cap on the fingerprint database file.
qint64 fingerprintCacheLimit(PerformanceCacheMode mode);
// What fingerprints and map snapshots may take together; none in minimal mode, where map
// snapshots are always deleted.
std::optional<qint64> performanceCacheBudget(PerformanceCacheMode mode);

// Read afresh on every call: a missing or unknown stored value means balanced. Any thread.
PerformanceCacheMode currentPerformanceCacheMode(const UserDefaults& defaults);
PerformanceCacheMode currentPerformanceCacheMode();

} // namespace corvane
