/*
 * Looks up each requested folder in the map, lists it afresh from disk and splits what it finds
 * into two figures: a size for each sub-folder the map knows, and one sum of loose bytes for the
 * rest. A folder without a node, or whose listing throws, is skipped, so the result can be shorter
 * than the request; its order is that of the hash, which is unspecified.
 */
#include "tools/veviroduz/view/SpaceMapFoldersReadAgain.h"

#include "disk/NativeTreeSizer.h"
#include "disk/VevirOduzDirectoryReading.h"
#include "platform/foundation/PathText.h"
#include "platform/foundation/SaturatingSum.h"
#include "tools/veviroduz/VevirOduzMapHandle.h"
#include "tools/veviroduz/view/VevirOduzFolderContents.h"

#include <QByteArray>
#include <QUrl>

#include <optional>
#include <utility>

namespace corvane {

QList<VevirOduzShownMap::FolderNow>
spaceMapFoldersReadAgain(const VevirOduzMapHandle& map, const QHash<QString, QString>& folders, const QUrl& rootURL,
                         const std::shared_ptr<const VevirOduzDirectoryReading>& reader, const QString& home)
{
    const NativeTreeSizer sizer(reader);
    QList<VevirOduzShownMap::FolderNow> reread;
    for (auto folder = folders.cbegin(); folder != folders.cend(); ++folder) {
        const std::optional<VevirOduzNodeID> node = map.nodeID(folder.key());
        if (!node)
            continue;
        const VevirOduzMapFolderContents contents = mapFolderContents(map, *node, folder.key(), rootURL, home);
        QList<VevirOduzItem> items;
        try {
            items = liveItems(rootURL, folder.key(), contents.mapNodes, *reader, home);
        } catch (...) {
            // Caught per folder, so the others are still reported. Going on with an empty list
            // would instead read as a folder that lost everything.
            continue;
        }
        VevirOduzShownMap::FolderNow now{*node, folder.key(), folder.value(), 0, {}};
        for (const VevirOduzItem& item : std::as_const(items)) {
            if (item.kind != VevirOduzItemKind::directory) {
                // Files of 4096 and 8192 bytes beside an unmapped sub-folder measured at 20480
                // give 32768 loose bytes.
                now.looseBytes = saturatingAdd(now.looseBytes, item.allocatedSize);
            } else if (contents.mapNodes.contains(item.relativePath)) {
                now.mappedFolders.insert(item.relativePath, item.allocatedSize);
            } else {
                // The map's figure of the folder holds everything inside a sub-folder it lacks,
                // while the sub-folder's row gives only its own entry: it is measured.
                const QByteArray path = pathBytes(vevirOduzFolderPath(rootURL, item.relativePath));
                now.looseBytes = saturatingAdd(now.looseBytes, sizer.measure(path).allocatedBytes);
            }
        }
        reread.append(std::move(now));
    }
    return reread;
}

} // namespace corvane
