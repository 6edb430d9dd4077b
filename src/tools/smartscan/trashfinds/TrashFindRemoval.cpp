// The removal of ticked trash finds of every group through the service that checks each item
// again before it acts.

#include "tools/smartscan/trashfinds/TrashFindsScanner.h"

#include "access/AuthorizedScanRootBuiltIns.h"
#include "cleanup/removal/UserSelectedFileItem.h"
#include "cleanup/removal/UserSelectedFileTrashResult.h"
#include "cleanup/removal/UserSelectedFileTrashService.h"
#include "platform/foundation/AppError.h"
#include "platform/foundation/AppPaths.h"

#include <QUrl>

namespace corvane {

// Builds the home root and a service that uses the host's own removal calls, then hands over to
// the overload below, which takes both as arguments.
std::optional<UserSelectedFileTrashResult> TrashFindsScanner::removeFinds(const QList<TrashFind>& finds,
                                                                          LFRemovalMethod method)
{
    if (finds.isEmpty())
        return std::nullopt;
    const AuthorizedScanRoot homeRoot = makeHomeRoot(AppPaths::fromEnvironment(), QDateTime::currentDateTimeUtc());
    UserSelectedFileTrashService service(UserSelectedFileTrashService::hostMoveToTrash(),
                                         UserSelectedFileTrashService::hostRemovePermanently(), true);
    return removeFinds(finds, method, homeRoot, service);
}

// Finds that fail the marker check become failure sentences and the rest go to the service in one
// call. None is returned for an empty list or when the service throws an AppError.
std::optional<UserSelectedFileTrashResult> TrashFindsScanner::removeFinds(const QList<TrashFind>& finds,
                                                                          LFRemovalMethod method,
                                                                          const AuthorizedScanRoot& homeRoot,
                                                                          UserSelectedFileTrashService& service)
{
    if (finds.isEmpty())
        return std::nullopt;
    QStringList failures;
    QList<UserSelectedFileItem> items;
    for (const TrashFind& find : finds) {
        if (std::optional<UserSelectedFileItem> item = userSelectedItem(find, failures, homeRoot.id))
            items.append(std::move(*item));
    }
    // With every find held back there is nothing to pass on, but the caller still gets a result
    // that says why. Each held-back find adds exactly one sentence, so the number of failures is
    // the number skipped.
    if (items.isEmpty()) {
        UserSelectedFileTrashResult result;
        result.skippedItemCount = failures.size();
        result.failures = failures;
        return result;
    }

    UserSelectedFileTrashResult result;
    try {
        result = service.remove(items, {homeRoot},
                                method == LFRemovalMethod::deletePermanently ? RemovalMode::deletePermanently
                                                                             : RemovalMode::moveToTrash);
    } catch (const AppError&) {
        // The sentences gathered above are not returned in this case, and other exception types
        // pass through to the caller.
        return std::nullopt;
    }
    // Adds to the service's own counts instead of replacing them: if 2 of 5 finds were held back
    // and the service skipped 1 of the other 3, the result says 3.
    result.skippedItemCount += failures.size();
    result.failures.append(failures);
    return result;
}

// Either returns an item or appends one sentence to failures, never both. The find's id serves as
// item id and as relative path, because it is the path below home.
std::optional<UserSelectedFileItem> TrashFindsScanner::userSelectedItem(const TrashFind& find, QStringList& failures,
                                                                        const QUuid& rootIdentifier)
{
    if (std::optional<QString> changed = projectChangeSentence(find)) {
        failures.append(std::move(*changed));
        return std::nullopt;
    }
    UserSelectedFileItem item;
    item.id = find.id;
    item.url = QUrl::fromLocalFile(find.url);
    item.relativePath = find.id;
    item.authorizedRootIdentifier = rootIdentifier;
    UserSelectedFileExpectation expected;
    expected.volumeIdentifier = find.volumeIdentifier;
    expected.fileIdentifier = find.fileIdentifier;
    // A folder is expected by its measured total, set in both size fields, and no modification
    // date is passed on. Other items are expected by their recorded logical size and, where known,
    // their date.
    if (find.isFolder) {
        item.expectedBytes = find.bytes;
        expected.logicalSize = find.bytes;
    } else {
        expected.logicalSize = find.logicalSize;
        if (find.modified)
            expected.modificationDate = FileTimestamp::fromDateTime(*find.modified);
    }
    item.expected = expected;
    item.displayName = find.url.section(QLatin1Char('/'), -1);
    return item;
}

} // namespace corvane
