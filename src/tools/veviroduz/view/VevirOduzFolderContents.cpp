/*
 * Turns one folder of the map into sorted items, from the map alone or from the disk.
 * mapFolderContents sorts the map's children and also keys them by relative path; liveItems looks
 * its entries up under keys built the same way, by folderContentsChildPath, to take sizes from the
 * map. Both build on vevirOduzFolderPath or mapItems and keep no state between calls.
 */
#include "tools/veviroduz/view/VevirOduzFolderContents.h"

#include "disk/DiskIndexPaths.h"
#include "disk/VevirOduzDirectoryReading.h"
#include "platform/foundation/PathText.h"
#include "platform/foundation/StandardCompare.h"
#include "tools/veviroduz/VevirOduzFolderRules.h"
#include "tools/veviroduz/VevirOduzMapHandle.h"

#include <algorithm>

namespace corvane {

namespace {

// Children of the root have no leading slash: "" and "home" give "home", "home" and "ann" give
// "home/ann". These strings serve as item ids and hash keys, so both listings must build them
// here.
QString folderContentsChildPath(const QString& parent, const QString& name)
{
    return parent.isEmpty() ? name : parent + QLatin1Char('/') + name;
}

VevirOduzItemKind folderContentsKind(VevirOduzEntryType type)
{
    switch (type) {
    case VevirOduzEntryType::file:
        return VevirOduzItemKind::file;
    case VevirOduzEntryType::directory:
        return VevirOduzItemKind::directory;
    case VevirOduzEntryType::symbolicLink:
        return VevirOduzItemKind::symbolicLink;
    case VevirOduzEntryType::other:
        break;
    }
    return VevirOduzItemKind::other;
}

// What the map leaves out stays out of the listing: the excluded top-level names wherever the
// path starts with one, and mount points, except the users folder at the top and the home
// itself, which the map takes even when each is a volume of its own.
bool folderContentsHidden(const VevirOduzDirectoryEntry& entry, const QString& relativePath,
                          const QByteArray& entryPath, const VevirOduzFolderRules& rules)
{
    // The first component is tested at any depth, so a folder below an excluded top-level name is
    // hidden too, even when it is listed directly.
    const QString first = relativePath.section(QLatin1Char('/'), 0, 0);
    const QByteArray firstBytes = first.toUtf8();
    if (VevirOduzFolderRules::isExcludedTopLevelName(std::string_view(firstBytes.constData(), firstBytes.size())))
        return true;
    if (!entry.isMountPoint)
        return false;
    // The users folder is exempt only directly under the root, hence the test for a slash; the
    // same name deeper down is an ordinary mount point.
    const bool isUsersFolder = !rules.usersFolderName().isEmpty() && !relativePath.contains(QLatin1Char('/'))
        && entry.name.toByteArray() == rules.usersFolderName();
    return !isUsersFolder && standardizedPathBytes(entryPath) != rules.homePath();
}

} // namespace

// A root of "/data/" with "a//b" gives "/data/a/b", and a root of "/" with "home" gives "/home",
// not "//home". A URL without a local path counts as "/".
QString vevirOduzFolderPath(const QUrl& rootURL, const QString& relativePath)
{
    QString path = rootURL.toLocalFile();
    while (path.size() > 1 && path.endsWith(QLatin1Char('/')))
        path.chop(1);
    if (path.isEmpty())
        path = QStringLiteral("/");
    for (const QString& component : relativePath.split(QLatin1Char('/'), Qt::SkipEmptyParts))
        path = path == QLatin1String("/") ? path + component : path + QLatin1Char('/') + component;
    return path;
}

QList<VevirOduzItem> mapItems(const QList<VevirOduzNodeView>& nodes, const QString& relativePath, const QUrl& rootURL,
                              const QString& homeFolder)
{
    QList<VevirOduzItem> items;
    items.reserve(nodes.size());
    for (const VevirOduzNodeView& node : nodes)
        items.append(VevirOduzItem::fromMapNode(node, relativePath, rootURL, homeFolder));
    return items;
}

VevirOduzMapFolderContents mapFolderContents(const VevirOduzMapHandle& map, VevirOduzNodeID nodeID,
                                             const QString& relativePath, const QUrl& rootURL,
                                             const QString& homeFolder)
{
    QList<VevirOduzNodeView> nodes = map.children(nodeID);
    // Equal sizes fall back to the name, so the order does not depend on how the map stores its
    // children.
    std::stable_sort(nodes.begin(), nodes.end(), [](const VevirOduzNodeView& left, const VevirOduzNodeView& right) {
        if (left.allocatedBytes != right.allocatedBytes)
            return left.allocatedBytes > right.allocatedBytes;
        return standardCompare(left.displayName, right.displayName) < 0;
    });
    VevirOduzMapFolderContents contents;
    // The items are made after the sort because mapItems keeps the order it is given.
    contents.items = mapItems(nodes, relativePath, rootURL, homeFolder);
    contents.mapNodes.reserve(nodes.size());
    for (const VevirOduzNodeView& node : std::as_const(nodes))
        contents.mapNodes.insert(folderContentsChildPath(relativePath, node.displayName), node);
    return contents;
}

QList<VevirOduzItem> liveItems(const QUrl& rootURL, const QString& relativePath,
                               const QHash<QString, VevirOduzNodeView>& mapNodes,
                               const VevirOduzDirectoryReading& reader, const QString& homeFolder)
{
    const QString folderPath = vevirOduzFolderPath(rootURL, relativePath);
    const QByteArray folderBytes = pathBytes(folderPath);
    const VevirOduzFolderRules rules(pathBytes(vevirOduzFolderPath(rootURL, {})), pathBytes(homeFolder));
    // Ends in exactly one slash, also for "/", so a name can be appended directly.
    const QString prefix = folderPath == QLatin1String("/") ? folderPath : folderPath + QLatin1Char('/');

    QList<VevirOduzItem> items;
    reader.visitEntries(folderBytes, [&](const VevirOduzDirectoryEntry& entry) {
        const QString name = entry.name.toPathText();
        if (name == QLatin1String(".") || name == QLatin1String(".."))
            return;
        const QString childRelativePath = folderContentsChildPath(relativePath, name);
        if (folderContentsHidden(entry, childRelativePath, childPath(folderBytes, entry.name.toByteArray()), rules))
            return;
        VevirOduzItem item;
        item.id = childRelativePath;
        item.displayName = name;
        item.relativePath = childRelativePath;
        item.kind = folderContentsKind(entry.type);
        // Folder URLs end in a slash, and classifySafety below is given this URL, so the URL and
        // the kind must be set before it is called.
        item.url = QUrl::fromLocalFile(prefix + name
                                       + (item.kind == VevirOduzItemKind::directory ? QStringLiteral("/") : QString()));
        const auto known = mapNodes.constFind(childRelativePath);
        const bool isKnown = known != mapNodes.cend();
        // For a folder the map knows, both sizes are the map's allocated bytes, which cover its
        // contents; the entry's own sizes describe just the directory itself. An entry the map
        // lacks, such as a file, keeps the sizes just read.
        item.logicalSize = isKnown ? known->allocatedBytes : entry.logicalSize;
        item.allocatedSize = isKnown ? known->allocatedBytes : entry.allocatedSize;
        item.descendantFileCount = item.kind == VevirOduzItemKind::file ? 1 : 0;
        item.descendantDirectoryCount = isKnown ? known->descendantDirectoryCount : 0;
        item.modificationDate = entry.modificationDate;
        // Without a native identity the item's identity stays unset rather than holding zeros that
        // would look like a real file.
        if (entry.hasNativeIdentity)
            item.identity = FileIdentity{entry.deviceIdentifier, entry.fileIdentifier};
        const VevirOduzItemSafety safety = VevirOduzItem::classifySafety(item.url, item.kind, homeFolder);
        item.risk = safety.risk;
        item.safetyDetail = safety.detail;
        item.handoff = safety.handoff;
        items.append(std::move(item));
    });
    // Sizes come first, so a 5 MB file precedes a 4 MB folder; at equal size the folder wins, and
    // names are compared only between items of the same group.
    std::stable_sort(items.begin(), items.end(), [](const VevirOduzItem& left, const VevirOduzItem& right) {
        if (left.allocatedSize != right.allocatedSize)
            return left.allocatedSize > right.allocatedSize;
        const bool leftIsFolder = left.kind == VevirOduzItemKind::directory;
        const bool rightIsFolder = right.kind == VevirOduzItemKind::directory;
        if (leftIsFolder != rightIsFolder)
            return leftIsFolder;
        return standardCompare(left.displayName, right.displayName) < 0;
    });
    return items;
}

} // namespace corvane
