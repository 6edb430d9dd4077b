#pragma once

#include "platform/foundation/UniqueDescriptor.h"
#include "platform/fs/ItemAttributes.h"
#include "platform/fs/SafeRemovalError.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace corvane {

class ResolvedItemHandle;

// Deletes the item for good, inside its opened parent folder: the entry is first renamed
// aside under a fresh hidden name (never replacing anything), proven to be the item the
// handle checked, and only then deleted. A folder goes with its contents; links inside are
// removed as links, never followed, and nothing on another mount is entered. When part of a
// folder cannot be removed, what is left is put back under the item's name, so the item
// never looks gone while some of it remains.
std::optional<SafeRemovalError> removePermanently(const ResolvedItemHandle& item);

// An item moved aside under a sibling name and proven to be the expected one. The parent
// folder stays open, so the later delete happens in the same folder whatever its path
// becomes meanwhile.
struct RenamedAsideItem {
    UniqueDescriptor parent;
    std::string originalName;
    std::string asideName;
    ItemAttributes attributes; // as read under the aside name
    std::uint64_t mountDevice = 0;
};

// Renames the item to `asideName` in its opened parent, never replacing anything there, then
// proves the entry now under that name is `expected`. If the proof fails the entry is put
// back under its own name; when even that fails the error is `leftAside`. `asideName` must be
// one plain name: not empty, ".", ".." or holding a "/".
std::optional<RenamedAsideItem> renameAside(const ResolvedItemHandle& item, const std::string& asideName,
                                            const FileIdentity& expected, SafeRemovalError* error);

// Puts what `renameAside` moved back under its own name in the held parent, never replacing
// anything that has taken that name meanwhile.
std::optional<SafeRemovalError> restoreRenamedItem(const RenamedAsideItem& item);

// Deletes what `renameAside` moved, through the held parent folder: a file is unlinked, a
// folder goes with its contents as `removePermanently` does. The entry must still be the one
// proven. Whatever cannot be removed stays under the aside name. `afterEachEntry`, when given,
// is called after each entry inside a folder is removed (tests stop a deletion half-way there).
std::optional<SafeRemovalError> deleteRenamedItem(const RenamedAsideItem& item,
                                                  const std::function<void()>& afterEachEntry = {});

// Renames the entry the handle holds to `newName` in its opened parent, never replacing
// anything: a taken name fails with EEXIST. `newName` must be one plain name.
std::optional<SafeRemovalError> renameWithinFolder(const ResolvedItemHandle& item, const std::string& newName);

// Deletes the entry `name` of the opened folder where it lies: a folder with everything in it,
// links removed as links and never followed, nothing on another mount entered. A mount point
// itself is refused. What cannot be removed stays.
std::optional<SafeRemovalError> removeEntryTreeAt(int folderDescriptor, const char* name);

// Deletes every file and link below the opened folder, keeping the folders themselves: links
// are removed as links and never followed, and nothing on another mount is entered. Goes on
// past what cannot be removed and returns the first such problem.
std::optional<SafeRemovalError> removeFilesKeepingFolders(int folderDescriptor);

// The hidden name an entry carries while it is being deleted.
inline constexpr const char* stagedRemovalPrefix = ".corvane-removing-";

// A fresh such name: the prefix and sixteen random hexadecimal digits.
std::string freshStagedName();

} // namespace corvane
