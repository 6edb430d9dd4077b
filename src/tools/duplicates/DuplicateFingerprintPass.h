#pragma once

#include "tools/duplicates/DuplicateDetectorDigest.h"
#include "tools/duplicates/DuplicateDetectorService.h"
#include "tools/duplicates/DuplicateFingerprintGroups.h"
#include "tools/duplicates/DuplicateFingerprintWorks.h"
#include "tools/duplicates/FullDigestHandOver.h"
#include "tools/duplicates/HeldPartialDigests.h"

#include <QHash>
#include <QString>

#include <algorithm>
#include <cstddef>
#include <functional>
#include <optional>
#include <stop_token>
#include <utility>
#include <vector>

namespace corvane {

class BoundedTaskGroup;
class DuplicateContentReader;

enum class FingerprintPassKind { partial, full };

// What one pass settles for a detection.
struct FingerprintPassSetup {
    FingerprintPassKind kind;
    const BoundedTaskGroup& jobs;
    double startFraction;
    double endFraction;
    QString label;
};

// Digests a pass computed, kept small until the pass stores them all: each with the first
// candidate of its work, whose key is worked out again then.
struct NewDigests {
    std::vector<NewDigest> inBytes;
    // Those that are no SHA-256 in hexadecimal, which only a reader other than the file
    // system gives, by cache key.
    QHash<QString, QString> asTexts;

    // Where the digests in bytes go a few hundred at a time instead, when set.
    FullDigestHandOver* handOver = nullptr;
    // The first pass's partial digests that go into the rows of these digests, when set.
    HeldPartialDigests* heldPartials = nullptr;

    void add(const FingerprintWork& work, const DetectorDigest& digest)
    {
        if (digest.isText) {
            asTexts.insert(DuplicateDetectorService::cacheKey(*work.candidates.front()), digest.text);
            return;
        }
        inBytes.push_back(NewDigest{work.candidates.front(), digest.bytes,
                                    heldPartials != nullptr ? heldPartials->takeFor(work.candidates) : nullptr});
        if (handOver != nullptr && inBytes.size() >= handedOverRows)
            handOver->give(std::move(inBytes));
    }
    void handOverTheRest()
    {
        if (handOver != nullptr)
            handOver->give(std::move(inBytes));
    }

private:
    static constexpr std::size_t handedOverRows = 256;
};

// Full digests of the first pass's works, for each of their candidates; sorted once all are in.
using CarriedDigests = std::vector<std::pair<const DuplicateCandidateFile*, FingerprintDigestBytes>>;

inline std::optional<FingerprintDigestBytes> carriedDigestOf(const CarriedDigests& carried,
                                                             const DuplicateCandidateFile* candidate)
{
    const auto found = std::lower_bound(
        carried.cbegin(), carried.cend(), candidate,
        [](const auto& entry, const DuplicateCandidateFile* key) { return std::less<>()(entry.first, key); });
    if (found == carried.cend() || found->first != candidate)
        return std::nullopt;
    return found->second;
}

struct FingerprintPassResult {
    FingerprintGroups groups;
    std::size_t readWorks = 0;
    // The first pass's: the files read whole beside a copy.
    CarriedDigests fullDigests;
};

// `alongside` runs on this thread while the jobs work.
FingerprintPassResult runFingerprintPass(const std::vector<FingerprintWork>& works, NewDigests& newDigests,
                                         const FingerprintPassSetup& setup, const DuplicateContentReader& reader,
                                         const DuplicateDetectorService::ProgressHandler& progress,
                                         const std::stop_token& stop, const std::function<void()>& alongside);

} // namespace corvane
