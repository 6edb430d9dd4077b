#pragma once

#include "tools/veviroduz/VevirOduzScanStream.h"
#include "tools/veviroduz/view/VevirOduzScanEventPump.h"

#include <functional>
#include <memory>
#include <stop_token>

class QObject;

namespace corvane {

class PerformanceCacheActivityCenter;

// The Space Map's one scan task: a scan's events handed over through the pump, holding a Space
// Map activity token for as long as they come so the performance cache is not cleared under the
// scan, or the reopen of a saved map. Starting a scan or cancelling stops whatever ran. GUI thread.
class VevirOduzScanTask {
public:
    explicit VevirOduzScanTask(PerformanceCacheActivityCenter& activityCenter);
    VevirOduzScanTask(const VevirOduzScanTask&) = delete;
    VevirOduzScanTask& operator=(const VevirOduzScanTask&) = delete;
    // Cancels.
    ~VevirOduzScanTask();

    void startScan(VevirOduzScanStream stream, QObject* context, VevirOduzScanEventPump::Handler handler);
    // The scan's closing event came: its pump is let go, to end once that event is handled.
    void scanEnded() { pump_.reset(); }

    // Marks a reopen under way, then starts it; it runs until the source `start` gives is
    // stopped, or until it ends on its own.
    void startReopen(const std::function<std::stop_source()>& start);
    void reopenEnded() { reopening_ = false; }
    bool isReopening() const { return reopening_; }

    // Leaves the scan's stream, which stops the scan, and stops the reopen. Whether a reopen is
    // under way is the caller's to say, with reopenEnded().
    void cancel();

private:
    PerformanceCacheActivityCenter& activityCenter_;
    std::shared_ptr<VevirOduzScanEventPump> pump_;
    std::stop_source reopen_;
    bool reopening_ = false;
};

} // namespace corvane
