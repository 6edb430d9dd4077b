#pragma once

#include "tools/duplicates/DuplicateCandidateFile.h"
#include "tools/duplicates/DuplicateDetectorDigest.h"

#include "disk/FileTimestamp.h"

#include <QByteArray>
#include <QHash>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace corvane {

// One hashing job: only the first candidate is read, the digest stands for all of them.
struct FingerprintWork {
    DetectorCandidates candidates;
    // Works with equal values may be read together: one size in the first pass, one partial
    // group in the second.
    qint64 together = 0;
    // What the cache answered for the key, or a full digest the first pass already worked out.
    std::optional<DetectorDigest> cached;
    // Whether that digest came from the first pass, so that the cache is still to be given it.
    bool cachedIsNew = false;
};

// What a candidate's cache key is made of: candidates with equal values have equal keys, and
// only they, without the text being written for each.
struct FingerprintWorkKey {
    bool isPackage = false;
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    qint64 logicalSize = 0;
    std::uint64_t stamp = 0;
    // Only without an identity, whose place the path then takes.
    QByteArray url;

    static FingerprintWorkKey of(const DuplicateCandidateFile& candidate)
    {
        FingerprintWorkKey key{
            candidate.isPackage, 0, 0, candidate.logicalSize, fingerprintKeyDateStamp(candidate.modificationDate), {}};
        if (candidate.hasIdentity()) {
            key.device = candidate.identity.device;
            key.inode = candidate.identity.inode;
        } else {
            key.url = candidate.url;
        }
        return key;
    }

    bool operator==(const FingerprintWorkKey&) const = default;
};

inline size_t qHash(const FingerprintWorkKey& key, size_t seed = 0) noexcept
{
    return qHashMulti(seed, key.isPackage, key.device, key.inode, key.logicalSize, key.stamp, key.url);
}

// Gathers candidates under their cache keys: a key met for the first time starts a work.
class FingerprintWorkBuilder {
public:
    // Adds the candidate to the work of its key, with the cache's answer for that key and a
    // digest worked out already.
    void add(const DuplicateCandidateFile& candidate, qint64 together, std::optional<DetectorDigest> cached,
             std::optional<FingerprintDigestBytes> carried = std::nullopt)
    {
        FingerprintWorkKey key = FingerprintWorkKey::of(candidate);
        const auto found = indexOf_.constFind(key);
        if (found != indexOf_.cend()) {
            works_[*found].candidates.append(&candidate);
            return;
        }
        indexOf_.insert(std::move(key), works_.size());
        const bool carries = !cached && carried;
        if (carries)
            cached = DetectorDigest{*carried, {}, false};
        works_.push_back(FingerprintWork{{&candidate}, together, std::move(cached), carries});
    }

    // Largest first, so the longest reads start early; equal sizes keep the order met.
    std::vector<FingerprintWork> take()
    {
        indexOf_.clear();
        const auto larger = [](const FingerprintWork& left, const FingerprintWork& right) {
            return left.candidates.front()->logicalSize > right.candidates.front()->logicalSize;
        };
        // Size groups mostly come largest first already, and a stable sort would copy them all.
        if (!std::is_sorted(works_.cbegin(), works_.cend(), larger))
            std::stable_sort(works_.begin(), works_.end(), larger);
        return std::move(works_);
    }

private:
    QHash<FingerprintWorkKey, std::size_t> indexOf_;
    std::vector<FingerprintWork> works_;
};

} // namespace corvane
