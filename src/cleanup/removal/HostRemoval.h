#pragma once

#include "platform/fs/SafeRemovalError.h"

#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace corvane {

class RemovalJournal;
class ResolvedItemHandle;
class Trash;
struct RemovalTarget;

// How this host's acts are written down before they begin. Without a journal they run
// unrecorded, and one cut short is not finished later; the application always installs one,
// which refuses every act when the recovery database could not be opened.
struct RemovalRecording {
    std::shared_ptr<RemovalJournal> journal;
    // Called after each step of an act with the step's name; tests stop an act there by throwing.
    std::function<void(const char* step)> reached;
    // The removal run the act belongs to (RemovalRun), 0 for none, and the bytes the run counts
    // for the item when the act is done.
    qint64 run = 0;
    qint64 countedBytes = 0;
};

// The journal every act of this process records in, once the recovery store is open: the
// one place every tool's removal passes through, so none goes unrecorded. The recording
// belongs to the removal run open on the calling thread, if any.
void installRemovalJournal(std::shared_ptr<RemovalJournal> journal);
RemovalRecording installedRemovalRecording();

// The acts of this host on an item reached through opened folders. The Trash move is
// recorded before its first write into the Trash; the permanent delete renames the item aside
// under a fresh staging name, recorded before the rename, marks the record committed once the
// staged entry is proven to be the item, and deletes it; what cannot be deleted is put back
// under the item's name. Both throw an AppError when the recording cannot be written or the
// journal refuses every act (RemovalsUnrecordableError), with nothing done.
std::optional<SafeRemovalError> moveItemToTrash(const ResolvedItemHandle& item, Trash& trash, std::string* placeInTrash,
                                                const RemovalRecording& recording);
std::optional<SafeRemovalError> removeItemPermanently(const ResolvedItemHandle& item,
                                                      const RemovalRecording& recording);

// The same, reaching the item again from its folder (never a link, never another mount) and
// acting only if it is still the checked entry; they throw RemovalError otherwise. Without a
// recording they record in the installed journal. The run counts the target's countedBytes.
void removeTargetPermanently(const RemovalTarget& target);
void removeTargetPermanently(const RemovalTarget& target, const RemovalRecording& recording);
// Returns where the item now lies in the Trash.
QString moveTargetToTrash(const RemovalTarget& target, Trash& trash);
QString moveTargetToTrash(const RemovalTarget& target, Trash& trash, const RemovalRecording& recording);

// The user's Trash in the desktop's data folder, and where it lies.
std::shared_ptr<Trash> makeHomeTrash();
QString homeTrashFolder();

} // namespace corvane
