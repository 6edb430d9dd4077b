/*
 * Sizes shown for a map are worked out here as the map's own figure less what is noted as removed.
 * Removals arrive either as items with their mapped sizes or as folders measured again, and both
 * end up in one table by relative path that the size queries subtract from. Installing a map
 * empties that table, while replacing one drops just the entries at or inside the folders read
 * again. Two counters tell callers when node ids or sizes they worked out earlier are stale.
 */
#include "tools/veviroduz/view/VevirOduzShownMap.h"

#include "platform/foundation/PathText.h"
#include "platform/foundation/SaturatingSum.h"
#include "tools/veviroduz/view/VevirOduzRemovedSizes.h"

#include <QByteArray>

#include <algorithm>
#include <iterator>
#include <limits>
#include <utility>

namespace corvane {

namespace {

// Records count in unsigned 64 bits, sizes here are signed: a figure above the signed maximum is
// held at that maximum, where a plain cast would make it negative.
qint64 shownMapCappedBytes(quint64 bytes)
{
    constexpr quint64 largest = static_cast<quint64>(std::numeric_limits<qint64>::max());
    return static_cast<qint64>(bytes > largest ? largest : bytes);
}

// Removed items come by the thousand from one folder: each folder above them is listed once
// by name instead of searched once per item.
class ShownMapNodeFinder {
public:
    explicit ShownMapNodeFinder(const VevirOduzMapHandle& map)
        : map_(map)
    {
    }

    // What the map's nodeID gives for the path.
    std::optional<VevirOduzNodeID> nodeID(const QString& relativePath)
    {
        // For "a/b/c" the name is "c" and the parent "a/b". Without a slash the index is -1, so
        // the name is the whole path and the parent is the root, "".
        const qsizetype slash = relativePath.lastIndexOf(QLatin1Char('/'));
        const QString name = relativePath.sliced(slash + 1);
        // The root's path has no name to look up among a parent's children, so the map is asked
        // directly.
        if (name.isEmpty())
            return map_.nodeID(relativePath);
        const QString parent = slash < 0 ? QString() : relativePath.first(slash);
        auto children = childrenOf_.find(parent);
        if (children == childrenOf_.end()) {
            const std::optional<VevirOduzNodeID> parentNode = map_.nodeID(parent);
            // A parent the map lacks is kept as an empty listing, so its other children miss at
            // once without another search.
            children = childrenOf_.insert(
                parent, parentNode ? map_.childrenByName(*parentNode) : QHash<QByteArray, VevirOduzNodeID>());
        }
        const auto child = children->constFind(pathBytes(name));
        if (child == children->cend())
            return std::nullopt;
        return *child;
    }

private:
    // Held by reference: the map must outlive the finder.
    const VevirOduzMapHandle& map_;
    QHash<QString, QHash<QByteArray, VevirOduzNodeID>> childrenOf_;
};

} // namespace

bool VevirOduzShownMap::set(std::optional<VevirOduzMapHandle> map)
{
    if (!map && !map_)
        return false;
    map_ = std::move(map);
    // The notes are measured against the map they were made for, so they go with it.
    removed_.clear();
    gone_.clear();
    ++revision_;
    ++removalCount_;
    return true;
}

void VevirOduzShownMap::replace(VevirOduzMapHandle map, const QStringList& folders)
{
    map_ = std::move(map);
    const auto inside = [&folders](const QString& place) {
        // The slash is added before comparing so that "a/bc" does not count as inside "a/b".
        return std::any_of(folders.cbegin(), folders.cend(), [&place](const QString& folder) {
            return place == folder || place.startsWith(folder + QLatin1Char('/'));
        });
    };
    for (auto entry = removed_.begin(); entry != removed_.end();)
        entry = inside(entry.key()) ? removed_.erase(entry) : std::next(entry);
    gone_.removeIf([&inside](const QString& place) { return inside(place); });
    ++revision_;
    ++removalCount_;
}

qint64 VevirOduzShownMap::totalBytes() const
{
    if (!map_)
        return 0;
    // Record 0 is the root, whose allocated bytes stand for the whole map.
    const std::optional<VevirOduzCompactNodeRecord> root = map_->record(0);
    return root ? shownMapCappedBytes(root->allocatedBytes) : 0;
}

qint64 VevirOduzShownMap::folderCount() const
{
    // The root is one of the nodes; the floor keeps a map without nodes at 0 instead of -1.
    return map_ ? std::max<qint64>(map_->nodeCount() - 1, 0) : 0;
}

std::optional<StorageDirectoryNode> VevirOduzShownMap::folderNode(VevirOduzNodeID node, const QString& path) const
{
    if (!map_)
        return std::nullopt;
    const std::optional<VevirOduzCompactNodeRecord> record = map_->record(node.rawValue);
    if (!record)
        return std::nullopt;
    StorageDirectoryNode folder;
    folder.scanIdentifier = map_->scanIdentifier();
    folder.relativePath = path;
    if (!path.isEmpty()) {
        const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
        // A folder directly under the root gets the empty path as its parent; the root itself
        // keeps the field's default.
        folder.parentRelativePath = slash < 0 ? QString() : path.first(slash);
    }
    folder.displayName = map_->name(*record);
    folder.logicalSize = shownMapCappedBytes(record->allocatedBytes);
    // Both sizes carry the record's allocated bytes, so the logical size here is not a separate
    // measurement.
    folder.allocatedSize = folder.logicalSize;
    folder.directoryCount = record->descendantDirectoryCount;
    return folder;
}

qint64 VevirOduzShownMap::folderBytes(VevirOduzNodeID node, const QString& path) const
{
    const std::optional<StorageDirectoryNode> folder = folderNode(node, path);
    const qint64 bytes = folder ? folder->allocatedSize : totalBytes();
    // A folder mapped at 100 bytes with 30 noted inside it gives 70; notes exceeding the mapped
    // size give 0.
    return std::max<qint64>(bytes - vevirOduzRemovedBytes(removed_, path), 0);
}

void VevirOduzShownMap::noteRemoved(const QList<VevirOduzItem>& items)
{
    noteRemovedSizes(mappedSizes(map_, items));
}

void VevirOduzShownMap::noteRemovedSizes(const QHash<QString, qint64>& gone)
{
    vevirOduzNoteRemoved(removed_, gone);
    // Every given path is listed as gone, even one whose bytes were merged into another entry
    // above.
    for (auto place = gone.cbegin(); place != gone.cend(); ++place)
        gone_.insert(place.key());
    ++removalCount_;
}

void VevirOduzShownMap::noteFoldersNow(const QList<FolderNow>& folders)
{
    if (!map_ || folders.isEmpty())
        return;
    // Summed once for all of them, then kept up as each is noted: many folders are read at once.
    QHash<QString, qint64> within = vevirOduzRemovedWithin(removed_);
    // Kept apart because the sums per folder leave out the root, which is needed when the folder
    // noted is the root.
    qint64 removedInAll = vevirOduzRemovedBytes(removed_, QString());
    for (const FolderNow& folder : folders) {
        // Say the map gave the folder 100 and its sub-folder 60, with 20 already noted inside that
        // sub-folder. With 10 loose bytes the folder holds 10 + (60 - 20) = 50 now, it is shown as
        // 100 - 20 = 80, and the 30 between them is noted.
        qint64 now = folder.looseBytes;
        for (auto mapped = folder.mappedFolders.cbegin(); mapped != folder.mappedFolders.cend(); ++mapped)
            now = saturatingAdd(now, std::max<qint64>(mapped.value() - within.value(mapped.key()), 0));
        const std::optional<StorageDirectoryNode> node = folderNode(folder.node, folder.path);
        const qint64 mapped = node ? node->allocatedSize : totalBytes();
        const qint64 shown = mapped - (folder.path.isEmpty() ? removedInAll : within.value(folder.path));
        const qint64 gone = shown - now;
        if (gone <= 0)
            continue;
        // Added to what is noted there: what was noted inside the folder before is already off
        // the size shown.
        removed_[folder.at] += gone;
        ++removalCount_;
        // Both running sums must follow each note, or a later folder in the list that contains
        // this place would have the same bytes noted again.
        removedInAll += gone;
        const QString& at = folder.at;
        // Cuts the path at each slash from the end: "a/b/c", then "a/b", then "a". Searching from
        // `end - 1` skips the slash just found, and -1 ends the loop. An empty path adds nothing
        // here, the root being covered by the total.
        for (qsizetype end = at.size(); end > 0; end = at.lastIndexOf(QLatin1Char('/'), end - 1))
            within[at.first(end)] += gone;
    }
}

QSet<QString> VevirOduzShownMap::unmapped(const QStringList& relativePaths) const
{
    QSet<QString> lacking;
    // Without a map nothing is reported as lacking, rather than every path.
    if (!map_)
        return lacking;
    ShownMapNodeFinder finder(*map_);
    for (const QString& path : relativePaths) {
        if (!finder.nodeID(path))
            lacking.insert(path);
    }
    return lacking;
}

QHash<QString, qint64> VevirOduzShownMap::mappedSizes(const std::optional<VevirOduzMapHandle>& map,
                                                      const QList<VevirOduzItem>& items)
{
    // A row ticked before something inside it went shows more than it holds now, one ticked
    // after shows less than the map gave it: the map's own figure is the one noted.
    QHash<QString, qint64> gone;
    gone.reserve(items.size());
    // Built only with a map, as it refers to one, and shared by all the items so that each parent
    // is listed once.
    std::optional<ShownMapNodeFinder> finder;
    if (map)
        finder.emplace(*map);
    for (const VevirOduzItem& item : items) {
        // The row's own size stands unless both the node and its record are found.
        qint64 mapped = item.allocatedSize;
        if (map) {
            if (const std::optional<VevirOduzNodeID> node = finder->nodeID(item.relativePath)) {
                if (const std::optional<VevirOduzCompactNodeRecord> record = map->record(node->rawValue))
                    mapped = shownMapCappedBytes(record->allocatedBytes);
            }
        }
        // Keyed by path, so an item given twice is counted once.
        gone.insert(item.relativePath, mapped);
    }
    return gone;
}

QList<VevirOduzItem> VevirOduzShownMap::lessRemoved(const QList<VevirOduzItem>& items) const
{
    return vevirOduzItemsLessRemoved(items, removed_);
}

} // namespace corvane
