#pragma once

#include "platform/foundation/UniqueDescriptor.h"
#include "platform/fs/FileIdentity.h"

#include <string>

namespace corvane {

// Why a folder below an approved root could not be opened.
struct VerifiedFolderError {
    enum class Kind {
        openFailed, // `path` (the root, the relative path or one component of it) could not be opened
        rootChanged, // the root is another folder now (`code` 0), or could not be read (`code` its errno)
        unsafePath, // the relative path holds "." or ".."
    };

    Kind kind = Kind::openFailed;
    std::string path;
    int code = 0;

    bool operator==(const VerifiedFolderError&) const = default;
};

// How the relative part is resolved below the root.
enum class BeneathResolution {
    kernel, // one openat2 that refuses links and escapes, component by component where unsupported
    eachComponent, // one O_NOFOLLOW open per component
};

// Opens, for search only, the folder `relativePath` (components joined with "/", empty for the
// root itself) below `rootPath`, without following a symbolic link anywhere below the root. The
// root's own path is opened refusing every link; where that is refused, links above the root are
// accepted but the root itself must not be one. The opened root must be a folder with the
// expected identity. Acts done through the descriptor stay in that folder whatever its path
// becomes. On failure the descriptor is closed and `error` says why.
UniqueDescriptor openVerifiedFolder(const std::string& rootPath, const FileIdentity& rootIdentity,
                                    const std::string& relativePath, VerifiedFolderError* error,
                                    BeneathResolution resolution = BeneathResolution::kernel);

// Removes the entry `name` of the opened folder unless it is a folder (unlinkat without flags):
// a link is removed as a link. 0, or the errno of the failure.
int removeNonFolderEntryAt(int folderDescriptor, const char* name);

} // namespace corvane
