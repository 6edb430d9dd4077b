#pragma once

#include "disk/DiskIndexFileHit.h"
#include "disk/DiskIndexFolder.h"

#include <vector>

namespace corvane {

// What an index query below a folder kept, each list in the order the walk met it.
struct DiskIndexEntries {
    std::vector<DiskIndexFileHit> files;
    std::vector<DiskIndexFolder> folders;

    bool operator==(const DiskIndexEntries&) const = default;
};

} // namespace corvane
