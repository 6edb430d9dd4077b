/*
 * Makes a copy of a map in which the bytes of removed places no longer count. The root and the
 * folders leading to a removed place are lowered first, then one pass down the map caps what lies
 * below them. The result is built in memory from the new records and the old child table and
 * names, so the map passed in stays as it was.
 */
#include "tools/veviroduz/view/VevirOduzLoweredMap.h"

#include "tools/veviroduz/view/VevirOduzRemovedSizes.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace corvane {

namespace {

quint64 lessBytes(quint64 bytes, qint64 gone)
{
    // Capped at what is there, since unsigned bytes would wrap below 0: 100 less 30 is 70, 100
    // less 150 is 0.
    return gone <= 0 ? bytes : bytes - std::min(bytes, static_cast<quint64>(gone));
}

} // namespace

VevirOduzMapHandle vevirOduzMapLessRemoved(const VevirOduzMapHandle& map, const QHash<QString, qint64>& removed)
{
    const qint64 nodeCount = map.nodeCount();
    std::vector<VevirOduzCompactNodeRecord> records;
    records.reserve(static_cast<size_t>(nodeCount));
    // A record that can't be read still takes up its place, because parents and children are found
    // by index.
    for (qint64 index = 0; index < nodeCount; ++index)
        records.push_back(map.record(index).value_or(VevirOduzCompactNodeRecord{}));
    std::vector<bool> lowered(records.size(), false);
    const auto lower = [&](qint64 index, qint64 gone) {
        if (index < 0 || index >= nodeCount || gone <= 0)
            return;
        records[size_t(index)].allocatedBytes = lessBytes(records[size_t(index)].allocatedBytes, gone);
        lowered[size_t(index)] = true;
    };
    if (nodeCount > 0)
        lower(0, vevirOduzRemovedBytes(removed, QString()));
    // Only the folders on the way to a removed place are looked up, not every folder of the map.
    const QHash<QString, qint64> within = vevirOduzRemovedWithin(removed);
    for (auto folder = within.cbegin(); folder != within.cend(); ++folder) {
        if (const std::optional<VevirOduzNodeID> node = map.nodeID(folder.key()))
            lower(node->rawValue, folder.value());
    }
    // Parents come before their children, so a parent is settled before any child is held to it.
    for (qint64 index = 1; index < nodeCount; ++index) {
        const quint32 parent = records[size_t(index)].parentIndex;
        if (parent >= records.size() || !lowered[parent])
            continue;
        // With a parent lowered from 100 to 40, a child of 60 becomes 40 and is marked, so its own
        // child of 50 becomes 40 as well.
        if (records[size_t(index)].allocatedBytes > records[parent].allocatedBytes) {
            records[size_t(index)].allocatedBytes = records[parent].allocatedBytes;
            lowered[size_t(index)] = true;
        }
    }
    std::vector<quint32> children;
    children.reserve(static_cast<size_t>(map.edgeCount()));
    for (qint64 slot = 0; slot < map.edgeCount(); ++slot)
        children.push_back(map.childIndex(slot).value_or(0));
    return VevirOduzMapHandle::inMemory(map.scanIdentifier(), std::move(records), std::move(children), map.namePool());
}

} // namespace corvane
