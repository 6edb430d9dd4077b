#include "tools/applications/TrashedItemDeletion.h"

#include "cleanup/removal/HostRemoval.h"
#include "platform/foundation/AppError.h"
#include "platform/foundation/PathText.h"
#include "platform/fs/FreedesktopTrash.h"
#include "platform/fs/ResolvedItemHandle.h"

#include <QFileInfo>

#include <cerrno>

namespace corvane {

bool deleteTrashedItemPermanently(const QString& trashedPath, const FileIdentity& identity, qint64 countedBytes)
{
    const QFileInfo item(trashedPath);
    const QString filesFolder = item.path();
    if (QFileInfo(filesFolder).fileName() != QLatin1StringView("files"))
        return false;
    const std::string name = pathBytes(item.fileName()).toStdString();
    SafeRemovalError error{};
    const std::optional<ResolvedItemHandle> handle =
        ResolvedItemHandle::open(pathBytes(filesFolder).toStdString(), {name}, identity, &error);
    if (!handle) {
        // An item already gone leaves no record behind; one of another item there stays.
        if (error.failure == SafeRemovalError::Failure::missing)
            FreedesktopTrash::removeRecordOfGoneItem(pathBytes(QFileInfo(filesFolder).path()).toStdString(), name);
        return false;
    }
    // Its move to the Trash is in the same run: the next launch counts one of the two, whichever
    // the item was left by.
    RemovalRecording recording = installedRemovalRecording();
    recording.countedBytes = countedBytes;
    try {
        if (removeItemPermanently(*handle, recording))
            return false;
    } catch (const AppError&) {
        // The deletion could not be recorded, so it did not begin.
        return false;
    }
    const int recordError =
        FreedesktopTrash::removeInfoRecord(pathBytes(QFileInfo(filesFolder).path()).toStdString(), name);
    return recordError == 0 || recordError == ENOENT;
}

} // namespace corvane
