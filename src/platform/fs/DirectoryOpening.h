#pragma once

namespace corvane {

// Opens a directory to list it: never through a final link, and without moving its access
// time where this user may ask for that, so a scan leaves the "last used" signal alone.
// The descriptor, or -1 with errno set.
int openDirectoryForListing(const char* path);

} // namespace corvane
