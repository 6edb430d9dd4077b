/*
 * Grafts a freshly measured folder into a map and packs the result as a new one. The old map is
 * first copied into a plain list of nodes without what lay below the folder, then the folder's own
 * figures are replaced and the difference is carried up to the root. The new map's nodes are
 * appended last, and the list is packed into records, child table and name pool. Through all of
 * this a parent stands before its children in the list, which lets each pass find the parent's new
 * place already settled.
 */
#include "tools/veviroduz/view/VevirOduzMapWithFolder.h"

#include "platform/foundation/PathText.h"

#include <QByteArray>

#include <algorithm>
#include <limits>
#include <vector>

namespace corvane {

namespace {

// A node on its way from the old maps to the new one, with its name held apart from any pool. The
// parent is an index into the new list, -1 for the root.
struct MapWithFolderNode {
    qint64 parent = -1;
    QByteArray name;
    quint64 bytes = 0;
    qint64 folders = 0;
    VevirOduzNodeFlags flags;
};

// Brings a value into the 32 bits of a record's field: below 0 becomes 0, and what is too large
// becomes the largest value.
quint32 mapWithFolderField32(qint64 value)
{
    constexpr qint64 largest = std::numeric_limits<quint32>::max();
    return static_cast<quint32>(std::clamp<qint64>(value, 0, largest));
}

// Takes one amount off and puts another on without wrapping at either end: 100 less 30 plus 50 is
// 120, and 20 less 30 plus 50 is 50.
quint64 mapWithFolderShifted(quint64 bytes, quint64 less, quint64 more)
{
    const quint64 lowered = bytes - std::min(bytes, less);
    return more > std::numeric_limits<quint64>::max() - lowered ? std::numeric_limits<quint64>::max() : lowered + more;
}

// Lays out the nodes by counting children per parent, so the child table is filled in one pass
// without sorting. Every node but the first must have a parent in the list.
VevirOduzMapHandle packMapWithFolder(const QUuid& scan, const std::vector<MapWithFolderNode>& nodes)
{
    const size_t count = nodes.size();
    // Children are laid out in runs by parent, in the order the nodes come.
    std::vector<qint64> runEnds(count + 1, 0);
    // Counted one slot further on, so that the sums below turn the counts into the start of each
    // parent's run. With nodes 1 and 2 under 0 and node 3 under 1, the starts are 0, 2, 3, 3.
    for (size_t index = 1; index < count; ++index)
        ++runEnds[size_t(nodes[index].parent) + 1];
    for (size_t index = 1; index <= count; ++index)
        runEnds[index] += runEnds[index - 1];
    std::vector<quint32> children(count > 0 ? count - 1 : 0);
    // Placing a child moves its parent's start on by one, so after this loop each entry is the end
    // of that parent's run.
    for (size_t index = 1; index < count; ++index)
        children[size_t(runEnds[size_t(nodes[index].parent)]++)] = mapWithFolderField32(qint64(index));
    QByteArray pool;
    std::vector<VevirOduzCompactNodeRecord> records(count);
    for (size_t index = 0; index < count; ++index) {
        const MapWithFolderNode& node = nodes[index];
        VevirOduzCompactNodeRecord& record = records[index];
        // A run starts where the one before it ended. In the example above the ends are 2, 3, 3,
        // 3, so node 1 has its one child at slot 2.
        const qint64 runStart = index == 0 ? 0 : runEnds[index - 1];
        record.parentIndex = node.parent < 0 ? VevirOduzCompactNodeRecord::noParent : mapWithFolderField32(node.parent);
        record.firstChildOffset = mapWithFolderField32(runStart);
        record.childCount = mapWithFolderField32(runEnds[index] - runStart);
        // The length field has 16 bits, so a name is cut at 65535 bytes, in the pool as in the
        // record.
        const qint64 length = std::min<qint64>(node.name.size(), std::numeric_limits<quint16>::max());
        record.nameOffset = mapWithFolderField32(pool.size());
        record.nameLength = static_cast<quint16>(length);
        pool.append(node.name.constData(), length);
        record.allocatedBytes = node.bytes;
        record.descendantDirectoryCount = mapWithFolderField32(node.folders);
        record.flags = node.flags;
    }
    return VevirOduzMapHandle::inMemory(scan, std::move(records), std::move(children), std::move(pool));
}

} // namespace

std::optional<VevirOduzMapHandle> vevirOduzMapWithFolder(const VevirOduzMapHandle& map, const QString& relativePath,
                                                         const VevirOduzMapHandle& folder)
{
    const qint64 count = map.nodeCount();
    const std::optional<VevirOduzCompactNodeRecord> folderRoot = folder.record(0);
    if (count == 0 || !folderRoot || relativePath.isEmpty())
        return std::nullopt;
    // Either the folder itself is mapped, or its parent has to be. A path without a slash has the
    // root as its parent.
    const std::optional<VevirOduzNodeID> target = map.nodeID(relativePath);
    const qsizetype slash = relativePath.lastIndexOf(QLatin1Char('/'));
    const std::optional<VevirOduzNodeID> parent =
        target ? std::nullopt : map.nodeID(slash < 0 ? QString() : relativePath.first(slash));
    if (!target && !parent)
        return std::nullopt;

    // Every node but those below the folder, in their order: parents stay before children.
    std::vector<MapWithFolderNode> nodes;
    nodes.reserve(size_t(count + folder.nodeCount()));
    // Where each old node went in the new list, -1 for one left out.
    std::vector<qint64> placed(size_t(count), -1);
    for (qint64 index = 0; index < count; ++index) {
        const VevirOduzCompactNodeRecord record = map.record(index).value_or(VevirOduzCompactNodeRecord{});
        qint64 above = -1;
        if (index > 0) {
            const quint32 parentIndex = record.parentIndex;
            // Leaving out the folder's children is enough to drop everything below it: their own
            // children then find a parent with no place.
            if (parentIndex >= index || placed[parentIndex] < 0 || (target && parentIndex == target->rawValue))
                continue;
            above = placed[parentIndex];
        }
        placed[size_t(index)] = qint64(nodes.size());
        nodes.push_back({above, map.nameBytes(record).toByteArray(), record.allocatedBytes,
                         qint64(record.descendantDirectoryCount), record.flags});
    }

    quint64 oldBytes = 0;
    qint64 oldFolders = -1; // a folder added counts itself above it
    qint64 at = 0;
    if (target) {
        at = placed[size_t(target->rawValue)];
        if (at < 0)
            return std::nullopt;
        oldBytes = nodes[size_t(at)].bytes;
        oldFolders = nodes[size_t(at)].folders;
    } else {
        const QByteArray name = pathBytes(relativePath.sliced(slash + 1));
        at = qint64(nodes.size());
        nodes.push_back({placed[size_t(parent->rawValue)], name, 0, 0,
                         name.startsWith('.') ? VevirOduzNodeFlags::hidden : VevirOduzNodeFlags()});
    }
    MapWithFolderNode& replaced = nodes[size_t(at)];
    replaced.bytes = folderRoot->allocatedBytes;
    replaced.folders = folderRoot->descendantDirectoryCount;
    replaced.flags = replaced.flags.subtracting(VevirOduzNodeFlags::derivedTotal) | VevirOduzNodeFlags::measuredTotal;
    // A folder that goes from 10 folders to 7 gives -3; one that is added with 3 inside gives 4,
    // itself included.
    const qint64 moreFolders = replaced.folders - oldFolders;
    for (qint64 above = replaced.parent; above >= 0; above = nodes[size_t(above)].parent) {
        MapWithFolderNode& node = nodes[size_t(above)];
        node.bytes = mapWithFolderShifted(node.bytes, oldBytes, replaced.bytes);
        node.folders = std::max<qint64>(node.folders + moreFolders, 0);
    }

    std::vector<qint64> grafted(size_t(folder.nodeCount()), -1);
    // The folder's root is not added again: it stands for the node already in the list, and its
    // children hang there.
    grafted[0] = at;
    for (qint64 index = 1; index < folder.nodeCount(); ++index) {
        const std::optional<VevirOduzCompactNodeRecord> record = folder.record(index);
        if (!record || record->parentIndex >= index || grafted[record->parentIndex] < 0)
            continue;
        grafted[size_t(index)] = qint64(nodes.size());
        nodes.push_back({grafted[record->parentIndex], folder.nameBytes(*record).toByteArray(), record->allocatedBytes,
                         qint64(record->descendantDirectoryCount), record->flags});
    }
    return packMapWithFolder(map.scanIdentifier(), nodes);
}

} // namespace corvane
