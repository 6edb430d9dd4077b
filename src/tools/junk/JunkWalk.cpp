/*
 * Splits a scan target into units, walks each unit's folders and turns the files that qualify into
 * findings. planWalkUnits lists the target's root once, walk goes down from a unit with its own
 * stack, and judgeFile classifies each file and looks for a reason not to clean it. A finding is
 * kept as a whole item, or keepFolded reduces it to its own fields and an index into shared
 * groups, from which foldedFileItem later rebuilds the item. FolderWalkState carries cached
 * answers between files; its per-folder fields have to be reset for each folder.
 */
#include "tools/junk/JunkWalk.h"

#include "disk/DiskPath.h"
#include "disk/ExclusiveAllocatedSize.h"
#include "disk/VevirOduzDirectoryReading.h"
#include "platform/concurrency/StopToken.h"
#include "platform/foundation/PathText.h"
#include "platform/fs/ItemAttributes.h"
#include "tools/junk/DirectoryFacts.h"
#include "tools/junk/JunkClassification.h"
#include "tools/junk/JunkCleanupService.h"
#include "tools/junk/JunkEligibility.h"
#include "tools/junk/JunkItemIdentity.h"
#include "tools/junk/JunkNameLists.h"
#include "tools/junk/JunkPaths.h"
#include "tools/junk/WalkTally.h"

#include <algorithm>

namespace corvane {

using junk::DirectoryFacts;
using junk::ScanTarget;
using junk::ScanTargetKind;
using junk::WalkContext;
using junk::WalkOutput;
using junk::WalkUnit;
using junk::WalkUnitPlan;

namespace junk {

bool walksFirstLevelFolder(const ScanTarget& target, const QString& name)
{
    // Decides only about folders directly below the root; planWalkUnits and walk both ask it, so
    // the two agree on what is pruned.
    switch (target.kind) {
    case ScanTargetKind::applicationSupportCache:
    case ScanTargetKind::containerCache:
    case ScanTargetKind::logs:
    case ScanTargetKind::brokenLoginItems:
    case ScanTargetKind::trash:
        return true;
    case ScanTargetKind::sharedCaches:
    case ScanTargetKind::darwinUserCaches:
        // A protected owner's folder is skipped unless it is a browser's.
        return !isProtectedOwnerName(name) || browserOwner(QStringList{name}).has_value();
    case ScanTargetKind::systemCaches:
        // System caches work the other way round: only folders on the list are walked. The name is
        // lower-cased first, so the list has to be lower case.
        return systemCacheFolderNames().contains(name.toLower());
    }
    return false;
}

} // namespace junk

namespace {

bool foldsIntoFolderGroups(ScanTargetKind kind)
{
    // The cache kinds can hold many small files per folder and are gathered by first-level folder;
    // findings of the other kinds stay separate items.
    switch (kind) {
    case ScanTargetKind::applicationSupportCache:
    case ScanTargetKind::containerCache:
    case ScanTargetKind::sharedCaches:
    case ScanTargetKind::darwinUserCaches:
    case ScanTargetKind::systemCaches:
        return true;
    case ScanTargetKind::logs:
    case ScanTargetKind::brokenLoginItems:
    case ScanTargetKind::trash:
        return false;
    }
    return false;
}

bool hasEntryFromSlowerReader(const std::vector<VevirOduzDirectoryEntry>& entries)
{
    // A single entry without a native identity marks the whole listing as a fallback; an empty
    // listing does not count as one.
    return std::any_of(entries.begin(), entries.end(),
                       [](const VevirOduzDirectoryEntry& entry) { return !entry.hasNativeIdentity; });
}

bool isDotOrDotDot(const EntryName& name)
{
    // Compared as raw bytes, so no text conversion is needed for names that are skipped anyway.
    return name.bytes() == "." || name.bytes() == "..";
}

double secondsSince1970(const QDateTime& date)
{
    // Dividing as a floating-point value keeps the fraction: 1500 ms becomes 1.5 s.
    return static_cast<double>(date.toMSecsSinceEpoch()) / 1000.0;
}

} // namespace

// A folder waiting to be walked.
struct JunkCleanupService::PendingFolder {
    QByteArray bytesPath; // as the file system spells it
    QString path;
    QStringList components; // below the target's root
    // Null means that walk lists the folder itself.
    std::shared_ptr<const std::vector<VevirOduzDirectoryEntry>> entries; // given instead of a listing
};

// What the walk keeps while it examines one folder, and across folders.
struct JunkCleanupService::FolderWalkState {
    // Starts as untested for each folder and is settled by the first file that has no other block
    // reason. With fileByFile, every further such file is asked about separately.
    enum class Deletability { untested, writable, fileByFile };

    // Points to a local of walk's loop, so it is valid only while that folder is being examined.
    const DirectoryFacts* facts = nullptr;
    Deletability deletability = Deletability::untested;
    double scanSeconds = 0;
    // Held as a set of one so that it can be passed straight to ownerIsRunning.
    std::optional<QSet<QString>> onlyOwner;
    QHash<QString, junk::GroupMetadata> groupTexts; // by group key, for the whole walk
    QHash<QString, bool> runningAnswers; // by lower-cased owner, for the whole walk

    // The files of one folder mostly share their group, owner and device: the last answers
    // are kept so that such a file costs no key and no look-up.
    struct LastGroup {
        QString groupName;
        std::optional<QString> owner;
        JunkCleanupCategory category;
        junk::GroupMetadata texts;
    };
    std::optional<LastGroup> lastGroup;
    std::optional<std::pair<QString, bool>> lastRunningAnswer; // owner as spelled, and the answer
    std::optional<std::pair<quint64, QString>> lastVolume; // device, and its identifier text

    // Of a walk keeping its folded files compact: the current folder's place in the output's
    // folders (none yet), the groups by key, and the last group's key fields.
    std::optional<qint32> foldedFolder;
    QHash<QString, qint32> foldedGroups;
    // When all of these match the next file, the index is reused without building a key. Anything
    // folderGroupKey depends on has to be among them, or files would end up in the wrong group.
    struct LastFoldedGroup {
        JunkCleanupCategory category;
        std::optional<QString> owner;
        std::optional<QString> groupIdentifier;
        std::optional<QString> blockReason;
        bool blockedByRunningApplication = false;
        qint32 index = 0;
    };
    std::optional<LastFoldedGroup> lastFoldedGroup;
};

WalkUnitPlan JunkCleanupService::planWalkUnits(const ScanTarget& target) const
{
    WalkUnitPlan plan;
    // Set before the attempt, so a listing that fails still counts as a read.
    plan.directoryReads = 1;
    const QString root = junk::standardizedPath(target.root);
    std::vector<VevirOduzDirectoryEntry> entries;
    try {
        entries = directoryReader_->entries(pathBytes(root));
    } catch (const std::exception&) {
        // The plan then has no units, and the target contributes nothing.
        return plan;
    }
    plan.fallbacks = hasEntryFromSlowerReader(entries) ? 1 : 0;

    // Holds the root's entries that are not folders, so that the root need not be listed a second
    // time during the walk.
    auto setAside = std::make_shared<std::vector<VevirOduzDirectoryEntry>>();
    for (VevirOduzDirectoryEntry& entry : entries) {
        if (isDotOrDotDot(entry.name))
            continue;
        // These entries are counted here; walk leaves out the count for entries it was handed, so
        // none is counted twice.
        ++plan.inspected;
        if (entry.errorCode != 0)
            continue;
        if (entry.type != VevirOduzEntryType::directory) {
            // Links and other types are set aside as well; walk sorts them out by type. The entry
            // is moved, so it must not be read afterwards.
            setAside->push_back(std::move(entry));
            continue;
        }
        const QString name = entry.name.toPathText();
        if (entry.isMountPoint || !junk::walksFirstLevelFolder(target, name)) {
            ++plan.pruned;
            continue;
        }
        // One unit for each first-level folder. The null entries tell walk to list it, and the
        // single component marks it as first level.
        plan.units.append(WalkUnit{target, junk::appendingComponent(root, name), QStringList{name}, nullptr,
                                   target.displayName + QStringLiteral(" \u00B7 ") + name});
    }
    // The unit for loose files has the root as its directory and no components, which is how walk
    // and judgeFile recognize them.
    if (!setAside->empty())
        plan.units.append(WalkUnit{target, root, {}, std::move(setAside), target.displayName});
    return plan;
}

WalkOutput JunkCleanupService::walk(const WalkUnit& unit, const WalkContext& context, junk::WalkTally* tally,
                                    std::stop_token stop) const
{
    WalkOutput output;
    // Only a unit that starts at a first-level folder gets an aggregation folder. Loose files in
    // the root have no such folder and stay separate items.
    if (foldsIntoFolderGroups(unit.target.kind) && unit.components.size() == 1)
        output.aggregationFolder = unit.directory;

    FolderWalkState state;
    state.scanSeconds = secondsSince1970(context.scanDate);
    if (context.onlyOwner)
        state.onlyOwner = QSet<QString>{*context.onlyOwner};
    // A vector used as a stack: the folder added last is walked first, and deep trees do not use
    // up the call stack.
    std::vector<PendingFolder> pending{{pathBytes(unit.directory), unit.directory, unit.components, unit.entries}};
    while (!pending.empty()) {
        PendingFolder folder = std::move(pending.back());
        pending.pop_back();
        // Checked once per folder, so the current folder is finished before a stop takes effect.
        throwIfStopped(stop);

        std::vector<VevirOduzDirectoryEntry> listed;
        const bool listedHere = !folder.entries;
        if (listedHere) {
            // Counted before the attempt, as in planWalkUnits, so that unreadable folders are part
            // of the total.
            ++output.directoryReads;
            try {
                listed = directoryReader_->entries(folder.bytesPath);
            } catch (const std::exception&) {
                continue; // an unreadable folder holds nothing to report
            }
            if (hasEntryFromSlowerReader(listed))
                ++output.fallbacks;
        }
        // Refers either to this pass's own listing or to the handed-over entries; both live until
        // the end of the pass.
        const std::vector<VevirOduzDirectoryEntry>& entries = listedHere ? listed : *folder.entries;

        // Worked out once and shared by all files of the folder, since it depends only on the
        // folder's components and the target.
        const DirectoryFacts facts = junk::makeDirectoryFacts(folder.components, unit.target);
        state.facts = &facts;
        // The previous folder's permission answer and folder index say nothing about this one.
        // Without these resets, files would inherit the wrong permission or be filed under the
        // wrong folder.
        state.deletability = FolderWalkState::Deletability::untested;
        state.foldedFolder.reset();

        for (const VevirOduzDirectoryEntry& entry : entries) {
            if (output.findingCount() >= context.limit)
                break;
            if (isDotOrDotDot(entry.name))
                continue;
            if (listedHere)
                ++output.inspected;
            if (entry.errorCode != 0)
                continue;
            switch (entry.type) {
            case VevirOduzEntryType::directory: {
                const QString name = entry.name.toPathText();
                QStringList components = folder.components;
                components.append(name);
                // The first-level rule applies only when the folder lies directly below the root,
                // that is, when its component list has just become one long.
                if (entry.isMountPoint || (components.size() == 1 && !junk::walksFirstLevelFolder(unit.target, name))) {
                    ++output.pruned;
                    break;
                }
                // The byte path grows by the name's raw bytes and the text path separately, so
                // listing never depends on converting text back to bytes.
                QByteArray bytesPath = folder.bytesPath;
                appendPathComponent(bytesPath, entry.name.bytes());
                pending.push_back({std::move(bytesPath), junk::appendingComponent(folder.path, name),
                                   std::move(components), nullptr});
                break;
            }
            case VevirOduzEntryType::file:
                judgeFile(entry, folder, state, unit, context, tally, output);
                break;
            case VevirOduzEntryType::symbolicLink:
            case VevirOduzEntryType::other:
                break; // links are never followed
            }
        }
    }
    return output;
}

void JunkCleanupService::judgeFile(const VevirOduzDirectoryEntry& entry, const PendingFolder& folder,
                                   FolderWalkState& state, const WalkUnit& unit, const WalkContext& context,
                                   junk::WalkTally* tally, WalkOutput& output) const
{
    // The date is needed for the age test and for the identifier, so a file without one is not
    // reported.
    if (!entry.modificationDate)
        return;
    const QString name = entry.name.toPathText();
    const QString path = junk::appendingComponent(folder.path, name);
    const std::optional<junk::Classification> classification = classifyEntry(
        name, *state.facts, [&path] { return path; }, unit.target);
    if (!classification)
        return;
    const std::optional<QString>& owner = classification->ownerBundleIdentifier;
    // The owner is known only after classification, so this filter cannot come earlier. It
    // precedes the counters, so files of other owners leave no trace in the output.
    if (state.onlyOwner && !ownerIsRunning(owner, *state.onlyOwner))
        return;

    // Files are grouped by first-level folder: app/Cache/a.db belongs to "app". A loose file in
    // the root has no folder and uses its own name.
    const QString& groupName = folder.components.isEmpty() ? name : folder.components.constFirst();
    junk::GroupMetadata group;
    // For login items and the Trash the texts are made anew for each file. For the other kinds,
    // the texts made from the first file's path are reused for later files with the same key, so
    // they must not depend on the rest of the path.
    if (unit.target.kind == ScanTargetKind::brokenLoginItems || unit.target.kind == ScanTargetKind::trash) {
        group = junk::groupMetadata(groupName, path, unit.target, *classification);
    } else if (state.lastGroup && state.lastGroup->groupName == groupName && state.lastGroup->owner == owner
               && state.lastGroup->category == classification->category) {
        group = state.lastGroup->texts;
    } else {
        // The separator keeps the parts apart: without it, "ab" with "c" and "a" with "bc" would
        // give the same key.
        const QString key =
            groupName + QChar(0x0001) + owner.value_or(QString()) + QChar(0x0001) + toString(classification->category);
        auto cached = state.groupTexts.constFind(key);
        if (cached == state.groupTexts.constEnd())
            cached = state.groupTexts.insert(key, junk::groupMetadata(groupName, path, unit.target, *classification));
        group = *cached;
        state.lastGroup = FolderWalkState::LastGroup{groupName, owner, classification->category, group};
    }

    std::optional<QString> blockReason;
    bool blockedByRunningApplication = false;
    if (owner) {
        // Two caches stand before the look-up: the last owner as spelled, then a table by
        // lower-cased owner, so different spellings share one answer.
        if (!state.lastRunningAnswer || state.lastRunningAnswer->first != *owner) {
            const QString lowercased = owner->toLower();
            auto answer = state.runningAnswers.constFind(lowercased);
            if (answer == state.runningAnswers.constEnd())
                answer = state.runningAnswers.insert(lowercased, ownerIsRunning(owner, context.runningApplications));
            state.lastRunningAnswer = std::pair{*owner, *answer};
        }
        // The reasons are tried in order and the first one stays: running application, then age,
        // then permission. The permission test may have to ask the file system, so it comes last.
        if (state.lastRunningAnswer->second) {
            ++output.excludedRunning;
            blockReason = junk::runningOwnerBlockReason();
            blockedByRunningApplication = true;
        }
    }
    if (!blockReason && junk::minimumAgeApplies(classification->category, owner)) {
        // A file dated after the scan has a negative age and is too young for every category.
        const double age = state.scanSeconds - entry.modificationDate->secondsSince1970();
        // With a minimum of 3600 s, a file changed 3599.5 s before the scan is blocked, while one
        // changed exactly 3600 s before is not.
        if (age < static_cast<double>(junk::minimumAgeSeconds(classification->category)))
            blockReason = junk::tooYoungBlockReason();
    }

    QByteArray bytesPath;
    // Builds the byte path on first use and keeps it, as many files never need it. An empty value
    // can mean "not built yet" because a finished path always contains the name.
    const auto fileBytesPath = [&]() -> const QByteArray& {
        if (bytesPath.isEmpty()) {
            bytesPath = folder.bytesPath;
            appendPathComponent(bytesPath, entry.name.bytes());
        }
        return bytesPath;
    };
    if (!blockReason) {
        // One test serves the whole folder, and a folder whose files are all blocked for other
        // reasons costs none.
        if (state.deletability == FolderWalkState::Deletability::untested) {
            ++output.deletabilityChecks;
            state.deletability = folderPermitsRemovingEntries_(folder.bytesPath)
                ? FolderWalkState::Deletability::writable
                : FolderWalkState::Deletability::fileByFile;
        }
        if (state.deletability == FolderWalkState::Deletability::fileByFile && !userMayRemoveEntry_(fileBytesPath()))
            blockReason = junk::folderNotDeletableBlockReason();
    }

    // One positive size is enough to go on: a file of logical size 0 with 4096 bytes allocated is
    // still reported.
    if (entry.logicalSize <= 0 && entry.allocatedSize <= 0)
        return;

    std::optional<FileIdentity> identity;
    // Same rule as for Trash entries: zeros count as missing, and the attributes are read from
    // disk instead. If that fails too, the path remains the key.
    if (entry.hasNativeIdentity && entry.deviceIdentifier != 0 && entry.fileIdentifier != 0) {
        identity = FileIdentity{entry.deviceIdentifier, entry.fileIdentifier};
    } else {
        ItemAttributes attributes;
        if (readItemAttributes(fileBytesPath().constData(), &attributes) == 0)
            identity = attributes.identity;
    }

    JunkCleanupItem item;
    QString identityKey = path;
    if (identity) {
        // The volume text is made again only when the device changes from one file to the next.
        if (!state.lastVolume || state.lastVolume->first != identity->device)
            state.lastVolume = std::pair{identity->device, nativeVolumeIdentifier(identity->device)};
        item.volumeIdentifier = state.lastVolume->second; // one text shared by the files of a volume
        item.fileIdentifier = nativeFileIdentifier(identity->inode);
        // The key started as the path and is replaced by "volume:file"; the reserved length counts
        // both texts and the colon, so the appends need not grow it.
        identityKey.clear();
        identityKey.reserve(item.volumeIdentifier->size() + 1 + item.fileIdentifier->size());
        identityKey.append(*item.volumeIdentifier);
        identityKey.append(QLatin1Char(':'));
        identityKey.append(*item.fileIdentifier);
    }
    item.logicalSize = std::max<qint64>(entry.logicalSize, 0);
    item.allocatedSize = std::max<qint64>(entry.allocatedSize, 0);
    // foldedFileItem has to form the identifier from the same key, size and date, or a rebuilt
    // item would no longer match this one.
    item.id = junkItemIdentifier(identityKey, item.logicalSize, *entry.modificationDate);
    item.url = path;
    item.category = classification->category;
    item.displayName = shownPathText(name);
    item.displayPath = junkDisplayPathOfStandardized(path, homePath_);
    item.modificationDate = *entry.modificationDate;
    item.ownerBundleIdentifier = owner;
    item.cleanupBlockReason = blockReason;
    item.isBlockedByRunningApplication = blockedByRunningApplication;
    // With two or more links, removing this name frees nothing, hence 0. Blocks that may be shared
    // with a clone are measured, and in the remaining case the field stays unset.
    if (entry.linkCount >= 2)
        item.privateBytes = 0; // another name keeps the blocks
    else if (entry.mayShareBlocks)
        item.privateBytes = exclusiveAllocatedSize(fileBytesPath(), item.allocatedSize, true, VevirOduzEntryType::file,
                                                   cloneUniqueSize_);
    item.groupIdentifier = group.identifier;
    item.groupDisplayName = group.displayName;
    item.groupSubtitle = group.subtitle;
    item.iconBundleIdentifier = group.iconBundleIdentifier;
    item.itemKind = JunkCleanupItemKind::regularFile();

    // Asked only once the sizes and private bytes are filled in.
    const qint64 reclaimable = item.reclaimableBytes();
    // The tally is optional and includes blocked files, whereas the sum by category below takes
    // only files that may be cleaned.
    if (tally)
        tally->update([reclaimable](junk::WalkTally::State& tallied) { tallied.bytes += reclaimable; });
    if (!blockReason)
        output.cleanableByCategory[item.category] += reclaimable;
    // Compact keeping needs both the caller's wish and an aggregation folder. The item is moved
    // away on either branch and must not be used afterwards.
    if (context.keepsFoldedFilesCompact && output.aggregationFolder)
        keepFolded(std::move(item), identity, folder, state, output);
    else
        output.items.append({std::move(item), std::move(identityKey), identity});
}

void JunkCleanupService::keepFolded(JunkCleanupItem item, const std::optional<FileIdentity>& identity,
                                    const PendingFolder& folder, FolderWalkState& state, WalkOutput& output)
{
    // The folder is recorded with its first kept file, so folders without findings take no place.
    // The index is the size before the append: the third such folder gets 2.
    if (!state.foldedFolder) {
        state.foldedFolder = static_cast<qint32>(output.foldedFolders.size());
        output.foldedFolders.append(folder.path);
    }
    const std::optional<FolderWalkState::LastFoldedGroup>& last = state.lastFoldedGroup;
    if (!last || last->category != item.category || last->owner != item.ownerBundleIdentifier
        || last->groupIdentifier != item.groupIdentifier || last->blockReason != item.cleanupBlockReason
        || last->blockedByRunningApplication != item.isBlockedByRunningApplication) {
        const QString key = folderGroupKey(item);
        auto found = state.foldedGroups.constFind(key);
        if (found == state.foldedGroups.constEnd()) {
            // The group starts as a copy of its first file's item. The fields cleared below belong
            // to that one file and must not pass to others; the remaining sizes and date are
            // overwritten by foldedFileItem.
            junk::FoldedGroup group{item, key};
            group.shared.id.clear();
            group.shared.url.clear();
            group.shared.displayName.clear();
            group.shared.displayPath.clear();
            group.shared.volumeIdentifier.reset();
            group.shared.fileIdentifier.reset();
            group.shared.privateBytes.reset();
            // The index has to be read before the append, while the size still equals the new
            // group's position.
            found = state.foldedGroups.insert(key, static_cast<qint32>(output.foldedGroups.size()));
            output.foldedGroups.append(std::move(group));
        }
        state.lastFoldedGroup = FolderWalkState::LastFoldedGroup{
            item.category,           item.ownerBundleIdentifier,         item.groupIdentifier,
            item.cleanupBlockReason, item.isBlockedByRunningApplication, *found};
    }
    // The name as the folder holds it, not as shown: the file's own item is made from it again.
    QString name = item.url.mid(item.url.lastIndexOf(QLatin1Char('/')) + 1);
    // Keeps only what differs from file to file, plus two indices. lastFoldedGroup is set by now,
    // either by an earlier file or just above.
    output.folded.push_back(junk::FoldedFile{std::move(name), identity, item.logicalSize, item.allocatedSize,
                                             item.modificationDate, item.privateBytes, *state.foldedFolder,
                                             state.lastFoldedGroup->index});
}

JunkCleanupItem JunkCleanupService::foldedFileItem(const WalkOutput& output, const junk::FoldedFile& file) const
{
    // As judgeFile makes the item of a file it keeps whole.
    JunkCleanupItem item = output.foldedGroups.at(file.group).shared;
    // The indices are positions in this output's lists, so a file has to be passed together with
    // the output it came from.
    const QString path = junk::appendingComponent(output.foldedFolders.at(file.folder), file.name);
    QString identityKey = path;
    if (file.identity) {
        item.volumeIdentifier = nativeVolumeIdentifier(file.identity->device);
        item.fileIdentifier = nativeFileIdentifier(file.identity->inode);
        identityKey = *item.volumeIdentifier + QLatin1Char(':') + *item.fileIdentifier;
    }
    item.logicalSize = file.logicalSize;
    item.allocatedSize = file.allocatedSize;
    item.id = junkItemIdentifier(identityKey, item.logicalSize, file.modificationDate);
    item.url = path;
    item.displayName = shownPathText(file.name);
    item.displayPath = junkDisplayPathOfStandardized(path, homePath_);
    item.modificationDate = file.modificationDate;
    // Left unset when it was unset for the file, so the rebuilt item keeps the difference between
    // "0" and "not measured".
    item.privateBytes = file.privateBytes;
    return item;
}

} // namespace corvane
