#pragma once

// How much of a file is its own rather than shared with clones of it.

#include <cstdint>

struct fiemap_extent;

namespace corvane {

// 0 with *size set (and *error 0), or -1 with the reason in *error and *size untouched.
// ENOTSUP where the file system cannot share extents or the object is not a regular file.
int fileCloneUniqueSize(const char* path, std::int64_t* size, std::int32_t* error);

// True when the file system holding the open descriptor can share extents between files.
bool fileSystemMayShareBlocks(int descriptor);
// The same for the file system `path` leads to (links followed), with the device it lies on in
// *device; false, with *device 0, when either cannot be read.
bool fileSystemAtMayShareBlocks(const char* path, std::uint64_t* device);

// Bytes of the extents that are not marked shared.
std::int64_t uniqueExtentBytes(const fiemap_extent* extents, std::uint32_t count);

} // namespace corvane
