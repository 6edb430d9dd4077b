/*
 * Moves a target to the Trash or deletes it for good, recording each act in the journal before the
 * file system changes, so that a later launch can settle what was interrupted. The target
 * functions resolve the item, fill in its byte count and turn a returned SafeRemovalError into a
 * thrown RemovalError. A permanent deletion renames the item to a staging name, commits the act
 * and then deletes. Without a journal, Trash moves go unrecorded, and deletions do too.
 */
#include "cleanup/removal/HostRemoval.h"

#include "cleanup/ItemRemovalStep.h"
#include "cleanup/removal/RemovalError.h"
#include "cleanup/removal/RemovalJournal.h"
#include "cleanup/removal/RemovalRun.h"
#include "cleanup/removal/RemovalTarget.h"
#include "platform/foundation/PathText.h"
#include "platform/fs/FreedesktopTrash.h"
#include "platform/fs/ResolvedItemHandle.h"
#include "platform/fs/SafeRemoval.h"

#include <QStandardPaths>

#include <cerrno>
#include <mutex>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>

namespace corvane {

namespace {

// Guards installedJournal, which is shared by the whole process and may be replaced while other
// threads read it.
std::mutex installedMutex;
std::shared_ptr<RemovalJournal> installedJournal;

// Throws before anything is recorded or touched when the item cannot be reached.
ItemRemovalStep reachTarget(const RemovalTarget& target, RemovalError::Action action)
{
    ItemRemovalStep step(target.folderPath, target.components, target.identity);
    if (step.problem())
        throw RemovalError(action, step.error());
    return step;
}

void reach(const RemovalRecording& recording, const char* step)
{
    if (recording.reached)
        recording.reached(step);
}

// "/home/a/file" gives "/home/a". A path directly under the root, or one without a slash, gives
// "/".
std::string parentPath(const ResolvedItemHandle& item)
{
    const std::string& path = item.path();
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos || slash == 0 ? std::string("/") : path.substr(0, slash);
}

// Writes the move down the first time the Trash names the item's place, and again only when
// that place was taken meanwhile.
class RecordedTrashMove final : public TrashMoveObserver {
public:
    // Keeps references only, so the recording and the item must outlive the move.
    RecordedTrashMove(const RemovalRecording& recording, const ResolvedItemHandle& item)
        : recording_(recording)
        , item_(item)
    {
    }

    // An id_ of 0 means nothing is recorded yet. Later calls rename the same row, so one move
    // never leaves two rows, and the Trash gets the row's id back as text.
    std::string willWrite(const std::string& trashFolder, const std::string& nameInTrash) override
    {
        if (id_ == 0) {
            id_ =
                recording_.journal->beginTrashMove(trashFolder, nameInTrash, item_.path(), item_.attributes().identity,
                                                   recording_.run, recording_.countedBytes);
            reach(recording_, "move recorded");
        } else {
            recording_.journal->renameTrashMove(id_, nameInTrash);
        }
        return std::to_string(id_);
    }

    void reached(const char* step) override { reach(recording_, step); }

    qint64 id() const { return id_; }

private:
    const RemovalRecording& recording_;
    const ResolvedItemHandle& item_;
    qint64 id_ = 0;
};

// Links are not followed, so a dangling link counts as taken. So does any error other than ENOENT,
// because the name is then not known to be free.
bool nameIsTaken(int folder, const std::string& name)
{
    struct stat info {};
    return ::fstatat(folder, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0 || errno != ENOENT;
}

} // namespace

void installRemovalJournal(std::shared_ptr<RemovalJournal> journal)
{
    const std::lock_guard lock(installedMutex);
    installedJournal = std::move(journal);
}

RemovalRecording installedRemovalRecording()
{
    const std::lock_guard lock(installedMutex);
    // The byte count starts at 0; the target functions set it on their own copy.
    return RemovalRecording{installedJournal, {}, RemovalRun::current(installedJournal.get()), 0};
}

std::optional<SafeRemovalError> moveItemToTrash(const ResolvedItemHandle& item, Trash& trash, std::string* placeInTrash,
                                                const RemovalRecording& recording)
{
    if (!recording.journal)
        return trash.moveToTrash(item, placeInTrash, nullptr);
    // Comes before the move, so a refusal leaves the item where it is.
    recording.journal->refuseUnlessRecording();
    RecordedTrashMove move(recording, item);
    std::optional<SafeRemovalError> failure = trash.moveToTrash(item, placeInTrash, &move);
    // Done, or undone by the Trash itself: either way nothing is left to finish.
    if (move.id() != 0)
        recording.journal->finish(move.id());
    return failure;
}

// The row goes through three states: staged before the rename, committed after it, and finished
// once the item is deleted or back in place. Only a clash of names leads to another attempt, at
// most eight in all.
std::optional<SafeRemovalError> removeItemPermanently(const ResolvedItemHandle& item, const RemovalRecording& recording)
{
    if (!recording.journal && !recording.reached)
        return removePermanently(item);
    if (recording.journal)
        recording.journal->refuseUnlessRecording();
    const FileIdentity& identity = item.attributes().identity;
    for (int attempt = 0; attempt < 8; ++attempt) {
        const std::string staging = freshStagedName();
        if (nameIsTaken(item.parentDescriptor(), staging))
            continue;
        // Written before the rename, so that an item found under a staging name after a crash can
        // be traced to its original name.
        const qint64 id = recording.journal ? recording.journal->beginStaging(
                              parentPath(item), staging, item.name(), identity, recording.run, recording.countedBytes)
                                            : 0;
        reach(recording, "staging recorded");

        SafeRemovalError error;
        const std::optional<RenamedAsideItem> renamed = renameAside(item, staging, identity, &error);
        if (!renamed) {
            // Left under the staging name it waits for the next launch, which puts it back.
            if (recording.journal && error.failure != SafeRemovalError::Failure::leftAside)
                recording.journal->finish(id);
            // Another entry took the name between the check and the rename. The item has not moved
            // and its row is finished, so the next attempt starts with a new name and a new row.
            if (error.code == EEXIST && error.failure != SafeRemovalError::Failure::leftAside)
                continue;
            return error;
        }
        reach(recording, "renamed aside");
        // Has to come between the rename and the deletion: an uncommitted item is put back by a
        // later launch, while a committed one is deleted.
        if (recording.journal)
            recording.journal->commitStaging(id);
        reach(recording, "deletion committed");

        std::optional<SafeRemovalError> failure =
            deleteRenamedItem(*renamed, [&recording] { reach(recording, "entry deleted"); });
        // restoreRenamedItem gives an error when it fails, so this branch means that both the
        // deletion and the return failed, and the row is left open. After a successful return the
        // act is finished below, and the deletion's failure is still reported.
        if (failure && restoreRenamedItem(*renamed)) {
            // Neither gone nor back: the next launch tries the deletion again.
            return failure;
        }
        reach(recording, "ended");
        if (recording.journal)
            recording.journal->finish(id);
        return failure;
    }
    // Reached when all eight attempts met a name already in use.
    return SafeRemovalError{SafeRemovalError::Failure::systemError, EEXIST};
}

void removeTargetPermanently(const RemovalTarget& target)
{
    removeTargetPermanently(target, installedRemovalRecording());
}

void removeTargetPermanently(const RemovalTarget& target, const RemovalRecording& recording)
{
    const ItemRemovalStep step = reachTarget(target, RemovalError::Action::delete_);
    RemovalRecording counted = recording;
    // Set on a copy, because the caller's recording is const and may serve several targets.
    counted.countedBytes = target.countedBytes;
    if (const std::optional<SafeRemovalError> error = removeItemPermanently(step.item(), counted))
        throw RemovalError(RemovalError::Action::delete_, *error);
}

QString moveTargetToTrash(const RemovalTarget& target, Trash& trash)
{
    return moveTargetToTrash(target, trash, installedRemovalRecording());
}

QString moveTargetToTrash(const RemovalTarget& target, Trash& trash, const RemovalRecording& recording)
{
    const ItemRemovalStep step = reachTarget(target, RemovalError::Action::moveToTrash);
    RemovalRecording counted = recording;
    counted.countedBytes = target.countedBytes;
    std::string place;
    if (const std::optional<SafeRemovalError> error = moveItemToTrash(step.item(), trash, &place, counted))
        throw RemovalError(RemovalError::Action::moveToTrash, *error);
    return pathText(QByteArray::fromStdString(place));
}

std::shared_ptr<Trash> makeHomeTrash()
{
    return std::make_shared<FreedesktopTrash>(pathBytes(homeTrashFolder()).toStdString());
}

// By the XDG rules this is "Trash" under $XDG_DATA_HOME, or ~/.local/share/Trash when that is not
// set.
QString homeTrashFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/Trash");
}

} // namespace corvane
