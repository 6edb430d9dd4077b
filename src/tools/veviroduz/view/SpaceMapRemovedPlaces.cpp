/*
 * Lists what was removed below a root as relative paths, without those whose parent folder was
 * removed too.
 */
#include "tools/veviroduz/view/SpaceMapRemovedPlaces.h"

#include "tools/lifecycle/RemovedPaths.h"

#include <QDir>
#include <QLatin1Char>

namespace corvane {

QStringList spaceMapRemovedPlaces(const RemovedPaths& removed, const QString& root)
{
    const QString cleaned = QDir::cleanPath(root);
    // The closing slash keeps "/data" from matching "/database/x".
    const QString base = cleaned.endsWith(QLatin1Char('/')) ? cleaned : cleaned + QLatin1Char('/');
    QStringList places;
    for (const QString& path : removed.paths() + removed.emptiedFolders()) {
        if (!path.startsWith(base) || path.size() == base.size())
            continue;
        const QString parent = path.left(path.lastIndexOf(QLatin1Char('/')));
        // A parent shorter than the base is the root itself, so its direct children are listed
        // without this check.
        if (parent.size() >= base.size() && removed.covers(parent))
            continue;
        places.append(path.mid(base.size()));
    }
    return places;
}

} // namespace corvane
