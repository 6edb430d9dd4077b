#pragma once

#include "tools/veviroduz/VevirOduzItem.h"
#include "tools/veviroduz/VevirOduzNodeID.h"
#include "tools/veviroduz/VevirOduzNodeView.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QUrl>

namespace corvane {

class VevirOduzDirectoryReading;
class VevirOduzMapHandle;

// The two stages of listing one folder of a map: first its sub-folders as the map knows them,
// then the folder as it is on disk now, sized from the map where the map has the folder. Plain
// functions of their inputs, safe on any thread; `homeFolder` is whose files may be ticked.

// A folder's map items, largest first, and its mapped sub-folders by relative path.
struct VevirOduzMapFolderContents {
    QList<VevirOduzItem> items;
    QHash<QString, VevirOduzNodeView> mapNodes;
};

// The children of the node at `relativePath` of the map scanned at `rootURL`; nothing for a
// node the map lacks.
VevirOduzMapFolderContents mapFolderContents(const VevirOduzMapHandle& map, VevirOduzNodeID nodeID,
                                             const QString& relativePath, const QUrl& rootURL,
                                             const QString& homeFolder);

// One folder item per node, in the given order.
QList<VevirOduzItem> mapItems(const QList<VevirOduzNodeView>& nodes, const QString& relativePath, const QUrl& rootURL,
                              const QString& homeFolder);

// The folder at `relativePath` listed now by `reader`, without what the map leaves out (the
// excluded top-level names and mount points other than the users folder and the home), largest
// first, folders before other items of the same size, then by name. Throws what the reader
// throws.
QList<VevirOduzItem> liveItems(const QUrl& rootURL, const QString& relativePath,
                               const QHash<QString, VevirOduzNodeView>& mapNodes,
                               const VevirOduzDirectoryReading& reader, const QString& homeFolder);

// The local path of the folder at `relativePath` below the scanned root, without a trailing
// slash ("/" for the root of "/").
QString vevirOduzFolderPath(const QUrl& rootURL, const QString& relativePath);

} // namespace corvane
