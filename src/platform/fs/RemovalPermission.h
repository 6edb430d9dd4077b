#pragma once

// Whether this user may remove entries, asked before offering them for removal. Nothing is
// opened or changed; the answers can be stale by the time a removal runs, so removals still
// check for themselves.

namespace corvane {

// Whether this user may remove any entry of the folder: the folder (a link at the path is
// followed) is writable and searchable and has no sticky bit, which would limit removal to
// the owners of each entry.
bool folderPermitsRemovingEntries(const char* folderPath);

// Whether this user may remove the entry at path (a final link being the entry itself): the
// folder holding it is writable and searchable, and when that folder has the sticky bit the
// user owns the entry or the folder.
bool userMayRemoveEntry(const char* path);

} // namespace corvane
