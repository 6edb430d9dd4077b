#pragma once

#include "tools/scanning/ScanService.h"

#include <atomic>
#include <mutex>
#include <optional>

namespace corvane::test {

// A scan service the test drives: each scan opens a stream that carries what the test sends.
// It counts the controls it receives, from whichever thread they come.
class FakeScanService final : public ScanService {
public:
    ScanEventStream scan() override
    {
        const std::lock_guard lock(mutex_);
        ++scans;
        auto [stream, continuation] = ScanEventStream::make();
        continuation_.emplace(std::move(continuation));
        return std::move(stream);
    }
    void pause() override { ++pauses; }
    void resume() override { ++resumes; }
    void cancel() override { ++cancels; }

    // On the stream of the latest scan; false before any scan or once the stream has ended.
    bool send(ScanEvent event)
    {
        const std::lock_guard lock(mutex_);
        return continuation_ && continuation_->yield(std::move(event));
    }
    void close()
    {
        const std::lock_guard lock(mutex_);
        if (continuation_)
            continuation_->finish();
    }

    std::atomic<int> scans{0};
    std::atomic<int> pauses{0};
    std::atomic<int> resumes{0};
    std::atomic<int> cancels{0};

private:
    std::mutex mutex_;
    std::optional<ScanEventStream::Continuation> continuation_;
};

} // namespace corvane::test
