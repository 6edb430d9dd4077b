#pragma once

#include "platform/fs/FileIdentity.h"

#include <cstdint>

namespace corvane {

// The whole status record of one entry, read without following a final symbolic link: what
// a removal compares between the review and the act. The change time is part of it, so a
// permission change, a new hard link, a flag or a write all show as a change.
struct EntryStatus {
    FileIdentity identity;
    std::uint16_t fileType = 0; // the mode's type bits only, no permission bits
    std::int64_t size = 0;
    std::int64_t modificationSeconds = 0;
    std::int64_t modificationNanoseconds = 0;
    std::int64_t changeSeconds = 0;
    std::int64_t changeNanoseconds = 0;
    std::uint32_t owner = 0;
    std::uint32_t group = 0;
    // The attribute bits the file system reports for the entry (immutable, append-only,
    // no-dump, …), only those it says it supports.
    std::uint32_t attributeFlags = 0;
    std::uint32_t linkCount = 0;

    bool isRegularFile() const;
    bool isDirectory() const;

    bool operator==(const EntryStatus&) const = default;
};

// 0 with the status filled, or the errno that kept the entry from being read.
int readEntryStatus(const char* path, EntryStatus* status);
// The same for a name inside an opened folder.
int readEntryStatusAt(int folderDescriptor, const char* name, EntryStatus* status);

} // namespace corvane
