#pragma once

#include <functional>
#include <thread>
#include <utility>

namespace corvane {

// The one thread a scan service runs its scan on. A new run waits for the one before
// it; the owner's destruction waits for the last, so a run never outlives the flags it reads.
class ScanRunThread {
public:
    ScanRunThread() = default;
    ScanRunThread(const ScanRunThread&) = delete;
    ScanRunThread& operator=(const ScanRunThread&) = delete;
    ~ScanRunThread() { join(); }

    void start(std::function<void()> run)
    {
        join();
        thread_ = std::thread(std::move(run));
    }

    void join()
    {
        if (thread_.joinable())
            thread_.join();
    }

private:
    std::thread thread_;
};

} // namespace corvane
