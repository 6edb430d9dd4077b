// The fresh safety check of a clean: nothing the scan found is removed on the strength of the
// scan alone.

#include "tools/junk/JunkCleanupService.h"

#include "cleanup/removal/RemovalError.h"
#include "platform/foundation/AppError.h"
#include "platform/foundation/PathText.h"
#include "platform/fs/EntryStatus.h"
#include "platform/fs/FreedesktopTrash.h"
#include "platform/fs/ItemAttributes.h"
#include "platform/fs/ResolvedItemHandle.h"
#include "tools/junk/Classification.h"
#include "tools/junk/JunkCleanupItem.h"
#include "tools/junk/JunkCleanupOutcome.h"
#include "tools/junk/JunkEligibility.h"
#include "tools/junk/JunkItemIdentity.h"
#include "tools/junk/JunkNameLists.h"
#include "tools/junk/JunkPaths.h"

#include <string>
#include <vector>

namespace corvane {

namespace {

// Both roads below put these sentences into the outcome's message, so the quick and the slower
// check word the same refusal alike.
const QString outsideApprovedLocation = QStringLiteral("The file is no longer inside an approved junk location.");
const QString changedAfterScan = QStringLiteral("The file changed after the scan.");
const QString identityChanged = QStringLiteral("The file identity changed after the scan.");
const QString ruleNoLongerMet = QStringLiteral("The file no longer satisfies its cleanup rule.");
const QString missingOrUnavailable = QStringLiteral("The file is missing or unavailable.");
const QString symbolicLinkAppeared = QStringLiteral("A symbolic link appeared in the file path.");
// A name read lossily would be turned into the bytes of another name, which may be another file.
const QString inexactName = QStringLiteral("Its name could not be read exactly, so it was left alone.");

// Works on fractional seconds, and an age equal to the minimum passes. At 1000.0 s now, a file
// modified at 400.5 s is 599.5 s old: a minimum of 599 lets it through, one of 600 does not. A
// modification date in the future gives a negative age, which fails against a minimum of zero or
// more.
bool isOldEnough(JunkCleanupCategory category, const FileTimestamp& modificationDate, const QDateTime& now)
{
    const double age = static_cast<double>(now.toMSecsSinceEpoch()) / 1000.0 - modificationDate.secondsSince1970();
    return age >= static_cast<double>(junk::minimumAgeSeconds(category));
}

// Whether the path is the root's components, then the relative parent's, then one more name,
// compared in place: every file of a clean passes here.
bool liesBelowRoot(QStringView path, const QStringList& rootComponents, QStringView relativeParentPath)
{
    // Everything before this position has been matched. For root components Users and a, relative
    // parent "Caches/x" and path "/Users/a/Caches/x/f.log" it goes 0, 6, 8, 17, and the last test
    // finds the slash at 17 with one name after it.
    qsizetype at = 0;
    const auto takes = [&path, &at](QStringView component) {
        // Only a prefix is compared, so "/ab" would satisfy the component "a". The boundary is
        // caught by the next step, which insists on a slash at the new position and finds "b"
        // there.
        if (at >= path.size() || path.at(at) != u'/' || !path.mid(at + 1).startsWith(component))
            return false;
        at += 1 + component.size();
        return true;
    };
    // A root of "/" splits into no components, and with nothing to match it would approve far too
    // much, so it is refused outright.
    if (rootComponents.isEmpty())
        return false;
    for (const QString& component : rootComponents) {
        if (!takes(component))
            return false;
    }
    // A file directly in the root has an empty relative parent. Passing that on would consume the
    // slash before the leaf and make the last test fail, so the step is left out.
    if (!relativeParentPath.isEmpty() && !takes(relativeParentPath))
        return false;
    // Exactly one non-empty name may remain. This turns away the folder itself, a trailing slash
    // and anything deeper.
    return at < path.size() && path.at(at) == u'/' && at + 1 < path.size() && !path.mid(at + 1).contains(u'/');
}

JunkCleanupOutcome skippedOutcome(const JunkCleanupItem& item, QString message)
{
    return {item.id, JunkCleanupOutcomeDisposition::skipped, 0, std::move(message)};
}

// The sentence for a way from the approved root to the item that could not be proven.
QString handleFailureSentence(const SafeRemovalError& error)
{
    using Failure = SafeRemovalError::Failure;
    // An invalid path, a non-folder on the way and a crossed mount all mean that the path no
    // longer leads through the approved root, so they share one sentence. A failure without a case
    // of its own is reported as unavailable.
    switch (error.failure) {
    case Failure::symbolicLink:
        return symbolicLinkAppeared;
    case Failure::identityChanged:
        return identityChanged;
    case Failure::invalidPath:
    case Failure::notAFolder:
    case Failure::crossesMount:
        return outsideApprovedLocation;
    default:
        return missingOrUnavailable;
    }
}

} // namespace

// Runs the textual and per-folder checks first and reads the file's status only when they pass.
// The outcome of a refusal carries the index, so the caller can match it to its item. folderChecks
// is filled as a side effect and must belong to one removal run, because it keeps root identities
// read earlier in that run.
junk::NativeAuthorizationDecision
JunkCleanupService::nativeAuthorizationDecision(const JunkCleanupItem& item, qsizetype index,
                                                const QUuid& sessionIdentifier, junk::FolderChecks& folderChecks) const
{
    const auto reject = [&item, index](QString message) -> junk::NativeAuthorizationDecision {
        return IndexedJunkCleanupOutcome{index, item.displayName, skippedOutcome(item, std::move(message))};
    };
    if (item.cleanupBlockReason)
        return reject(*item.cleanupBlockReason);
    if (!isExactPathText(item.url))
        return reject(inexactName);

    const QString path = junk::standardizedPath(item.url);
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    const QString leafName = path.mid(slash + 1);
    // Counted as path components are: "/" is one of its own, and a standardized path has no
    // empty piece besides it.
    const bool isAbsolute = path.startsWith(QLatin1Char('/'));
    // Together with the root this must make at least two components. "/a" counts as 1 + 1 and
    // passes, while "/" gives 1 + 0 and a bare "a" gives 0 + 1, so both are refused. A text
    // without any slash therefore never reaches left(slash) with a position of -1.
    const qsizetype names =
        path.isEmpty() || path == QLatin1String("/") ? 0 : path.count(QLatin1Char('/')) + (isAbsolute ? 0 : 1);
    if ((isAbsolute ? 1 : 0) + names < 2 || leafName.isEmpty())
        return reject(QStringLiteral("The reviewed file path is no longer valid."));
    const QString folderKey = path.left(slash);

    // A leaf with a cache folder's name may itself be where a target begins, so its folder's
    // answers do not carry over.
    const bool keepsOutOfCache = junk::applicationSupportCacheFolderNames().contains(leafName.toLower());
    const junk::FolderCheck* check = nullptr;
    if (!keepsOutOfCache) {
        const auto found = folderChecks.constFind(folderKey);
        if (found != folderChecks.constEnd())
            check = &*found;
    }
    // Declared at this level because check may point at it until the method returns.
    junk::FolderCheck made;
    if (check == nullptr) {
        const std::optional<junk::ScanTarget> target = scanTargetContaining(path);
        if (!target)
            return reject(outsideApprovedLocation);
        // For root "/r" and path "/r/a/b/f" this gives a, b, f. Dropping the leaf leaves the
        // folder part "a/b", which is shared by its files. An empty list would mean the path is
        // the root itself, with no leaf to drop.
        std::optional<QStringList> between = junk::relativeComponents(path, target->root);
        if (!between || between->isEmpty())
            return reject(outsideApprovedLocation);
        between->removeLast();
        made.target = *target;
        made.rootComponents = junk::standardizedPath(target->root).split(QLatin1Char('/'), Qt::SkipEmptyParts);
        made.facts = junk::makeDirectoryFacts(*between, *target);
        // An unreadable root is remembered as well, so each later file served by this entry is
        // refused without reading the root again.
        made.rootIdentity = directoryIdentity(target->root);
        made.relativeParentPath = between->join(QLatin1Char('/'));
        // The pointer into the hash stays good because nothing is inserted after this point in the
        // call. A leaf kept out of the cache uses the local check instead and leaves no entry for
        // its siblings.
        if (keepsOutOfCache)
            check = &made;
        else
            check = &*folderChecks.insert(folderKey, std::move(made));
    }

    // The file must lie below the check's root. The check was made from a file of this very
    // folder, so its path from the root still holds; a check that does not fit is refused.
    if (!liesBelowRoot(path, check->rootComponents, check->relativeParentPath))
        return reject(outsideApprovedLocation);

    const std::optional<junk::Classification> classification = classifyEntry(
        leafName, check->facts, [&path] { return path; }, check->target);
    // Category and owner must both equal what was reviewed. A file that now falls under another
    // rule is not the one that was chosen, even if that rule would also allow its removal.
    if (!classification || classification->category != item.category
        || classification->ownerBundleIdentifier != item.ownerBundleIdentifier)
        return reject(outsideApprovedLocation);
    if (!check->rootIdentity)
        return reject(QStringLiteral("The approved cleanup root changed after the scan."));

    // One status read gives type, size, times, identity and link count.
    EntryStatus status;
    if (readEntryStatus(pathBytes(path).constData(), &status) != 0 || !status.isRegularFile())
        return reject(QStringLiteral("The file is missing or is no longer a regular file."));
    if (status.linkCount != 1)
        return junk::NativeAuthorizationFallback{}; // another name keeps it; the fallback road decides
    // Size, time and identity come from the one status read above, so they describe the same entry
    // at the same moment.
    if (status.size != item.logicalSize)
        return reject(changedAfterScan);
    const FileTimestamp modified{status.modificationSeconds, static_cast<qint32>(status.modificationNanoseconds)};
    if (!withinOneMillisecond(modified, item.modificationDate))
        return reject(changedAfterScan);
    // The stored numbers are signed and the file system's are unsigned, so they are cast before
    // comparing; a stored -1 stands for the largest 64-bit value. An item whose identifiers yield
    // no such pair skips this comparison.
    if (const std::optional<std::pair<qint64, qint64>> stored =
            nativeIdentity(item.volumeIdentifier, item.fileIdentifier);
        stored
        && (static_cast<quint64>(stored->first) != status.identity.device
            || static_cast<quint64>(stored->second) != status.identity.inode))
        return reject(identityChanged);
    // The reviewed date can be used here because it was just found to lie within a millisecond of
    // the file's own.
    if (junk::minimumAgeApplies(item.category, classification->ownerBundleIdentifier)
        && !isOldEnough(item.category, item.modificationDate, currentDate()))
        return reject(ruleNoLongerMet);

    // The location is handed over as root, relative parent and leaf instead of one path, together
    // with the root's identity. The fingerprint is built from the status checked above, so it
    // describes the very entry that passed.
    NativeJunkDeletionAuthorization authorization;
    authorization.sessionIdentifier = sessionIdentifier;
    authorization.policyVersion = nativeJunkPolicyVersion;
    authorization.originalIndex = index;
    authorization.item = item;
    authorization.allowedRootPath = junk::standardizedPath(classification->allowedRoot);
    authorization.allowedRootIdentity = *check->rootIdentity;
    authorization.relativeParentPath = check->relativeParentPath;
    authorization.leafName = leafName;
    authorization.fingerprint = NativeJunkFileFingerprint(status);
    return authorization;
}

// The slower road, which also handles folders in the Trash and files with several names. Refusals
// before the removal call are reported as skipped; from that call on, a problem is reported as
// failed. Both report zero freed bytes.
JunkCleanupOutcome
JunkCleanupService::removeItemWithFreshCheck(const JunkCleanupItem& item,
                                             const RunningBundleIdentifierSnapshot& runningBundleIdentifiers) const
{
    if (item.cleanupBlockReason)
        return skippedOutcome(item, *item.cleanupBlockReason);
    if (!isExactPathText(item.url))
        return skippedOutcome(item, inexactName);

    const QString path = junk::standardizedPath(item.url);
    const std::optional<junk::Classification> classification = classify(path);
    if (!classification || classification->category != item.category
        || classification->ownerBundleIdentifier != item.ownerBundleIdentifier)
        return skippedOutcome(item, outsideApprovedLocation);
    if (ownerIsRunning(classification->ownerBundleIdentifier, runningBundleIdentifiers))
        return skippedOutcome(item, QStringLiteral("The related application is currently running."));
    const QByteArray bytesPath = pathBytes(path);
    if (!userMayRemoveEntry_(bytesPath))
        return skippedOutcome(item, QStringLiteral("The file is no longer deletable with the current permissions."));
    const QString allowedRoot = junk::standardizedPath(classification->allowedRoot);
    if (!hasNoSymbolicLinkBelowRoot(path, allowedRoot))
        return skippedOutcome(item, symbolicLinkAppeared);

    ItemAttributes fresh;
    if (readItemAttributes(bytesPath.constData(), &fresh) != 0)
        return skippedOutcome(item, missingOrUnavailable);
    // A folder is accepted only as a Trash item. An item reviewed as a file that is now a folder,
    // or the reverse, is refused below, as is a symbolic link.
    const bool expectsFolder = item.category == JunkCleanupCategory::trash && item.isDirectory;
    if (fresh.kind == ItemKind::symbolicLink || (expectsFolder && fresh.kind != ItemKind::directory)
        || (!expectsFolder && fresh.kind != ItemKind::regularFile))
        return skippedOutcome(item, ruleNoLongerMet);
    const FileTimestamp modified{fresh.modificationSeconds, fresh.modificationNanoseconds};
    // Trash items have no minimum age. For the others the age is taken from the date just read,
    // not from the reviewed one.
    const bool agePasses = item.category == JunkCleanupCategory::trash
        || !junk::minimumAgeApplies(item.category, classification->ownerBundleIdentifier)
        || isOldEnough(item.category, modified, currentDate());
    if (!agePasses)
        return skippedOutcome(item, ruleNoLongerMet);

    // A change deep inside a folder does not touch the folder's own modification date and may show
    // only in these totals, so the tree is measured again. For a file, negative sizes are raised
    // to zero.
    FolderSizes sizes;
    if (expectsFolder)
        sizes = folderSizes(path);
    else
        sizes = {fresh.size >= 1 ? fresh.size : 0, std::max<qint64>(fresh.allocatedSize, 0)};
    if (sizes.logicalBytes != item.logicalSize || sizes.allocatedBytes != item.allocatedSize
        || !withinOneMillisecond(modified, item.modificationDate))
        return skippedOutcome(item, changedAfterScan);

    // Identifiers come in two forms. Those that parse to a device and inode pair are compared as
    // numbers with a new read of the path; otherwise, if both texts are present, they are compared
    // with texts made from the attributes read above.
    if (const std::optional<std::pair<qint64, qint64>> stored =
            nativeIdentity(item.volumeIdentifier, item.fileIdentifier)) {
        const std::optional<FileIdentity> now = fileSystemIdentity(path);
        if (!now || static_cast<quint64>(stored->first) != now->device
            || static_cast<quint64>(stored->second) != now->inode)
            return skippedOutcome(item, identityChanged);
    } else if (item.volumeIdentifier && item.fileIdentifier) {
        const ResourceIdentifierTexts now = resourceIdentifierTexts(fresh.identity.device, fresh.identity.inode);
        if (now.volumeIdentifier != *item.volumeIdentifier || now.fileIdentifier != *item.fileIdentifier)
            return skippedOutcome(item, identityChanged);
    }

    // Removed through folders opened from the approved root, never by path: a link or a mount
    // that appears on the way after the checks cannot send the removal elsewhere.
    const std::optional<QStringList> components = junk::relativeComponents(path, allowedRoot);
    // An empty list would name the approved root itself, which must not be removed.
    if (!components || components->isEmpty())
        return skippedOutcome(item, outsideApprovedLocation);
    std::vector<std::string> names;
    names.reserve(components->size());
    for (const QString& component : *components)
        names.push_back(pathBytes(component).toStdString());
    // The identity just read goes along, which ties the opened item to the one that was measured
    // and compared above.
    SafeRemovalError openError;
    const std::optional<ResolvedItemHandle> handle =
        ResolvedItemHandle::open(pathBytes(allowedRoot).toStdString(), names, fresh.identity, &openError);
    if (!handle)
        return skippedOutcome(item, handleFailureSentence(openError));
    // Read before the removal takes the entry's record with it.
    const bool alreadyCounted = item.category == JunkCleanupCategory::trash && wasMovedToTrashThisMonth(path);
    // Allocated space is preferred, with the logical size as a fallback: 4096 allocated and 100
    // logical frees 4096, while 0 allocated and 100 logical frees 100.
    const qint64 freed = sizes.allocatedBytes >= 1 ? sizes.allocatedBytes : sizes.logicalBytes;
    std::optional<SafeRemovalError> error;
    try {
        // The month's total already holds what this app moved to the Trash this month.
        error = removeItem_(*handle, alreadyCounted ? 0 : freed);
    } catch (const AppError& refused) {
        // The deletion could not be written down, so it did not begin.
        return {item.id, JunkCleanupOutcomeDisposition::failed, 0, refused.description()};
    }
    if (error)
        return {item.id, JunkCleanupOutcomeDisposition::failed, 0,
                RemovalError(RemovalError::Action::delete_, *error).description()};
    // Asked through the parent folder the handle holds open, so the answer concerns the folder the
    // removal worked in, even if the path now leads elsewhere.
    if (entryNameTaken(handle->parentDescriptor(), handle->name().c_str()))
        return {item.id, JunkCleanupOutcomeDisposition::failed, 0,
                QStringLiteral("macOS reported success, but the file still exists.")};

    // A desktop Trash entry's record of where it came from goes with it.
    if (scanRoots_.desktopTrashURL && allowedRoot == junk::standardizedPath(*scanRoots_.desktopTrashURL)) {
        // The records lie beside the folder of trashed files, so the parent is passed:
        // "/x/Trash/files" becomes "/x/Trash". This comes after the removal is confirmed, so an
        // item that could not be deleted keeps its record.
        const QString trashFolder = allowedRoot.left(allowedRoot.lastIndexOf(QLatin1Char('/')));
        FreedesktopTrash::removeInfoRecord(pathBytes(trashFolder).toStdString(), handle->name());
    }
    // The full amount is reported even when the month's total already holds it. The last value
    // says how much of it was counted before: 4096 for such an item of 4096 bytes, otherwise 0.
    return {item.id, JunkCleanupOutcomeDisposition::deleted,
            freed,   QStringLiteral("Permanently deleted after a fresh safety check."),
            false,   alreadyCounted ? freed : 0};
}

} // namespace corvane
