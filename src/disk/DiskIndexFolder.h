#pragma once

#include "disk/DiskIndexTotals.h"

#include <QByteArray>

#include <vector>

namespace corvane {

// A folder found in the index, handed to callers by value.
struct DiskIndexFolder {
    QByteArray path; // canonical, without a trailing slash
    std::vector<QByteArray> relativeComponents; // from the folder a query started at
    QByteArray name;
    bool isHidden = false;
    bool isProjectRoot = false;
    DiskIndexTotals totals;

    bool operator==(const DiskIndexFolder&) const = default;
};

// One folder's totals below the folder a query started at.
struct DiskIndexFolderTotals {
    std::vector<QByteArray> relativeComponents; // empty for the starting folder
    DiskIndexTotals totals;

    bool operator==(const DiskIndexFolderTotals&) const = default;
};

} // namespace corvane
