#pragma once

#include "platform/fs/BulkDirectoryListing.h"

#include <sys/stat.h>

#include <cstdint>

namespace corvane {

// The listing's kind of an entry from its mode bits.
inline std::uint8_t bulkEntryKindOfMode(std::uint32_t mode)
{
    switch (mode & S_IFMT) {
    case S_IFREG:
        return BulkEntryKindRegularFile;
    case S_IFDIR:
        return BulkEntryKindDirectory;
    case S_IFLNK:
        return BulkEntryKindSymbolicLink;
    default:
        return BulkEntryKindOther;
    }
}

// Stores the reason where the caller asked for it; the listing's failed status.
inline int failBulkListing(std::int32_t* error, int code)
{
    if (error != nullptr)
        *error = code;
    return -1;
}

} // namespace corvane
