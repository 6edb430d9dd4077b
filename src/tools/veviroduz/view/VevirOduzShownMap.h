#pragma once

#include "storage/StorageDirectoryNode.h"
#include "tools/veviroduz/VevirOduzItem.h"
#include "tools/veviroduz/VevirOduzMapHandle.h"
#include "tools/veviroduz/VevirOduzNodeID.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <optional>

namespace corvane {

// The map on the Space Map's screen and what was removed since it was made, by path with the
// allocated bytes the map gave each: the map itself is never changed, every size shown from it
// loses what went.
class VevirOduzShownMap {
public:
    const std::optional<VevirOduzMapHandle>& handle() const { return map_; }
    bool hasMap() const { return map_.has_value(); }
    // Installs the map, or drops it; what was removed is forgotten. False when there was no map
    // before and none is given: every installation counts, even of a map of the same scan.
    bool set(std::optional<VevirOduzMapHandle> map);
    // The same map with the folders at the relative paths read again: what was removed at or
    // inside them is forgotten, the map holding them as they are now.
    void replace(VevirOduzMapHandle map, const QStringList& folders);
    // Grows with each map set or replaced: node ids and sizes worked out before it no longer hold.
    quint64 revision() const { return revision_; }
    // Grows with each map and each change of what was removed from it: a listing's sizes taken
    // off at one count still hold while it stands.
    quint64 removalCount() const { return removalCount_; }

    // The root's allocated bytes; 0 without a map.
    qint64 totalBytes() const;
    // The map's folders, the root not counted.
    qint64 folderCount() const;
    // The folder at the node as a folder roll-up; none without a map or a record for it.
    std::optional<StorageDirectoryNode> folderNode(VevirOduzNodeID node, const QString& path) const;
    // The folder's mapped size, the map's total without a record for it, less what was removed
    // from inside it.
    qint64 folderBytes(VevirOduzNodeID node, const QString& path) const;

    // Notes that the items went, each with the size the map gave it whatever its row showed then.
    void noteRemoved(const QList<VevirOduzItem>& items);
    // The same, with the sizes `mappedSizes` gave of this map: none of it is searched again.
    void noteRemovedSizes(const QHash<QString, qint64>& gone);
    // The size `map` gives each item, by relative path, its row's size where the map has none.
    // Safe on any thread: a removal works it out on its worker.
    static QHash<QString, qint64> mappedSizes(const std::optional<VevirOduzMapHandle>& map,
                                              const QList<VevirOduzItem>& items);
    // A folder of the map as the disk holds it now: its files and the sub-folders the map lacks,
    // in bytes, and its mapped sub-folders with the bytes the map gave each.
    struct FolderNow {
        VevirOduzNodeID node;
        QString path;
        QString at; // the folder itself, or a place inside it that went
        qint64 looseBytes = 0;
        QHash<QString, qint64> mappedFolders;
    };
    // What the size shown for each folder is above what it holds now went since the map was
    // made, and is noted at its `at`; a folder that grew keeps the size shown. In order: a folder
    // noted first is shown smaller to the ones after it.
    void noteFoldersNow(const QList<FolderNow>& folders);
    // Of the relative paths, those the map has no folder for.
    QSet<QString> unmapped(const QStringList& relativePaths) const;
    // A listing as read, with what was removed coming off its sizes.
    QList<VevirOduzItem> lessRemoved(const QList<VevirOduzItem>& items) const;
    // What was removed, by relative path with the bytes each took.
    const QHash<QString, qint64>& removed() const { return removed_; }
    // The places that went whole, by relative path: the map still holds them, no listing should.
    // A folder that only lost part of what it held is not among them.
    const QSet<QString>& gone() const { return gone_; }

private:
    std::optional<VevirOduzMapHandle> map_;
    QHash<QString, qint64> removed_;
    QSet<QString> gone_;
    quint64 revision_ = 0;
    quint64 removalCount_ = 0;
};

} // namespace corvane
