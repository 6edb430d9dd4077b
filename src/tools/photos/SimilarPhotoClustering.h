#pragma once

#include "tools/photos/PhotoItem.h"
#include "tools/photos/SimilarPhotoGroup.h"

#include <stop_token>
#include <vector>

namespace corvane {

// Whether a photo may join the set seeded by another, tested in this order:
// - hash: the perceptual hashes are at most `maximumDistance` bits apart;
// - shape: the upright aspect ratios differ by at most 12 % of the larger one (a photo of
//   unknown pixel size passes with any other);
// - colour: the average colours lie at most 20 % of the largest possible distance apart;
// - signature: colour difference at most 34 and structure difference at most 16, or the two
//   signatures cannot be compared.
bool similarPhotoPairMatches(const PhotoItem& seed, const PhotoItem& candidate, int maximumDistance);

// The score of a set whose seed comes first and which has at least one member: the smaller of
// the hash score (from the mean bit distance to the seed) and the mean of the members' scores
// (hash, average colour and signature colour weighed 58 : 17 : 25), never below 75.
int similarPhotoSetScore(const std::vector<PhotoItem>& items);

// Sets greedily formed around seeds in list order: each photo not yet in a set gathers every
// later photo not yet in a set that passes the pair tests against it (members are never tested
// against one another). Only sets of two or more are returned, in the order of their seeds,
// each with the seed's id. Throws CancellationError once `stop` is requested, never a partial list.
std::vector<SimilarPhotoGroup> clusterSimilarPhotos(std::vector<PhotoItem> photos, int maximumDistance,
                                                    const std::stop_token& stop = {});

} // namespace corvane
