#pragma once

#include "tools/duplicates/DuplicateDetectorDigest.h"

#include "storage/fingerprints/ContentFingerprintCache.h"

#include <algorithm>
#include <cstddef>
#include <functional>
#include <vector>

namespace corvane {

// A digest a pass worked out, under the key of its work's first candidate.
struct NewDigest {
    const DuplicateCandidateFile* candidate = nullptr;
    FingerprintDigestBytes bytes{};
    // Only in the full pass: the first pass's new partial digest of the same key, for the same
    // row; it stays where the held digests keep it.
    const FingerprintDigestBytes* partial = nullptr;
};

// The first pass's new partial digests of the candidates that go on to the full pass. They go to
// the cache in the rows of their full digests, so that each such row is written once instead of
// being written by the first batch and rewritten by the second; what the full batch does not take
// (all of it when that batch is abandoned) is stored on its own afterwards.
class HeldPartialDigests {
public:
    HeldPartialDigests() = default;

    // Moves out of `partials` the digests of candidates in `partialGroups`.
    HeldPartialDigests(std::vector<NewDigest>& partials, const std::vector<DetectorCandidates>& partialGroups)
    {
        std::vector<const DuplicateCandidateFile*> survivors;
        for (const DetectorCandidates& group : partialGroups)
            survivors.insert(survivors.end(), group.cbegin(), group.cend());
        std::sort(survivors.begin(), survivors.end(), std::less<>());
        const auto survives = [&survivors](const NewDigest& digest) {
            return std::binary_search(survivors.cbegin(), survivors.cend(), digest.candidate, std::less<>());
        };
        const auto firstHeld = std::stable_partition(
            partials.begin(), partials.end(), [&survives](const NewDigest& digest) { return !survives(digest); });
        digests_.assign(firstHeld, partials.end());
        partials.erase(firstHeld, partials.end());
        std::sort(digests_.begin(), digests_.end(), [](const NewDigest& left, const NewDigest& right) {
            return std::less<>()(left.candidate, right.candidate);
        });
        taken_.assign(digests_.size(), false);
    }

    // The held digest of the first of `candidates` that has one, which the caller then stores;
    // null when none has.
    const FingerprintDigestBytes* takeFor(const DetectorCandidates& candidates)
    {
        for (const DuplicateCandidateFile* candidate : candidates) {
            const auto found = std::lower_bound(digests_.cbegin(), digests_.cend(), candidate,
                                                [](const NewDigest& digest, const DuplicateCandidateFile* key) {
                                                    return std::less<>()(digest.candidate, key);
                                                });
            if (found == digests_.cend() || found->candidate != candidate)
                continue;
            const auto place = static_cast<std::size_t>(found - digests_.cbegin());
            if (taken_[place])
                continue;
            taken_[place] = true;
            return &found->bytes;
        }
        return nullptr;
    }

    // Those not taken, or all of them.
    std::vector<NewDigest> rest(bool includingTaken) const
    {
        std::vector<NewDigest> rest;
        for (std::size_t place = 0; place < digests_.size(); ++place) {
            if (includingTaken || !taken_[place])
                rest.push_back(digests_[place]);
        }
        return rest;
    }

private:
    std::vector<NewDigest> digests_; // by candidate
    std::vector<bool> taken_;
};

} // namespace corvane
