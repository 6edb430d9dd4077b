#pragma once

namespace corvane {

// Why a safe removal or Trash move did not happen. `code` keeps the errno where one applies.
struct SafeRemovalError {
    enum class Failure {
        invalidPath, // a component is empty, ".", ".." or holds a "/"
        inexactName, // a name on the way was read as text that does not keep its bytes
        rootUnavailable, // the authorized folder could not be opened
        missing, // a folder on the way or the item itself is gone
        symbolicLink, // a symbolic link on the way or at the item
        notAFolder, // something on the way is not a folder
        crossesMount, // the way or part of the item lies on another mount
        identityChanged, // the entry is no longer the item that was checked
        permissionDenied, // the system refused the change
        otherVolume, // the item and the Trash are on different volumes
        noTrash, // no Trash folder exists and none could be made
        incomplete, // part of a folder could not be removed; the rest was put back
        leftAside, // moved aside, then neither proven nor put back: it stays under the aside name
        systemError, // anything else, see `code`
    };

    Failure failure = Failure::systemError;
    int code = 0;

    bool operator==(const SafeRemovalError&) const = default;
};

} // namespace corvane
