#pragma once

#include "tools/veviroduz/VevirOduzCompactNodeRecord.h"
#include "tools/veviroduz/VevirOduzNodeID.h"
#include "tools/veviroduz/VevirOduzNodeView.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringView>
#include <QUuid>
#include <QtGlobal>

#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace corvane {

class VevirOduzMappedFile;

// The finished, read-only folder map of one scan: 32-byte records, a table of child indices and
// a pool of UTF-8 names, either in memory or read in place from a mapped snapshot file. Copies
// share their storage and may be read from any thread. Reads out of range give nothing, 0 or
// the empty text; none throws.
class VevirOduzMapHandle {
public:
    // Where the sections of a snapshot file lie in its bytes.
    struct MappedLayout {
        qint64 nodeCount = 0;
        qint64 edgeCount = 0;
        qint64 namePoolLength = 0;
        qint64 nodesOffset = 0;
        qint64 childrenOffset = 0;
        qint64 namesOffset = 0;
    };

    // A map without nodes.
    VevirOduzMapHandle();

    static VevirOduzMapHandle inMemory(const QUuid& scanIdentifier, std::vector<VevirOduzCompactNodeRecord> records,
                                       std::vector<quint32> childIndices, QByteArray namePool);
    // Only for a file whose header has been checked; the handle keeps the mapping alive.
    static VevirOduzMapHandle mapped(const QUuid& scanIdentifier, std::shared_ptr<const VevirOduzMappedFile> file,
                                     MappedLayout layout);

    QUuid scanIdentifier() const { return scanIdentifier_; }
    bool isMapped() const;

    // The removals heard of up to this instant are already off the sizes of a saved map; none for
    // a map as its scan left it. Kept with this copy of the handle, not its storage.
    const std::optional<QDateTime>& removalsTakenOffThrough() const { return removalsTakenOffThrough_; }
    void setRemovalsTakenOffThrough(std::optional<QDateTime> through) { removalsTakenOffThrough_ = std::move(through); }

    qint64 nodeCount() const;
    qint64 edgeCount() const;
    qint64 namePoolLength() const;
    // Mapped: a copy of the pool, empty when it does not lie inside the file.
    QByteArray namePool() const;

    std::optional<VevirOduzCompactNodeRecord> record(qint64 index) const;
    std::optional<quint32> childIndex(qint64 slot) const;
    // The record's name as stored, empty when its range is outside the pool.
    QByteArrayView nameBytes(const VevirOduzCompactNodeRecord& record) const;
    // Decoded, invalid UTF-8 reading as U+FFFD.
    QString name(const VevirOduzCompactNodeRecord& record) const;

    std::optional<VevirOduzNodeView> view(VevirOduzNodeID node) const;
    // In child-table order, which is the order the builder made them.
    QList<VevirOduzNodeView> children(VevirOduzNodeID node) const;
    // Slashes at either end or doubled are ignored; names match exactly, byte for byte.
    std::optional<VevirOduzNodeID> nodeID(QStringView relativePath) const;
    // The node's children by their names as stored, the first in child-table order where two
    // share one: what nodeID finds below the node, for many names at the price of one listing.
    QHash<QByteArray, VevirOduzNodeID> childrenByName(VevirOduzNodeID node) const;

    // Throws VevirOduzSnapshotError::invalidLayout unless every parent comes before its
    // children, every name lies in the pool and every child entry names a node of the map whose
    // parent is the node listing it.
    void validateLayout() const;

private:
    struct Storage;

    VevirOduzMapHandle(const QUuid& scanIdentifier, std::shared_ptr<const Storage> storage);

    // The slots of the node's children that lie inside the table: [first, end).
    std::pair<qint64, qint64> childSlots(const VevirOduzCompactNodeRecord& record) const;
    VevirOduzNodeView viewOf(quint32 index, const VevirOduzCompactNodeRecord& record) const;

    QUuid scanIdentifier_;
    std::shared_ptr<const Storage> storage_;
    std::optional<QDateTime> removalsTakenOffThrough_;
};

} // namespace corvane
