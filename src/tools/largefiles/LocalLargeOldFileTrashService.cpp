/*
 * Removes the files named by inventory records by screening them first and passing the accepted
 * ones to a remover in one call. Each record becomes either an item with the scan's expectations
 * or a failure line, and one refusal does not hold up the others. The maps filled during screening
 * later turn the remover's ids back into bytes and paths. A throwing remover call is reported as
 * one failure line per item handed over, so the caller still gets an outcome.
 */
#include "tools/largefiles/LocalLargeOldFileTrashService.h"

#include "cleanup/StandardizedPath.h"
#include "cleanup/removal/UserSelectedFileTrashError.h"
#include "platform/foundation/AppError.h"
#include "platform/fs/PathComponentPrefix.h"
#include "tools/largefiles/LargeOldRecordValues.h"

#include <QHash>
#include <QUrl>

#include <memory>
#include <optional>

namespace corvane {

// Checks the text first and the joined path second. Any ".." component is refused, even in
// "a/../b", which would stay inside the folder, while a name such as "a..b" passes because whole
// components are compared.
std::optional<QString> largeOldFilePathBelow(const QString& folder, const QString& relativePath)
{
    if (relativePath.isEmpty() || relativePath.startsWith(QLatin1Char('/'))
        || relativePath.split(QLatin1Char('/')).contains(QStringLiteral("..")))
        return std::nullopt;
    const QString path = standardizedPath(folder + QLatin1Char('/') + relativePath);
    const QStringList folderComponents = pathComponents(folder);
    const QStringList fileComponents = pathComponents(path);
    // The path must have more components than the folder, so the folder itself is never returned.
    // Comparing components rather than characters keeps "/data/ab" from counting as below
    // "/data/a".
    if (fileComponents.size() <= folderComponents.size() || !pathComponentsHavePrefix(folderComponents, fileComponents))
        return std::nullopt;
    return path;
}

namespace {

// Falls back to the last part of the URL's path when the item has no display name; with no slash
// in it, lastIndexOf gives -1 and the whole path is used.
QString largeOldItemName(const UserSelectedFileItem& item)
{
    if (item.displayName)
        return *item.displayName;
    const QString path = item.url.path();
    return path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
}

} // namespace

LocalLargeOldFileTrashService::LocalLargeOldFileTrashService(UserSelectedFileTrashService::MoveToTrash moveToTrash,
                                                             ScanRootAccess access, MakeRemover makeRemover)
    : moveToTrash_(std::move(moveToTrash))
    , access_(access.resolve ? std::move(access) : ScanRootAccess::host())
    , makeRemover_(std::move(makeRemover))
{
    // The default maker needs the final access_, so it is built here, after the initializers. It
    // captures a copy of that access instead of this, and the remover lives in a shared_ptr
    // because std::function requires a callable that can be copied.
    if (!makeRemover_) {
        makeRemover_ = [access = access_](const UserSelectedFileTrashService::MoveToTrash& move) -> Remover {
            auto remover = std::make_shared<UserSelectedFileTrashService>(
                move, UserSelectedFileTrashService::hostRemovePermanently(), false, access);
            return [remover](const QList<UserSelectedFileItem>& items, const QList<AuthorizedScanRoot>& roots,
                             RemovalMode mode) { return remover->remove(items, roots, mode); };
        };
    }
}

// Works in three steps: screen the records, collect the roots the accepted items need, then call
// the remover and translate its result. The ids of the records tie the steps together, so they
// must be unique within a call.
LargeOldFileRemovalOutcome LocalLargeOldFileTrashService::removeRecords(const QList<FileInventoryRecord>& records,
                                                                        const QList<AuthorizedScanRoot>& roots,
                                                                        bool permanently)
{
    QHash<QUuid, AuthorizedScanRoot> rootsById;
    for (const AuthorizedScanRoot& root : roots) {
        // When two roots share an id, the first one given is used.
        if (!rootsById.contains(root.id))
            rootsById.insert(root.id, root);
    }

    QList<UserSelectedFileItem> items;
    QHash<QString, qint64> bytesById;
    QHash<QString, QString> pathById;
    QStringList localFailures;
    for (const FileInventoryRecord& record : records) {
        const auto root = rootsById.constFind(record.authorizedRootIdentifier);
        if (isCloudOnlyLargeOldFile(record) || root == rootsById.cend()) {
            localFailures.append(record.displayName + QStringLiteral(": scan location is no longer authorized"));
            continue;
        }
        ResolvedScanRoot resolved;
        try {
            resolved = access_.resolve(*root);
        } catch (...) {
            localFailures.append(record.displayName + QStringLiteral(": scan location can’t be opened"));
            continue;
        }
        // Only the folder's place is needed here; the remover opens the root again itself.
        if (resolved.didStartSecurityScopedAccess)
            access_.stop(resolved);
        const QString folder = standardizedPath(resolved.url);
        // Both identifiers are dereferenced below and become part of what the remover expects of
        // the file, so a record lacking either one stops here.
        if (!record.volumeIdentifier || !record.fileResourceIdentifier) {
            localFailures.append(record.displayName
                                 + QStringLiteral(": file identity changed after the scan; rescan first"));
            continue;
        }
        const std::optional<QString> path = largeOldFilePathBelow(folder, record.relativePath);
        if (!path) {
            localFailures.append(
                record.displayName + QStringLiteral(": ")
                + UserSelectedFileTrashError(UserSelectedFileTrashError::Case::pathMismatch).description());
            continue;
        }

        UserSelectedFileItem item;
        item.id = record.id;
        item.url = QUrl::fromLocalFile(*path);
        item.relativePath = record.relativePath;
        item.authorizedRootIdentifier = root->id;
        UserSelectedFileExpectation expected;
        expected.logicalSize = record.logicalSize;
        // A record without a modification date leaves that expectation unset instead of inventing
        // one.
        if (record.modificationDate)
            expected.modificationDate = FileTimestamp::fromDateTime(*record.modificationDate);
        expected.volumeIdentifier = *record.volumeIdentifier;
        expected.fileIdentifier = *record.fileResourceIdentifier;
        item.expected = expected;
        item.displayName = record.displayName;
        items.append(std::move(item));
        // Freed space is counted by allocated size, not by the larger size shown to the user: a
        // file of 10 logical and 4096 allocated bytes counts 4096. A negative size counts as 0.
        bytesById.insert(record.id, record.allocatedSize > 0 ? record.allocatedSize : 0);
        pathById.insert(record.id, *path);
    }

    LargeOldFileRemovalOutcome outcome;
    // With every record refused, or none given, no remover is made at all.
    if (items.isEmpty()) {
        outcome.failures = localFailures;
        return outcome;
    }

    // Passes on just the roots that an accepted item refers to, each once and in the order of
    // first use.
    QList<AuthorizedScanRoot> itemRoots;
    QSet<QUuid> taken;
    for (const UserSelectedFileItem& item : std::as_const(items)) {
        if (!taken.contains(item.authorizedRootIdentifier)) {
            taken.insert(item.authorizedRootIdentifier);
            itemRoots.append(rootsById.value(item.authorizedRootIdentifier));
        }
    }

    const Remover remove = makeRemover_(moveToTrash_);
    try {
        const UserSelectedFileTrashResult result =
            remove(items, itemRoots, permanently ? RemovalMode::deletePermanently : RemovalMode::moveToTrash);
        // The outcome is filled only after the call has returned, so a throw from it leaves the
        // removed and gone lists empty. Gone items add neither bytes nor paths.
        outcome.removedIDs = result.movedItemIdentifiers;
        outcome.goneIDs = result.goneItemIdentifiers;
        for (const QString& id : result.movedItemIdentifiers)
            outcome.removedBytes += bytesById.value(id, 0);
        // Going through the items keeps the removed paths in the order of the records, whatever
        // order the remover reports.
        for (const UserSelectedFileItem& item : std::as_const(items)) {
            if (result.movedItemIdentifiers.contains(item.id))
                outcome.removedPaths.append(pathById.value(item.id));
        }
        outcome.failures = localFailures + result.failures;
    } catch (...) {
        // The reason is read once, while the exception is still being handled, and then repeated
        // for each item.
        const QString reason = describeCurrentException();
        outcome.failures = localFailures;
        for (const UserSelectedFileItem& item : std::as_const(items))
            outcome.failures.append(largeOldItemName(item) + QStringLiteral(": ") + reason);
    }
    return outcome;
}

} // namespace corvane
