/*
 * Groups photos around seeds in list order. A tree of perceptual hashes proposes candidates for
 * each seed, the pair tests accept or refuse them, and a table of assigned positions keeps a photo
 * from joining two sets. Sets are held as positions until the last seed is done, then the photos
 * are moved into groups and scored against their seed.
 */
#include "tools/photos/SimilarPhotoClustering.h"

#include "tools/photos/PerceptualHashTree.h"
#include "tools/photos/VisualSignatureDistance.h"

#include "platform/concurrency/StopToken.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdlib>
#include <memory>

namespace corvane {

namespace {

// √3 × 255: the distance between black and white average colours.
constexpr double largestAverageColorDistance = 441.6729559300637;
constexpr double largestAspectRatioDifference = 0.12;
// A share of the black-to-white distance: 0.2 lets average colours lie up to about 88 apart.
constexpr double largestAverageColorShare = 0.2;
constexpr double largestSignatureColorDifference = 34;
constexpr double largestSignatureStructureDifference = 16;
constexpr int lowestSetScore = 75;
// A long query result is checked for cancellation every this many positions.
constexpr std::size_t clusteringStopCheckInterval = 256;

int photoHashDistance(const PhotoItem& first, const PhotoItem& second)
{
    // XOR leaves a 1 wherever the hashes differ: 1100 and 1010 give 0110, a distance of 2.
    return std::popcount(first.perceptualHash ^ second.perceptualHash);
}

double averageColorDistance(const PhotoItem& first, const PhotoItem& second)
{
    const double red = double(first.averageRed) - double(second.averageRed);
    const double green = double(first.averageGreen) - double(second.averageGreen);
    const double blue = double(first.averageBlue) - double(second.averageBlue);
    return std::sqrt(red * red + green * green + blue * blue);
}

bool photoShapesMatch(const PhotoItem& first, const PhotoItem& second)
{
    if (first.width < 1 || first.height < 1 || second.width < 1 || second.height < 1)
        return true;
    // Swaps the sides of a photo stored sideways, so 4000 × 3000 stored that way has ratio 0.75
    // and matches an upright 3000 × 4000.
    const auto uprightRatio = [](const PhotoItem& photo) {
        return photo.storedSideways ? double(photo.height) / double(photo.width)
                                    : double(photo.width) / double(photo.height);
    };
    const double firstRatio = uprightRatio(first);
    const double secondRatio = uprightRatio(second);
    // Dividing by the larger ratio makes the order of the photos irrelevant. 4:3 against 3:2 gives
    // 0.167 / 1.5 = 0.11 and passes; 4:3 against 16:9 gives 0.25 and fails.
    return std::abs(firstRatio - secondRatio) / std::max(firstRatio, secondRatio) <= largestAspectRatioDifference;
}

// With hashes 8 bits apart, equal average colours and a signature colour difference of 32, the
// parts are 0.58 × 0.875, 0.17 and 0.25 × 0.75. They sum to 0.865, and the cast drops the fraction
// of 86.5 to give 86.
int memberScore(const PhotoItem& seed, const PhotoItem& member)
{
    const double hash = 1.0 - double(photoHashDistance(seed, member)) / 64.0;
    const double color = 1.0 - averageColorDistance(seed, member) / largestAverageColorDistance;
    // Stays 0 when the signatures cannot be compared, which earns the full 25 points for that
    // part.
    double signature = 0;
    if (const std::optional<VisualSignatureDistance> distance = visualSignatureDistance(seed, member))
        signature = std::min(distance->color / 128.0, 1.0);
    const double score = 100.0 * (0.58 * hash + 0.17 * color + 0.25 * (1.0 - signature));
    return std::clamp(int(score), 0, 100);
}

} // namespace

bool similarPhotoPairMatches(const PhotoItem& seed, const PhotoItem& candidate, int maximumDistance)
{
    if (photoHashDistance(seed, candidate) > maximumDistance)
        return false;
    if (!photoShapesMatch(seed, candidate))
        return false;
    if (averageColorDistance(seed, candidate) / largestAverageColorDistance > largestAverageColorShare)
        return false;
    const std::optional<VisualSignatureDistance> distance = visualSignatureDistance(seed, candidate);
    return !distance
        || (distance->color <= largestSignatureColorDifference
            && distance->structure <= largestSignatureStructureDifference);
}

int similarPhotoSetScore(const std::vector<PhotoItem>& items)
{
    // Also keeps memberCount from being 0 in the divisions below.
    if (items.size() < 2)
        return 100;
    const PhotoItem& seed = items.front();
    const auto memberCount = int(items.size() - 1);
    int distanceSum = 0;
    int memberScoreSum = 0;
    for (std::size_t position = 1; position < items.size(); ++position) {
        distanceSum += photoHashDistance(seed, items[position]);
        memberScoreSum += memberScore(seed, items[position]);
    }
    // Members 4 and 8 bits from the seed have a mean of 6, so the hash score is 90.625, cut to 90.
    const auto hashScore = int(100.0 * (1.0 - (double(distanceSum) / double(memberCount)) / 64.0));
    return std::max(std::min(memberScoreSum / memberCount, hashScore), lowestSetScore);
}

std::vector<SimilarPhotoGroup> clusterSimilarPhotos(std::vector<PhotoItem> photos, int maximumDistance,
                                                    const std::stop_token& stop)
{
    std::unique_ptr<PerceptualHashTreeNode> tree;
    // The tree stores positions, not photos, so the vector must keep its order for as long as
    // query results are used.
    for (std::size_t position = 0; position < photos.size(); ++position)
        PerceptualHashTreeNode::insert(photos[position].perceptualHash, int(position), tree);

    // By position: every photo's id is its own, so this is the set of assigned ids.
    std::vector<bool> assigned(photos.size(), false);
    std::vector<std::vector<int>> setPositions;
    for (std::size_t seed = 0; seed < photos.size(); ++seed) {
        throwIfStopped(stop);
        if (assigned[seed])
            continue;
        std::vector<int> members{int(seed)};
        const std::vector<int> near =
            PerceptualHashTreeNode::query(photos[seed].perceptualHash, maximumDistance, tree.get());
        for (std::size_t count = 0; count < near.size(); ++count) {
            const auto position = std::size_t(near[count]);
            // The query searches the whole tree, so it can return the seed itself and earlier
            // photos, which have already had their turn.
            if (position <= seed)
                continue;
            if (count % clusteringStopCheckInterval == 0)
                throwIfStopped(stop);
            // Likeness is not passed on: if B matches seed A, and C matches only B, C stays out of
            // A's set and may still seed its own.
            if (assigned[position] || !similarPhotoPairMatches(photos[seed], photos[position], maximumDistance))
                continue;
            // Members keep the order of the query result; only the seed's place at the front is
            // certain.
            members.push_back(int(position));
            assigned[position] = true;
        }
        // A lone seed can stay unassigned, because later seeds take only positions after their
        // own.
        if (members.size() < 2)
            continue;
        assigned[seed] = true;
        setPositions.push_back(std::move(members));
    }

    // Only now are the photos moved into their sets: until the last seed, any of them may be read.
    std::vector<SimilarPhotoGroup> groups;
    groups.reserve(setPositions.size());
    for (const std::vector<int>& positions : setPositions) {
        SimilarPhotoGroup group;
        group.items.reserve(positions.size());
        // No position occurs in two sets, so no photo is moved from twice.
        for (const int position : positions)
            group.items.push_back(std::move(photos[std::size_t(position)]));
        // The seed was pushed first, and the scoring below also relies on finding it at the front.
        group.id = group.items.front().id;
        group.similarityScorePercentage = similarPhotoSetScore(group.items);
        groups.push_back(std::move(group));
    }
    return groups;
}

} // namespace corvane
