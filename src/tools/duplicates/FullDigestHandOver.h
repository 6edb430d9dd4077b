#pragma once

#include "tools/duplicates/DuplicateDetectorService.h"
#include "tools/duplicates/HeldPartialDigests.h"

#include "storage/fingerprints/ContentFingerprintCache.h"

#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

namespace corvane {

// The full digests that the pass hands to the store as its jobs finish, while it goes on reading.
class FullDigestHandOver {
public:
    using Rows = std::vector<NewDigest>;

    void give(Rows&& rows)
    {
        if (rows.empty())
            return;
        {
            const std::lock_guard lock(mutex_);
            waiting_.insert(waiting_.end(), rows.cbegin(), rows.cend());
        }
        rows.clear();
        ready_.notify_one();
    }
    // The batch ends; only the first end counts.
    void finish(FingerprintPartOutcome end)
    {
        {
            const std::lock_guard lock(mutex_);
            if (!end_)
                end_ = end;
        }
        ready_.notify_one();
    }
    // For the store: the rows given since it last asked, once there are any, or the end.
    FingerprintPartOutcome next(FingerprintDigestPart& part)
    {
        std::unique_lock lock(mutex_);
        ready_.wait(lock, [this] { return !waiting_.empty() || end_; });
        if (end_ == FingerprintPartOutcome::abandoned || waiting_.empty())
            return *end_;
        taken_.swap(waiting_);
        waiting_.clear();
        part.count = taken_.size();
        part.keyAt = [this](std::size_t index) { return DuplicateDetectorService::cacheKey(*taken_[index].candidate); };
        part.digestAt = [this](std::size_t index) { return taken_[index].bytes; };
        part.storedKeyAt = [this](std::size_t index) {
            return DuplicateDetectorService::storedCacheKey(*taken_[index].candidate);
        };
        part.partialDigestAt = [this](std::size_t index) -> std::optional<FingerprintDigestBytes> {
            if (taken_[index].partial == nullptr)
                return std::nullopt;
            return *taken_[index].partial;
        };
        return FingerprintPartOutcome::part;
    }
    // Waits for the batch to end and tells how.
    FingerprintPartOutcome end()
    {
        std::unique_lock lock(mutex_);
        ready_.wait(lock, [this] { return end_.has_value(); });
        return *end_;
    }

private:
    std::mutex mutex_;
    std::condition_variable ready_;
    Rows waiting_;
    // The part the store is writing; only the store's thread reads it.
    Rows taken_;
    std::optional<FingerprintPartOutcome> end_;
};

// Abandons the hand-over when the detection leaves without having finished it.
class FullDigestHandOverEnd {
public:
    explicit FullDigestHandOverEnd(FullDigestHandOver& handOver)
        : handOver_(handOver)
    {
    }
    ~FullDigestHandOverEnd() { handOver_.finish(FingerprintPartOutcome::abandoned); }
    FullDigestHandOverEnd(const FullDigestHandOverEnd&) = delete;
    FullDigestHandOverEnd& operator=(const FullDigestHandOverEnd&) = delete;

private:
    FullDigestHandOver& handOver_;
};

} // namespace corvane
