#pragma once

// The disk space of everything below a path, in one physical walk: links are never followed,
// no other device is entered, a file with several hard links counts once.

#include <cstdint>
#include <stop_token>

namespace corvane {

struct AllocatedTreeSize {
    std::int64_t bytes = 0; // regular files' blocks at 512 bytes; folders' own blocks not counted
    bool containsSymbolicLink = false; // the path, or an entry below it, is a symbolic link

    bool operator==(const AllocatedTreeSize&) const = default;
};

// 0 with *size filled; ECANCELED when stop was found requested (it is looked at every 4,096
// entries, so nothing partial is ever given); EINVAL for an empty path. A path that does not
// exist measures 0, as does a folder that cannot be read; what cannot be read below the path
// adds nothing.
int measureAllocatedTree(const char* path, const std::stop_token& stop, AllocatedTreeSize* size);

} // namespace corvane
