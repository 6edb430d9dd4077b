#pragma once

#include "platform/fs/SafeRemovalError.h"

#include <optional>
#include <string>

namespace corvane {

class ResolvedItemHandle;

// Somewhere an item can be moved so the user can still get it back.
class Trash {
public:
    virtual ~Trash() = default;

    // Moves the item out of its opened parent into the Trash, never replacing anything
    // there. On success `placeInTrash` (when given) receives where it now lies. On failure
    // the item stays where it was and the error says why: permissionDenied, otherVolume
    // (the Trash lies on another volume) or noTrash among them.
    virtual std::optional<SafeRemovalError> moveToTrash(const ResolvedItemHandle& item, std::string* placeInTrash) = 0;
};

} // namespace corvane
