#pragma once

#include <cstdint>
#include <string>

namespace corvane {

// Which file an entry is: its device and inode. Written as unsigned decimal text wherever
// it is stored, so every scanner and every check compares the same spelling.
struct FileIdentity {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;

    bool operator==(const FileIdentity&) const = default;

    std::string deviceText() const { return std::to_string(device); }
    std::string inodeText() const { return std::to_string(inode); }
};

} // namespace corvane
