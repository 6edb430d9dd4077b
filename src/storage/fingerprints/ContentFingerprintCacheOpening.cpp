#include "storage/fingerprints/ContentFingerprintCacheOpening.h"

#include "storage/fingerprints/ContentFingerprintCache.h"
#include "storage/fingerprints/FingerprintLogging.h"

#include "platform/foundation/OwnFiles.h"
#include "platform/sqlite/DatabaseError.h"
#include "platform/sqlite/DatabaseQueue.h"
#include "platform/sqlite/OwnDatabaseFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <exception>
#include <optional>
#include <utility>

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

// The older cache is read once, at the launch that imports it; a damaged one would fail that
// launch's cache and every later one's, so it is checked whole first and set aside when damaged.
void setAsideDamagedLegacyFile(const QString& legacyPath)
{
    const OwnDatabaseFile file{legacyPath, QStringLiteral("The older fingerprint cache"), &lcFingerprints, {}};
    try {
        std::optional<QString> problem = ownDatabaseEntryProblem(legacyPath);
        if (!problem && QFileInfo::exists(legacyPath)) {
            try {
                DatabaseConfiguration configuration;
                configuration.prepareDatabase = checkEveryDatabasePage;
                DatabaseQueue legacy(legacyPath, std::move(configuration));
            } catch (const DatabaseError& error) {
                if (!isDatabaseDamage(error))
                    throw;
                problem = error.description();
            }
        }
        if (problem)
            setDatabaseAside(file, *problem, QStringLiteral("nothing is imported from it"));
    } catch (const DatabaseError& error) {
        qCWarning(lcFingerprints).noquote() << "The older fingerprint cache was not checked:" << error.description();
    }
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
    if (setup.importsLegacyDatabase && !setup.legacyDatabasePath.isEmpty())
        setAsideDamagedLegacyFile(setup.legacyDatabasePath);
    try {
        ContentFingerprintCacheOptions options;
        options.maximumEntryCount = ContentFingerprintCache::defaultMaximumEntryCount;
        options.maximumPhysicalBytes = setup.maximumPhysicalBytes;
        if (setup.importsLegacyDatabase && !setup.legacyDatabasePath.isEmpty())
            options.legacyDatabasePath = setup.legacyDatabasePath;
        // Its pages are not all read at the start, as the other databases' are: at the largest
        // limit that takes seconds, and a damaged page later costs only the fingerprints on it.
        const OwnDatabaseFile file{setup.cachesFolder + QLatin1Char('/') + contentFingerprintDatabaseFileName(),
                                   QStringLiteral("The fingerprint cache"),
                                   &lcFingerprints,
                                   {}};
        std::unique_ptr<ContentFingerprintCache> cache;
        openOwnDatabase(file, [&] {
            cache = std::make_unique<ContentFingerprintCache>(std::make_unique<DatabaseQueue>(file.path), options);
        });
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
