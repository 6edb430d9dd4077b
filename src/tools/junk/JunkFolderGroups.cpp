#include "tools/junk/JunkCleanupService.h"

#include "storage/SaturatingSum.h"
#include "tools/junk/JunkCleanupItem.h"
#include "tools/junk/JunkPaths.h"
#include "tools/junk/JunkWalk.h"
#include "tools/junk/ScanTarget.h"

#include <algorithm>
#include <limits>

namespace corvane {

QList<JunkCleanupItem> JunkCleanupService::folderItems(const JunkCleanupItem& group,
                                                       const RunningBundleIdentifierSnapshot& runningApplications) const
{
    const std::optional<junk::ScanTarget> target = scanTargetContaining(group.url);
    if (!target)
        return {};
    const std::optional<QStringList> components = junk::relativeComponents(group.url, target->root);
    if (!components || components->size() != 1)
        return {};

    const junk::WalkUnit unit{*target, junk::standardizedPath(group.url), *components, nullptr, group.displayPath};
    const junk::WalkContext context{runningApplications, currentDate(), std::nullopt,
                                    std::numeric_limits<qint64>::max()};
    junk::WalkOutput output;
    try {
        output = walk(unit, context, nullptr);
    } catch (const std::exception&) {
        return {};
    }
    QList<JunkCleanupItem> items;
    items.reserve(output.items.size());
    for (junk::WalkFinding& finding : output.items) {
        if (finding.item.category == group.category
            && finding.item.ownerBundleIdentifier == group.ownerBundleIdentifier)
            items.append(std::move(finding.item));
    }
    return items;
}

FolderGroupExpansion
JunkCleanupService::expandFolderGroup(const JunkCleanupItem& group,
                                      const RunningBundleIdentifierSnapshot& runningApplications) const
{
    FolderGroupExpansion expansion;
    qint64 cleanable = 0;
    QList<JunkCleanupItem> found = folderItems(group, runningApplications);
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
    expansion.changedCount = cleanable - expansion.files.size();
    return expansion;
}

QString JunkCleanupService::folderGroupKey(const JunkCleanupItem& item)
{
    const QChar separator(0x0001);
    return toString(item.category) + separator + item.ownerBundleIdentifier.value_or(QString()) + separator
        + item.groupIdentifier.value_or(QString()) + separator + item.cleanupBlockReason.value_or(QString()) + separator
        + (item.isBlockedByRunningApplication ? QStringLiteral("running") : QString());
}

namespace {

// The one item that stands for two or more files found below the folder.
JunkCleanupItem makeFolderGroup(const QList<const JunkCleanupItem*>& members, const QString& key, const QString& folder,
                                const QString& displayPath)
{
    const JunkCleanupItem& first = *members.constFirst();
    const QString standardizedFolder = junk::standardizedPath(folder);
    JunkCleanupItem group;
    group.id = QStringLiteral("folder:") + standardizedFolder + QLatin1Char('|') + key;
    group.url = folder;
    group.category = first.category;
    group.displayName = standardizedFolder.section(QLatin1Char('/'), -1);
    group.displayPath = displayPath;
    group.modificationDate = first.modificationDate;
    qint64 reclaimable = 0;
    for (const JunkCleanupItem* member : members) {
        group.logicalSize = saturatingAdd(group.logicalSize, member->logicalSize);
        group.allocatedSize = saturatingAdd(group.allocatedSize, member->allocatedSize);
        group.modificationDate = std::max(group.modificationDate, member->modificationDate);
        reclaimable = saturatingAdd(reclaimable, member->reclaimableBytes());
    }
    group.ownerBundleIdentifier = first.ownerBundleIdentifier;
    group.cleanupBlockReason = first.cleanupBlockReason;
    group.isBlockedByRunningApplication = first.isBlockedByRunningApplication;
    group.groupIdentifier = first.groupIdentifier;
    group.groupDisplayName = first.groupDisplayName;
    group.groupSubtitle = first.groupSubtitle;
    group.iconBundleIdentifier = first.iconBundleIdentifier;
    group.isDirectory = true;
    if (reclaimable != group.allocatedSize)
        group.privateBytes = reclaimable;
    group.itemKind = JunkCleanupItemKind::regularFile();
    group.isFolderGroup = true;
    group.fileCount = members.size();
    return group;
}

} // namespace

QList<JunkCleanupItem> JunkCleanupService::aggregateFolderGroups(QList<JunkCleanupItem> items, const QString& folder,
                                                                 const QString& displayPath)
{
    // Positions rather than copies: a cache folder may hold hundreds of thousands of files.
    QStringList keys;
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
        QList<const JunkCleanupItem*> group;
        group.reserve(members.size());
        for (const qsizetype index : members)
            group.append(&items.at(index));
        folded.append(makeFolderGroup(group, key, folder, displayPath));
    }
    return folded;
}

QList<JunkCleanupItem> JunkCleanupService::folderGroupItem(const QString& key,
                                                           const QHash<QString, QList<JunkCleanupItem>>& groups,
                                                           const QString& folder, const QString& displayPath)
{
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
