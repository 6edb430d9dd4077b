#pragma once

#include <QString>

namespace corvane {

// The scratch folder "Corvane-Scans" that scans work in. It lives in this user's private
// temporary folder, never under a fixed name in a shared one.
QString scratchFolderName();

// Makes sure the folder exists, owner-only (0700). Throws OwnedStorageError when it cannot be
// made, or when what is there is a link, not a folder, or another user's.
void createScratchFolder(const QString& path);

// Removes the folder and everything in it. Refuses a link, a non-folder or another user's
// folder, never follows a link inside and never descends into another mounted file system.
// Returns false when nothing was there. Throws OwnedStorageError naming the first item that
// could not be removed, after removing everything else it could.
bool removeScratchFolder(const QString& path);

} // namespace corvane
