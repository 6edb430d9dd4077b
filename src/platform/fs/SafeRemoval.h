#pragma once

#include "platform/fs/SafeRemovalError.h"

#include <optional>

namespace corvane {

class ResolvedItemHandle;

// Deletes the item for good, inside its opened parent folder: the entry is first renamed
// aside under a fresh hidden name (never replacing anything), proven to be the item the
// handle checked, and only then deleted. A folder goes with its contents; links inside are
// removed as links, never followed, and nothing on another mount is entered. When part of a
// folder cannot be removed, what is left is put back under the item's name, so the item
// never looks gone while some of it remains.
std::optional<SafeRemovalError> removePermanently(const ResolvedItemHandle& item);

// The hidden name an entry carries while it is being deleted.
inline constexpr const char* stagedRemovalPrefix = ".corvane-removing-";

} // namespace corvane
