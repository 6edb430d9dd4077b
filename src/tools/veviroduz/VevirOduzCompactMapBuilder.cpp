/*
 * Builds a folder tree in a growing node list and packs it into flat arrays for a map handle.
 * Nodes are found or created by parent and name, then given measured totals, loose bytes or a
 * whole grafted partition. Because nodes are appended, a child's index is higher than its
 * parent's, and finish() relies on this to add up totals in one backward pass. A measured total is
 * kept as it is, while a derived one gains its children's totals. finish() empties the builder.
 */
#include "tools/veviroduz/VevirOduzCompactMapBuilder.h"

#include "platform/concurrency/StopToken.h"
#include "platform/foundation/PathText.h"
#include "storage/StorageDirectoryNode.h"

#include <QHashFunctions>

#include <algorithm>
#include <limits>

namespace corvane {

namespace {

constexpr qint64 builderNameLimit = 65'535;
constexpr qint64 builderCancellationStride = 4'096;
constexpr quint32 builderField32Limit = std::numeric_limits<quint32>::max();

// Sticks at the maximum on overflow, because a wrapped sum would make a huge folder look tiny.
quint64 saturatingBuilderAdd(quint64 total, quint64 amount)
{
    quint64 sum = 0;
    return __builtin_add_overflow(total, amount, &sum) ? std::numeric_limits<quint64>::max() : sum;
}

// A value too large for a 32-bit field of a record is stored as all ones.
quint32 builderField32(qint64 value)
{
    if (value < 0)
        return 0;
    return value >= builderField32Limit ? builderField32Limit : static_cast<quint32>(value);
}

// A new node counts as derived until a measurement arrives, so folders created just as steps of a
// longer path get their total from their children.
VevirOduzNodeFlags flagsOfNewBuilderNode(QByteArrayView name)
{
    if (name.startsWith('.'))
        return {VevirOduzNodeFlags::hidden, VevirOduzNodeFlags::derivedTotal};
    return VevirOduzNodeFlags::derivedTotal;
}

} // namespace

// The parent's hash seeds the name's, so equal names in different folders tend to land in
// different buckets.
size_t VevirOduzCompactMapBuilder::ChildKeyHash::operator()(const ChildKey& key) const noexcept
{
    return ::qHash(key.name, ::qHash(key.parentIndex));
}

// The root takes index 0, where both nodeIndex() overloads start. It is not entered in
// childLookup_, since it is nobody's child.
VevirOduzCompactMapBuilder::VevirOduzCompactMapBuilder(const QString& rootName)
{
    MutableNode root;
    root.name = pathBytes(rootName);
    root.flags = {VevirOduzNodeFlags::root, VevirOduzNodeFlags::derivedTotal};
    nodes_.push_back(std::move(root));
}

// The returned index stays valid as nodes are added, but a reference into nodes_ may not, because
// appending can move the storage.
qint64 VevirOduzCompactMapBuilder::findOrMakeChild(qint64 parent, QByteArrayView name)
{
    // Looked up through a key that borrows the bytes; only a new node copies them.
    const ChildKey probe{parent, QByteArray::fromRawData(name.data(), name.size())};
    if (const auto found = childLookup_.find(probe); found != childLookup_.end())
        return found->second;

    MutableNode node;
    node.parentIndex = parent;
    node.name = name.toByteArray();
    node.flags = flagsOfNewBuilderNode(name);
    const qint64 index = nodeCount();
    // The key must take the name before the node is moved into the list on the next line.
    childLookup_.emplace(ChildKey{parent, node.name}, index);
    nodes_.push_back(std::move(node));
    return index;
}

qint64 VevirOduzCompactMapBuilder::nodeIndex(const QStringList& components)
{
    // Empty components are skipped, so an empty list leads to the root.
    qint64 current = 0;
    for (const QString& component : components) {
        if (!component.isEmpty())
            current = findOrMakeChild(current, pathBytes(component));
    }
    return current;
}

qint64 VevirOduzCompactMapBuilder::nodeIndex(std::span<const QByteArrayView> components)
{
    qint64 current = 0;
    for (QByteArrayView component : components) {
        if (!component.isEmpty())
            current = findOrMakeChild(current, component);
    }
    return current;
}

// Replaces what the node held, including loose bytes added earlier. An index out of range is
// ignored.
void VevirOduzCompactMapBuilder::setMeasuredTotal(quint64 bytes, qint64 index)
{
    if (index < 0 || index >= nodeCount())
        return;
    MutableNode& node = nodes_[static_cast<size_t>(index)];
    node.allocatedBytes = bytes;
    node.flags.remove(VevirOduzNodeFlags::derivedTotal);
    node.flags.insert(VevirOduzNodeFlags::measuredTotal);
}

// Adds to the node's own bytes and counts a negative amount as 0. A measured mark already set
// stays, and finish() then still leaves the children out of the total.
void VevirOduzCompactMapBuilder::addLooseBytes(qint64 bytes, qint64 index)
{
    if (index < 0 || index >= nodeCount())
        return;
    MutableNode& node = nodes_[static_cast<size_t>(index)];
    node.allocatedBytes = saturatingBuilderAdd(node.allocatedBytes, static_cast<quint64>(std::max<qint64>(bytes, 0)));
    node.flags.insert(VevirOduzNodeFlags::derivedTotal);
}

void VevirOduzCompactMapBuilder::graft(const VevirOduzMapHandle& partition, const QStringList& components,
                                       const std::stop_token& stop)
{
    const qint64 count = partition.nodeCount();
    const std::optional<VevirOduzCompactNodeRecord> partitionRoot = partition.record(0);
    if (count == 0 || !partitionRoot)
        return;

    // Creates the folders leading to the graft point where they are missing, so it must come
    // before a reference into nodes_ is taken.
    const qint64 point = nodeIndex(components);
    {
        // Confined to this block because findOrMakeChild() in the loop below may move the nodes.
        MutableNode& target = nodes_[static_cast<size_t>(point)];
        target.allocatedBytes = partitionRoot->allocatedBytes;
        // The root mark is carried over just when grafting at the root; elsewhere it would give
        // the map a second root.
        const VevirOduzNodeFlags carried = point == 0
            ? partitionRoot->flags
            : partitionRoot->flags.subtracting({VevirOduzNodeFlags::measuredTotal, VevirOduzNodeFlags::root});
        target.flags =
            target.flags.subtracting(VevirOduzNodeFlags::derivedTotal) | carried | VevirOduzNodeFlags::measuredTotal;
    }

    // Where each partition node went. A node whose parent was skipped has nowhere to go and is
    // dropped rather than put in a folder that is not its own; finished maps have none.
    std::vector<qint64> placed(static_cast<size_t>(count), -1);
    placed[0] = point;
    for (qint64 index = 1; index < count; ++index) {
        // Checked once per 4,096 nodes to keep the loop cheap. A stop throws and leaves the nodes
        // grafted so far in the builder.
        if (index % builderCancellationStride == 0)
            throwIfStopped(stop);
        const std::optional<VevirOduzCompactNodeRecord> record = partition.record(index);
        // A parent must come before its child, as placed is filled in rising order. This test also
        // keeps the lookup below within placed.
        if (!record || record->parentIndex == VevirOduzCompactNodeRecord::noParent || record->parentIndex >= index)
            continue;
        const qint64 parent = placed[record->parentIndex];
        if (parent < 0)
            continue;
        const QByteArrayView name = partition.nameBytes(*record);
        // A child of that name that already exists is reused, and its total and measured state are
        // overwritten by the partition's.
        const qint64 child = findOrMakeChild(parent, name);
        MutableNode& node = nodes_[static_cast<size_t>(child)];
        node.allocatedBytes = record->allocatedBytes;
        // Marked as measured so that finish() does not add the children to a total taken over as
        // complete.
        node.flags = node.flags.subtracting({VevirOduzNodeFlags::measuredTotal, VevirOduzNodeFlags::derivedTotal})
            | record->flags | VevirOduzNodeFlags::measuredTotal;
        placed[static_cast<size_t>(index)] = child;
    }
}

VevirOduzMapHandle VevirOduzCompactMapBuilder::finish(const QUuid& scanIdentifier)
{
    // Lookup is over once packing starts, so its memory is released before the arrays are built.
    childLookup_ = {};
    const size_t count = nodes_.size();
    if (count == 0) // finished before: nothing left to pack
        return VevirOduzMapHandle::inMemory(scanIdentifier, {}, {}, {});

    // Every child has a larger index than its parent: one falling pass completes every total.
    for (size_t index = count - 1; index >= 1; --index) {
        const MutableNode& node = nodes_[index];
        if (node.parentIndex < 0)
            continue;
        MutableNode& parent = nodes_[static_cast<size_t>(node.parentIndex)];
        // The count takes the child's own descendants plus the child: children with 3 and 0
        // descendants give 4 + 1 = 5. All ones means too many to count and is passed up unchanged.
        parent.descendantDirectoryCount = node.descendantDirectoryCount == builderField32Limit
            ? builderField32Limit
            : static_cast<quint32>(std::min<quint64>(
                quint64{parent.descendantDirectoryCount} + node.descendantDirectoryCount + 1, builderField32Limit));
        if (!parent.flags.contains(VevirOduzNodeFlags::measuredTotal))
            parent.allocatedBytes = saturatingBuilderAdd(parent.allocatedBytes, node.allocatedBytes);
    }

    // Counting pass: runEnds[p + 1] counts p's children, then, summed, is where p's run begins.
    std::vector<qint64> runEnds(count + 1, 0);
    // With nodes 1, 2 and 3 under parents 0, 0 and 1, the counts are 0, 2, 1, 0, 0 and their sums
    // 0, 2, 3, 3, 3. Filling writes the children 1, 2, 3 and leaves 2, 3, 3, 3, 3, so node 1's run
    // goes from 2 to 3.
    for (size_t index = 1; index < count; ++index)
        ++runEnds[static_cast<size_t>(nodes_[index].parentIndex) + 1];
    for (size_t index = 1; index <= count; ++index)
        runEnds[index] += runEnds[index - 1];
    // Filling pass: each slot of runEnds[p] advances past p's written children, so that
    // afterwards it holds the end of p's run and runEnds[p - 1] its start.
    std::vector<quint32> childIndices(count - 1);
    for (size_t index = 1; index < count; ++index) {
        qint64& next = runEnds[static_cast<size_t>(nodes_[index].parentIndex)];
        childIndices[static_cast<size_t>(next++)] = builderField32(static_cast<qint64>(index));
    }

    // Uses the same cap as the copying below, so the reserved space fits the pool exactly. The cap
    // is the largest length the 16-bit field can hold.
    qint64 poolLength = 0;
    for (const MutableNode& node : nodes_)
        poolLength += std::min<qint64>(node.name.size(), builderNameLimit);
    QByteArray namePool;
    namePool.reserve(poolLength);

    std::vector<VevirOduzCompactNodeRecord> records(count);
    for (size_t index = 0; index < count; ++index) {
        const MutableNode& node = nodes_[index];
        VevirOduzCompactNodeRecord& record = records[index];
        const qint64 runStart = index == 0 ? 0 : runEnds[index - 1];
        record.parentIndex =
            node.parentIndex < 0 ? VevirOduzCompactNodeRecord::noParent : builderField32(node.parentIndex);
        record.firstChildOffset = builderField32(runStart);
        record.childCount = builderField32(runEnds[index] - runStart);
        // A cut may fall inside a character; it then reads as U+FFFD.
        const qint64 nameLength = std::min<qint64>(node.name.size(), builderNameLimit);
        // Taken before the name is appended, while the pool's size is still the name's start.
        record.nameOffset = builderField32(namePool.size());
        record.nameLength = static_cast<quint16>(nameLength);
        namePool.append(node.name.constData(), nameLength);
        record.allocatedBytes = node.allocatedBytes;
        record.descendantDirectoryCount = node.descendantDirectoryCount;
        record.flags = node.flags;
    }
    // Leaves no nodes, which makes a second finish() return an empty map.
    nodes_ = {};
    return VevirOduzMapHandle::inMemory(scanIdentifier, std::move(records), std::move(childIndices),
                                        std::move(namePool));
}

// Rows may come in any order, and the last of several for one path wins. A lone row "a/b" of 10
// bytes gives "a" and the root 10 each; with a further row "a" of 25, both show 25. A row with an
// empty path measures the root itself.
VevirOduzMapHandle VevirOduzCompactMapBuilder::map(const QList<StorageDirectoryNode>& rows, const QUuid& scanIdentifier,
                                                   const QString& rootName)
{
    VevirOduzCompactMapBuilder builder(rootName);
    for (const StorageDirectoryNode& row : rows) {
        const qint64 index = builder.nodeIndex(row.relativePath.split(QLatin1Char('/'), Qt::SkipEmptyParts));
        builder.setMeasuredTotal(static_cast<quint64>(std::max<qint64>(row.allocatedSize, 0)), index);
    }
    return builder.finish(scanIdentifier);
}

} // namespace corvane
