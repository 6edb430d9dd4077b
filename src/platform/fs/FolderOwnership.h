#pragma once

// Whose a folder is, for folders in shared places that carry a user's number in their name.

#include <cstdint>

namespace corvane {

// The real user identifier of this process.
std::uint32_t currentUserIdentifier();

// True for a folder, not a link, that this process's user owns and that neither its group
// nor anyone else may write to; false when the path cannot be read.
bool isOwnFolderClosedToOthers(const char* path);

} // namespace corvane
