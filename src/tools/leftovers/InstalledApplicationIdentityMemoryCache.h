#pragma once

#include "tools/leftovers/InstalledApplicationIdentities.h"

#include <QString>

#include <memory>
#include <mutex>
#include <optional>
#include <stop_token>

namespace corvane {

class VevirOduzDirectoryReading;

// The last snapshot of installed applications, kept in memory for the life of the process and
// handed out again while the application roots look the same. The App Leftovers scans, Smart
// Scan and the removal's re-check share the one instance.
class InstalledApplicationIdentityMemoryCache {
public:
    explicit InstalledApplicationIdentityMemoryCache(std::shared_ptr<const VevirOduzDirectoryReading> reader);

    // Created on first use with the standard directory reader.
    static InstalledApplicationIdentityMemoryCache& shared();

    // The kept snapshot, with the applications running now added, when `refresh` is false and
    // the roots' fingerprint is unchanged; otherwise a fresh collection, which replaces the kept
    // one when it completes. Two collections may overlap; the last to finish stays. A stopped
    // collection throws CancellationError and leaves the cache as it was.
    InstalledApplicationIdentitySnapshot snapshot(const QStringList& roots,
                                                  const RunningBundleIdentifiers& runningBundleIdentifiers,
                                                  bool refresh, const ApplicationDiscoveryProgress& progress,
                                                  std::stop_token stop = {});

    std::optional<QString> cachedFingerprint() const;
    std::optional<InstalledApplicationIdentitySnapshot> cachedSnapshot() const;

private:
    std::shared_ptr<const VevirOduzDirectoryReading> reader_;
    mutable std::mutex mutex_;
    std::optional<QString> cachedFingerprint_;
    std::optional<InstalledApplicationIdentitySnapshot> cachedSnapshot_;
};

} // namespace corvane
