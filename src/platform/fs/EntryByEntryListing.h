#pragma once

#include "platform/fs/BulkDirectoryListing.h"

#include <cstdint>

namespace corvane {

// The slow way to list a directory: readdir, then one fstatat per child. It reads
// what the bulk listing cannot (a record the kernel hands back damaged), but a
// child that cannot be examined fails the whole listing with that child's errno.
// Mount points are not reported and no birth time is read.
int listDirectoryEntryByEntry(const char* path, BulkDirectoryListing* listing, std::int32_t* error);

} // namespace corvane
