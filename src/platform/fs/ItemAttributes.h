#pragma once

#include "platform/fs/FileIdentity.h"

#include <cstdint>

namespace corvane {

enum class ItemKind { regularFile, directory, symbolicLink, other };

// What one entry is, read without following a final symbolic link.
struct ItemAttributes {
    ItemKind kind = ItemKind::other;
    std::int64_t size = 0; // bytes as the entry reports them
    std::int64_t allocatedSize = 0; // blocks it occupies, in bytes
    FileIdentity identity;
    std::int64_t modificationSeconds = 0; // since 1970
    std::int32_t modificationNanoseconds = 0;
    bool hasCreation = false; // the file system keeps a birth time for the entry
    std::int64_t creationSeconds = 0; // since 1970
    std::int32_t creationNanoseconds = 0;
    std::uint32_t linkCount = 0; // hard links to the entry
    bool isMountRoot = false; // another file system is mounted here

    bool operator==(const ItemAttributes&) const = default;
};

// 0 with the attributes filled, or the errno that kept the entry from being read.
int readItemAttributes(const char* path, ItemAttributes* attributes);

// The same for a name inside an opened folder; an empty name reads the opened entry itself.
int readItemAttributesAt(int folderDescriptor, const char* name, ItemAttributes* attributes);

// Whether something, a dangling link included, holds the name inside the opened folder. An
// entry that cannot be looked at counts as present: callers rely on a free name being free.
bool entryNameTaken(int folderDescriptor, const char* name);

} // namespace corvane
