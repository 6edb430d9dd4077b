/*
 * Turns loaded records into a set that can be filtered and sorted repeatedly by comparing plain
 * values. Records and facts run in parallel by position, and the id index points into the same
 * positions, so a change to one must be matched in the others. Construction ranks the texts, fills
 * the facts, builds the index and then takes the sorted ids from its keys. Removal builds a new
 * set that carries the facts over and rebuilds only the index.
 */
#include "tools/largefiles/LargeOldRecordSet.h"

#include "platform/foundation/StandardSortKey.h"
#include "storage/InventoryTextComparison.h"
#include "tools/largefiles/LargeOldRecordValues.h"

#include <algorithm>
#include <numeric>

namespace corvane {

namespace {

// Each text's place in the standard name order; texts the order holds equal share one.
std::vector<qsizetype> standardOrderRanks(const QList<FileInventoryRecord>& records, QString FileInventoryRecord::*text)
{
    std::vector<StandardSortKey> keys;
    keys.reserve(size_t(records.size()));
    for (const FileInventoryRecord& record : records)
        keys.emplace_back(record.*text);
    std::vector<qsizetype> order(keys.size());
    std::iota(order.begin(), order.end(), 0);
    std::sort(order.begin(), order.end(),
              [&keys](qsizetype left, qsizetype right) { return keys[size_t(left)] < keys[size_t(right)]; });
    std::vector<qsizetype> ranks(keys.size());
    qsizetype rank = 0;
    for (size_t position = 0; position < order.size(); ++position) {
        // The rank rises only where the previous key is strictly less, so equal neighbours share
        // it: texts b, a, b get ranks 1, 0, 1.
        if (position > 0 && keys[size_t(order[position - 1])] < keys[size_t(order[position])])
            ++rank;
        ranks[size_t(order[position])] = rank;
    }
    return ranks;
}

} // namespace

LargeOldRecordSet::LargeOldRecordSet(QList<FileInventoryRecord> records)
    : records_(std::move(records))
{
    const std::vector<qsizetype> nameRanks = standardOrderRanks(records_, &FileInventoryRecord::displayName);
    const std::vector<qsizetype> pathRanks = standardOrderRanks(records_, &FileInventoryRecord::relativePath);
    facts_.reserve(size_t(records_.size()));
    for (qsizetype index = 0; index < records_.size(); ++index) {
        const FileInventoryRecord& record = records_.at(index);
        facts_.push_back({largeOldFileSize(record), largeOldLastUsedMilliseconds(record), inventoryFileKind(record),
                          inventorySearchForm(record.displayName), inventorySearchForm(record.relativePath),
                          nameRanks[size_t(index)], pathRanks[size_t(index)]});
    }
    indexPositions();
    idsInOrder_.reserve(positions_.size());
    // Hash keys are unique, so an id held by two records is listed once; they come in no useful
    // order, hence the sort below.
    for (auto position = positions_.cbegin(); position != positions_.cend(); ++position)
        idsInOrder_.append(position.key());
    std::sort(idsInOrder_.begin(), idsInOrder_.end());
}

void LargeOldRecordSet::indexPositions()
{
    // Inserting an existing key replaces its value, so the backward walk leaves the lowest
    // position for a repeated id.
    positions_.clear();
    positions_.reserve(records_.size());
    // The first of two records of one id is the one found, as a search from the start finds it.
    for (qsizetype index = records_.size() - 1; index >= 0; --index)
        positions_.insert(records_.at(index).id, index);
}

// The pointer leads into this set's own list, so it must not outlive the set or a reassignment of
// it.
const FileInventoryRecord* LargeOldRecordSet::find(const QString& id) const
{
    const auto found = positions_.constFind(id);
    return found != positions_.cend() ? &records_.at(*found) : nullptr;
}

QList<FileInventoryRecord> LargeOldRecordSet::recordsAt(const QList<qsizetype>& indices) const
{
    QList<FileInventoryRecord> picked;
    picked.reserve(indices.size());
    // Positions must come from this set, since they are not checked here; a repeated position
    // yields its record twice.
    for (qsizetype index : indices)
        picked.append(records_.at(index));
    return picked;
}

LargeOldRecordSet LargeOldRecordSet::without(const QSet<QString>& ids) const
{
    LargeOldRecordSet kept;
    kept.records_.reserve(records_.size());
    kept.facts_.reserve(facts_.size());
    for (qsizetype index = 0; index < records_.size(); ++index) {
        if (ids.contains(records_.at(index).id))
            continue;
        kept.records_.append(records_.at(index));
        // Ranks are copied as they are and may leave gaps: dropping rank 1 from 0, 1, 2 leaves 0,
        // 2, which still sorts correctly.
        kept.facts_.push_back(facts_[size_t(index)]);
    }
    kept.indexPositions();
    // What is left of an order stays in order.
    kept.idsInOrder_.reserve(kept.positions_.size());
    for (const QString& id : idsInOrder_) {
        if (!ids.contains(id))
            kept.idsInOrder_.append(id);
    }
    return kept;
}

} // namespace corvane
