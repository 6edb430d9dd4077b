#pragma once

#include "disk/FileTimestamp.h"

#include <optional>

namespace corvane {

// What a folder tree holds, hard links counted once.
struct NativeTreeSummary {
    qint64 logicalBytes = 0;
    qint64 allocatedBytes = 0;
    qint64 fileCount = 0; // regular-file entries met, every hard link included
    qint64 directoryCount = 0; // below the root; the root itself is not counted
    bool containsSymbolicLink = false;
    std::optional<FileTimestamp> newestModificationDate; // of the entries below the root
    bool encounteredError = false; // a folder could not be listed or an entry carried an error

    bool operator==(const NativeTreeSummary&) const = default;
};

} // namespace corvane
