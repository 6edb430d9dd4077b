/*
 * Works out which applications need measuring again after a removal, from paths alone. The removal
 * is first turned into a set of folders that lost something; each application's bundle, and its
 * Library places if the inventory counts them, is then looked up in that set.
 */
#include "tools/uninstaller/ApplicationsTouchedByRemoval.h"

#include "cleanup/StandardizedPath.h"
#include "tools/applications/ApplicationRelatedDataLocator.h"
#include "tools/lifecycle/RemovedPaths.h"

#include <QLatin1Char>
#include <QStringView>

namespace corvane {

namespace {

// Every folder above a removed path or an emptied folder, and the emptied folders themselves:
// a measured place among them lost something inside it. Built once, so each place costs one
// look-up however many paths went.
QSet<QString> foldersThatLostContents(const RemovedPaths& removed)
{
    QSet<QString> folders;
    const auto addAncestors = [&folders](QStringView path) {
        // Stops before the root: "/Apps/Foo.app/Contents/x" gives "/Apps/Foo.app/Contents",
        // "/Apps/Foo.app" and "/Apps".
        for (qsizetype slash = path.lastIndexOf(QLatin1Char('/')); slash > 0;
             slash = path.left(slash).lastIndexOf(QLatin1Char('/'))) {
            const QString folder = path.left(slash).toString();
            if (folders.contains(folder))
                return; // and every folder above it
            folders.insert(folder);
        }
    };
    for (const QString& path : removed.paths())
        addAncestors(path);
    for (const QString& folder : removed.emptiedFolders())
        addAncestors(folder);
    // Joined last, because the early return above relies on a folder in the set having its parents
    // there too.
    return folders.unite(removed.emptiedFolders());
}

} // namespace

QSet<QString> applicationsTouchedByRemoval(const QList<InstalledApplicationSummary>& applications,
                                           const InstalledApplicationInventoryService& inventory,
                                           const RemovedPaths& removed)
{
    QSet<QString> touched;
    if (removed.isEmpty())
        return touched;
    const QSet<QString> lostContents = foldersThatLostContents(removed);
    const bool measuresLibraryData = inventory.relatedData == RelatedDataScope::withLibraryData;
    const ApplicationRelatedDataLocator locator{standardizedPath(inventory.libraryRoot)};
    for (const InstalledApplicationSummary& summary : applications) {
        const QString bundle = summary.id();
        if (removed.covers(bundle))
            continue;
        bool lost = lostContents.contains(bundle);
        // The places are worked out only when the bundle itself has not settled the answer.
        if (!lost && measuresLibraryData) {
            for (const ApplicationRelatedDataLocation& place : locator.locations(summary.application)) {
                // The first test finds a place that went itself, the second one that only lost
                // something inside it.
                if (removed.covers(place.url) || lostContents.contains(place.url)) {
                    lost = true;
                    break;
                }
            }
        }
        if (lost)
            touched.insert(bundle);
    }
    return touched;
}

} // namespace corvane
