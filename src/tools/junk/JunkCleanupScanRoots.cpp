/*
 * Assembles the folders a junk scan looks into from the home folder, the given system locations
 * and the desktop's data folder; the overload without arguments supplies the production locations.
 */
#include "tools/junk/JunkCleanupScanRoots.h"

#include "platform/foundation/SystemLocations.h"
#include "tools/junk/JunkPaths.h"

#include <QDir>
#include <QStandardPaths>

namespace corvane {

JunkCleanupScanRoots JunkCleanupScanRoots::standard(const SystemLocations& system)
{
    const QString home = junk::standardizedPath(QDir::homePath());
    JunkCleanupScanRoots roots;
    roots.libraryURL = junk::appendingComponent(home, QStringLiteral("Library"));
    roots.systemCacheURL = system.libraryCaches();
    roots.systemLogURLs = {system.libraryLogs(), system.privateVarLog()};
    roots.applicationDirectoryURLs = {system.applications(),
                                      junk::appendingComponent(home, QStringLiteral("Applications"))};
    const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    // Without a data location the Trash stays unset; appending to an empty string would give
    // "/Trash/files" at the file system root.
    if (!data.isEmpty())
        roots.desktopTrashURL = junk::standardizedPath(data + QStringLiteral("/Trash/files"));
    return roots;
}

JunkCleanupScanRoots JunkCleanupScanRoots::standard()
{
    return standard(SystemLocations::production());
}

} // namespace corvane
