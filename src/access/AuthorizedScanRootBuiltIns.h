#pragma once

#include "access/AuthorizedScanRoot.h"

#include <QUuid>

#include <optional>

namespace corvane {

class AppPaths;
class SystemLocations;

// The fixed identifiers of the built-in roots. No root uses ...0004.
inline constexpr QUuid applicationsRootID{0x00000000, 0x0000, 0x0000, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x01};
inline constexpr QUuid homeRootID{0x00000000, 0x0000, 0x0000, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x02};
inline constexpr QUuid personalFilesRootID{0x00000000, 0x0000, 0x0000, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x03};
inline constexpr QUuid vevirOduzRootID{0x00000000, 0x0000, 0x0000, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x05};
inline constexpr QUuid sharedFolderRootID{0x00000000, 0x0000, 0x0000, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x06};

QString applicationsRootDisplayName(); // "Applications"
QString homeRootDisplayName(); // "User Home"
QString personalFilesRootDisplayName(); // "My Mac — Personal Files"
QString sharedFolderRootDisplayName(); // "Shared"

// A built-in root: a bookmark made without options (empty when it cannot be made), no
// security scope, added now.
AuthorizedScanRoot makeBuiltInScanRoot(const QUuid& id, const QString& displayName, const QString& folderPath,
                                       const QDateTime& now);

AuthorizedScanRoot makeApplicationsRoot(const SystemLocations& system, const QDateTime& now);
AuthorizedScanRoot makeHomeRoot(const AppPaths& paths, const QDateTime& now);
AuthorizedScanRoot makePersonalFilesRoot(const AppPaths& paths, const QDateTime& now);
// Only when "/Users/Shared" exists.
std::optional<AuthorizedScanRoot> makeSharedFolderRoot(const SystemLocations& system, const QDateTime& now);
// The volume the map covers, under the volume's own name.
AuthorizedScanRoot makeVevirOduzRoot(const QString& volumeName, const QString& volumePath, const QDateTime& now);

} // namespace corvane
