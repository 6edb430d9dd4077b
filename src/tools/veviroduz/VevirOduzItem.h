#pragma once

#include "disk/FileTimestamp.h"
#include "platform/fs/FileIdentity.h"
#include "tools/veviroduz/VevirOduzItemKind.h"
#include "tools/veviroduz/VevirOduzItemSafety.h"

#include <QSet>
#include <QString>
#include <QUrl>
#include <QtGlobal>

#include <optional>
#include <vector>

namespace corvane {

struct VevirOduzNodeView;

// One file or folder as the Space Map screens list it, tick it, hand it on or remove it.
struct VevirOduzItem {
    QString id; // the relative path
    QString displayName; // the last path component
    QString relativePath; // from the scanned root, "/"-joined, no leading "/"
    QUrl url; // a folder's ends in "/"
    VevirOduzItemKind kind = VevirOduzItemKind::other;
    qint64 logicalSize = 0; // for a folder taken from the map, its allocated bytes
    qint64 allocatedSize = 0; // a folder's whole subtree included
    qint64 descendantFileCount = 0; // 0 for folders taken from the map
    qint64 descendantDirectoryCount = 0;
    std::optional<FileTimestamp> modificationDate; // none for folders taken from the map
    CleanupRisk risk = CleanupRisk::protected_;
    QString safetyDetail;
    std::optional<AppRoute> handoff;
    // The device and inode of its entry in the live listing, so that a removal can tell it from
    // whatever takes its place later; none for folders taken from the map.
    std::optional<FileIdentity> identity;

    bool operator==(const VevirOduzItem&) const = default;

    // The folder of a map node below the folder at `parentRelativePath` (empty for the root)
    // of the map scanned at `scanRoot`, classified against `homeFolder`.
    static VevirOduzItem fromMapNode(const VevirOduzNodeView& node, const QString& parentRelativePath,
                                     const QUrl& scanRoot, const QString& homeFolder);

    // Reads nothing on disk; never fails. `homeFolder` is the account's home, taken as written
    // (not resolved through links); one that is not an absolute path below "/" puts every item
    // outside it.
    static VevirOduzItemSafety classifySafety(const QUrl& url, VevirOduzItemKind kind, const QString& homeFolder);
    // The same against the current user's home folder.
    static VevirOduzItemSafety classifySafety(const QUrl& url, VevirOduzItemKind kind);

    // Each built once, on first use.
    static const QSet<QString>& personalFolderNames();
    static const QSet<QString>& openFirstFolderNames();
    static const QSet<QString>& packageExtensions(); // lower-case
    static const std::vector<VevirOduzDedicatedToolLocation>& dedicatedToolLocations(); // in the order tried
};

} // namespace corvane
