/*
 * Measures the application's files on disk and shrinks or empties the parts that can be rebuilt.
 * Operations that take a snapshot or delete files hold one mutex throughout and work through
 * private helpers that expect it to be held. The mutex is not recursive, so such an operation must
 * not call another public one that locks. Applying a mode caps the fingerprints first, then
 * measures, and gives up the map snapshots before it squeezes the fingerprints further.
 */
#include "storage/owned/LumenfoldStorageManager.h"

#include "storage/owned/OwnedStorageError.h"
#include "storage/owned/OwnedStorageFingerprintCache.h"
#include "storage/owned/OwnedStorageMapSnapshots.h"
#include "storage/owned/OwnedStorageScratchFolder.h"
#include "storage/owned/PerformanceCacheActivityCenter.h"

#include "platform/foundation/AppPaths.h"
#include "platform/foundation/Logging.h"

#include "storage/fingerprints/ContentFingerprintCache.h"
#include "storage/fingerprints/ContentFingerprintCacheOpening.h"

#include "storage/owned/DuplicateScanCache.h"

#include <QDir>
#include <QSet>

#include <algorithm>

namespace corvane {

CORVANE_LOGGING_CATEGORY(lcOwnedStorage, "OwnedStorage")

namespace {

QString within(const QString& folder, const QString& name)
{
    return folder + QLatin1Char('/') + name;
}

QString historyDatabase(const QString& applicationSupport)
{
    return within(applicationSupport, QStringLiteral("State.sqlite"));
}

QString recoveryDatabase(const QString& applicationSupport)
{
    return within(applicationSupport, QStringLiteral("Recovery.sqlite"));
}

QString recoveryVault(const QString& applicationSupport)
{
    return within(applicationSupport, QStringLiteral("Recovery Vault"));
}

} // namespace

// The sizer is built from services_, not from the parameter, which has been moved from by then.
// This needs services_ to stay declared before sizer_.
LumenfoldStorageManager::LumenfoldStorageManager(Locations locations, Services services)
    : locations_(std::move(locations))
    , services_(std::move(services))
    , sizer_(services_.fileBytes)
{
}

LumenfoldStorageManager& LumenfoldStorageManager::shared()
{
    // Allocated once and never deleted, so it outlives threads still working at exit. A local
    // static is initialised once even when several threads make the first call together.
    static LumenfoldStorageManager* const manager = new LumenfoldStorageManager(
        productionLocations(AppPaths::fromEnvironment()),
        Services{
            .fingerprintCache = []() -> ContentFingerprintCache& { return sharedContentFingerprintCache(); },
            .activeTokenCount =
                [] { return countPerformanceCacheTokensOnGuiThread(PerformanceCacheActivityCenter::shared()); },
            .fileBytes = {},
        });
    return *manager;
}

LumenfoldStorageManager::Locations LumenfoldStorageManager::productionLocations(const AppPaths& paths)
{
    // Stays empty when the lookup below throws; removeScratchFolder then returns false without
    // touching the disk.
    QString temporaryRoot;
    try {
        temporaryRoot = within(paths.privateTemporaryFolder(), scratchFolderName());
    } catch (const AppError& error) {
        // No folder of our own to put scratch files in: nothing to measure or remove either.
        qCWarning(lcOwnedStorage) << error.description();
    }
    return Locations{
        .applicationSupport = paths.applicationSupport(),
        .cacheRoot = paths.caches(),
        .temporaryRoot = temporaryRoot,
    };
}

LumenfoldOwnedStorageSnapshot LumenfoldStorageManager::ownedStorageSnapshot()
{
    std::lock_guard lock(mutex_);
    return takeSnapshot();
}

void LumenfoldStorageManager::applyPerformanceCacheMode(PerformanceCacheMode mode)
{
    std::lock_guard lock(mutex_);
    applyPerformanceCacheModeLocked(mode);
}

bool LumenfoldStorageManager::tidyUnlessInUse(PerformanceCacheMode mode)
{
    // With the services of shared(), the count is made on the GUI thread while this lock is held,
    // so a GUI thread waiting for the same lock would deadlock with it.
    std::lock_guard lock(mutex_);
    // Read once, as clearing does.
    if (services_.activeTokenCount() > 0)
        return false;
    try {
        removeScratchFolder(locations_.temporaryRoot);
    } catch (const AppError& error) {
        qCWarning(lcOwnedStorage) << error.description();
    }
    applyPerformanceCacheModeLocked(mode);
    return true;
}

void LumenfoldStorageManager::applyPerformanceCacheModeLocked(PerformanceCacheMode mode)
{
    ContentFingerprintCache& fingerprints = services_.fingerprintCache();
    const qint64 fingerprintLimit = fingerprintCacheLimit(mode);
    // Set before measuring, so any space this frees is already gone from the figures below.
    fingerprints.updateMaximumPhysicalBytes(fingerprintLimit);

    const std::optional<qint64> budget = performanceCacheBudget(mode);
    // A mode without a budget keeps no maps at all, so nothing needs measuring; the fingerprint
    // cap set above still holds.
    if (!budget) {
        deleteAllMapSnapshots();
        return;
    }
    const LumenfoldOwnedStorageSnapshot before = takeSnapshot();
    // Exactly meeting the budget is fine: with a budget of 100, 60 + 40 changes nothing, while 60
    // + 41 deletes the maps.
    if (before.fingerprintBytes + before.vevirOduzBytes <= *budget)
        return;

    deleteAllMapSnapshots();
    // Whatever of the maps could not be deleted still counts against the budget.
    const LumenfoldOwnedStorageSnapshot after = takeSnapshot();
    // With a budget of 100 and a limit of 80, no remaining maps give a cap of 80, 30 bytes of them
    // give 70, and 120 give 0 instead of a negative cap. The limit must not be negative, or the
    // clamp range would be invalid.
    fingerprints.updateMaximumPhysicalBytes(std::clamp<qint64>(*budget - after.vevirOduzBytes, 0, fingerprintLimit));
}

bool LumenfoldStorageManager::clearPerformanceCache()
{
    std::lock_guard lock(mutex_);
    // Read once: a tool that starts while clearing runs is not waited for.
    if (services_.activeTokenCount() > 0)
        return false;
    services_.fingerprintCache().removeAll();
    deleteAllMapSnapshots();
    DuplicateScanCache(locations_.applicationSupport).clear();
    // True means that clearing ran, not that every file is gone: a failure with the map folder is
    // only logged, and one with the saved scan result is ignored.
    return true;
}

bool LumenfoldStorageManager::removeTemporaryRoot()
{
    std::lock_guard lock(mutex_);
    return removeScratchFolder(locations_.temporaryRoot);
}

// Takes no lock: it reads only sizer_, which is not replaced after construction, so it does not
// wait for a running operation.
qint64 LumenfoldStorageManager::allocatedSize(const QString& path) const
{
    return sizer_.allocatedSize(path);
}

qint64 LumenfoldStorageManager::allocatedSize(const QStringList& paths) const
{
    return sizer_.allocatedSize(paths);
}

LumenfoldOwnedStorageSnapshot LumenfoldStorageManager::takeSnapshot() const
{
    const QString& support = locations_.applicationSupport;
    const QStringList history = databaseFileSet(historyDatabase(support));
    const QStringList recovery = databaseFileSet(recoveryDatabase(support));

    LumenfoldOwnedStorageSnapshot snapshot;
    snapshot.historyBytes = sizer_.allocatedSize(history);
    snapshot.recoveryBytes = sizer_.allocatedSize(recovery) + sizer_.allocatedSize(recoveryVault(support));

    // What already counts as history or recovery is skipped below, so it does not count as durable
    // too. Paths are compared as text, which is why both sides go through cleanPath.
    QSet<QString> accountedElsewhere;
    for (const QString& path : history + recovery + QStringList{recoveryVault(support)})
        accountedElsewhere.insert(QDir::cleanPath(path));
    // Hidden items are left out: the system and other tools keep their own there.
    const QStringList children =
        QDir(support).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString& name : children) {
        const QString path = QDir::cleanPath(within(support, name));
        if (!accountedElsewhere.contains(path))
            snapshot.durableBytes += sizer_.allocatedSize(path);
    }

    snapshot.fingerprintBytes =
        sizer_.allocatedSize(databaseFileSet(within(locations_.cacheRoot, contentFingerprintDatabaseFileName())));
    snapshot.vevirOduzBytes = sizer_.allocatedSize(mapSnapshotFolder());
    snapshot.temporaryBytes = sizer_.allocatedSize(locations_.temporaryRoot);
    return snapshot;
}

void LumenfoldStorageManager::deleteAllMapSnapshots() const
{
    try {
        // The keep set is empty, so maps are deleted whatever scan they belong to.
        removeMapSnapshots(mapSnapshotFolder(), {});
    } catch (const AppError& error) {
        // The maps are a cache; failing to delete them only frees less.
        qCInfo(lcOwnedStorage) << error.description();
    }
}

QString LumenfoldStorageManager::mapSnapshotFolder() const
{
    // The qualification is needed: this member hides the free function of the same name, and an
    // unqualified call with an argument would not compile.
    return corvane::mapSnapshotFolder(locations_.cacheRoot);
}

} // namespace corvane
