/*
 * A stored scan's map is obtained by trying two sources in turn: the snapshot file first, then the
 * folder nodes in the inventory store. Failures come back as text in the result instead of being
 * thrown from either read.
 */
#include "tools/veviroduz/view/VevirOduzStoredMap.h"

#include "platform/foundation/AppError.h"
#include "storage/FileInventoryStore.h"
#include "tools/veviroduz/VevirOduzCompactMapBuilder.h"
#include "tools/veviroduz/VevirOduzSnapshotStore.h"

namespace corvane {

std::variant<VevirOduzMapHandle, QString> readStoredVevirOduzMap(const VevirOduzSnapshotStore& snapshotStore,
                                                                 FileInventoryStore& store, const QUuid& scanIdentifier,
                                                                 const QString& rootName)
{
    const QString failure = QStringLiteral("The Vevir Oduz map could not be loaded. ");
    QString readError;
    try {
        return snapshotStore.readSnapshot(snapshotStore.snapshotPath(scanIdentifier), scanIdentifier);
    } catch (...) {
        // Kept rather than returned, since the stored folders may still give a map.
        readError = describeCurrentException();
    }
    QList<StorageDirectoryNode> nodes;
    try {
        nodes = store.directoryNodes(scanIdentifier);
    } catch (...) {
        return failure + describeCurrentException();
    }
    // The store answered but has no folders, so the snapshot's error is the reason left to tell.
    if (nodes.isEmpty())
        return failure + readError;
    return VevirOduzCompactMapBuilder::map(nodes, scanIdentifier, rootName);
}

} // namespace corvane
