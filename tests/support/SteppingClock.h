#pragma once

#include "platform/concurrency/Clock.h"

#include <QDateTime>

#include <algorithm>
#include <mutex>
#include <vector>

namespace corvane::test {

// A clock whose sleeps end at once by moving its monotonic time to their deadline, so code
// that waits can run through without the test driving it. Each deadline slept to is kept.
class SteppingClock final : public Clock {
public:
    explicit SteppingClock(QDateTime now = QDateTime::currentDateTimeUtc())
        : now_(std::move(now))
    {
    }

    QDateTime now() const override { return now_; }
    TimePoint monotonicNow() const override
    {
        std::lock_guard lock(mutex_);
        return monotonic_;
    }
    bool sleepUntil(TimePoint deadline, std::stop_token stop) override
    {
        if (stop.stop_requested())
            return false;
        std::lock_guard lock(mutex_);
        deadlines_.push_back(deadline);
        monotonic_ = std::max(monotonic_, deadline);
        return true;
    }

    // Moves the monotonic time on, as slow work would.
    void advance(Duration duration)
    {
        std::lock_guard lock(mutex_);
        monotonic_ += duration;
    }

    // Every deadline slept to, as time since the clock's start.
    std::vector<Duration> sleptTo() const
    {
        std::lock_guard lock(mutex_);
        std::vector<Duration> since;
        for (const TimePoint deadline : deadlines_)
            since.push_back(deadline - TimePoint{});
        return since;
    }

private:
    QDateTime now_;
    mutable std::mutex mutex_;
    TimePoint monotonic_{};
    std::vector<TimePoint> deadlines_;
};

} // namespace corvane::test
