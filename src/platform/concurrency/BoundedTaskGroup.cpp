#include "platform/concurrency/BoundedTaskGroup.h"

#include "platform/foundation/AppError.h"

#include <QThreadPool>

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <exception>
#include <mutex>

namespace corvane {

namespace {

// What the jobs share with the calling thread for one run.
struct RunState {
    std::mutex mutex;
    std::condition_variable changed;
    std::deque<std::size_t> finished;
    std::size_t running = 0;
    std::uint64_t completions = 0;
    std::exception_ptr firstError;
    std::stop_source groupStop;

    // Keeps only the first error, then tells the running jobs to stop.
    void fail(std::exception_ptr error)
    {
        {
            std::lock_guard lock(mutex);
            if (!firstError)
                firstError = std::move(error);
        }
        // Outside the lock: stop callbacks of the jobs may run here.
        groupStop.request_stop();
    }
};

} // namespace

BoundedTaskGroup::BoundedTaskGroup(int maxConcurrent, QThreadPool* pool, PoolUse poolUse)
    : maxConcurrent_(maxConcurrent < 1 ? 1 : maxConcurrent)
    , pool_(pool ? pool : QThreadPool::globalInstance())
    , poolUse_(poolUse)
{
}

void BoundedTaskGroup::run(std::size_t count, const Job& job, const FinishHandler& onFinished,
                           std::stop_token stop) const
{
    run(count, Extension(), job, onFinished, std::move(stop));
}

void BoundedTaskGroup::run(std::size_t count, const Extension& extend, const Job& job, const FinishHandler& onFinished,
                           std::stop_token stop) const
{
    if (stop.stop_requested())
        throw CancellationError();

    RunState state;
    std::stop_callback forwardStop(stop, [&state] { state.groupStop.request_stop(); });

    const auto runOne = [&state, &job](std::size_t index) {
        bool succeeded = false;
        try {
            job(index, state.groupStop.get_token());
            succeeded = true;
        } catch (...) {
            state.fail(std::current_exception());
        }
        // Notify while holding the lock: once `running` reaches zero the caller may
        // return and destroy the state.
        std::lock_guard lock(state.mutex);
        if (succeeded)
            state.finished.push_back(index);
        --state.running;
        ++state.completions;
        state.changed.notify_all();
    };

    std::size_t next = 0;
    // Set when the pool had no thread for us: wait for one of our jobs to finish
    // before asking again instead of spinning.
    std::optional<std::uint64_t> poolFullAt;
    bool extensionPending = static_cast<bool>(extend);
    bool extensionSkipped = false;
    std::unique_lock lock(state.mutex);
    for (;;) {
        while (!state.finished.empty()) {
            const std::size_t index = state.finished.front();
            state.finished.pop_front();
            if (!onFinished)
                continue;
            lock.unlock();
            try {
                onFinished(index);
            } catch (...) {
                state.fail(std::current_exception());
            }
            lock.lock();
        }

        const bool mayStart = next < count && !state.firstError && !state.groupStop.stop_requested()
            && state.running < static_cast<std::size_t>(maxConcurrent_)
            && (!poolFullAt || *poolFullAt != state.completions);
        if (mayStart) {
            const std::size_t index = next++;
            ++state.running;
            lock.unlock();
            // A thread whose job has just ended may not be back in the pool yet: on a reserved
            // pool the next job waits for it rather than for the next job to end.
            bool started = true;
            if (poolUse_ == PoolUse::reserved)
                pool_->start([&runOne, index] { runOne(index); });
            else
                started = pool_->tryStart([&runOne, index] { runOne(index); });
            lock.lock();
            if (started) {
                poolFullAt.reset();
            } else if (state.running == 1) {
                lock.unlock();
                runOne(index);
                lock.lock();
            } else {
                --state.running;
                --next;
                poolFullAt = state.completions;
            }
            continue;
        }

        if (extensionPending) {
            extensionPending = false;
            if (state.firstError || state.groupStop.stop_requested()) {
                extensionSkipped = true;
                continue;
            }
            lock.unlock();
            std::size_t more = 0;
            try {
                more = extend();
            } catch (...) {
                state.fail(std::current_exception());
            }
            lock.lock();
            count += more;
            continue;
        }

        if (state.running == 0)
            break;
        const std::uint64_t seen = state.completions;
        state.changed.wait(lock, [&] { return state.completions != seen || !state.finished.empty(); });
    }

    if (state.firstError)
        std::rethrow_exception(state.firstError);
    if (next < count || extensionSkipped)
        throw CancellationError();
}

} // namespace corvane
