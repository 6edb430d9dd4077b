#pragma once

#include "disk/IndexedFile.h"

#include <vector>

namespace corvane {

// A large file found in the index below the folder a query started at.
struct DiskIndexFileHit {
    QByteArray path;
    std::vector<QByteArray> relativeComponents; // ending with the file's name
    IndexedFile file;

    bool operator==(const DiskIndexFileHit&) const = default;
};

} // namespace corvane
