#pragma once

#include "disk/DiskIndexListing.h"

#include <memory>

namespace corvane {

class DiskIndexNode;

// Builds the node tree of a walk, rooted at rootPath, with rolled-up totals. A folder
// whose parent has no listing is left out with everything below it; a root without a
// listing becomes a node marked couldNotRead.
std::unique_ptr<DiskIndexNode> makeDiskIndexTree(const QByteArray& rootPath, DiskIndexWalkResults results);

} // namespace corvane
