#include "cleanup/removal/InterruptedRemovalSweep.h"

#include "cleanup/CleanupLogging.h"
#include "cleanup/removal/HostRemoval.h"
#include "cleanup/removal/RemovalJournal.h"
#include "platform/foundation/AppError.h"
#include "platform/fs/AllocatedTreeSize.h"
#include "platform/fs/FreedesktopTrash.h"
#include "platform/fs/ResolvedItemHandle.h"
#include "platform/fs/SafeRemoval.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <map>
#include <string>
#include <string_view>
#include <unistd.h>
#include <utility>

namespace corvane {

namespace {

using Tally = InterruptedRemovalSweep::Tally;
using CutShortRemovals = InterruptedRemovalSweep::CutShortRemovals;
using Failure = SafeRemovalError::Failure;

// What became of one recorded act: done (its item removed, then or now), otherwise ended, both
// forgotten; or waiting for a later launch.
enum class Ending { done, ended, waiting };

const char* reason(int code)
{
    return std::strerror(code);
}

std::string joined(const std::string& folder, const std::string& name)
{
    return folder + "/" + name;
}

// A folder that is not there any more holds nothing left to finish; one that cannot be opened
// now (unmounted, refused) may later.
bool unreachableNow(const SafeRemovalError& error)
{
    return error.failure == Failure::rootUnavailable && error.code != ENOENT;
}

std::optional<ResolvedItemHandle> openRecorded(const std::string& folder, const std::vector<std::string>& components,
                                               const FileIdentity& identity, SafeRemovalError* error)
{
    return ResolvedItemHandle::open(folder, components, identity, error);
}

Ending finishTrashMove(const RemovalInProgress& move, Tally& tally)
{
    const std::string& trash = move.folder;
    const int temporary = FreedesktopTrash::removeTemporaryRecord(trash, move.entryName, move.tag());
    if (temporary == 0) {
        ++tally.temporaryRecordsRemoved;
        qCInfo(lcCleanup, "Removed the unfinished Trash record of %s", move.original.c_str());
    } else if (temporary != ENOENT) {
        qCWarning(lcCleanup, "The Trash at %s cannot be tidied now: %s", trash.c_str(), reason(temporary));
        ++tally.waiting;
        return Ending::waiting;
    }

    SafeRemovalError error;
    if (openRecorded(trash, {"files", move.entryName}, move.identity, &error))
        return Ending::done; // the item reached the Trash
    if (unreachableNow(error)) {
        ++tally.waiting;
        return Ending::waiting;
    }
    if (error.failure != Failure::missing && error.failure != Failure::rootUnavailable)
        return Ending::ended; // something else holds the name now; its record is not ours

    bool ours = false;
    const int read = FreedesktopTrash::recordNamesPath(trash, move.entryName, move.original, &ours);
    if (read == ENOENT)
        return Ending::ended;
    if (read != 0) {
        qCWarning(lcCleanup, "The Trash record %s.trashinfo cannot be read now: %s",
                  joined(trash + "/info", move.entryName).c_str(), reason(read));
        ++tally.waiting;
        return Ending::waiting;
    }
    if (!ours) {
        ++tally.leftAlone;
        qCInfo(lcCleanup, "Left the Trash record %s.trashinfo alone: it is another item's",
               joined(trash + "/info", move.entryName).c_str());
        return Ending::ended;
    }
    if (const int removed = FreedesktopTrash::removeInfoRecord(trash, move.entryName);
        removed != 0 && removed != ENOENT) {
        qCWarning(lcCleanup, "The Trash record of %s, which never moved, cannot be removed now: %s",
                  move.original.c_str(), reason(removed));
        ++tally.waiting;
        return Ending::waiting;
    }
    ++tally.recordsRemoved;
    qCInfo(lcCleanup, "Removed the Trash record of %s, which never moved to the Trash", move.original.c_str());
    return Ending::ended;
}

// An item deleted from the Trash's own item folder takes its record with it.
void removeRecordOfDeletedTrashItem(const RemovalInProgress& staging, Tally& tally)
{
    const std::size_t slash = staging.folder.rfind('/');
    if (slash == std::string::npos || staging.folder.compare(slash, std::string::npos, "/files") != 0)
        return;
    SafeRemovalError error;
    const FileIdentity anything{};
    openRecorded(staging.folder, {staging.original}, anything, &error);
    if (error.failure != Failure::missing)
        return; // the item is still there (or cannot be looked at): its record stays
    const std::string trash = staging.folder.substr(0, slash);
    if (FreedesktopTrash::removeInfoRecord(trash, staging.original) == 0) {
        ++tally.recordsRemoved;
        qCInfo(lcCleanup, "Removed the Trash record of %s, deleted from the Trash",
               joined(staging.folder, staging.original).c_str());
    }
}

Ending putBack(const ResolvedItemHandle& staged, const RemovalInProgress& staging, Tally& tally)
{
    const std::optional<SafeRemovalError> failure = renameWithinFolder(staged, staging.original);
    if (!failure) {
        ++tally.putBack;
        qCInfo(lcCleanup, "Put %s back under its name: its deletion had not begun",
               joined(staging.folder, staging.original).c_str());
        return Ending::ended;
    }
    ++tally.waiting;
    qCWarning(lcCleanup, "Left %s under its staging name: it cannot go back to %s: %s", staged.path().c_str(),
              staging.original.c_str(), reason(failure->code));
    return Ending::waiting;
}

Ending finishStaging(const RemovalInProgress& staging, const std::shared_ptr<RemovalJournal>& journal, Tally& tally)
{
    SafeRemovalError error;
    const std::optional<ResolvedItemHandle> staged =
        openRecorded(staging.folder, {staging.entryName}, staging.identity, &error);
    if (!staged) {
        if (unreachableNow(error)) {
            ++tally.waiting;
            return Ending::waiting;
        }
        if (error.failure != Failure::missing && error.failure != Failure::rootUnavailable) {
            ++tally.leftAlone;
            qCInfo(lcCleanup, "Left %s alone: it is not the item whose deletion began there",
                   joined(staging.folder, staging.entryName).c_str());
            return Ending::ended;
        }
        if (!staging.committed)
            return Ending::ended;
        removeRecordOfDeletedTrashItem(staging, tally);
        return Ending::done;
    }
    if (!staging.committed)
        return putBack(*staged, staging, tally);

    // Recorded again as this launch's own act, so a sweep cut short is finished in turn.
    const std::optional<SafeRemovalError> failure = removeItemPermanently(*staged, RemovalRecording{journal, {}});
    if (!failure) {
        ++tally.deletionsFinished;
        qCInfo(lcCleanup, "Finished deleting %s", joined(staging.folder, staging.original).c_str());
        removeRecordOfDeletedTrashItem(staging, tally);
        return Ending::done;
    }
    qCWarning(lcCleanup, "The deletion of %s cannot be finished: %s", joined(staging.folder, staging.original).c_str(),
              reason(failure->code));
    // What is left goes back under the item's name, as a deletion that fails does.
    SafeRemovalError reopenError;
    if (const std::optional<ResolvedItemHandle> rest =
            openRecorded(staging.folder, {staging.entryName}, staging.identity, &reopenError))
        return putBack(*rest, staging, tally);
    ++tally.waiting;
    return Ending::waiting;
}

// Whether the folder holds anything at all, read through its opened parent.
bool holdsAnyEntry(const ResolvedItemHandle& folder)
{
    const int opened =
        ::openat(folder.parentDescriptor(), folder.name().c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (opened < 0)
        return false;
    DIR* listing = ::fdopendir(opened);
    if (listing == nullptr) {
        ::close(opened);
        return false;
    }
    bool holds = false;
    while (const dirent* entry = ::readdir(listing)) {
        const std::string_view name = entry->d_name;
        if (name != "." && name != "..") {
            holds = true;
            break;
        }
    }
    ::closedir(listing);
    return holds;
}

// A gathering folder holds what a run moved aside to delete: it is deleted whether or not
// everything meant for it arrived. Counted with the bytes the run wrote down once all had
// arrived, else with what it holds now; an empty one, which gathered nothing, counts nothing.
Ending finishGathering(const RemovalInProgress& gathering, const std::shared_ptr<RemovalJournal>& journal, Tally& tally,
                       qint64* countedBytes)
{
    *countedBytes = gathering.countedBytes;
    SafeRemovalError error;
    const std::optional<ResolvedItemHandle> gathered =
        openRecorded(gathering.folder, {gathering.entryName}, gathering.identity, &error);
    if (!gathered) {
        if (unreachableNow(error)) {
            ++tally.waiting;
            return Ending::waiting;
        }
        if (error.failure != Failure::missing && error.failure != Failure::rootUnavailable) {
            ++tally.leftAlone;
            qCInfo(lcCleanup, "Left %s alone: it is not the folder its run gathered items in",
                   joined(gathering.folder, gathering.entryName).c_str());
            return Ending::ended;
        }
        return gathering.committed ? Ending::done : Ending::ended;
    }
    const bool gatheredAny = gathering.committed || holdsAnyEntry(*gathered);
    if (!gathering.committed) {
        AllocatedTreeSize held;
        *countedBytes = measureAllocatedTree(gathered->path().c_str(), {}, &held) == 0 ? held.bytes : 0;
    }
    // Recorded again as this launch's own act, so a sweep cut short is finished in turn.
    if (const std::optional<SafeRemovalError> failure =
            removeItemPermanently(*gathered, RemovalRecording{journal, {}})) {
        qCWarning(lcCleanup, "The items gathered in %s cannot all be deleted now: %s", gathered->path().c_str(),
                  reason(failure->code));
        ++tally.waiting;
        return Ending::waiting;
    }
    ++tally.deletionsFinished;
    // The folder the run made for its gatherings goes with the last of them; while another is
    // still in it, or anything else is, it stays.
    (void)::rmdir(gathering.folder.c_str());
    qCInfo(lcCleanup, "Finished deleting the items gathered for %s", gathering.original.c_str());
    return gatheredAny ? Ending::done : Ending::ended;
}

// A file about to be unlinked: nothing is left to finish or undo; done unless it is still there.
Ending endUnlink(const RemovalInProgress& unlink, Tally& tally)
{
    SafeRemovalError error;
    if (openRecorded(unlink.folder, {unlink.entryName}, unlink.identity, &error))
        return Ending::ended;
    if (unreachableNow(error)) {
        ++tally.waiting;
        return Ending::waiting;
    }
    return Ending::done;
}

// The paths items had before the runs moved them to the Trash, by where each lies in the Trash
// and its run: an item deleted from there is let go of by the path the other tools knew it by.
using PathsBeforeTheTrash = std::map<std::pair<qint64, std::string>, std::string>;

PathsBeforeTheTrash pathsBeforeTheTrash(const std::vector<RemovalInProgress>& left)
{
    PathsBeforeTheTrash before;
    for (const RemovalInProgress& removal : left) {
        if (removal.kind == RemovalInProgress::Kind::trashMove && removal.run != 0)
            before.emplace(std::pair{removal.run, joined(removal.folder + "/files", removal.entryName)},
                           removal.original);
    }
    return before;
}

// What a run that never ended had removed: its report never reached the user. `countedBytes`
// is what the run counts for it.
void countCutShort(const RemovalInProgress& removal, qint64 countedBytes, const PathsBeforeTheTrash& beforeTheTrash,
                   Tally& tally)
{
    if (removal.run == 0)
        return;
    if (removal.kind != RemovalInProgress::Kind::trashMove) {
        // Deleted from the Trash, where the same run had moved it: its bytes go with its old path.
        const auto moved = beforeTheTrash.find({removal.run, joined(removal.folder, removal.original)});
        if (moved != beforeTheTrash.end()) {
            tally.cutShortPaths.push_back({moved->second, countedBytes});
            tally.cutShortPaths.push_back({joined(removal.folder, removal.original), 0});
            ++tally.cutShort.deleted;
            tally.cutShort.deletedBytes += countedBytes;
            return;
        }
    }
    switch (removal.kind) {
    case RemovalInProgress::Kind::trashMove:
        tally.cutShortPaths.push_back({removal.original, countedBytes});
        ++tally.cutShort.movedToTrash;
        tally.cutShort.movedToTrashBytes += countedBytes;
        return;
    case RemovalInProgress::Kind::gathering:
        // Only a place that wholly went is let go of: what did not move is still there.
        if (removal.committed)
            tally.cutShortPaths.push_back({removal.original, countedBytes});
        break;
    case RemovalInProgress::Kind::staging:
    case RemovalInProgress::Kind::unlink:
        tally.cutShortPaths.push_back({joined(removal.folder, removal.original), countedBytes});
        break;
    }
    ++tally.cutShort.deleted;
    tally.cutShort.deletedBytes += countedBytes;
}

} // namespace

InterruptedRemovalSweep::Tally InterruptedRemovalSweep::sweep(const std::shared_ptr<RemovalJournal>& journal)
{
    Tally tally;
    if (!journal)
        return tally;
    std::vector<RemovalInProgress> left;
    try {
        left = journal->leftByEarlierLaunches();
    } catch (...) {
        qCWarning(lcCleanup, "Unfinished removals could not be looked for: %s",
                  qUtf8Printable(describeCurrentException()));
        return tally;
    }
    // A run that moved an item to the Trash and was deleting it from there left both acts: the
    // deletion is ended first, its item put back under its name in the Trash or deleted, so the
    // move then reads what is left and the item is counted once, as what it was left as.
    std::stable_partition(left.begin(), left.end(), [](const RemovalInProgress& removal) {
        return removal.kind != RemovalInProgress::Kind::trashMove;
    });
    const PathsBeforeTheTrash beforeTheTrash = pathsBeforeTheTrash(left);
    for (const RemovalInProgress& removal : left) {
        try {
            Ending ending = Ending::waiting;
            qint64 countedBytes = removal.countedBytes;
            switch (removal.kind) {
            case RemovalInProgress::Kind::trashMove:
                ending = finishTrashMove(removal, tally);
                break;
            case RemovalInProgress::Kind::staging:
                ending = finishStaging(removal, journal, tally);
                break;
            case RemovalInProgress::Kind::unlink:
                ending = endUnlink(removal, tally);
                break;
            case RemovalInProgress::Kind::gathering:
                ending = finishGathering(removal, journal, tally, &countedBytes);
                break;
            }
            if (ending == Ending::waiting)
                continue;
            journal->forget(removal.id);
            // Counted once it is forgotten, so no later launch counts it again.
            if (ending == Ending::done)
                countCutShort(removal, countedBytes, beforeTheTrash, tally);
        } catch (...) {
            ++tally.waiting;
            qCWarning(lcCleanup, "An unfinished removal in %s could not be finished: %s", removal.folder.c_str(),
                      qUtf8Printable(describeCurrentException()));
        }
    }
    try {
        // The sweep's own deletions are this launch's acts; none is left for the next one.
        journal->forgetFinished();
    } catch (...) {
        qCWarning(lcCleanup, "Finished removals stay recorded: %s", qUtf8Printable(describeCurrentException()));
    }
    if (tally != Tally{})
        qCInfo(lcCleanup,
               "Finished %zu interrupted removals: %d Trash records and %d unfinished ones removed, %d deletions "
               "finished, %d items put back, %d left alone, %d waiting for a later launch",
               left.size(), tally.recordsRemoved, tally.temporaryRecordsRemoved, tally.deletionsFinished, tally.putBack,
               tally.leftAlone, tally.waiting);
    if (const CutShortRemovals& cut = tally.cutShort; cut != CutShortRemovals{})
        qCInfo(lcCleanup,
               "A removal cut short had moved %d items (%lld bytes) to the Trash and deleted %d (%lld bytes)",
               cut.movedToTrash, static_cast<long long>(cut.movedToTrashBytes), cut.deleted,
               static_cast<long long>(cut.deletedBytes));
    return tally;
}

} // namespace corvane
