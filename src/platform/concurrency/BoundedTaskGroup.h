#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <stop_token>
#include <type_traits>
#include <utility>
#include <vector>

class QThreadPool;

namespace corvane {

// Runs `count` indexed jobs on a thread pool, at most `maxConcurrent` at once, and
// blocks the calling thread until they are done (so never call it on the GUI thread).
//
// - After the first exception, or once `stop` is requested, no further job starts;
//   the jobs already running get a stopped token and are waited for.
// - The first exception to happen is rethrown; a stop that kept jobs from starting
//   throws CancellationError. A stop that came after every job had started does not.
// - When the pool has no free thread and none of this group's jobs is running, the
//   calling thread runs the job itself, so a group started from inside the same pool
//   cannot wait for a thread that never comes. A pool reserved for the group instead
//   queues the job until one of its threads is free.
// - By default the calling thread starts each next job once it has handled the finished
//   one. With `NextJob::takenByWorker`, a thread whose job ended goes on with the next one
//   at once, and the calling thread only handles what finished: many short jobs then never
//   wait for the caller to wake, at the price of jobs starting before earlier results were
//   handled.
class BoundedTaskGroup {
public:
    enum class PoolUse {
        shared, // other work may hold the pool's threads
        reserved, // only this group runs there, and the pool has a thread for every slot
    };
    enum class NextJob {
        startedByCaller,
        takenByWorker,
    };

    using Job = std::function<void(std::size_t index, std::stop_token stop)>;
    using FinishHandler = std::function<void(std::size_t index)>;
    // Runs on the calling thread while the first jobs work; returns how many jobs follow them.
    using Extension = std::function<std::size_t()>;

    // `pool` defaults to the application's background pool; `maxConcurrent` below 1 counts as 1.
    explicit BoundedTaskGroup(int maxConcurrent, QThreadPool* pool = nullptr, PoolUse poolUse = PoolUse::shared,
                              NextJob nextJob = NextJob::startedByCaller);

    int maxConcurrent() const { return maxConcurrent_; }

    // `onFinished` runs on the calling thread, one call at a time, in the order the
    // jobs finish; it is not called for a job that threw.
    void run(std::size_t count, const Job& job, const FinishHandler& onFinished = {}, std::stop_token stop = {}) const;

    // As run(), for work whose later jobs are still being worked out: once the first of the
    // `count` jobs have started, `extend` runs once on the calling thread, and the jobs it
    // announces (indices from `count` on) start as slots free up. It must have prepared
    // whatever those jobs read before it returns. An exception from it ends the group like a
    // job's; a stop before it could run throws CancellationError.
    void run(std::size_t count, const Extension& extend, const Job& job, const FinishHandler& onFinished = {},
             std::stop_token stop = {}) const;

    // The jobs' results in input order.
    template <typename Function>
    auto map(std::size_t count, Function&& job, std::stop_token stop = {}) const
        -> std::vector<std::invoke_result_t<Function&, std::size_t, std::stop_token>>;

    // Hands each result to `onResult(index, result)` on the calling thread as soon as
    // its job finishes.
    template <typename Function, typename ResultHandler>
    void forEachAsFinished(std::size_t count, Function&& job, ResultHandler&& onResult,
                           std::stop_token stop = {}) const;

private:
    int maxConcurrent_;
    QThreadPool* pool_;
    PoolUse poolUse_;
    NextJob nextJob_;
};

template <typename Function>
auto BoundedTaskGroup::map(std::size_t count, Function&& job, std::stop_token stop) const
    -> std::vector<std::invoke_result_t<Function&, std::size_t, std::stop_token>>
{
    using Result = std::invoke_result_t<Function&, std::size_t, std::stop_token>;
    // Each job writes only its own slot, so they need no lock. (Not "slots": Qt defines that word as a macro.)
    std::vector<std::optional<Result>> resultSlots(count);
    run(
        count,
        [&](std::size_t index, std::stop_token jobStop) { resultSlots[index].emplace(job(index, std::move(jobStop))); },
        {}, std::move(stop));
    std::vector<Result> results;
    results.reserve(count);
    for (auto& slot : resultSlots)
        results.push_back(std::move(*slot));
    return results;
}

template <typename Function, typename ResultHandler>
void BoundedTaskGroup::forEachAsFinished(std::size_t count, Function&& job, ResultHandler&& onResult,
                                         std::stop_token stop) const
{
    using Result = std::invoke_result_t<Function&, std::size_t, std::stop_token>;
    std::vector<std::optional<Result>> resultSlots(count);
    run(
        count,
        [&](std::size_t index, std::stop_token jobStop) { resultSlots[index].emplace(job(index, std::move(jobStop))); },
        [&](std::size_t index) {
            onResult(index, std::move(*resultSlots[index]));
            resultSlots[index].reset();
        },
        std::move(stop));
}

} // namespace corvane
