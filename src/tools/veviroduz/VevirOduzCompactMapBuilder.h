#pragma once

#include "tools/veviroduz/VevirOduzMapHandle.h"
#include "tools/veviroduz/VevirOduzNodeFlags.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringList>
#include <QUuid>
#include <QtGlobal>

#include <span>
#include <stop_token>
#include <unordered_map>
#include <vector>

namespace corvane {

struct StorageDirectoryNode;

// Grows a folder map node by node while a scan runs, then packs it into a VevirOduzMapHandle.
// A parent is always made before its children, so every child has the larger index. Owned by
// the one task that assembles a map; finished exactly once.
class VevirOduzCompactMapBuilder {
public:
    // The root alone: no bytes, flagged `root` and `derivedTotal`.
    explicit VevirOduzCompactMapBuilder(const QString& rootName);

    qint64 nodeCount() const { return static_cast<qint64>(nodes_.size()); }

    // The node at the path below the root, making every missing node on the way (`derivedTotal`,
    // and `hidden` for a name beginning with "."). Empty components are skipped; none left gives
    // the root. Names are told apart byte for byte.
    qint64 nodeIndex(const QStringList& components);
    // The same for components already in UTF-8.
    qint64 nodeIndex(std::span<const QByteArrayView> components);

    // The node's total measured whole: its children will not be added to it.
    void setMeasuredTotal(quint64 bytes, qint64 index);
    // Bytes held by the node itself (negative counts as 0); the total then comes from its
    // children plus these.
    void addLooseBytes(qint64 bytes, qint64 index);

    // Copies a finished partition map under the node at the path; the partition's totals are
    // kept as measured. Throws CancellationError when `stop` is requested, checked every 4,096
    // nodes; the nodes copied until then stay.
    void graft(const VevirOduzMapHandle& partition, const QStringList& components, const std::stop_token& stop = {});

    // Rolls totals and folder counts up the tree and packs records, child table and name pool.
    VevirOduzMapHandle finish(const QUuid& scanIdentifier);

    // A map of stored folder rows, each row's total taken as measured.
    static VevirOduzMapHandle map(const QList<StorageDirectoryNode>& rows, const QUuid& scanIdentifier,
                                  const QString& rootName);

private:
    struct MutableNode {
        qint64 parentIndex = -1; // -1 only for the root
        QByteArray name; // UTF-8
        quint64 allocatedBytes = 0;
        quint32 descendantDirectoryCount = 0;
        VevirOduzNodeFlags flags;
    };

    struct ChildKey {
        qint64 parentIndex = 0;
        QByteArray name;

        bool operator==(const ChildKey&) const = default;
    };

    struct ChildKeyHash {
        size_t operator()(const ChildKey& key) const noexcept;
    };

    qint64 findOrMakeChild(qint64 parent, QByteArrayView name);

    std::vector<MutableNode> nodes_;
    std::unordered_map<ChildKey, qint64, ChildKeyHash> childLookup_;
};

} // namespace corvane
