/*
 * Joins, measures, searches and takes down the tree of indexed folders. adopt and replaceContents
 * set the parent pointers that pathBelow later climbs to rebuild a path. Neither recomputes the
 * totals of the folders above, so those need rollUpTotals or the caller's own update afterwards.
 * Nothing here takes a lock: the caller must hold the tree still.
 */
#include "disk/DiskIndexNode.h"

#include "disk/DiskIndexPaths.h"
#include "disk/HardLinkShare.h"

#include <vector>

namespace corvane {

DiskIndexNode::DiskIndexNode(QByteArray name, DiskIndexListing listing)
    : name(std::move(name))
    , listing(std::move(listing))
{
}

DiskIndexNode::~DiskIndexNode()
{
    // Children are taken down level by level from a list rather than by recursion.
    std::vector<std::unique_ptr<DiskIndexNode>> pending;
    for (auto& entry : children)
        pending.push_back(std::move(entry.second));
    children.clear();
    while (!pending.empty()) {
        std::unique_ptr<DiskIndexNode> node = std::move(pending.back());
        pending.pop_back();
        // Emptying the node's map before it is destroyed leaves its own destructor nothing to
        // walk, so a very deep tree does not nest calls.
        for (auto& entry : node->children)
            pending.push_back(std::move(entry.second));
        node->children.clear();
    }
}

DiskIndexTotals DiskIndexNode::ownTotals() const
{
    DiskIndexTotals own;
    own.logicalBytes = listing.smallLogicalBytes;
    own.allocatedBytes = listing.smallAllocatedBytes;
    own.fileCount = saturatingAdd(listing.smallFileCount, static_cast<qint64>(listing.largeFiles.size()));
    for (const IndexedFile& file : listing.largeFiles) {
        // A file of 900,000 bytes with 3 links adds 300,000 here; the small-file sums were already
        // divided this way in the listing.
        own.logicalBytes = saturatingAdd(own.logicalBytes, shareOfLinks(file.logicalSize, file.linkCount));
        own.allocatedBytes = saturatingAdd(own.allocatedBytes, shareOfLinks(file.allocatedSize, file.linkCount));
    }
    own.directoryCount = 1;
    own.unreadableDirectoryCount = listing.couldNotRead ? 1 : 0;
    return own;
}

void DiskIndexNode::replaceContents(DiskIndexNode&& other)
{
    // The name and parent stay, so this node keeps its key in the parent's map. The earlier
    // children are destroyed, and pointers to them go stale.
    listing = std::move(other.listing);
    children = std::move(other.children);
    other.children.clear();
    // The children moved here still point at the other node.
    for (auto& entry : children)
        entry.second->parent = this;
    totals = other.totals;
}

DiskIndexNode& DiskIndexNode::adopt(std::unique_ptr<DiskIndexNode> child)
{
    child->parent = this;
    DiskIndexNode& adopted = *child;
    children.insert_or_assign(child->name, std::move(child));
    return adopted;
}

QByteArray DiskIndexNode::pathBelow(const QByteArray& rootPath) const
{
    std::vector<const DiskIndexNode*> chain;
    // The root is left out, as rootPath already names it: c in b under /home gives /home/b/c.
    for (const DiskIndexNode* node = this; node->parent != nullptr; node = node->parent)
        chain.push_back(node);
    QByteArray path = rootPath;
    for (auto step = chain.rbegin(); step != chain.rend(); ++step)
        path = childPath(path, (*step)->name);
    return path;
}

void rollUpTotals(DiskIndexNode& root)
{
    std::vector<DiskIndexNode*> order;
    std::vector<DiskIndexNode*> stack{&root};
    while (!stack.empty()) {
        DiskIndexNode* node = stack.back();
        stack.pop_back();
        order.push_back(node);
        for (auto& entry : node->children)
            stack.push_back(entry.second.get());
    }
    // Parents enter the order before their children, so going backwards finds each child's totals
    // finished.
    for (auto node = order.rbegin(); node != order.rend(); ++node) {
        DiskIndexTotals totals = (*node)->ownTotals();
        for (const auto& entry : (*node)->children)
            totals += entry.second->totals;
        (*node)->totals = totals;
    }
}

const DiskIndexNode* findIndexNode(const DiskIndexNode& root, const QByteArray& rootPath, const QByteArray& path)
{
    const QByteArray trimmed = trimmingTrailingSlashes(path);
    if (!isWithinRoot(trimmed, rootPath))
        return nullptr;
    const DiskIndexNode* node = &root;
    const QByteArrayView rest = QByteArrayView(trimmed).sliced(rootPath.size());
    qsizetype start = 0;
    while (start < rest.size()) {
        qsizetype end = rest.indexOf('/', start);
        if (end < 0)
            end = rest.size();
        // For root /home/ann, the path /home/ann/docs leaves /docs, whose empty first piece is
        // skipped; under / there is no leading slash to skip.
        if (end > start) {
            const auto found = node->children.find(rest.sliced(start, end - start).toByteArray());
            if (found == node->children.end())
                return nullptr;
            node = found->second.get();
        }
        start = end + 1;
    }
    return node;
}

DiskIndexNode* findIndexNode(DiskIndexNode& root, const QByteArray& rootPath, const QByteArray& path)
{
    // Dropping const is sound because the caller's root was not const.
    return const_cast<DiskIndexNode*>(findIndexNode(static_cast<const DiskIndexNode&>(root), rootPath, path));
}

} // namespace corvane
