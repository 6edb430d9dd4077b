#pragma once

#include "storage/FileInventoryRecord.h"
#include "tools/largefiles/InventoryFileKind.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace corvane {

// The loaded records with what the query reads of each worked out once, when they load: the
// results page derives its list from them at every keystroke, and that derivation is then one
// pass and one sort with no text collated. Lists derived from a set name its records by their
// position in it.
class LargeOldRecordSet {
public:
    struct Facts {
        qint64 size = 0;
        std::optional<qint64> lastUsedMilliseconds;
        InventoryFileKind kind = InventoryFileKind::other;
        QString nameSearchForm;
        QString pathSearchForm;
        // Places in the standard name order of all display names and of all relative paths of
        // the set; equal texts share a place.
        qsizetype nameRank = 0;
        qsizetype pathRank = 0;
    };

    LargeOldRecordSet() = default;
    explicit LargeOldRecordSet(QList<FileInventoryRecord> records);

    const QList<FileInventoryRecord>& records() const { return records_; }
    qsizetype size() const { return records_.size(); }
    const FileInventoryRecord& at(qsizetype index) const { return records_.at(index); }
    const Facts& facts(qsizetype index) const { return facts_[size_t(index)]; }
    // The first record of the id, or none; one lookup, so a tile asking for its record never
    // searches thousands of them.
    const FileInventoryRecord* find(const QString& id) const;
    // Every record's id once, in the plain text order, worked out when the records load: the
    // thousands of ticks the page lists in that order are picked from it, not sorted again.
    const QStringList& idsInOrder() const { return idsInOrder_; }

    // The records at the given positions, in that order.
    QList<FileInventoryRecord> recordsAt(const QList<qsizetype>& indices) const;
    // The set less the records of the ids, in the same order, with nothing collated again:
    // the places left keep their order.
    LargeOldRecordSet without(const QSet<QString>& ids) const;

private:
    void indexPositions();

    QList<FileInventoryRecord> records_;
    std::vector<Facts> facts_;
    QHash<QString, qsizetype> positions_; // by id
    QStringList idsInOrder_;
};

} // namespace corvane
