#pragma once

#include "disk/IndexedFile.h"

#include <QByteArray>

#include <optional>
#include <vector>

namespace corvane {

// What one folder holds directly. Files below the large-file threshold are folded into
// a count and two sums, so the tree of a whole home folder stays small.
struct DiskIndexListing {
    struct ChildDirectory {
        QByteArray name;
        bool isHidden = false;

        bool operator==(const ChildDirectory&) const = default;
    };

    std::vector<IndexedFile> largeFiles; // in listing order
    std::vector<ChildDirectory> childDirectories; // the subfolders a walk descends into
    qint64 smallFileCount = 0;
    qint64 smallLogicalBytes = 0; // each file's size divided by its link count
    qint64 smallAllocatedBytes = 0; // likewise
    std::optional<double> newestModification; // seconds since 1970, of any file here
    bool isProjectRoot = false;
    bool isHidden = false;
    bool couldNotRead = false; // then every other field keeps its empty value

    bool operator==(const DiskIndexListing&) const = default;

    static DiskIndexListing unreadable()
    {
        DiskIndexListing listing;
        listing.couldNotRead = true;
        return listing;
    }
};

} // namespace corvane
