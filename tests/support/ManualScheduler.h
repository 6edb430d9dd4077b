#pragma once

#include <QtGlobal>

#include <functional>
#include <map>

namespace corvane::test {

// A clock of the test's own for code that runs work "after so many milliseconds" (the desk
// flip's scheduler): the work runs only when the test moves time forward.
class ManualScheduler {
public:
    std::function<void(int, std::function<void()>)> scheduler()
    {
        return [this](int ms, std::function<void()> work) { queue_.emplace(now_ + ms, std::move(work)); };
    }

    void advance(int ms)
    {
        const qint64 until = now_ + ms;
        while (!queue_.empty() && queue_.begin()->first <= until) {
            auto node = queue_.extract(queue_.begin());
            now_ = node.key();
            node.mapped()();
        }
        now_ = until;
    }

private:
    qint64 now_ = 0;
    std::multimap<qint64, std::function<void()>> queue_;
};

} // namespace corvane::test
