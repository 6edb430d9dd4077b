/*
 * Sorts candidates into buckets by size in one pass. The first of a size waits, the second moves
 * both into a new bucket, and later ones are appended there, so a size is either waiting or has a
 * bucket, never both.
 */
#include "tools/duplicates/DuplicateSizeBuckets.h"

#include <algorithm>

namespace corvane {

void DuplicateSizeBuckets::add(DuplicateCandidateFile candidate)
{
    // Read before the candidate is moved from.
    const qint64 size = candidate.logicalSize;
    if (const auto bucket = bucketOfSize_.find(size); bucket != bucketOfSize_.end()) {
        buckets_[bucket->second].push_back(std::move(candidate));
        return;
    }
    const auto waiting = waiting_.find(size);
    if (waiting == waiting_.end()) {
        waiting_.emplace(size, std::move(candidate));
        return;
    }
    std::vector<DuplicateCandidateFile> bucket;
    bucket.reserve(2);
    // The waiting candidate goes in first, which keeps the order of adding.
    bucket.push_back(std::move(waiting->second));
    bucket.push_back(std::move(candidate));
    waiting_.erase(waiting);
    // The size of buckets_ before the push is the position the new bucket gets. An index stays
    // right when the vector grows, where a pointer would not.
    bucketOfSize_.emplace(size, buckets_.size());
    buckets_.push_back(std::move(bucket));
}

std::vector<std::vector<DuplicateCandidateFile>> DuplicateSizeBuckets::take()
{
    std::vector<std::vector<DuplicateCandidateFile>> buckets = std::move(buckets_);
    // The index has to go with the buckets, or a later add would look for a position that is no
    // longer there.
    buckets_.clear();
    bucketOfSize_.clear();
    waiting_.clear();
    // Sizes are distinct, so the order is total.
    std::sort(buckets.begin(), buckets.end(),
              [](const auto& left, const auto& right) { return left.front().logicalSize > right.front().logicalSize; });
    return buckets;
}

} // namespace corvane
