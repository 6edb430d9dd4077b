#pragma once

#include "storage/owned/OwnedStorageSize.h"
#include "storage/owned/OwnedStorageSnapshot.h"
#include "storage/owned/PerformanceCacheMode.h"

#include <QString>

#include <functional>
#include <mutex>

namespace corvane {

class AppPaths;
class ContentFingerprintCache;

// The application's own data on disk: durable records in Application Support, rebuildable
// caches in the caches folder and the scratch folder in the private temporary folder. Measures
// them, keeps the performance cache to the chosen mode and clears it.
// One operation at a time, each blocking its caller: call from a worker thread, never from
// the GUI thread (clearing waits for the GUI thread to count the activity tokens).
class LumenfoldStorageManager {
public:
    // Computed once, never created here.
    struct Locations {
        QString applicationSupport; // ".../Corvane"
        QString cacheRoot; // the caches folder named by the bundle identifier
        QString temporaryRoot; // ".../Corvane-Scans"; empty when there is no private temporary folder
    };

    struct Services {
        std::function<ContentFingerprintCache&()> fingerprintCache;
        // How many activity tokens are held right now.
        std::function<int()> activeTokenCount;
        // What one file counts towards a figure; its allocated bytes when empty.
        OwnedStorageSizer::FileBytes fileBytes;
    };

    LumenfoldStorageManager(Locations locations, Services services);

    // The application's one manager, created on first use with the real folders and services.
    static LumenfoldStorageManager& shared();
    static Locations productionLocations(const AppPaths& paths);

    const Locations& locations() const { return locations_; }

    LumenfoldOwnedStorageSnapshot ownedStorageSnapshot();

    // Sets the fingerprint cap of the mode and deletes map snapshots when fingerprints and
    // snapshots together exceed the mode's budget (always in minimal mode).
    void applyPerformanceCacheMode(PerformanceCacheMode mode);

    // Empties fingerprints, map snapshots and saved duplicate results. Refuses, changing
    // nothing, while a tool holds an activity token: returns false then.
    bool clearPerformanceCache();

    // False when there was nothing to remove. Throws OwnedStorageError.
    bool removeTemporaryRoot();

    // What opening Settings tidies: deletes the scratch folder (a failure is logged and the mode
    // still applied), then applies the mode. Does neither while a tool holds an activity token,
    // as both would pull files away from a running scan: returns false then.
    bool tidyUnlessInUse(PerformanceCacheMode mode);

    qint64 allocatedSize(const QString& path) const;
    qint64 allocatedSize(const QStringList& paths) const;

private:
    void applyPerformanceCacheModeLocked(PerformanceCacheMode mode);
    LumenfoldOwnedStorageSnapshot takeSnapshot() const;
    void deleteAllMapSnapshots() const;
    QString mapSnapshotFolder() const;

    Locations locations_;
    Services services_;
    OwnedStorageSizer sizer_;
    std::mutex mutex_;
};

} // namespace corvane
