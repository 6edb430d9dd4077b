#pragma once

#include "platform/fs/SafeRemovalError.h"

#include <optional>
#include <string>

namespace corvane {

class ResolvedItemHandle;

// Told of a Trash move as it goes, so that the move is recorded before anything of it is
// written and one cut short can be finished later.
class TrashMoveObserver {
public:
    virtual ~TrashMoveObserver() = default;

    // Before anything is written for the item under `nameInTrash` in the Trash at
    // `trashFolder`; again with another name when that one was taken meanwhile. Returns the
    // tag of the move's temporary record (letters and digits). Throwing stops the move with
    // nothing written.
    virtual std::string willWrite(const std::string& trashFolder, const std::string& nameInTrash) = 0;
    // After each step of the move; tests stop a move there.
    virtual void reached(const char* step) { (void)step; }
};

// Somewhere an item can be moved so the user can still get it back.
class Trash {
public:
    virtual ~Trash() = default;

    // Moves the item out of its opened parent into the Trash, never replacing anything
    // there. On success `placeInTrash` (when given) receives where it now lies. On failure
    // the item stays where it was and the error says why: permissionDenied, otherVolume
    // (the Trash lies on another volume) or noTrash among them.
    virtual std::optional<SafeRemovalError> moveToTrash(const ResolvedItemHandle& item, std::string* placeInTrash,
                                                        TrashMoveObserver* observer) = 0;
    std::optional<SafeRemovalError> moveToTrash(const ResolvedItemHandle& item, std::string* placeInTrash)
    {
        return moveToTrash(item, placeInTrash, nullptr);
    }
};

} // namespace corvane
