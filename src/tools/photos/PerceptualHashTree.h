#pragma once

#include <QtGlobal>

#include <memory>
#include <utility>
#include <vector>

namespace corvane {

// A node of a BK-tree over 64-bit perceptual hashes, with the number of differing bits as the
// metric. Lives for one clustering pass.
struct PerceptualHashTreeNode {
    quint64 hash = 0;
    // Positions in the photo list of every photo with exactly this hash, in insertion order.
    std::vector<int> indices;
    // Subtrees by the distance between their hash and this one; at most one per distance.
    std::vector<std::pair<int, std::unique_ptr<PerceptualHashTreeNode>>> children;

    // Adds a photo's position under its hash; an absent root is made.
    static void insert(quint64 hash, int index, std::unique_ptr<PerceptualHashTreeNode>& root);
    // The positions of every photo whose hash lies within `radius` bits of `hash`. Subtrees whose
    // key lies outside the band around a node's distance cannot hold one and are never visited.
    static std::vector<int> query(quint64 hash, int radius, const PerceptualHashTreeNode* root);
};

} // namespace corvane
