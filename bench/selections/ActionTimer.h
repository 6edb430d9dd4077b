#pragma once

#include <QString>

#include <functional>
#include <vector>

class QQuickWindow;

namespace corvane::bench {

// Times actions as the GUI thread lives them: the call itself, then the events it posted (work
// handed back from the pool, queued signals, deferred deletes) until the pool is idle and no event
// is left, then the shown window's next frame (its layout, the rows its lists build for the room
// they have, the drawing). Only the time spent on the GUI thread counts, never the time spent
// waiting for a worker or for the frame to be due.
// The time is the wall clock's, as a person waiting on the page lives it: on a busy machine it
// takes in the moments another thread or process held the GUI thread's core, so each timing also
// tells the CPU time the GUI thread used, the page faults it waited on the disk for, the times it
// was preempted and the times it blocked.
class ActionTimer {
public:
    struct Timing {
        QString tool;
        QString action;
        double milliseconds = 0;
    };

    explicit ActionTimer(double limitMilliseconds);

    // Runs `action` and what it posts; `settled` (none: always) says when its work is done.
    double time(const QString& tool, const QString& action, const std::function<void()>& run,
                const std::function<bool()>& settled = {});
    // Handles what is pending and draws the shown window without timing it, such as a scan's
    // result being loaded.
    static void settle(const std::function<bool()>& settled = {});
    // The window each action (and each settle) ends with a frame of; none: no frame.
    static void setShownWindow(QQuickWindow* window);

    const std::vector<Timing>& timings() const { return timings_; }
    // The timings over the limit.
    std::vector<Timing> overLimit() const;
    double limit() const { return limit_; }

private:
    double limit_;
    std::vector<Timing> timings_;
};

} // namespace corvane::bench
