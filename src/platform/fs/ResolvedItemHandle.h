#pragma once

#include "platform/foundation/UniqueDescriptor.h"
#include "platform/fs/ItemAttributes.h"
#include "platform/fs/SafeRemovalError.h"

#include <optional>
#include <string>
#include <vector>

namespace corvane {

// An item reached from its authorized folder one opened folder at a time: every folder on
// the way is opened without following a link and must lie on the folder's own mount. What
// is done through the handle happens in the opened parent, so a folder on the way that is
// swapped for a link afterwards cannot send the act anywhere else.
class ResolvedItemHandle {
public:
    // `components` lead from `rootPath` to the item, one plain name each (never "", "." or
    // ".." and never holding "/"). The root itself may be reached through links; nothing
    // below it may. The item must not be a link and must have the expected identity.
    static std::optional<ResolvedItemHandle> open(const std::string& rootPath,
                                                  const std::vector<std::string>& components,
                                                  const FileIdentity& expected, SafeRemovalError* error);

    int parentDescriptor() const { return parent_.get(); }
    const std::string& name() const { return name_; }
    // The root and the components joined with "/", for messages and the Trash's record.
    const std::string& path() const { return path_; }
    // As read when the handle was opened.
    const ItemAttributes& attributes() const { return attributes_; }
    // The device of the authorized folder; nothing on another device is touched.
    std::uint64_t mountDevice() const { return mountDevice_; }

    // Whether the opened parent still holds the checked entry under its name: looked up in
    // the held folder, whatever its path names now. Only a clear "no such entry", or an entry
    // of another identity, says it is gone.
    bool entryStillPresent() const;

private:
    ResolvedItemHandle() = default;

    UniqueDescriptor parent_;
    std::string name_;
    std::string path_;
    ItemAttributes attributes_;
    std::uint64_t mountDevice_ = 0;
};

// One entry name within a folder: not empty, ".", ".." and holding no "/".
bool isPlainName(const std::string& name);

// Maps an errno of a failed file-system call to the failure the callers tell apart.
SafeRemovalError safeRemovalErrorFromErrno(int code);

} // namespace corvane
