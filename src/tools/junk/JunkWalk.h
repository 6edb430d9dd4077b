#pragma once

#include "disk/VevirOduzDirectoryEntry.h"
#include "platform/fs/FileIdentity.h"
#include "tools/junk/JunkCleanupItem.h"
#include "tools/junk/RunningBundleIdentifierSnapshot.h"
#include "tools/junk/ScanTarget.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <limits>
#include <memory>
#include <optional>
#include <vector>

namespace corvane::junk {

// What every walk of one scan (or one re-walk of a clean) shares.
struct WalkContext {
    RunningBundleIdentifierSnapshot runningApplications; // taken when the scan or clean started
    QDateTime scanDate; // ages are measured against it
    std::optional<QString> onlyOwner; // when present, only files of this owner become findings
    qint64 limit = std::numeric_limits<qint64>::max(); // a walk stops examining entries at this many findings
    // A walk that folds into folder groups keeps its files as FoldedFiles rather than findings:
    // a cache folder may hold hundreds of thousands of them.
    bool keepsFoldedFilesCompact = false;
};

// One piece of a target to walk: a first-level folder, or the files lying in the root itself.
struct WalkUnit {
    ScanTarget target;
    QString directory; // standardized
    QStringList components; // below the target's root: the folder's name, or none for the root
    // Taken instead of listing `directory`: the root's own entries, already listed by planning.
    std::shared_ptr<const std::vector<VevirOduzDirectoryEntry>> entries;
    QString location; // shown as the current location while it is walked

    bool operator==(const WalkUnit&) const = default;
};

// One finding of a walk with the identity of its file, by which the scan drops duplicates:
// "native:<device>:native:<inode>", or the path when the file's identity is unknown.
struct WalkFinding {
    JunkCleanupItem item;
    QString identity;
    std::optional<FileIdentity> nativeIdentity; // what `identity` spells, when it is native

    bool operator==(const WalkFinding&) const = default;
};

// A file of a walk that folds into folder groups: the figures a group sums, and what rebuilds
// the file's own item should it stay alone in its group.
struct FoldedFile {
    QString name; // a path text, every byte kept
    std::optional<FileIdentity> identity;
    qint64 logicalSize = 0;
    qint64 allocatedSize = 0;
    FileTimestamp modificationDate;
    std::optional<qint64> privateBytes;
    qint32 folder = 0; // in WalkOutput::foldedFolders
    qint32 group = 0; // in WalkOutput::foldedGroups

    bool operator==(const FoldedFile&) const = default;
};

// What the files of one folder group share: the first file's item without its own names,
// sizes and identity, and the group's key.
struct FoldedGroup {
    JunkCleanupItem shared;
    QString key;

    bool operator==(const FoldedGroup&) const = default;
};

// What one walk returns.
struct WalkOutput {
    QList<WalkFinding> items; // in walk order
    std::vector<FoldedFile> folded; // in walk order, instead of `items` when kept compact
    QStringList foldedFolders; // standardized paths
    QList<FoldedGroup> foldedGroups;
    qint64 inspected = 0; // entries of the folders the walk listed itself
    qint64 excludedRunning = 0; // files held back because their owner runs
    qint64 directoryReads = 0; // folders the walk tried to list
    qint64 fallbacks = 0; // listed folders with an entry from the slower reader
    qint64 pruned = 0; // mount points, and first-level folders the target does not walk
    qint64 deletabilityChecks = 0; // folders whose removal permission was tested
    QHash<JunkCleanupCategory, qint64> cleanableByCategory; // reclaimable bytes of the cleanable findings
    std::optional<QString> aggregationFolder; // set when the findings fold into folder groups

    qsizetype findingCount() const { return items.size() + static_cast<qsizetype>(folded.size()); }

    bool operator==(const WalkOutput&) const = default;
};

// The walk units of one target and what planning them cost.
struct WalkUnitPlan {
    QList<WalkUnit> units; // first-level folders in listing order, then the root's own files
    qint64 inspected = 0;
    qint64 pruned = 0;
    qint64 directoryReads = 0;
    qint64 fallbacks = 0;
};

// What the scan's later target planning hands the walk runner.
struct LaterWalkPlan {
    QList<WalkUnit> units;
    qint64 inspected = 0; // to add to the tally
    qint64 bytes = 0; // to add to the tally
};

// Whether a folder lying directly in the target's root is walked.
bool walksFirstLevelFolder(const ScanTarget& target, const QString& name);

} // namespace corvane::junk

// Relocatable like the item it holds.
Q_DECLARE_TYPEINFO(corvane::junk::WalkFinding, Q_RELOCATABLE_TYPE);
Q_DECLARE_TYPEINFO(corvane::junk::FoldedGroup, Q_RELOCATABLE_TYPE);

namespace corvane {

// The member files of a folder group a clean would remove, from a fresh walk of its folder.
struct FolderGroupExpansion {
    QList<JunkCleanupItem> files; // cleanable and not changed since the group was found
    qint64 changedCount = 0; // cleanable files modified after the group was found
    std::optional<QString> firstBlockReason; // of the first file now held back
    // Of the files the group was found with, at least this many are no longer in its folder;
    // 0 when the folder could not be looked at.
    qint64 goneCount = 0;

    bool operator==(const FolderGroupExpansion&) const = default;
};

} // namespace corvane
