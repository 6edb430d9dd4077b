/*
 * Guards both flags with one mutex and wakes a held scan through a condition variable whenever a
 * change could let it move on.
 */
#include "tools/scanning/ScanControlFlags.h"

namespace corvane {

void ScanControlFlags::reset()
{
    {
        const std::lock_guard lock(mutex_);
        paused_ = false;
        cancelled_ = false;
    }
    changed_.notify_all();
}

void ScanControlFlags::pause()
{
    // No notification here: setting paused can never end a wait.
    const std::lock_guard lock(mutex_);
    paused_ = true;
}

void ScanControlFlags::resume()
{
    {
        const std::lock_guard lock(mutex_);
        paused_ = false;
    }
    changed_.notify_all();
}

void ScanControlFlags::cancel()
{
    {
        const std::lock_guard lock(mutex_);
        cancelled_ = true;
        paused_ = false;
    }
    changed_.notify_all();
}

bool ScanControlFlags::isPaused() const
{
    const std::lock_guard lock(mutex_);
    return paused_;
}

bool ScanControlFlags::isCancelled() const
{
    const std::lock_guard lock(mutex_);
    return cancelled_;
}

bool ScanControlFlags::waitWhilePaused()
{
    std::unique_lock lock(mutex_);
    // The condition is checked before sleeping and after each wake-up, so an unpaused scan passes
    // straight through.
    changed_.wait(lock, [this] { return !paused_ || cancelled_; });
    return !cancelled_;
}

} // namespace corvane
