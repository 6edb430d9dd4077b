#pragma once

#include "tools/duplicates/DuplicateCandidateFile.h"

#include "storage/fingerprints/ContentFingerprintCache.h"

#include <QHash>
#include <QString>
#include <QVarLengthArray>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>

namespace corvane {

// The candidates one digest stands for. Most works and many groups hold one or two.
using DetectorCandidates = QVarLengthArray<const DuplicateCandidateFile*, 2>;

// A digest as the detector keeps it: a SHA-256 in hexadecimal as its bytes, so that most never
// need a text of their own; any other text (only a reader other than the file system gives
// one) as itself.
struct DetectorDigest {
    FingerprintDigestBytes bytes{};
    QString text;
    bool isText = false;

    static DetectorDigest of(const QString& digest)
    {
        if (const std::optional<FingerprintDigestBytes> parsed = fingerprintDigestBytes(digest))
            return DetectorDigest{*parsed, {}, false};
        return DetectorDigest{{}, digest, true};
    }
    // The answer at a place of the cache's answers; none without one.
    static std::optional<DetectorDigest> answerAt(const FingerprintDigestAnswers& answers, std::size_t place)
    {
        if (place < answers.bytes.size() && answers.bytes[place])
            return DetectorDigest{*answers.bytes[place], {}, false};
        const auto text = answers.texts.constFind(place);
        if (text == answers.texts.cend())
            return std::nullopt;
        return DetectorDigest{{}, *text, true};
    }

    QString hexText() const { return isText ? text : fingerprintDigestHex(bytes); }

    bool operator==(const DetectorDigest&) const = default;
};

inline size_t qHash(const DetectorDigest& digest, size_t seed = 0) noexcept
{
    if (digest.isText)
        return ::qHash(digest.text, seed);
    // A digest's bytes are already evenly spread: eight of them make a good hash.
    std::uint64_t head = 0;
    std::memcpy(&head, digest.bytes.data(), sizeof head);
    return ::qHash(head, seed);
}

} // namespace corvane
