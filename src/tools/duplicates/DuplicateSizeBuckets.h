#pragma once

#include "tools/duplicates/DuplicateCandidateFile.h"

#include <unordered_map>
#include <vector>

namespace corvane {

// Candidates gathered by logical size as they are found. A size met once waits on its own and
// only becomes a bucket when a second candidate of that size comes, so sizes that no other
// candidate shares never reach the detector and need no second pass to drop.
class DuplicateSizeBuckets {
public:
    void add(DuplicateCandidateFile candidate);

    // The buckets, largest size first, each in the order its candidates were added; what still
    // waits alone is dropped. Leaves the buckets empty.
    std::vector<std::vector<DuplicateCandidateFile>> take();

private:
    std::unordered_map<qint64, std::size_t> bucketOfSize_; // index into buckets_
    std::vector<std::vector<DuplicateCandidateFile>> buckets_;
    std::unordered_map<qint64, DuplicateCandidateFile> waiting_;
};

} // namespace corvane
