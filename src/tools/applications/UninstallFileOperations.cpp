#include "tools/applications/UninstallFileOperations.h"

#include "cleanup/removal/HostRemoval.h"
#include "cleanup/removal/RemovalJournal.h"
#include "platform/foundation/AppError.h"
#include "platform/foundation/PathText.h"
#include "platform/foundation/UniqueDescriptor.h"
#include "platform/fs/FreedesktopTrash.h"
#include "platform/fs/ItemAttributes.h"
#include "tools/applications/FastAllocatedSize.h"
#include "tools/applications/UninstallLogging.h"

#include <QDir>
#include <QFileInfo>

#include <cerrno>

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>

namespace corvane {

namespace {

std::string encoded(const QString& path)
{
    return pathBytes(path).toStdString();
}

} // namespace

int HostUninstallFileOperations::readAttributes(const QString& path, ItemAttributes* attributes) const
{
    return readItemAttributes(encoded(path).c_str(), attributes);
}

bool HostUninstallFileOperations::exists(const QString& path) const
{
    struct stat status {};
    // Anything but a clear "nothing there" counts as occupied: a put-back must never replace.
    return ::lstat(encoded(path).c_str(), &status) == 0 || (errno != ENOENT && errno != ENOTDIR);
}

std::optional<qint64> HostUninstallFileOperations::allocatedSize(const QString& path) const
{
    // Nothing there measures 0, which would say nothing was removed: no reading at all.
    struct stat status {};
    if (::lstat(encoded(path).c_str(), &status) != 0)
        return std::nullopt;
    const std::optional<FastAllocatedSize::Result> measured = FastAllocatedSize::measure(pathBytes(path));
    return measured ? std::optional<qint64>(measured->bytes) : std::nullopt;
}

bool HostUninstallFileOperations::moveBack(const QString& trashedPath, const QString& originalPath)
{
    const QFileInfo trashed(trashedPath);
    const QFileInfo original(originalPath);
    // The item's own folders are opened without following a final link, so a folder replaced
    // by a link since the move does not send the item elsewhere.
    const UniqueDescriptor from(
        ::open(encoded(trashed.absolutePath()).c_str(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    const UniqueDescriptor to(
        ::open(encoded(original.absolutePath()).c_str(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (!from.isOpen() || !to.isOpen())
        return false;
    const std::string name = encoded(trashed.fileName());
    const bool fromTrash = trashed.absoluteDir().dirName() == QLatin1String("files");
    const QString trashFolder = QFileInfo(trashed.absolutePath()).absolutePath();
    // Recorded as a Trash move of the item's name: if the process ends between the move back
    // and the record's removal, the next launch finds the record's item gone and removes it.
    const RemovalRecording recording = installedRemovalRecording();
    qint64 recorded = 0;
    ItemAttributes attributes;
    if (fromTrash && recording.journal && readItemAttributesAt(from.get(), name.c_str(), &attributes) == 0) {
        try {
            // Putting back removes nothing: no run counts it.
            recorded = recording.journal->beginTrashMove(encoded(trashFolder), name, encoded(originalPath),
                                                         attributes.identity, 0, 0);
        } catch (const AppError& error) {
            // Putting the item back matters more than being able to finish it later.
            qCWarning(lcUninstall, "Putting %s back goes unrecorded: %s", qUtf8Printable(originalPath),
                      qUtf8Printable(error.description()));
        }
    }
    const bool moved =
        ::renameat2(from.get(), name.c_str(), to.get(), encoded(original.fileName()).c_str(), RENAME_NOREPLACE) == 0;
    const int recordRemoval = moved && fromTrash ? FreedesktopTrash::removeInfoRecord(encoded(trashFolder), name) : 0;
    // A record that could not be removed stays recorded too, for the next launch to remove.
    if (recorded != 0 && (recordRemoval == 0 || recordRemoval == ENOENT))
        recording.journal->finish(recorded);
    return moved;
}

} // namespace corvane
