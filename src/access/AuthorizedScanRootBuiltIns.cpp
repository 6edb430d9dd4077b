/*
 * Builds the predefined scan roots, pairing a fixed id with a name and a folder path taken from
 * the system locations, the user's paths or the caller. They all go through makeBuiltInScanRoot,
 * which bookmarks the folder at that moment and marks the root as needing no security scope, so
 * resolving it later never calls start.
 */
#include "access/AuthorizedScanRootBuiltIns.h"

#include "access/Bookmark.h"
#include "platform/foundation/AppPaths.h"
#include "platform/foundation/SystemLocations.h"

#include <QFileInfo>

namespace corvane {

QString applicationsRootDisplayName()
{
    return QStringLiteral("Applications");
}

QString homeRootDisplayName()
{
    return QStringLiteral("User Home");
}

QString personalFilesRootDisplayName()
{
    return QStringLiteral("My Mac — Personal Files");
}

QString sharedFolderRootDisplayName()
{
    return QStringLiteral("Shared");
}

AuthorizedScanRoot makeBuiltInScanRoot(const QUuid& id, const QString& displayName, const QString& folderPath,
                                       const QDateTime& now)
{
    QByteArray bookmark;
    // createBookmarkData throws for a relative path or one that stat cannot read. The bookmark
    // then stays empty, which resolveBookmarkData rejects, so resolve throws
    // bookmarkCouldNotBeResolved.
    try {
        bookmark = createBookmarkData(folderPath, false);
    } catch (const BookmarkCreationError&) {
        // The root is still offered; resolving it reports the folder as unresolvable.
    }
    return AuthorizedScanRoot{id, displayName, bookmark, false, now};
}

AuthorizedScanRoot makeApplicationsRoot(const SystemLocations& system, const QDateTime& now)
{
    return makeBuiltInScanRoot(applicationsRootID, applicationsRootDisplayName(), system.applications(), now);
}

AuthorizedScanRoot makeHomeRoot(const AppPaths& paths, const QDateTime& now)
{
    return makeBuiltInScanRoot(homeRootID, homeRootDisplayName(), paths.home(), now);
}

// Bookmarks the same folder as makeHomeRoot; the id and the name are what tell the two roots
// apart.
AuthorizedScanRoot makePersonalFilesRoot(const AppPaths& paths, const QDateTime& now)
{
    return makeBuiltInScanRoot(personalFilesRootID, personalFilesRootDisplayName(), paths.home(), now);
}

std::optional<AuthorizedScanRoot> makeSharedFolderRoot(const SystemLocations& system, const QDateTime& now)
{
    const QString folder = system.usersShared();
    // The other roots are offered even when their folder is missing, but this one is left out. A
    // plain file at the path counts as missing too.
    if (!QFileInfo(folder).isDir())
        return std::nullopt;
    return makeBuiltInScanRoot(sharedFolderRootID, sharedFolderRootDisplayName(), folder, now);
}

AuthorizedScanRoot makeVevirOduzRoot(const QString& volumeName, const QString& volumePath, const QDateTime& now)
{
    return makeBuiltInScanRoot(vevirOduzRootID, volumeName, volumePath, now);
}

} // namespace corvane
