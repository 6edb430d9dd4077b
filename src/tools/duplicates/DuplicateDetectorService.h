#pragma once

#include "tools/duplicates/DuplicateCandidateFile.h"
#include "tools/duplicates/DuplicateCopyCheck.h"
#include "tools/duplicates/DuplicateGroup.h"

#include "storage/fingerprints/ContentFingerprintCache.h"

#include <QString>

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <stop_token>
#include <vector>

class QThreadPool;

namespace corvane {

class DuplicateContentReader;

// Finds the byte-identical copies among candidates already grouped by logical size: a partial
// fingerprint of up to three 64 KiB slices narrows each size group, then a full SHA-256 of what
// is left confirms it. Both passes look their digests up in the fingerprint cache first, in one
// batch, and store what they computed, in one batch, so an unchanged file is read once across
// scans. Several paths to one file (same device and inode) are read once.
//
// A detection blocks its calling thread (never the GUI thread) while its hashing jobs run on the
// detector's own threads; it keeps nothing between calls.
class DuplicateDetectorService {
public:
    using CandidateFile = DuplicateCandidateFile;
    // Called on the detecting thread; must return at once.
    using ProgressHandler = std::function<void(double fraction, const QString& message)>;

    // The first pass takes size groups in runs of about this many candidates.
    static constexpr std::size_t defaultCandidatesPerRun = 16384;

    // An absent limit is worked out from the processors this process may use; any limit below
    // 1 counts as 1. The reader defaults to the file system.
    explicit DuplicateDetectorService(ContentFingerprintCache& fingerprintCache,
                                      std::optional<int> partialConcurrency = std::nullopt,
                                      std::optional<int> fullConcurrency = std::nullopt,
                                      std::shared_ptr<const DuplicateContentReader> reader = nullptr,
                                      std::size_t candidatesPerRun = defaultCandidatesPerRun);
    ~DuplicateDetectorService();

    DuplicateDetectorService(const DuplicateDetectorService&) = delete;
    DuplicateDetectorService& operator=(const DuplicateDetectorService&) = delete;

    int partialConcurrency() const { return partialConcurrency_; }
    int fullConcurrency() const { return fullConcurrency_; }

    // The groups of identical copies, most wasted bytes first. Unreadable candidates simply
    // drop out. Throws CancellationError once stop is asked; the digests of a pass that finished
    // before stay in the cache.
    std::vector<DuplicateGroup> detectDuplicates(const std::vector<std::vector<CandidateFile>>& sizeGroups,
                                                 const ProgressHandler& progress,
                                                 const std::stop_token& stop = {}) const;

    // Whether the copy on disk still has the expected group identity ("<size>:<full digest>");
    // false whenever it cannot be read. Any thread; touches nothing of a running detection.
    bool fingerprintMatches(const DuplicateFileItem& item, const QString& expected) const;
    // The same, with what was read: the file (or package folder) a removal may then act on.
    DuplicateCopyCheck checkCopy(const DuplicateFileItem& item, const QString& expected) const;

    // The limits used when none is given, for a number of usable processors.
    static int defaultPartialConcurrency(int activeProcessors);
    static int defaultFullConcurrency(int activeProcessors);

    // The key a candidate's digests are cached under: "<device>:<inode>" (or the path when either
    // is unknown), "|", the logical size, "|", the modification stamp; "package|" in front for a
    // package. The stamp is the bit pattern of the modification date as a double of seconds
    // since 2001-01-01, written as an unsigned decimal; "0" without a date.
    static QString cacheKey(const CandidateFile& candidate);
    // That key's row key in the fingerprint database, worked out without its text where it can be.
    static FingerprintDigestBytes storedCacheKey(const CandidateFile& candidate);

    // The order of returned groups: more wasted bytes, then more total bytes, then the display
    // name in the standard name order.
    static bool groupPrecedes(const DuplicateGroup& left, const DuplicateGroup& right);

private:
    ContentFingerprintCache& fingerprintCache_;
    int partialConcurrency_;
    int fullConcurrency_;
    std::shared_ptr<const DuplicateContentReader> reader_;
    std::size_t candidatesPerRun_;
    std::unique_ptr<QThreadPool> jobPool_;
};

} // namespace corvane
