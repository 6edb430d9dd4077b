#pragma once

#include "disk/EntryName.h"
#include "disk/FileTimestamp.h"
#include "disk/VevirOduzEntryType.h"

#include <optional>

namespace corvane {

// One child of a listed directory with everything the scanners read from it.
struct VevirOduzDirectoryEntry {
    EntryName name;
    VevirOduzEntryType type = VevirOduzEntryType::other;
    bool isMountPoint = false;
    qint32 errorCode = 0; // errno of a problem with this entry alone; 0 when clean
    quint64 deviceIdentifier = 0;
    quint64 fileIdentifier = 0;
    // The two identifiers are the file system's device and inode numbers, so hard
    // links can be recognised; false when they only tell entries apart.
    bool hasNativeIdentity = false;
    quint32 linkCount = 1;
    qint64 logicalSize = 0; // never negative
    qint64 allocatedSize = 0; // never negative
    std::optional<FileTimestamp> modificationDate;
    bool mayShareBlocks = false;
    std::optional<FileTimestamp> creationDate;
    std::optional<FileTimestamp> accessDate;
    quint32 flags = 0;

    bool operator==(const VevirOduzDirectoryEntry&) const = default;
};

} // namespace corvane
