#include "storage/fingerprints/ContentFingerprintCacheOpening.h"

#include "storage/fingerprints/ContentFingerprintCache.h"
#include "storage/fingerprints/FingerprintLogging.h"

#include "platform/foundation/OwnFiles.h"
#include "platform/sqlite/DatabaseQueue.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <exception>

namespace corvane {

namespace {

// Creates every missing folder of the path owner-only; false when one cannot be made.
bool makeOwnerOnlyFolders(const QString& path)
{
    if (QDir::cleanPath(path).isEmpty())
        return false;
    if (const std::optional<OwnFolderFailure> failure = makeOwnFolders(path)) {
        qCWarning(lcFingerprints).noquote() << "Could not create" << failure->path << ":" << failure->reason();
        return false;
    }
    return true;
}

void deleteLegacyFiles(const QString& legacyPath)
{
    for (const QString& suffix : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm")}) {
        const QString path = legacyPath + suffix;
        if (QFileInfo::exists(path) && !QFile::remove(path))
            qCWarning(lcFingerprints) << "Could not delete the older fingerprint cache file" << path;
    }
}

} // namespace

QString contentFingerprintDatabaseFileName()
{
    return QStringLiteral("Fingerprints-v2.sqlite");
}

std::unique_ptr<ContentFingerprintCache> openContentFingerprintCache(const ContentFingerprintCacheSetup& setup)
{
    if (!makeOwnerOnlyFolders(setup.cachesFolder))
        return ContentFingerprintCache::inMemory();
    try {
        auto database = std::make_unique<DatabaseQueue>(setup.cachesFolder + QLatin1Char('/')
                                                        + contentFingerprintDatabaseFileName());
        ContentFingerprintCacheOptions options;
        options.maximumEntryCount = ContentFingerprintCache::defaultMaximumEntryCount;
        options.maximumPhysicalBytes = setup.maximumPhysicalBytes;
        if (setup.importsLegacyDatabase && !setup.legacyDatabasePath.isEmpty())
            options.legacyDatabasePath = setup.legacyDatabasePath;
        auto cache = std::make_unique<ContentFingerprintCache>(std::move(database), std::move(options));
        if (!setup.legacyDatabasePath.isEmpty())
            deleteLegacyFiles(setup.legacyDatabasePath);
        return cache;
    } catch (const std::exception& error) {
        qCWarning(lcFingerprints, "The fingerprint database cannot be used; keeping fingerprints in memory: %s",
                  error.what());
        return ContentFingerprintCache::inMemory();
    }
}

} // namespace corvane
