#pragma once

#include "ui/MotionScheduler.h"

#include <map>
#include <memory>

namespace corvane::test {

// A clock and scheduler of our own: delayed work runs only when the test moves time on,
// in order of its due time; cancelled work never runs.
class ManualMotionClock {
public:
    explicit ManualMotionClock(double start = 0)
        : now_(start)
    {
    }

    MotionClock clock()
    {
        return [this] { return now_; };
    }

    MotionScheduler scheduler()
    {
        return [this](double seconds, std::function<void()> work) -> CancelDelayedWork {
            const auto id = nextId_++;
            queue_.emplace(std::make_pair(now_ + seconds, id), std::move(work));
            return [this, at = now_ + seconds, id] { queue_.erase(std::make_pair(at, id)); };
        };
    }

    double now() const { return now_; }
    size_t pending() const { return queue_.size(); }

    void advance(double seconds)
    {
        const double until = now_ + seconds;
        while (!queue_.empty() && queue_.begin()->first.first <= until + 1e-9) {
            auto node = queue_.extract(queue_.begin());
            now_ = node.key().first;
            node.mapped()();
        }
        now_ = until;
    }

private:
    double now_;
    long nextId_ = 0;
    std::map<std::pair<double, long>, std::function<void()>> queue_;
};

} // namespace corvane::test
