#pragma once

#include <atomic>

namespace corvane {

// The stop flag of one verified cleanup: set from the interface, read by the cleanup service
// between items. Safe from any thread.
class CleanupStopController {
public:
    void requestStop() { stopRequested_.store(true); }
    void reset() { stopRequested_.store(false); }
    bool isStopRequested() const { return stopRequested_.load(); }

private:
    std::atomic<bool> stopRequested_{false};
};

} // namespace corvane
