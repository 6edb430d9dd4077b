/*
 * Gathers candidates of equal size and digest into one group. A hash maps each key to a position
 * in a vector, which holds the groups themselves, so lookup is quick and iteration keeps insertion
 * order.
 */
#pragma once

#include "tools/duplicates/DuplicateDetectorDigest.h"

#include <QHash>

#include <cstddef>
#include <utility>
#include <vector>

namespace corvane {

struct FingerprintGroupKey {
    qint64 logicalSize = 0;
    DetectorDigest hash;

    bool operator==(const FingerprintGroupKey&) const = default;
};

inline size_t qHash(const FingerprintGroupKey& key, size_t seed = 0) noexcept
{
    return qHashMulti(seed, key.logicalSize, key.hash);
}

// Candidates by size and digest, in the order their groups were first met, so that equal
// digests of different sizes never meet.
class FingerprintGroups {
public:
    void append(qint64 logicalSize, const DetectorDigest& hash, const DetectorCandidates& candidates)
    {
        FingerprintGroupKey key{logicalSize, hash};
        const auto found = indexOf_.constFind(key);
        if (found == indexOf_.cend()) {
            // Taken before the group is added, the size is the position it will get: 0 for the
            // first group.
            indexOf_.insert(key, groups_.size());
            groups_.emplace_back(std::move(key), candidates);
            return;
        }
        groups_[*found].second.append(candidates.constData(), candidates.size());
    }

    const std::vector<std::pair<FingerprintGroupKey, DetectorCandidates>>& all() const { return groups_; }

    std::size_t candidatesInSharedGroups() const
    {
        std::size_t count = 0;
        for (const auto& group : groups_) {
            // A lone candidate has no duplicate: groups of 3, 1 and 2 candidates count as 5.
            if (group.second.size() >= 2)
                count += static_cast<std::size_t>(group.second.size());
        }
        return count;
    }

private:
    // Positions stay valid when the vector grows, as pointers into it would not.
    QHash<FingerprintGroupKey, std::size_t> indexOf_;
    std::vector<std::pair<FingerprintGroupKey, DetectorCandidates>> groups_;
};

} // namespace corvane
