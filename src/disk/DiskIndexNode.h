#pragma once

#include "disk/DiskIndexListing.h"
#include "disk/DiskIndexTotals.h"

#include <QByteArray>
#include <QHashFunctions>

#include <memory>
#include <unordered_map>

namespace corvane {

// One indexed folder: what it holds directly and the totals of everything at and below
// it. A node owns its children; the parent pointer is only a way back up.
// Between updates a node's totals equal its own totals plus its children's.
class DiskIndexNode {
public:
    using Children = std::unordered_map<QByteArray, std::unique_ptr<DiskIndexNode>>;

    DiskIndexNode(QByteArray name, DiskIndexListing listing);
    ~DiskIndexNode();
    DiskIndexNode(const DiskIndexNode&) = delete;
    DiskIndexNode& operator=(const DiskIndexNode&) = delete;

    const QByteArray name;
    DiskIndexNode* parent = nullptr;
    Children children;
    DiskIndexListing listing;
    DiskIndexTotals totals;

    // From the listing alone: large files divided by their link count, one folder, and
    // one unreadable folder when the listing failed.
    DiskIndexTotals ownTotals() const;

    // Takes over another node's listing, children and totals.
    void replaceContents(DiskIndexNode&& other);

    // Enters a child under its name, replacing one of the same name.
    DiskIndexNode& adopt(std::unique_ptr<DiskIndexNode> child);

    // The absolute path of this node, given the path of the tree's root.
    QByteArray pathBelow(const QByteArray& rootPath) const;
};

// Sets every node's totals to its own plus its children's, children first. Iterative:
// the tree may be deeper than the stack would like.
void rollUpTotals(DiskIndexNode& root);

// The node for an absolute path (trailing slashes ignored, links not resolved), or null
// when the path lies outside the root or was never indexed.
DiskIndexNode* findIndexNode(DiskIndexNode& root, const QByteArray& rootPath, const QByteArray& path);
const DiskIndexNode* findIndexNode(const DiskIndexNode& root, const QByteArray& rootPath, const QByteArray& path);

} // namespace corvane
