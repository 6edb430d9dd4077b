/*
 * Turns a list of scan roots into a lookup from root id to folder.
 */
#include "tools/largefiles/LargeOldRootFolders.h"

#include "cleanup/StandardizedPath.h"

namespace corvane {

QHash<QUuid, std::optional<QString>> largeOldRootFolders(const QList<AuthorizedScanRoot>& roots)
{
    QHash<QUuid, std::optional<QString>> folderOf;
    for (const AuthorizedScanRoot& root : roots) {
        // The first root with an id wins, even one that failed, since its stored nullopt counts as
        // contained.
        if (folderOf.contains(root.id))
            continue;
        try {
            folderOf.insert(root.id, standardizedPath(root.resolve().url));
        } catch (...) {
            folderOf.insert(root.id, std::nullopt);
        }
    }
    return folderOf;
}

} // namespace corvane
