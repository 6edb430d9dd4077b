/*
 * Builds the list item for a folder from its map node alone, joining the paths and classifying the
 * resulting URL; details the map does not hold get fixed values.
 */
#include "tools/veviroduz/VevirOduzItem.h"

#include "tools/veviroduz/VevirOduzNodeView.h"

namespace corvane {

VevirOduzItem VevirOduzItem::fromMapNode(const VevirOduzNodeView& node, const QString& parentRelativePath,
                                         const QUrl& scanRoot, const QString& homeFolder)
{
    // Below "a/b" the node "c" becomes "a/b/c"; directly below the root it is just "c".
    const QString relativePath =
        parentRelativePath.isEmpty() ? node.displayName : parentRelativePath + QLatin1Char('/') + node.displayName;
    QString rootPath = scanRoot.toLocalFile();
    // The root "/" is cut down to nothing, so the joined path is "/c/" and not "//c/".
    while (rootPath.endsWith(QLatin1Char('/')))
        rootPath.chop(1);
    const QUrl url = QUrl::fromLocalFile(rootPath + QLatin1Char('/') + relativePath + QLatin1Char('/'));
    const VevirOduzItemSafety safety = classifySafety(url, VevirOduzItemKind::directory, homeFolder);
    // `identity` is not named here and so stays empty. Designated initializers must keep the order
    // in which the struct declares its fields.
    return VevirOduzItem{
        .id = relativePath,
        .displayName = node.displayName,
        .relativePath = relativePath,
        .url = url,
        .kind = VevirOduzItemKind::directory,
        .logicalSize = node.allocatedBytes,
        .allocatedSize = node.allocatedBytes,
        .descendantFileCount = 0,
        .descendantDirectoryCount = node.descendantDirectoryCount,
        .modificationDate = std::nullopt,
        .risk = safety.risk,
        .safetyDetail = safety.detail,
        .handoff = safety.handoff,
    };
}

} // namespace corvane
