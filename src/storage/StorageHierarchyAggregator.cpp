/*
 * Turns folders and files into subtree totals by way of one hash keyed by the relative path joined
 * with "/", where the empty key is the root. The add methods write direct totals into that hash
 * and leave the levels above alone. directoryNodes then works on a copy: it fills in missing
 * ancestors, adds each folder to its parent from the deepest level upwards, and sorts the result.
 * The member hash stays unchanged by that, so more can be fed afterwards and the nodes asked for
 * again.
 */
#include "storage/StorageHierarchyAggregator.h"

#include "platform/foundation/SaturatingSum.h"
#include "platform/foundation/StandardCompare.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace corvane {

namespace {

const QChar separator = QLatin1Char('/');

// "a" has depth 1 and "a/b" depth 2. The empty root key would also give 1, but the root is left
// out of the list sorted by this.
qsizetype depthOf(const QString& key)
{
    return key.count(separator) + 1;
}

} // namespace

StorageHierarchyAggregator::StorageHierarchyAggregator(QString rootDisplayName)
    : rootDisplayName_(std::move(rootDisplayName))
{
    // The root exists from the start, so an empty scan still yields one node.
    aggregates_.insert(QString(), Aggregate{rootDisplayName_, 0, 0, 0, 0, std::nullopt});
}

QDateTime StorageHierarchyAggregator::distantPast()
{
    return QDateTime(QDate(1, 1, 1), QTime(0, 0), Qt::UTC);
}

void StorageHierarchyAggregator::takeLaterDate(Aggregate& aggregate, const std::optional<QDateTime>& date)
{
    if (!date)
        return;
    // An aggregate without a date starts from distantPast, so its first real date wins; on a tie
    // the existing date stays.
    const QDateTime current = aggregate.latestModificationDate.value_or(distantPast());
    if (*date > current)
        aggregate.latestModificationDate = date;
}

void StorageHierarchyAggregator::addDirectory(const QStringList& components)
{
    QString key;
    for (qsizetype depth = 0; depth < components.size(); ++depth) {
        if (depth > 0)
            key += separator;
        key += components[depth];
        // For ["a", "b"] the key grows from "a" to "a/b". An existing entry is kept, since it may
        // already hold the totals of files fed earlier.
        if (!aggregates_.contains(key))
            aggregates_.insert(key, Aggregate{components[depth], 0, 0, 0, 0, std::nullopt});
    }
}

void StorageHierarchyAggregator::addFile(const QStringList& components, qint64 logicalSize, qint64 allocatedSize,
                                         const std::optional<QDateTime>& modificationDate)
{
    if (components.isEmpty())
        return;
    // ["a", "b", "f"] gives the parent key "a/b". If that is new, just this one aggregate is made,
    // and "a" may stay missing until directoryNodes fills it in.
    const QStringList parentComponents = components.mid(0, components.size() - 1);
    const QString parentKey = parentComponents.join(separator);
    auto it = aggregates_.find(parentKey);
    if (it == aggregates_.end()) {
        const QString name = parentComponents.isEmpty() ? rootDisplayName_ : parentComponents.last();
        it = aggregates_.insert(parentKey, Aggregate{name, 0, 0, 0, 0, std::nullopt});
    }
    Aggregate& parent = it.value();
    if (logicalSize >= 0)
        parent.logicalSize = saturatingAdd(parent.logicalSize, logicalSize);
    if (allocatedSize >= 0)
        parent.allocatedSize = saturatingAdd(parent.allocatedSize, allocatedSize);
    parent.fileCount += 1;
    takeLaterDate(parent, modificationDate);
}

void StorageHierarchyAggregator::addFiles(const QStringList& folderComponents, qint64 count, qint64 logicalSize,
                                          qint64 allocatedSize, const std::optional<QDateTime>& latestModificationDate)
{
    const QString key = folderComponents.join(separator);
    auto it = aggregates_.find(key);
    if (it == aggregates_.end()) {
        const QString name = folderComponents.isEmpty() ? rootDisplayName_ : folderComponents.last();
        it = aggregates_.insert(key, Aggregate{name, 0, 0, 0, 0, std::nullopt});
    }
    Aggregate& folder = it.value();
    // There is no sign check here, unlike in addFile, so the caller has to keep to non-negative
    // sums.
    folder.logicalSize = saturatingAdd(folder.logicalSize, logicalSize);
    folder.allocatedSize = saturatingAdd(folder.allocatedSize, allocatedSize);
    folder.fileCount += count;
    takeLaterDate(folder, latestModificationDate);
}

QList<StorageDirectoryNode> StorageHierarchyAggregator::directoryNodes(const QUuid& scanIdentifier) const
{
    QHash<QString, Aggregate> rolled = aggregates_;

    // A file fed below folders that were never added leaves gaps in the chain up to the root;
    // fill them first so that every total reaches the root.
    const QStringList fedKeys = rolled.keys();
    // Walks a snapshot of the keys, because inserting into the hash while iterating over it would
    // invalidate the iterators. For "a/b/c" the inner loop makes "a" and "a/b"; the key itself is
    // already there.
    for (const QString& key : fedKeys) {
        const QStringList pieces = key.split(separator, Qt::SkipEmptyParts);
        QString ancestor;
        for (qsizetype depth = 0; depth + 1 < pieces.size(); ++depth) {
            if (depth > 0)
                ancestor += separator;
            ancestor += pieces[depth];
            if (!rolled.contains(ancestor))
                rolled.insert(ancestor, Aggregate{pieces[depth], 0, 0, 0, 0, std::nullopt});
        }
    }

    std::vector<QString> keys;
    keys.reserve(std::size_t(rolled.size()));
    for (auto it = rolled.cbegin(); it != rolled.cend(); ++it) {
        if (!it.key().isEmpty())
            keys.push_back(it.key());
    }
    // Deepest first, so each folder already holds its subfolders' totals when it is added to
    // its parent.
    std::sort(keys.begin(), keys.end(), [](const QString& a, const QString& b) { return depthOf(a) > depthOf(b); });

    // With one file of 5 bytes in "a/b", the key "a/b" goes first and gives "a" 5 bytes, one file
    // and one folder; then "a" gives the root 5 bytes, one file and 1 + 1 = 2 folders.
    for (const QString& key : keys) {
        const Aggregate child = rolled.value(key);
        const QStringList pieces = key.split(separator, Qt::SkipEmptyParts);
        const QString parentKey = pieces.mid(0, pieces.size() - 1).join(separator);
        auto it = rolled.find(parentKey);
        if (it == rolled.end()) {
            const QString name = pieces.size() >= 2 ? pieces[pieces.size() - 2] : rootDisplayName_;
            it = rolled.insert(parentKey, Aggregate{name, 0, 0, 0, 0, std::nullopt});
        }
        Aggregate& parent = it.value();
        parent.logicalSize = saturatingAdd(parent.logicalSize, child.logicalSize);
        parent.allocatedSize = saturatingAdd(parent.allocatedSize, child.allocatedSize);
        parent.fileCount += child.fileCount;
        parent.directoryCount += child.directoryCount + 1;
        takeLaterDate(parent, child.latestModificationDate);
    }

    QList<StorageDirectoryNode> nodes;
    nodes.reserve(rolled.size());
    for (auto it = rolled.cbegin(); it != rolled.cend(); ++it) {
        const QString& key = it.key();
        // Stays absent for the root. For "a", removing the last piece leaves nothing to join, so
        // the parent is the empty string.
        std::optional<QString> parent;
        if (!key.isEmpty()) {
            QStringList pieces = key.split(separator, Qt::SkipEmptyParts);
            if (!pieces.isEmpty())
                pieces.removeLast();
            parent = pieces.join(separator);
        }
        const Aggregate& aggregate = it.value();
        nodes.append({scanIdentifier, key, parent, aggregate.displayName, aggregate.logicalSize,
                      aggregate.allocatedSize, aggregate.fileCount, aggregate.directoryCount,
                      aggregate.latestModificationDate});
    }
    // Hash order is arbitrary, so the list gets its order here, with the root ranked first by its
    // empty path.
    std::sort(nodes.begin(), nodes.end(), [](const StorageDirectoryNode& a, const StorageDirectoryNode& b) {
        if (a.relativePath.isEmpty() != b.relativePath.isEmpty())
            return a.relativePath.isEmpty();
        return standardCompare(a.relativePath, b.relativePath) < 0;
    });
    return nodes;
}

} // namespace corvane
