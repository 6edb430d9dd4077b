/*
 * Turns a flat map from folder path to listing into linked nodes: the root's entry is taken out
 * first, the others are attached in order of path length through a lookup from path to node, and
 * totals are summed last.
 */
#include "disk/DiskIndexTree.h"

#include "disk/DiskIndexNode.h"
#include "disk/DiskIndexPaths.h"

#include <algorithm>
#include <vector>

namespace corvane {

std::unique_ptr<DiskIndexNode> makeDiskIndexTree(const QByteArray& rootPath, DiskIndexWalkResults results)
{
    DiskIndexListing rootListing = DiskIndexListing::unreadable();
    if (const auto found = results.find(rootPath); found != results.end()) {
        rootListing = std::move(found->second);
        // The loop below must not meet this entry again, as its listing has been moved out.
        results.erase(found);
    }
    auto root = std::make_unique<DiskIndexNode>(lastPathComponent(rootPath), std::move(rootListing));

    // Shortest paths first, so every parent exists before its children.
    std::vector<DiskIndexWalkResults::iterator> ordered;
    ordered.reserve(results.size());
    for (auto entry = results.begin(); entry != results.end(); ++entry)
        ordered.push_back(entry);
    // Paths of equal length may come in any order, since neither can be the other's parent.
    std::sort(ordered.begin(), ordered.end(),
              [](const auto& left, const auto& right) { return left->first.size() < right->first.size(); });

    std::unordered_map<QByteArray, DiskIndexNode*> created;
    created.reserve(results.size() + 1);
    created.emplace(rootPath, root.get());
    for (const auto& entry : ordered) {
        const QByteArray& path = entry->first;
        const auto parent = created.find(parentPath(path));
        // A skipped path is not entered in `created`, so its descendants fail this lookup too:
        // without "/r/a", "/r/a/b" is dropped and then "/r/a/b/c".
        if (parent == created.end())
            continue;
        DiskIndexNode& node = parent->second->adopt(
            std::make_unique<DiskIndexNode>(lastPathComponent(path), std::move(entry->second)));
        created.emplace(path, &node);
    }
    rollUpTotals(*root);
    return root;
}

} // namespace corvane
