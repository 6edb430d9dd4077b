/*
 * Answers questions about a finished folder map held either in vectors or in a mapped file. The
 * counts, record(), childIndex() and nameBytes() hide which of the two it is, and lookups and
 * listings are built on them. A node's record gives a range of slots, each slot gives a node
 * index, and that index gives the child's record and name. Storage is not changed once a handle
 * holds it, which lets copies share it. Readers skip or refuse broken entries quietly, whereas
 * validateLayout() throws on them.
 */
#include "tools/veviroduz/VevirOduzMapHandle.h"

#include "platform/foundation/PathText.h"
#include "tools/veviroduz/VevirOduzLittleEndian.h"
#include "tools/veviroduz/VevirOduzMappedFile.h"
#include "tools/veviroduz/VevirOduzSnapshotError.h"

#include <QChar>

#include <algorithm>
#include <limits>

namespace corvane {

// A handle uses one half of this and leaves the other at its defaults; `file` alone decides which.
struct VevirOduzMapHandle::Storage {
    // In memory.
    std::vector<VevirOduzCompactNodeRecord> records;
    std::vector<quint32> childIndices;
    QByteArray namePool;
    // Mapped, when `file` is set.
    std::shared_ptr<const VevirOduzMappedFile> file;
    MappedLayout layout;
};

namespace {

constexpr qint64 mapChildEntrySize = 4;

// Sizes are stored unsigned but shown signed. A stored 2^63 would turn negative in a plain cast;
// here it becomes 2^63 - 1.
qint64 cappedToSignedInMap(quint64 bytes)
{
    return static_cast<qint64>(std::min<quint64>(bytes, std::numeric_limits<qint64>::max()));
}

} // namespace

// Holds an empty Storage rather than a null pointer, because the readers dereference `storage_`
// without a test.
VevirOduzMapHandle::VevirOduzMapHandle()
    : storage_(std::make_shared<const Storage>())
{
}

VevirOduzMapHandle::VevirOduzMapHandle(const QUuid& scanIdentifier, std::shared_ptr<const Storage> storage)
    : scanIdentifier_(scanIdentifier)
    , storage_(std::move(storage))
{
}

// Takes the tables over without checking how they fit together; validateLayout() is a separate
// call.
VevirOduzMapHandle VevirOduzMapHandle::inMemory(const QUuid& scanIdentifier,
                                                std::vector<VevirOduzCompactNodeRecord> records,
                                                std::vector<quint32> childIndices, QByteArray namePool)
{
    auto storage = std::make_shared<Storage>();
    storage->records = std::move(records);
    storage->childIndices = std::move(childIndices);
    storage->namePool = std::move(namePool);
    return VevirOduzMapHandle(scanIdentifier, std::move(storage));
}

// `file` must not be null: such a handle would count as in memory and, with its vectors empty,
// show no nodes whatever the layout says.
VevirOduzMapHandle VevirOduzMapHandle::mapped(const QUuid& scanIdentifier,
                                              std::shared_ptr<const VevirOduzMappedFile> file, MappedLayout layout)
{
    auto storage = std::make_shared<Storage>();
    storage->file = std::move(file);
    storage->layout = layout;
    return VevirOduzMapHandle(scanIdentifier, std::move(storage));
}

bool VevirOduzMapHandle::isMapped() const
{
    return storage_->file != nullptr;
}

qint64 VevirOduzMapHandle::nodeCount() const
{
    return isMapped() ? storage_->layout.nodeCount : static_cast<qint64>(storage_->records.size());
}

qint64 VevirOduzMapHandle::edgeCount() const
{
    return isMapped() ? storage_->layout.edgeCount : static_cast<qint64>(storage_->childIndices.size());
}

qint64 VevirOduzMapHandle::namePoolLength() const
{
    return isMapped() ? storage_->layout.namePoolLength : storage_->namePool.size();
}

QByteArray VevirOduzMapHandle::namePool() const
{
    if (!isMapped())
        return storage_->namePool;
    const QByteArrayView data = storage_->file->bytes();
    const MappedLayout& layout = storage_->layout;
    if (!vevirOduzRangeInside(layout.namesOffset, layout.namePoolLength, data.size()))
        return {};
    // The copy owns its bytes, so it may outlive the handle and its mapping.
    return data.sliced(layout.namesOffset, layout.namePoolLength).toByteArray();
}

std::optional<VevirOduzCompactNodeRecord> VevirOduzMapHandle::record(qint64 index) const
{
    if (index < 0 || index >= nodeCount())
        return std::nullopt;
    if (!isMapped())
        return storage_->records[static_cast<size_t>(index)];
    const QByteArrayView data = storage_->file->bytes();
    // With 32-byte records and nodes starting at byte 64, record 3 starts at 64 + 96 = 160. The
    // layout's count may promise more than the file holds, hence the second range check.
    const qint64 offset = storage_->layout.nodesOffset + VevirOduzCompactNodeRecord::byteSize * index;
    if (!vevirOduzRangeInside(offset, VevirOduzCompactNodeRecord::byteSize, data.size()))
        return std::nullopt;
    return VevirOduzCompactNodeRecord::readLittleEndian(data, offset);
}

std::optional<quint32> VevirOduzMapHandle::childIndex(qint64 slot) const
{
    if (slot < 0 || slot >= edgeCount())
        return std::nullopt;
    if (!isMapped())
        return storage_->childIndices[static_cast<size_t>(slot)];
    const QByteArrayView data = storage_->file->bytes();
    // Entries are four bytes wide, so slot 5 lies 20 bytes after the start of the child table.
    const qint64 offset = storage_->layout.childrenOffset + mapChildEntrySize * slot;
    if (!vevirOduzRangeInside(offset, mapChildEntrySize, data.size()))
        return std::nullopt;
    return readUInt32LE(data, offset);
}

// The result points into the shared storage and is valid only while some handle keeps that storage
// alive. The name must lie in the pool and, when mapped, the pool's part of it in the file too.
QByteArrayView VevirOduzMapHandle::nameBytes(const VevirOduzCompactNodeRecord& record) const
{
    const qint64 offset = record.nameOffset;
    const qint64 length = record.nameLength;
    if (!vevirOduzRangeInside(offset, length, namePoolLength()))
        return {};
    if (!isMapped())
        return QByteArrayView(storage_->namePool).sliced(offset, length);
    const QByteArrayView data = storage_->file->bytes();
    const qint64 start = storage_->layout.namesOffset + offset;
    if (!vevirOduzRangeInside(start, length, data.size()))
        return {};
    return data.sliced(start, length);
}

QString VevirOduzMapHandle::name(const VevirOduzCompactNodeRecord& record) const
{
    return pathText(nameBytes(record));
}

VevirOduzNodeView VevirOduzMapHandle::viewOf(quint32 index, const VevirOduzCompactNodeRecord& record) const
{
    VevirOduzNodeView view;
    view.id = VevirOduzNodeID{index};
    // `noParent` is a marker and not an index, so the view's parent stays unset for it.
    if (record.parentIndex != VevirOduzCompactNodeRecord::noParent)
        view.parentID = VevirOduzNodeID{record.parentIndex};
    view.displayName = name(record);
    view.allocatedBytes = cappedToSignedInMap(record.allocatedBytes);
    view.descendantDirectoryCount = record.descendantDirectoryCount;
    view.flags = record.flags;
    return view;
}

std::optional<VevirOduzNodeView> VevirOduzMapHandle::view(VevirOduzNodeID node) const
{
    const std::optional<VevirOduzCompactNodeRecord> found = record(node.rawValue);
    if (!found)
        return std::nullopt;
    return viewOf(node.rawValue, *found);
}

// Clips the range to the table. With 10 edges, a first slot of 8 and 5 children give [8, 10). A
// first slot of 12 would end at 10, so the end is raised to 12, which makes the range empty and
// keeps `end - first` from going negative in the callers.
std::pair<qint64, qint64> VevirOduzMapHandle::childSlots(const VevirOduzCompactNodeRecord& record) const
{
    const qint64 first = record.firstChildOffset;
    const qint64 end = std::min<qint64>(first + record.childCount, edgeCount());
    return {first, std::max(first, end)};
}

QList<VevirOduzNodeView> VevirOduzMapHandle::children(VevirOduzNodeID node) const
{
    QList<VevirOduzNodeView> views;
    const std::optional<VevirOduzCompactNodeRecord> parent = record(node.rawValue);
    if (!parent)
        return views;
    const auto [first, end] = childSlots(*parent);
    views.reserve(end - first);
    for (qint64 slot = first; slot < end; ++slot) {
        // Unreadable entries are passed over, so the list may be shorter than the record's child
        // count.
        const std::optional<quint32> child = childIndex(slot);
        if (!child)
            continue;
        if (const std::optional<VevirOduzCompactNodeRecord> childRecord = record(*child))
            views.append(viewOf(*child, *childRecord));
    }
    return views;
}

std::optional<VevirOduzNodeID> VevirOduzMapHandle::nodeID(QStringView relativePath) const
{
    // The walk starts at node 0, the root, and goes down one level for each piece. An empty path
    // returns node 0 without reading a record.
    quint32 current = 0;
    for (QStringView piece : relativePath.tokenize(u'/', Qt::SkipEmptyParts)) {
        const std::optional<VevirOduzCompactNodeRecord> here = record(current);
        if (!here)
            return std::nullopt;
        const QByteArray wanted = pathBytes(piece);
        std::optional<quint32> match;
        const auto [first, end] = childSlots(*here);
        // Stops at the first match, so the earlier slot wins where two children share a name. Each
        // level is a linear search, which childrenByName() avoids when many names are looked up
        // below one node.
        for (qint64 slot = first; slot < end && !match; ++slot) {
            const std::optional<quint32> child = childIndex(slot);
            if (!child)
                continue;
            const std::optional<VevirOduzCompactNodeRecord> childRecord = record(*child);
            if (!childRecord)
                continue;
            const QByteArrayView stored = nameBytes(*childRecord);
            if (stored == wanted)
                match = *child;
        }
        if (!match)
            return std::nullopt;
        current = *match;
    }
    return VevirOduzNodeID{current};
}

QHash<QByteArray, VevirOduzNodeID> VevirOduzMapHandle::childrenByName(VevirOduzNodeID node) const
{
    QHash<QByteArray, VevirOduzNodeID> named;
    const std::optional<VevirOduzCompactNodeRecord> parent = record(node.rawValue);
    if (!parent)
        return named;
    const auto [first, end] = childSlots(*parent);
    named.reserve(end - first);
    for (qint64 slot = first; slot < end; ++slot) {
        const std::optional<quint32> child = childIndex(slot);
        if (!child)
            continue;
        const std::optional<VevirOduzCompactNodeRecord> childRecord = record(*child);
        if (!childRecord)
            continue;
        // Copied out of the pool, because the hash may outlive the storage the view points into.
        const QByteArray name = nameBytes(*childRecord).toByteArray();
        // QHash::insert() replaces an existing value, so without this test the last of two equal
        // names would win and the answer would differ from nodeID().
        if (!named.contains(name))
            named.insert(name, VevirOduzNodeID{*child});
    }
    return named;
}

void VevirOduzMapHandle::validateLayout() const
{
    const qint64 nodes = nodeCount();
    const qint64 edges = edgeCount();
    const qint64 poolLength = namePoolLength();
    for (qint64 index = 0; index < nodes; ++index) {
        const std::optional<VevirOduzCompactNodeRecord> node = record(index);
        if (!node)
            throw VevirOduzSnapshotError::invalidLayout();
        // A parent index is smaller than the node's own, so going up from parent to parent ends at
        // node 0 and cannot loop. Node 5 may have parent 2, but not 5 or 7.
        const bool parentSound = index == 0
            ? node->parentIndex == VevirOduzCompactNodeRecord::noParent
            : node->parentIndex != VevirOduzCompactNodeRecord::noParent && node->parentIndex < index;
        if (!parentSound)
            throw VevirOduzSnapshotError::invalidLayout();
        // Widened to 64 bits before adding, so a large offset plus a length cannot wrap round and
        // pass.
        if (qint64{node->nameOffset} + node->nameLength > poolLength)
            throw VevirOduzSnapshotError::invalidLayout();
        const qint64 first = node->firstChildOffset;
        // A range running past the table is refused here, where childSlots() would clip it.
        if (first + node->childCount > edges)
            throw VevirOduzSnapshotError::invalidLayout();
        for (qint64 slot = first; slot < first + node->childCount; ++slot) {
            const std::optional<quint32> child = childIndex(slot);
            if (!child || *child >= nodes)
                throw VevirOduzSnapshotError::invalidLayout();
            const std::optional<VevirOduzCompactNodeRecord> childRecord = record(*child);
            // The link has to agree in both directions. As a record names one parent, a node
            // listed by two different parents fails at one of them.
            if (!childRecord || childRecord->parentIndex != index)
                throw VevirOduzSnapshotError::invalidLayout();
        }
    }
}

} // namespace corvane
