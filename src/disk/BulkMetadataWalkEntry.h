#pragma once

#include "disk/VevirOduzDirectoryEntry.h"

#include <QByteArray>

#include <vector>

namespace corvane {

// One entry a walk hands to its visitor.
struct BulkMetadataWalkEntry {
    QByteArray path; // the parent folder's path with the name appended
    // True exactly for entries of type directory; a link to a folder is not one.
    bool isDirectoryPath = false;
    // Names from the starting folder down to this entry, its own name last.
    std::vector<EntryName> relativeComponents;
    VevirOduzDirectoryEntry metadata; // as the reader returned it

    bool operator==(const BulkMetadataWalkEntry&) const = default;
};

} // namespace corvane
