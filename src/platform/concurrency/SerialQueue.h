#pragma once

#include <QFuture>
#include <QPromise>
#include <QString>

#include <chrono>
#include <exception>
#include <functional>
#include <memory>
#include <stop_token>
#include <type_traits>

namespace corvane {

class Clock;

// Runs jobs one at a time, in the order they become due, on one worker thread of
// its own: the state a job touches needs no lock as long as only this queue's jobs
// touch it.
//
// Destroying the queue runs every job that is already due and drops the delayed
// jobs still waiting for their time; a job that is running is not interrupted.
class SerialQueue {
public:
    // `clock` decides when delayed jobs are due (the system clock when null) and
    // must outlive the queue.
    explicit SerialQueue(const QString& name = {}, Clock* clock = nullptr);
    ~SerialQueue();

    SerialQueue(const SerialQueue&) = delete;
    SerialQueue& operator=(const SerialQueue&) = delete;

    // Runs the job after every job posted before it. An exception that leaves the
    // job is logged and the queue goes on.
    void post(std::function<void()> job);

    // Runs the job once `delay` has passed on the queue's clock, unless the returned
    // source is stopped first; the job gets the same stop token to check while it runs.
    std::stop_source postAfter(std::chrono::steady_clock::duration delay, std::function<void(std::stop_token)> job);

    // Like post(), and hands back the job's result or exception through a future.
    template <typename Job>
    auto submit(Job&& job) -> QFuture<std::invoke_result_t<std::decay_t<Job>&>>;

    // Blocks until every job that was due when it was called has run. Does nothing
    // on the queue's own thread, where waiting would never end.
    void drain();

    // True on the queue's worker thread, i.e. inside one of its jobs.
    bool isCurrent() const;

    const QString& name() const;

private:
    struct State;
    std::unique_ptr<State> state_;
};

template <typename Job>
auto SerialQueue::submit(Job&& job) -> QFuture<std::invoke_result_t<std::decay_t<Job>&>>
{
    using Result = std::invoke_result_t<std::decay_t<Job>&>;
    // Shared because std::function needs a copyable callable and QPromise is move-only.
    auto promise = std::make_shared<QPromise<Result>>();
    QFuture<Result> future = promise->future();
    promise->start();
    post([promise, job = std::forward<Job>(job)]() mutable {
        try {
            if constexpr (std::is_void_v<Result>)
                job();
            else
                promise->addResult(job());
        } catch (...) {
            promise->setException(std::current_exception());
        }
        promise->finish();
    });
    return future;
}

} // namespace corvane
