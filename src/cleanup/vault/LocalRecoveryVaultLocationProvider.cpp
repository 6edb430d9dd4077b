/*
 * Finds, creates and checks the Recovery Vault folder, and hands out its resolved path only when
 * every check has passed. The base folder and the free-space figure come from two callables, which
 * fall back to system lookups when none are given. Preparation resolves the base first, then
 * checks, creates and rechecks the two folders below it, and only then compares the result with
 * the source folders and the space needed. Every refusal raised here is a
 * RecoveryVaultLocationError.
 */
#include "cleanup/StandardizedPath.h"
#include "cleanup/vault/RecoveryVaultLocationError.h"
#include "cleanup/vault/RecoveryVaultLocationProvider.h"
#include "platform/foundation/OwnFiles.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QStorageInfo>

namespace corvane {

namespace {

using LocationError = RecoveryVaultLocationError;

[[noreturn]] void fail(LocationError::Case errorCase)
{
    throw LocationError(errorCase);
}

// Looks at the entry itself, never through a final link.
void strictFolderCheck(const QString& path)
{
    const QFileInfo info(path);
    // Asked first because exists() and isDir() follow links: a link to a folder would otherwise
    // pass as a folder.
    if (info.isSymLink())
        fail(LocationError::Case::symbolicLink);
    if (!info.exists())
        fail(LocationError::Case::invalidDirectory);
    if (!info.isDir())
        fail(LocationError::Case::invalidDirectory);
}

// Before creation: nothing at all at the path is fine too.
void lenientFolderCheck(const QString& path)
{
    const QFileInfo info(path);
    // exists() is also false for a link whose target is gone. The link test keeps such an entry
    // from counting as nothing, so the strict check refuses it.
    if (!info.isSymLink() && !info.exists())
        return;
    strictFolderCheck(path);
}

// Leaves anything already at the path alone, even a file or a link; telling those apart is the
// work of the strict check.
void createFolderWhenMissing(const QString& path)
{
    const QFileInfo info(path);
    if (info.exists() || info.isSymLink())
        return;
    // A result that converts to true is taken as failure.
    if (makeOwnFolders(path))
        fail(LocationError::Case::directoryCreationFailed);
}

// Follows all links in the path. Empty means it could not be resolved, for instance because
// nothing exists there.
QString resolved(const QString& path)
{
    const QString canonical = QFileInfo(path).canonicalFilePath();
    return canonical.isEmpty() ? QString() : standardizedPath(canonical);
}

// Compares whole components, so "/a/Vault" is no prefix of "/a/Vault 2" as it would be in plain
// text. Equal paths count as prefixes of each other.
bool hasPrefix(const QStringList& prefix, const QStringList& path)
{
    if (prefix.size() > path.size())
        return false;
    for (qsizetype index = 0; index < prefix.size(); ++index)
        if (prefix[index] != path[index])
            return false;
    return true;
}

// Equal paths are not inside one another, and a path that failed to resolve is inside nothing, so
// the caller refuses both.
bool liesStrictlyInside(const QString& inner, const QString& outer)
{
    if (inner.isEmpty() || outer.isEmpty())
        return false;
    const QStringList innerComponents = pathComponents(inner);
    const QStringList outerComponents = pathComponents(outer);
    return innerComponents.size() > outerComponents.size() && hasPrefix(outerComponents, innerComponents);
}

} // namespace

// An empty callable selects the system default.
LocalRecoveryVaultLocationProvider::LocalRecoveryVaultLocationProvider(
    DistributionEdition edition, ApplicationSupportDirectory applicationSupportDirectory,
    AvailableCapacity availableCapacity)
    : edition_(edition)
    , applicationSupportDirectory_(applicationSupportDirectory
                                       ? std::move(applicationSupportDirectory)
                                       : ApplicationSupportDirectory(defaultApplicationSupportDirectory))
    , availableCapacity_(availableCapacity ? std::move(availableCapacity) : AvailableCapacity(defaultAvailableCapacity))
{
}

QString LocalRecoveryVaultLocationProvider::defaultApplicationSupportDirectory()
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    // mkpath also succeeds when the folder is already there, so this fails only for an unknown or
    // uncreatable place.
    if (folder.isEmpty() || !QDir().mkpath(folder))
        fail(LocationError::Case::applicationSupportUnavailable);
    return folder;
}

qint64 LocalRecoveryVaultLocationProvider::defaultAvailableCapacity(const QString& path)
{
    // A fresh look every time: the figure changes while a cleanup runs.
    QStorageInfo storage(path);
    storage.refresh();
    if (!storage.isValid() || !storage.isReady() || storage.bytesAvailable() < 0)
        fail(LocationError::Case::capacityUnavailable);
    return storage.bytesAvailable();
}

// Returns the vault's resolved path or throws. Folders made on the way stay in place when a later
// check, such as overlap or capacity, refuses the vault.
QString LocalRecoveryVaultLocationProvider::prepareVault(qint64 requiredBytes, const QStringList& sourceFolders) const
{
    if (requiredBytes < 0)
        fail(LocationError::Case::invalidRequiredCapacity);

    // The base may itself be reached through a link; it is resolved before anything is checked.
    const QString base = resolved(applicationSupportDirectory_());
    if (base.isEmpty())
        fail(LocationError::Case::invalidDirectory);
    strictFolderCheck(base);

    const QString productFolder = standardizedPath(base + QStringLiteral("/Corvane"));
    const QString vault = standardizedPath(productFolder + QStringLiteral("/Recovery Vault"));
    lenientFolderCheck(productFolder);
    lenientFolderCheck(vault);
    createFolderWhenMissing(productFolder);
    createFolderWhenMissing(vault);
    // The lenient checks let an absent path through; from here on both must exist as real folders.
    strictFolderCheck(productFolder);
    strictFolderCheck(vault);

    const QString resolvedProduct = resolved(productFolder);
    const QString resolvedVault = resolved(vault);
    // Resolved again after creation, each folder must still lie below its parent, so a path
    // leading elsewhere is refused.
    if (!liesStrictlyInside(resolvedProduct, base) || !liesStrictlyInside(resolvedVault, resolvedProduct))
        fail(LocationError::Case::outsideApplicationOwnedDirectory);

    const QStringList vaultComponents = pathComponents(resolvedVault);
    for (const QString& source : sourceFolders) {
        const QString resolvedSource = resolved(source);
        // A source that cannot be resolved is taken as written.
        const QStringList sourceComponents =
            pathComponents(resolvedSource.isEmpty() ? standardizedPath(source) : resolvedSource);
        // Tested both ways: with the vault at "/S/Corvane/Recovery Vault", the source "/S" would
        // contain it and "/S/Corvane/Recovery Vault/a" would lie in it, so both are refused, while
        // "/S/Other" passes.
        if (hasPrefix(sourceComponents, vaultComponents) || hasPrefix(vaultComponents, sourceComponents))
            fail(LocationError::Case::sourceVaultOverlap);
    }

    qint64 available = 0;
    // A supplied callable may throw anything. Location errors keep their own case, and the rest
    // become capacityUnavailable.
    try {
        available = availableCapacity_(resolvedVault);
    } catch (const RecoveryVaultLocationError&) {
        throw;
    } catch (...) {
        fail(LocationError::Case::capacityUnavailable);
    }
    // An exact fit is enough: 500 bytes needed with 500 available passes.
    if (available < requiredBytes)
        throw LocationError::insufficientCapacity(requiredBytes, available);
    return resolvedVault;
}

} // namespace corvane
