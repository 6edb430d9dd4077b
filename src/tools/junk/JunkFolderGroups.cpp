/*
 * Folds the files found below one folder into group items and expands such a group into its files
 * again. Files with the same folderGroupKey share a group, while a file alone under its key stays
 * an ordinary item. Folding starts either from finished items or from the compact records of a
 * walk, and both ways sum sizes in FolderGroupTotals and end in makeFolderGroup. A group keeps
 * totals, a count and the latest modification date but no list of files, so expansion has to walk
 * the folder anew.
 */
#include "tools/junk/JunkCleanupService.h"

#include "disk/VevirOduzDirectoryReading.h"
#include "platform/foundation/PathText.h"
#include "platform/foundation/SaturatingSum.h"
#include "tools/junk/JunkCleanupItem.h"
#include "tools/junk/JunkPaths.h"
#include "tools/junk/JunkWalk.h"
#include "tools/junk/ScanTarget.h"

#include <algorithm>
#include <exception>
#include <limits>
#include <optional>

namespace corvane {

QList<JunkCleanupItem> JunkCleanupService::folderItems(const JunkCleanupItem& group,
                                                       const RunningBundleIdentifierSnapshot& runningApplications) const
{
    // A failed walk and an empty folder look the same here; a caller that must tell them apart
    // needs folderItemsIfWalked.
    return folderItemsIfWalked(group, runningApplications).value_or(QList<JunkCleanupItem>());
}

std::optional<QList<JunkCleanupItem>>
JunkCleanupService::folderItemsIfWalked(const JunkCleanupItem& group,
                                        const RunningBundleIdentifierSnapshot& runningApplications) const
{
    const std::optional<junk::ScanTarget> target = scanTargetContaining(group.url);
    if (!target)
        return std::nullopt;
    const std::optional<QStringList> components = junk::relativeComponents(group.url, target->root);
    // Only a folder exactly one level below the target's root can be expanded: root/a is walked,
    // while root/a/b and the root itself give no result.
    if (!components || components->size() != 1)
        return std::nullopt;

    const junk::WalkUnit unit{*target, junk::standardizedPath(group.url), *components, nullptr, group.displayPath};
    const junk::WalkContext context{runningApplications, currentDate(), std::nullopt,
                                    std::numeric_limits<qint64>::max()};
    junk::WalkOutput output;
    try {
        output = walk(unit, context, nullptr);
    } catch (const std::exception&) {
        return std::nullopt;
    }
    QList<JunkCleanupItem> items;
    items.reserve(output.items.size());
    // The walk finds files of other groups too, so category and owner are compared. The block
    // reason is not, which lets blocked files through for expandFolderGroup to sort out.
    for (junk::WalkFinding& finding : output.items) {
        if (finding.item.category == group.category
            && finding.item.ownerBundleIdentifier == group.ownerBundleIdentifier)
            items.append(std::move(finding.item));
    }
    // The walk takes a folder it cannot list for an empty one: nothing found tells of nothing
    // there only when the folder itself can be listed.
    if (items.isEmpty()) {
        try {
            directoryReader_->entries(pathBytes(unit.directory));
        } catch (const std::exception&) {
            return std::nullopt;
        }
    }
    return items;
}

FolderGroupExpansion
JunkCleanupService::expandFolderGroup(const JunkCleanupItem& group,
                                      const RunningBundleIdentifierSnapshot& runningApplications) const
{
    FolderGroupExpansion expansion;
    qint64 cleanable = 0;
    // A failed walk leaves the list empty but sets no goneCount, since it proves nothing about the
    // files. After a walk, a group of 10 with 7 files found counts 3 as gone; finding more than 10
    // counts 0, not a negative number.
    std::optional<QList<JunkCleanupItem>> walked = folderItemsIfWalked(group, runningApplications);
    QList<JunkCleanupItem> found = walked ? std::move(*walked) : QList<JunkCleanupItem>();
    // Only a count was kept of the group's files: those the folder no longer holds, at the
    // least, were removed since the scan by hand or by another program.
    if (walked)
        expansion.goneCount = std::max<qint64>(group.fileCount - found.size(), 0);
    expansion.files.reserve(found.size());
    for (JunkCleanupItem& item : found) {
        if (item.cleanupBlockReason) {
            if (!expansion.firstBlockReason)
                expansion.firstBlockReason = item.cleanupBlockReason;
            continue;
        }
        ++cleanable;
        // A file changed since the user saw the group is not theirs to remove unseen.
        if (item.modificationDate <= group.modificationDate)
            expansion.files.append(std::move(item));
    }
    // The group's date is the latest among its files at the scan, so a later date marks a file
    // changed or added since. With 7 files found, 2 of them blocked, cleanable is 5; if 4 pass the
    // date test, changedCount is 1.
    expansion.changedCount = cleanable - expansion.files.size();
    return expansion;
}

QString JunkCleanupService::folderGroupKey(const JunkCleanupItem& item)
{
    // The separator keeps neighbouring fields apart, so "ab" next to "c" does not equal "a" next
    // to "bc". An absent owner, group or reason gives the same key as an empty one.
    const QChar separator(0x0001);
    return toString(item.category) + separator + item.ownerBundleIdentifier.value_or(QString()) + separator
        + item.groupIdentifier.value_or(QString()) + separator + item.cleanupBlockReason.value_or(QString()) + separator
        + (item.isBlockedByRunningApplication ? QStringLiteral("running") : QString());
}

namespace {

// What a folder group sums of its files.
struct FolderGroupTotals {
    qint64 logicalSize = 0;
    qint64 allocatedSize = 0;
    qint64 reclaimable = 0;
    FileTimestamp modificationDate;
    qint64 count = 0;

    void add(qint64 logical, qint64 allocated, qint64 reclaimableBytes, const FileTimestamp& modified)
    {
        // The first file sets the date outright, because the default value belongs to no file and
        // must not take part in the comparison. For this, count may be raised only at the end.
        modificationDate = count == 0 ? modified : std::max(modificationDate, modified);
        logicalSize = saturatingAdd(logicalSize, logical);
        allocatedSize = saturatingAdd(allocatedSize, allocated);
        reclaimable = saturatingAdd(reclaimable, reclaimableBytes);
        ++count;
    }
};

// The one item that stands for two or more files found below the folder; `first` is the
// first of them, of which the group takes what its files share.
JunkCleanupItem makeFolderGroup(const JunkCleanupItem& first, const FolderGroupTotals& totals, const QString& key,
                                const QString& folder, const QString& displayPath)
{
    const QString standardizedFolder = junk::standardizedPath(folder);
    JunkCleanupItem group;
    // The key is part of the id because one folder can yield several groups, for instance one of
    // blocked files and one of cleanable files, whose paths are the same.
    group.id = QStringLiteral("folder:") + standardizedFolder + QLatin1Char('|') + key;
    group.url = folder;
    group.category = first.category;
    group.displayName = shownPathText(standardizedFolder.section(QLatin1Char('/'), -1));
    group.displayPath = displayPath;
    group.modificationDate = totals.modificationDate;
    group.logicalSize = totals.logicalSize;
    group.allocatedSize = totals.allocatedSize;
    group.ownerBundleIdentifier = first.ownerBundleIdentifier;
    group.cleanupBlockReason = first.cleanupBlockReason;
    group.isBlockedByRunningApplication = first.isBlockedByRunningApplication;
    group.groupIdentifier = first.groupIdentifier;
    group.groupDisplayName = first.groupDisplayName;
    group.groupSubtitle = first.groupSubtitle;
    group.iconBundleIdentifier = first.iconBundleIdentifier;
    group.isDirectory = true;
    // privateBytes is set only when it says something allocatedSize does not: files of 4,096 and
    // 8,192 allocated bytes, with 4,096 and 0 reclaimable, give 12,288 allocated and 4,096
    // private.
    if (totals.reclaimable != group.allocatedSize)
        group.privateBytes = totals.reclaimable;
    group.itemKind = JunkCleanupItemKind::regularFile();
    group.isFolderGroup = true;
    group.fileCount = totals.count;
    return group;
}

JunkCleanupItem makeFolderGroup(const QList<const JunkCleanupItem*>& members, const QString& key, const QString& folder,
                                const QString& displayPath)
{
    FolderGroupTotals totals;
    for (const JunkCleanupItem* member : members)
        totals.add(member->logicalSize, member->allocatedSize, member->reclaimableBytes(), member->modificationDate);
    return makeFolderGroup(*members.constFirst(), totals, key, folder, displayPath);
}

// A file's figure for every total, as JunkCleanupItem::reclaimableBytes gives it.
qint64 reclaimableBytesOf(const junk::FoldedFile& file)
{
    // reclaimableBytes sees only the three sizes copied here; should it come to depend on another
    // field, that field has to be copied as well.
    JunkCleanupItem sizes;
    sizes.logicalSize = file.logicalSize;
    sizes.allocatedSize = file.allocatedSize;
    sizes.privateBytes = file.privateBytes;
    return sizes.reclaimableBytes();
}

} // namespace

QList<JunkCleanupItem> JunkCleanupService::aggregateFolderGroups(QList<JunkCleanupItem> items, const QString& folder,
                                                                 const QString& displayPath)
{
    // Positions rather than copies: a cache folder may hold hundreds of thousands of files.
    QStringList keys;
    // A QHash has no dependable order, so keys remembers the order of first appearance and the
    // result follows it: items keyed A, B, A give the positions A: [0, 2] and B: [1], hence a
    // group for A and then the single item B.
    QHash<QString, QList<qsizetype>> positions;
    for (qsizetype index = 0; index < items.size(); ++index) {
        const QString key = folderGroupKey(items.at(index));
        auto found = positions.find(key);
        if (found == positions.end()) {
            keys.append(key);
            found = positions.insert(key, {});
        }
        found->append(index);
    }

    QList<JunkCleanupItem> folded;
    folded.reserve(keys.size());
    for (const QString& key : std::as_const(keys)) {
        const QList<qsizetype>& members = positions[key];
        if (members.size() == 1) {
            folded.append(std::move(items[members.constFirst()]));
            continue;
        }
        // These pointers are used up within this pass. They must not be kept longer, since the
        // non-const items[...] above may detach the list and move its elements.
        QList<const JunkCleanupItem*> group;
        group.reserve(members.size());
        for (const qsizetype index : members)
            group.append(&items.at(index));
        folded.append(makeFolderGroup(group, key, folder, displayPath));
    }
    return folded;
}

QList<JunkCleanupItem> JunkCleanupService::foldedItems(const junk::WalkOutput& output, const FoldedFileFilter& isNew,
                                                       qint64& turnedDown) const
{
    struct Kept {
        FolderGroupTotals totals;
        std::size_t first = 0; // the group's first file taken
    };
    std::vector<Kept> kept(static_cast<std::size_t>(output.foldedGroups.size()));
    std::vector<qint32> order; // groups by their first file taken, as aggregateFolderGroups keys them
    for (std::size_t index = 0; index < output.folded.size(); ++index) {
        const junk::FoldedFile& file = output.folded[index];
        // The path is built only for a file without an identity, which saves a string for each of
        // the others; isNew must therefore judge by the identity whenever there is one.
        const QString path =
            file.identity ? QString() : junk::appendingComponent(output.foldedFolders.at(file.folder), file.name);
        // Asked once for each file, in the walk's order. Refused files are added to whatever
        // turnedDown already holds, and they enter neither the totals nor the count.
        if (!isNew(file.identity, path)) {
            ++turnedDown;
            continue;
        }
        Kept& group = kept[static_cast<std::size_t>(file.group)];
        // A count of 0 marks the group's first accepted file, so this test has to come before add
        // raises the count.
        if (group.totals.count == 0) {
            group.first = index;
            order.push_back(file.group);
        }
        group.totals.add(file.logicalSize, file.allocatedSize, reclaimableBytesOf(file), file.modificationDate);
    }

    QList<JunkCleanupItem> folded;
    folded.reserve(static_cast<qsizetype>(order.size()));
    // The walk's output must have an aggregationFolder by now, even if every file was refused.
    const QString displayPath = junkDisplayPath(*output.aggregationFolder, homePath_);
    for (const qint32 index : order) {
        const Kept& group = kept[static_cast<std::size_t>(index)];
        // The count is of accepted files: a group of five with four refused comes out as the
        // remaining file itself, not as a folder.
        if (group.totals.count == 1) {
            folded.append(foldedFileItem(output, output.folded[group.first]));
            continue;
        }
        folded.append(makeFolderGroup(output.foldedGroups.at(index).shared, group.totals,
                                      output.foldedGroups.at(index).key, *output.aggregationFolder, displayPath));
    }
    return folded;
}

QList<JunkCleanupItem> JunkCleanupService::folderGroupItem(const QString& key,
                                                           const QHash<QString, QList<JunkCleanupItem>>& groups,
                                                           const QString& folder, const QString& displayPath)
{
    // An unknown key gives an empty list, which is returned as it is, like a single member. The
    // local list must outlive the pointers taken into it below, which end with the call to
    // makeFolderGroup.
    const QList<JunkCleanupItem> members = groups.value(key);
    if (members.size() <= 1)
        return members;
    QList<const JunkCleanupItem*> group;
    group.reserve(members.size());
    for (const JunkCleanupItem& member : members)
        group.append(&member);
    return {makeFolderGroup(group, key, folder, displayPath)};
}

} // namespace corvane
