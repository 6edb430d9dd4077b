#pragma once

#include "platform/concurrency/BackgroundThreadPriority.h"

#include <functional>
#include <thread>
#include <utility>

#include <pthread.h>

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
        thread_ = std::thread([run = std::move(run)] {
            pthread_setname_np(pthread_self(), "scan run");
            lowerCurrentThreadBelowGuiThread();
            run();
        });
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
