/*
 * Measures the Trash folders below a map's root afresh on the disk and merges the results into the
 * given map. spaceMapWithTrashReadAgain takes candidate paths from spaceMapTrashFolders, passes
 * over those isTrashFolderOnDisk does not confirm, has trashFolderMap walk the rest and hands each
 * result to vevirOduzMapWithFolder. Each merge starts from the map the one before gave, so the
 * results add up. What the reader throws is caught in the two helpers and costs only the folder
 * concerned.
 */
#include "tools/veviroduz/view/SpaceMapTrashReadAgain.h"

#include "cleanup/removal/HostRemoval.h"
#include "disk/DiskPath.h"
#include "disk/VevirOduzDirectoryReading.h"
#include "platform/foundation/PathText.h"
#include "tools/veviroduz/VevirOduzCompactMapBuilder.h"
#include "tools/veviroduz/view/VevirOduzFolderContents.h"
#include "tools/veviroduz/view/VevirOduzMapWithFolder.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QDir>

#include <unistd.h>

#include <algorithm>
#include <unordered_set>
#include <utility>
#include <vector>

namespace corvane {

namespace {

// Folders deeper than this below a Trash add up in the one at this depth, as the scan's do.
constexpr qsizetype trashMappedDepth = 14;

struct TrashLinkedFile {
    quint64 device = 0;
    quint64 file = 0;
    bool operator==(const TrashLinkedFile&) const = default;
};

struct TrashLinkedFileHash {
    size_t operator()(const TrashLinkedFile& linked) const noexcept
    {
        return std::hash<quint64>()(linked.file * 0x9E3779B97F4A7C15ull ^ linked.device);
    }
};

// `base` must end in a slash: with "/data/", the path "/data/a/b" gives "a/b" while "/database/x"
// does not match. The base itself and whatever lies outside it give an empty string, which callers
// take as not inside the map.
QString trashRelativePath(const QString& base, const QString& path)
{
    const QString cleaned = QDir::cleanPath(path);
    if (!cleaned.startsWith(base) || cleaned.size() == base.size())
        return {};
    return cleaned.mid(base.size());
}

// Whether the folder's parent lists it as a folder: no link, nothing else in its place.
bool isTrashFolderOnDisk(const VevirOduzDirectoryReading& reader, const QString& path)
{
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    const QByteArray name = pathBytes(path.sliced(slash + 1));
    bool found = false;
    try {
        // For a path directly under "/" `slash` is 0, and `path.first(0)` would be empty, so "/"
        // is named as the parent.
        reader.visitEntries(pathBytes(slash <= 0 ? QStringLiteral("/") : path.first(slash)),
                            [&](const VevirOduzDirectoryEntry& entry) {
                                if (entry.name.toByteArray() == name)
                                    found = entry.type == VevirOduzEntryType::directory && !entry.isMountPoint;
                            });
    } catch (...) {
        return false;
    }
    return found;
}

// The folder as a map of its own, every folder in it measured by what lies inside; none when the
// folder itself cannot be read. Never follows a link or enters another volume.
std::optional<VevirOduzMapHandle> trashFolderMap(const VevirOduzDirectoryReading& reader, const QString& path)
{
    VevirOduzCompactMapBuilder builder(path.sliced(path.lastIndexOf(QLatin1Char('/')) + 1));
    // Lives for one call, so each Trash folder is measured on its own.
    std::unordered_set<TrashLinkedFile, TrashLinkedFileHash> seenLinked;
    struct Pending {
        QByteArray path;
        std::vector<QByteArray> components;
    };
    std::vector<Pending> pending{{pathBytes(path), {}}};
    bool first = true;
    while (!pending.empty()) {
        Pending folder = std::move(pending.back());
        pending.pop_back();
        std::vector<VevirOduzDirectoryEntry> entries;
        try {
            entries = reader.entries(folder.path);
        } catch (...) {
            // Failing on the Trash folder itself means there is nothing to merge; a sub-folder
            // that fails is skipped before a node is asked for it, and the walk goes on.
            if (first)
                return std::nullopt;
            continue;
        }
        first = false;
        // The walk goes on below the limit, but the node path is cut: bytes of a folder 17 levels
        // down are added to its ancestor at level 14.
        const qsizetype depth = std::min<qsizetype>(qsizetype(folder.components.size()), trashMappedDepth);
        // These views point into `folder.components`, so `folder` must stay alive and unchanged
        // until nodeIndex has returned.
        std::vector<QByteArrayView> components(folder.components.begin(), folder.components.begin() + depth);
        const qint64 index = builder.nodeIndex(components);
        qint64 loose = 0;
        for (const VevirOduzDirectoryEntry& entry : entries) {
            const QByteArray name = entry.name.toByteArray();
            if (entry.errorCode != 0 || name == "." || name == "..")
                continue;
            if (entry.type == VevirOduzEntryType::directory) {
                if (entry.isMountPoint)
                    continue;
                Pending child{folder.path, folder.components};
                appendPathComponent(child.path, entry.name.bytes());
                child.components.push_back(name);
                pending.push_back(std::move(child));
                continue;
            }
            // A file with several hard links takes its space once: the first name met counts and
            // later ones are skipped. Files with a single link never enter the set, which keeps it
            // small.
            if (entry.linkCount >= 2 && entry.hasNativeIdentity
                && !seenLinked.insert({entry.deviceIdentifier, entry.fileIdentifier}).second)
                continue;
            loose += std::max<qint64>(entry.allocatedSize, 0);
        }
        builder.addLooseBytes(loose, index);
    }
    return builder.finish(QUuid());
}

} // namespace

QStringList spaceMapTrashFolders(const QUrl& rootURL, const QString& home)
{
    const QString root = vevirOduzFolderPath(rootURL, {});
    const QString base = root.endsWith(QLatin1Char('/')) ? root : root + QLatin1Char('/');
    const QString perVolume = QStringLiteral(".Trash-%1").arg(::getuid());
    const QString cleanedHome = QDir::cleanPath(home);
    const QString homeRelative = trashRelativePath(base, cleanedHome);
    QStringList folders;
    const auto add = [&](const QString& relative) {
        if (!relative.isEmpty() && !folders.contains(relative))
            folders.append(relative);
    };
    add(trashRelativePath(base, homeTrashFolder()));
    add(perVolume);
    if (!homeRelative.isEmpty()) {
        // With the map rooted at "/", the home at "/home/ann" and user id 1000 this adds
        // "home/.Trash-1000", then "home/ann/.Trash-1000". With the root at "/home" both are
        // "ann/.Trash-1000", and `add` drops the second.
        add(homeRelative.section(QLatin1Char('/'), 0, 0) + QLatin1Char('/') + perVolume);
        add(homeRelative + QLatin1Char('/') + perVolume);
    }
    return folders;
}

std::optional<SpaceMapTrashRead>
spaceMapWithTrashReadAgain(const VevirOduzMapHandle& map, const QUrl& rootURL,
                           const std::shared_ptr<const VevirOduzDirectoryReading>& reader, const QString& home)
{
    SpaceMapTrashRead read{map, {}};
    for (const QString& relative : spaceMapTrashFolders(rootURL, home)) {
        const QString path = vevirOduzFolderPath(rootURL, relative);
        if (!isTrashFolderOnDisk(*reader, path))
            continue;
        const std::optional<VevirOduzMapHandle> folder = trashFolderMap(*reader, path);
        if (!folder)
            continue;
        if (std::optional<VevirOduzMapHandle> with = vevirOduzMapWithFolder(read.map, relative, *folder)) {
            read.map = std::move(*with);
            read.folders.append(relative);
        }
    }
    // A folder that was read but could not be merged is not listed either, so the caller gets a
    // map only when at least one folder in it was renewed.
    if (read.folders.isEmpty())
        return std::nullopt;
    return read;
}

} // namespace corvane
