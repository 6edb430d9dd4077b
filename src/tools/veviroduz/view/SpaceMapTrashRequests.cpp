#include "tools/veviroduz/view/SpaceMapTrashRequests.h"

#include "access/AuthorizedScanRootBuiltIns.h"
#include "tools/veviroduz/SpaceMapChangeCheck.h"
#include "tools/veviroduz/view/SpaceMapPathSet.h"

#include <algorithm>

namespace corvane {

QList<VevirOduzItem> spaceMapItemsToRemove(QList<VevirOduzItem> items)
{
    SpaceMapPathSet folders;
    for (const VevirOduzItem& item : std::as_const(items)) {
        if (item.kind == VevirOduzItemKind::directory)
            folders.insert(item.relativePath);
    }
    items.removeIf([&folders](const VevirOduzItem& item) { return folders.holdsFolderAbove(item.relativePath); });
    return items;
}

// A file carries what its listing showed: size, date and identity, so the service leaves alone a
// file that changed or was replaced since, or whose place now goes through a link. A folder
// carries only its identity, when the listing gave one: its size is the map's, which no
// measurement now would repeat, so it is given none and the service counts it as 0 on both sides.
UserSelectedFileItem spaceMapRemovalRequest(const VevirOduzItem& item, bool permanently,
                                            const std::shared_ptr<const SpaceMapChangeCheck>& changeCheck,
                                            const std::optional<QDateTime>& mapStartedAt)
{
    UserSelectedFileItem request;
    request.id = item.id;
    request.url = item.url;
    request.relativePath = item.relativePath;
    request.authorizedRootIdentifier = vevirOduzRootID;
    const QString device = item.identity ? QString::fromStdString(item.identity->deviceText()) : QString();
    const QString inode = item.identity ? QString::fromStdString(item.identity->inodeText()) : QString();
    if (item.kind != VevirOduzItemKind::directory)
        request.expected = UserSelectedFileExpectation{item.logicalSize, item.modificationDate, device, inode};
    else if (item.identity)
        request.expected = UserSelectedFileExpectation{0, std::nullopt, device, inode};
    if (permanently) {
        request.permanentDeleteCheck = [changeCheck, item, mapStartedAt](const QUrl& url) {
            return changeCheck->changeReason(url, item, mapStartedAt);
        };
    }
    return request;
}

qint64 spaceMapMappedBytes(const VevirOduzItem& item)
{
    return std::max(item.logicalSize, item.allocatedSize);
}

} // namespace corvane
