/*
 * Finds photos whose hashes differ in few bits without comparing every pair. insert grows the tree
 * one photo at a time, and query walks only the branches that can hold a match. Both rely on one
 * rule: all hashes below a child lie at exactly that child's key distance from the parent.
 */
#include "tools/photos/PerceptualHashTree.h"

#include <algorithm>
#include <bit>

namespace corvane {

namespace {

int hashTreeDistance(quint64 first, quint64 second)
{
    // The set bits of the XOR are the differing ones: 1011 and 0010 give 1001, a distance of 2.
    return std::popcount(first ^ second);
}

std::unique_ptr<PerceptualHashTreeNode> makeHashTreeNode(quint64 hash, int index)
{
    auto node = std::make_unique<PerceptualHashTreeNode>();
    node->hash = hash;
    node->indices.push_back(index);
    return node;
}

} // namespace

void PerceptualHashTreeNode::insert(quint64 hash, int index, std::unique_ptr<PerceptualHashTreeNode>& root)
{
    if (!root) {
        root = makeHashTreeNode(hash, index);
        return;
    }
    PerceptualHashTreeNode* node = root.get();
    for (;;) {
        // Equal hashes share a node, so a child's key is never 0 and lies between 1 and 64.
        if (node->hash == hash) {
            node->indices.push_back(index);
            return;
        }
        const int distance = hashTreeDistance(hash, node->hash);
        const auto child = std::find_if(node->children.begin(), node->children.end(),
                                        [distance](const auto& entry) { return entry.first == distance; });
        if (child == node->children.end()) {
            node->children.emplace_back(distance, makeHashTreeNode(hash, index));
            return;
        }
        // The distance is already taken, so the search goes on below that child and measures again
        // from its hash.
        node = child->second.get();
    }
}

std::vector<int> PerceptualHashTreeNode::query(quint64 hash, int radius, const PerceptualHashTreeNode* root)
{
    std::vector<int> found;
    if (root == nullptr)
        return found;
    std::vector<const PerceptualHashTreeNode*> stack{root};
    while (!stack.empty()) {
        const PerceptualHashTreeNode* node = stack.back();
        stack.pop_back();
        const int distance = hashTreeDistance(node->hash, hash);
        if (distance <= radius)
            found.insert(found.end(), node->indices.begin(), node->indices.end());
        for (const auto& [key, child] : node->children) {
            // By the triangle inequality, a node at distance 10 with radius 3 can have matches
            // only under keys 7 to 13.
            if (key >= distance - radius && key <= distance + radius)
                stack.push_back(child.get());
        }
    }
    return found;
}

} // namespace corvane
