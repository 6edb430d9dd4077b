#pragma once

#include <condition_variable>
#include <mutex>
#include <stop_token>

namespace corvane::test {

// A gate a worker waits at until the test opens it. Declare it before what the workers use,
// so that it outlives them.
class Gate {
public:
    void open()
    {
        const std::lock_guard guard(mutex_);
        open_ = true;
        changed_.notify_all();
    }
    void wait()
    {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [this] { return open_; });
    }
    // Also ends when `stop` is asked; true when the gate was opened.
    bool wait(const std::stop_token& stop)
    {
        std::unique_lock lock(mutex_);
        return changed_.wait(lock, stop, [this] { return open_; });
    }

private:
    std::mutex mutex_;
    std::condition_variable_any changed_;
    bool open_ = false;
};

} // namespace corvane::test
