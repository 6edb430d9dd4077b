#pragma once

#include <condition_variable>
#include <mutex>

namespace corvane {

// The paused and cancelled flags of a pausable scan, shared by the scan and the calls that
// steer it. A scan looks at them between items through waitWhilePaused().
class ScanControlFlags {
public:
    // A new scan starts with both cleared, so a cancel left from an earlier scan does not stop it.
    void reset();
    void pause();
    void resume();
    // Also clears paused, so a paused scan that is cancelled is not left holding.
    void cancel();

    bool isPaused() const;
    bool isCancelled() const;

    // Holds the calling scan while paused; false once cancelled (at once when it already is),
    // true when the scan may go on.
    bool waitWhilePaused();

private:
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    bool paused_ = false;
    bool cancelled_ = false;
};

} // namespace corvane
