/*
 * Moves ticked items to the Trash or deletes them, one after another. remove() holds a mutex for
 * the whole call, opens one RemovalRun, resolves each folder on first use and hands its items to
 * removeItem(). There locateItem() turns the request into a path below its folder, prepareItem()
 * reads it from disk, and changeSinceScan() and itemStillMatches() compare it with the scan and
 * with a second reading; only then does act() remove it. Trouble with one item usually comes back
 * as an ItemOutcome, while a thrown AppError ends the call unless something was already removed.
 */
#include "cleanup/removal/UserSelectedFileTrashService.h"

#include "cleanup/ItemRemovalStep.h"
#include "cleanup/StandardizedPath.h"
#include "cleanup/removal/FileReadError.h"
#include "cleanup/removal/HostRemoval.h"
#include "cleanup/removal/RemovalError.h"
#include "cleanup/removal/RemovalProgress.h"
#include "cleanup/removal/RemovalRun.h"
#include "cleanup/removal/RemovalTarget.h"
#include "cleanup/removal/UserSelectedFileTrashError.h"
#include "disk/FallbackDirectoryReader.h"
#include "disk/NativeTreeSizer.h"
#include "platform/foundation/PathText.h"
#include "platform/fs/ItemAttributes.h"
#include "platform/fs/PathComponentPrefix.h"
#include "platform/fs/PathLookup.h"
#include "platform/fs/Trash.h"

#include <QHash>

#include <algorithm>
#include <cerrno>
#include <cstdlib>

namespace corvane {

namespace {

using TrashCase = UserSelectedFileTrashError::Case;

constexpr qint64 dateToleranceNanoseconds = 1'000'000;

// The distance is absolute, so the order of the arguments does not matter. Adding the two
// differences carries across a second: 10 s 0 ns against 9 s 999,500,000 ns gives 1,000,000,000 -
// 999,500,000 = 500,000 ns, within the tolerance.
qint64 nanosecondsBetween(const FileTimestamp& first, const FileTimestamp& second)
{
    return std::llabs((first.seconds - second.seconds) * 1'000'000'000 + (first.nanoseconds - second.nanoseconds));
}

// A deletion that failed part-way may have left the rest under a hidden name: its item's name
// being free then proves nothing.
bool leftPartBehind(const AppError& error)
{
    const auto* removal = dynamic_cast<const RemovalError*>(&error);
    return removal != nullptr
        && (removal->error().failure == SafeRemovalError::Failure::incomplete
            || removal->error().failure == SafeRemovalError::Failure::leftAside);
}

// One trailing slash is dropped first, or the name would come out empty: "/a/b/" becomes "/a/b"
// and yields "b". Without a slash lastIndexOf() gives -1, so mid(0) returns the whole text.
QString trashPathLastComponent(const QString& path)
{
    const QString trimmed = path.endsWith(QLatin1Char('/')) && path.size() > 1 ? path.chopped(1) : path;
    return trimmed.mid(trimmed.lastIndexOf(QLatin1Char('/')) + 1);
}

// Gives back, once, the access of every folder resolved during one call, however it ends.
class ResolvedFolders {
public:
    explicit ResolvedFolders(const ScanRootAccess& access)
        : access_(access)
    {
    }
    ~ResolvedFolders()
    {
        // Each folder is in the map once, so its access is stopped once however many items shared
        // it. Those whose resolving started no access are skipped, which keeps starts and stops
        // paired.
        for (const ResolvedScanRoot& folder : std::as_const(folders_)) {
            if (folder.didStartSecurityScopedAccess)
                access_.stop(folder);
        }
    }
    ResolvedFolders(const ResolvedFolders&) = delete;
    ResolvedFolders& operator=(const ResolvedFolders&) = delete;

    // The reference points into the hash and holds only until the next insertion, which may move
    // the entries; remove() is done with it before it resolves another folder. When
    // access_.resolve() throws, nothing is stored, so the next item of that folder tries again.
    const ResolvedScanRoot& resolve(const AuthorizedScanRoot& root)
    {
        auto found = folders_.find(root.id);
        if (found == folders_.end())
            found = folders_.insert(root.id, access_.resolve(root));
        return *found;
    }

private:
    const ScanRootAccess& access_;
    QHash<QUuid, ResolvedScanRoot> folders_;
};

// Nothing at all is at the path any more, not even a link: the item went without us. A path
// that cannot be read for another reason is no proof.
bool itemIsGone(const QString& path)
{
    ItemAttributes attributes;
    return readItemAttributes(pathBytes(path).constData(), &attributes) == ENOENT;
}

} // namespace

struct UserSelectedFileTrashService::Located {
    QString path;
    QString folderPath;
    QStringList components;
};

// What became of one item: removed, counting its bytes, found already gone, or left alone with
// the sentence that follows its name.
struct UserSelectedFileTrashService::ItemOutcome {
    // Looked at after `alreadyGone`; an outcome with neither set counts as removed, so each
    // failing path has to fill this in.
    std::optional<QString> leftAlone;
    qint64 removedBytes = 0;
    bool alreadyGone = false;
    std::optional<qint64> folderBytes; // a folder given no size to expect, as it went

    static ItemOutcome leftAloneWith(QString sentence) { return ItemOutcome{std::move(sentence), 0, false, {}}; }
    static ItemOutcome gone() { return ItemOutcome{std::nullopt, 0, true, {}}; }
};

// One reading of the item from disk, kept so that a second can be held against it. `request`
// points at the caller's item, which must outlive this. A folder's sizes are the scan's figure and
// its modification date stays empty.
struct UserSelectedFileTrashService::PreparedItem {
    const UserSelectedFileItem* request = nullptr;
    QString source;
    qint64 logicalSize = 0;
    qint64 allocatedSize = 0;
    std::optional<QString> volumeIdentifier;
    std::optional<QString> fileResourceIdentifier;
    std::optional<FileTimestamp> modificationDate;
    FileIdentity identity;
    bool isFolder = false;
};

UserSelectedFileTrashService::MoveToTrash UserSelectedFileTrashService::hostMoveToTrash()
{
    return [trash = makeHomeTrash()](const RemovalTarget& target) -> std::optional<QString> {
        return moveTargetToTrash(target, *trash);
    };
}

UserSelectedFileTrashService::RemovePermanently UserSelectedFileTrashService::hostRemovePermanently()
{
    return [](const RemovalTarget& target) { removeTargetPermanently(target); };
}

UserSelectedFileTrashService::MeasureFolder UserSelectedFileTrashService::hostMeasureFolder()
{
    return [sizer = std::make_shared<NativeTreeSizer>(makeStandardDirectoryReader())](const QString& folderPath) {
        return sizer->measure(pathBytes(folderPath));
    };
}

UserSelectedFileTrashService::UserSelectedFileTrashService(MoveToTrash moveToTrash, RemovePermanently removePermanently,
                                                           bool allowsFolders, ScanRootAccess rootAccess,
                                                           MeasureFolder measureFolder)
    : moveToTrash_(std::move(moveToTrash))
    , removePermanently_(std::move(removePermanently))
    , allowsFolders_(allowsFolders)
    , rootAccess_(std::move(rootAccess))
    , measureFolder_(std::move(measureFolder))
{
}

UserSelectedFileTrashResult UserSelectedFileTrashService::remove(const QList<UserSelectedFileItem>& items,
                                                                 const QList<AuthorizedScanRoot>& roots,
                                                                 RemovalMode mode)
{
    const std::lock_guard call(callMutex_);
    if (items.isEmpty())
        throw UserSelectedFileTrashError(TrashCase::noSelection);
    QHash<QUuid, AuthorizedScanRoot> rootsById;
    for (const AuthorizedScanRoot& root : roots) {
        if (rootsById.contains(root.id))
            throw UserSelectedFileTrashError(TrashCase::authorizationUnavailable);
        rootsById.insert(root.id, root);
    }

    UserSelectedFileTrashResult result;
    // Ends when the result goes back to the tool, which reports what was removed.
    const RemovalRun run(installedRemovalRecording().journal);
    ResolvedFolders folders(rootAccess_);
    const int total = static_cast<int>(items.size());
    int completed = 0;
    RemovalProgress::report({completed, total});
    for (const UserSelectedFileItem& item : items) {
        ItemOutcome outcome;
        // Items left alone or found gone do not count as removed: if the first two end that way
        // and the third throws, the whole call still throws and their outcomes are not returned.
        // Once an item was removed, the same error becomes a line in `failures`, so the caller
        // still learns what went.
        try {
            const auto root = rootsById.constFind(item.authorizedRootIdentifier);
            if (root == rootsById.cend())
                throw UserSelectedFileTrashError(TrashCase::authorizationUnavailable);
            outcome = removeItem(item, folders.resolve(*root), mode);
        } catch (const AppError& error) {
            // Before anything was removed, a selection that no longer fits its folders is
            // refused as a whole; afterwards only the item is.
            if (result.movedItemIdentifiers.isEmpty())
                throw;
            outcome.leftAlone = QStringLiteral(": ") + error.description();
        }
        if (outcome.alreadyGone) {
            result.goneItemIdentifiers.insert(item.id);
        } else if (outcome.leftAlone) {
            // Read by the user: a byte that is not text shows as the replacement mark, as in the rows.
            result.failures.append(
                shownPathText(item.displayName ? *item.displayName : trashPathLastComponent(item.url.path()))
                + *outcome.leftAlone);
            // The sentences start with ": " to follow a name; without the name it is cut off, so
            // ": changed while it was being removed" becomes "changed while it was being removed".
            result.failureReasons.append(outcome.leftAlone->startsWith(QStringLiteral(": ")) ? outcome.leftAlone->mid(2)
                                                                                             : *outcome.leftAlone);
            ++result.skippedItemCount;
        } else {
            result.movedItemIdentifiers.insert(item.id);
            result.trashedBytes += outcome.removedBytes;
            if (outcome.folderBytes)
                result.folderBytesAsRemoved.insert(item.id, *outcome.folderBytes);
        }
        RemovalProgress::report({++completed, total});
    }
    return result;
}

UserSelectedFileTrashService::ItemOutcome UserSelectedFileTrashService::removeItem(const UserSelectedFileItem& item,
                                                                                   const ResolvedScanRoot& folder,
                                                                                   RemovalMode mode) const
{
    // A name read lossily would lead to the bytes of another name: nothing of it is looked at.
    if (!isExactPathText(item.url.toLocalFile()) || !isExactPathText(item.relativePath))
        return ItemOutcome::leftAloneWith(QStringLiteral(": its name could not be read exactly, so it was left alone"));
    // Declared outside the try because the handler reads it: `located.path` is empty when
    // locateItem() threw, and the item's URL then supplies the path.
    Located located;
    PreparedItem prepared;
    try {
        located = locateItem(item, folder);
        prepared = prepareItem(item, located.path);
    } catch (const UserSelectedFileTrashError& error) {
        // prepareItem() also raises this case for an item that exists but is of an unsupported
        // kind, so the disk is asked again and only an absent one is reported as gone.
        if (error.errorCase() == TrashCase::fileUnavailable)
            return itemIsGone(located.path.isEmpty() ? standardizedPath(item.url) : located.path)
                ? ItemOutcome::gone()
                : ItemOutcome::leftAloneWith(QStringLiteral(": no longer available; scan again"));
        // With a scan expectation, a link affects this item alone. Without one it is rethrown like
        // a path mismatch, and remove() refuses the whole call if nothing was removed yet.
        if (error.errorCase() == TrashCase::unsafeSymbolicLink && item.expected)
            return ItemOutcome::leftAloneWith(QStringLiteral(": its location contains a symbolic link"));
        throw;
    }
    if (const std::optional<QString> reason = changeSinceScan(item, prepared, located.path))
        return ItemOutcome::leftAloneWith(QStringLiteral(": ") + *reason + QStringLiteral("; rescan first"));
    // Read a second time because measuring a folder can take long enough for the item to be
    // replaced after the first reading.
    if (!itemStillMatches(prepared))
        return ItemOutcome::leftAloneWith(QStringLiteral(": changed while it was being removed"));
    return act(item, located, prepared, mode);
}

UserSelectedFileTrashService::ItemOutcome UserSelectedFileTrashService::act(const UserSelectedFileItem& item,
                                                                            const Located& located,
                                                                            const PreparedItem& prepared,
                                                                            RemovalMode mode) const
{
    const bool toTrash = mode == RemovalMode::moveToTrash;
    RemovalTarget target{located.path,      located.folderPath, located.components,
                         prepared.identity, prepared.isFolder,  prepared.allocatedSize};
    // Held across the act: whether the item went is read in this folder, never from what the
    // path names afterwards, which a renamed folder and a link could point elsewhere.
    const ItemRemovalStep step(located.folderPath, located.components, prepared.identity);
    // Gone between the check and the act: as if it had been gone at the check.
    if (step.problem() == ReachProblem::gone && itemIsGone(located.path))
        return ItemOutcome::gone();
    if (step.problem()) {
        const RemovalError unreachable(toTrash ? RemovalError::Action::moveToTrash : RemovalError::Action::delete_,
                                       step.error());
        return ItemOutcome::leftAloneWith(QStringLiteral(": ") + unreachable.description());
    }
    if (!toTrash && item.permanentDeleteCheck) {
        if (const std::optional<QString> veto = item.permanentDeleteCheck(QUrl::fromLocalFile(located.path)))
            return ItemOutcome::leftAloneWith(QStringLiteral(": ") + *veto);
    }
    // A folder with no size to hold it to is read as it goes: what left it since the scan is not
    // freed by this removal.
    std::optional<qint64> folderBytes;
    // The measured figure travels apart from `removedBytes`, which stays 0 for such a folder: with
    // 8,192 bytes allocated, the run's target counts 8,192, `folderBytes` is 8,192 and
    // `trashedBytes` grows by 0. A negative expected size is treated as none, as in prepareItem().
    if (prepared.isFolder && !(item.expectedBytes && *item.expectedBytes >= 0) && measureFolder_) {
        folderBytes = std::max<qint64>(measureFolder_(located.path).allocatedBytes, 0);
        target.countedBytes = *folderBytes;
    }
    try {
        // The cast to void drops the text the move returns and gives both branches the same type,
        // which the conditional needs. An exception that is not an AppError is caught neither here
        // nor in remove().
        toTrash ? (void)moveToTrash_(target) : removePermanently_(target);
    } catch (const AppError& error) {
        // A deletion that reports a failure while its item is gone all the same counts as done.
        if (toTrash || !step.itemIsGone() || leftPartBehind(error))
            return ItemOutcome::leftAloneWith(QStringLiteral(": ") + error.description());
    }
    // Returning without an error is not enough: the item counts as removed only when `step` finds
    // its entry missing from the folder it holds.
    if (!step.itemIsGone())
        return ItemOutcome::leftAloneWith(toTrash ? QStringLiteral(": still in place after moving to the Trash")
                                                  : QStringLiteral(": couldn’t be fully deleted"));
    return ItemOutcome{std::nullopt, prepared.allocatedSize, false, folderBytes};
}

std::optional<QString> UserSelectedFileTrashService::changeSinceScan(const UserSelectedFileItem& item,
                                                                     const PreparedItem& prepared,
                                                                     const QString& path) const
{
    // The figures already read are compared first, and a folder's tree is measured only when they
    // fit. For a folder `logicalSize` comes from the request, so its size on disk is judged by
    // folderChangeReason() instead.
    if (const std::optional<UserSelectedFileExpectation>& expected = item.expected) {
        if (prepared.logicalSize != expected->logicalSize)
            return QStringLiteral("file size changed after the scan");
        if (prepared.modificationDate && expected->modificationDate
            && nanosecondsBetween(*prepared.modificationDate, *expected->modificationDate) > dateToleranceNanoseconds)
            return QStringLiteral("file changed after the scan");
        if (prepared.volumeIdentifier != expected->volumeIdentifier
            || prepared.fileResourceIdentifier != expected->fileIdentifier)
            return QStringLiteral("file identity changed after the scan");
    }
    return prepared.isFolder ? folderChangeReason(item, path) : std::nullopt;
}

UserSelectedFileTrashService::Located UserSelectedFileTrashService::locateItem(const UserSelectedFileItem& item,
                                                                               const ResolvedScanRoot& folder) const
{
    const QString& relative = item.relativePath;
    if (relative.isEmpty() || relative.startsWith(QLatin1Char('/')))
        throw UserSelectedFileTrashError(TrashCase::pathMismatch);
    const QStringList pieces = relative.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    // Looked for in the raw pieces, so that "a/../b" is refused even though it would end inside
    // the folder.
    if (pieces.contains(QStringLiteral("..")))
        throw UserSelectedFileTrashError(TrashCase::pathMismatch);

    const QString folderPath = standardizedPath(folder.url);
    const QString candidate = standardizedPath(folderPath + QLatin1Char('/') + relative);
    if (candidate != standardizedPath(item.url))
        throw UserSelectedFileTrashError(TrashCase::pathMismatch);
    const QStringList folderComponents = pathComponents(folderPath);
    const QStringList candidateComponents = pathComponents(candidate);
    // Compared by whole components, so "/data/ab" does not pass as lying below "/data/a". The size
    // test also refuses the folder itself.
    if (!pathComponentsHavePrefix(folderComponents, candidateComponents)
        || candidateComponents.size() <= folderComponents.size())
        throw UserSelectedFileTrashError(TrashCase::pathMismatch);
    // Checked before the walk, so that an absent item raises fileUnavailable, which removeItem()
    // can turn into gone. A failed read during the walk raises FileReadError, which removeItem()
    // lets through.
    if (!somethingExistsAt(pathBytes(candidate).constData()))
        throw UserSelectedFileTrashError(TrashCase::fileUnavailable);

    // Each level below the folder is read in turn, since a link in the middle would lead the full
    // path elsewhere without showing at its last component. For "a/b.txt" under "/data" that is
    // "/data/a", then "/data/a/b.txt". Links in the folder's own path are not looked for here.
    QString walked = folderPath;
    for (const QString& piece : pieces) {
        walked += (walked.endsWith(QLatin1Char('/')) ? QString() : QStringLiteral("/")) + piece;
        ItemAttributes attributes;
        if (const int code = readItemAttributes(pathBytes(walked).constData(), &attributes); code != 0)
            throw FileReadError(walked, code);
        if (attributes.kind == ItemKind::symbolicLink)
            throw UserSelectedFileTrashError(TrashCase::unsafeSymbolicLink);
    }
    return Located{candidate, folderPath, candidateComponents.mid(folderComponents.size())};
}

UserSelectedFileTrashService::PreparedItem UserSelectedFileTrashService::prepareItem(const UserSelectedFileItem& item,
                                                                                     const QString& path) const
{
    ItemAttributes attributes;
    if (const int code = readItemAttributes(pathBytes(path).constData(), &attributes); code != 0)
        throw FileReadError(path, code);
    if (attributes.kind == ItemKind::symbolicLink)
        throw UserSelectedFileTrashError(TrashCase::unsafeSymbolicLink);

    PreparedItem prepared;
    prepared.request = &item;
    prepared.source = path;
    prepared.identity = attributes.identity;
    prepared.volumeIdentifier = QString::fromStdString(attributes.identity.deviceText());
    prepared.fileResourceIdentifier = QString::fromStdString(attributes.identity.inodeText());
    // A folder is not measured here: the scan's size is carried over as both sizes, or 0 when it
    // is absent or negative. Where folders are not allowed, a directory falls through to the kind
    // check below and is refused as unavailable.
    if (allowsFolders_ && attributes.kind == ItemKind::directory) {
        const qint64 counted = item.expectedBytes && *item.expectedBytes >= 0 ? *item.expectedBytes : 0;
        prepared.logicalSize = counted;
        prepared.allocatedSize = counted;
        prepared.isFolder = true;
        return prepared;
    }
    if (attributes.kind != ItemKind::regularFile)
        throw UserSelectedFileTrashError(TrashCase::fileUnavailable);
    prepared.logicalSize = attributes.size;
    prepared.allocatedSize = attributes.allocatedSize;
    prepared.modificationDate = FileTimestamp{attributes.modificationSeconds, attributes.modificationNanoseconds};
    return prepared;
}

bool UserSelectedFileTrashService::itemStillMatches(const PreparedItem& prepared) const
{
    try {
        // Both readings come from the same disk shortly apart, so the dates must agree exactly,
        // without the tolerance used against the scan. A folder takes its sizes from the request
        // and has no date, so for it kind, device and inode decide.
        const PreparedItem again = prepareItem(*prepared.request, prepared.source);
        return again.isFolder == prepared.isFolder && again.logicalSize == prepared.logicalSize
            && again.volumeIdentifier == prepared.volumeIdentifier
            && again.fileResourceIdentifier == prepared.fileResourceIdentifier
            && again.modificationDate == prepared.modificationDate;
    } catch (const AppError&) {
        return false;
    }
}

std::optional<QString> UserSelectedFileTrashService::folderChangeReason(const UserSelectedFileItem& item,
                                                                        const QString& path) const
{
    const bool sizeKnown = item.expectedBytes && *item.expectedBytes >= 0;
    // With nothing to compare against, the tree is not walked at all.
    if (!sizeKnown && !item.expectedNewestModification)
        return std::nullopt;
    const NativeTreeSummary summary = measureFolder_(path);
    if (summary.encounteredError)
        return QStringLiteral("folder could not be measured again");
    // Either total will do, as the scan may have counted one or the other: with 10,000 logical and
    // 12,288 allocated bytes, an expected 10,000 or 12,288 passes, while 11,000 is a change.
    if (sizeKnown && *item.expectedBytes != summary.logicalBytes && *item.expectedBytes != summary.allocatedBytes)
        return QStringLiteral("folder size changed after the scan");
    // An expected date with none found now counts as a change too.
    if (item.expectedNewestModification
        && (!summary.newestModificationDate
            || nanosecondsBetween(*summary.newestModificationDate, *item.expectedNewestModification)
                > dateToleranceNanoseconds))
        return QStringLiteral("folder changed after the scan");
    return std::nullopt;
}

} // namespace corvane
