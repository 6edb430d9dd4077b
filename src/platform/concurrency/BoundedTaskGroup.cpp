#include "platform/concurrency/BoundedTaskGroup.h"

#include "platform/concurrency/BackgroundPool.h"
#include "platform/concurrency/BackgroundThreadPriority.h"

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

BoundedTaskGroup::BoundedTaskGroup(int maxConcurrent, QThreadPool* pool, PoolUse poolUse, NextJob nextJob)
    : maxConcurrent_(maxConcurrent < 1 ? 1 : maxConcurrent)
    , pool_(pool ? pool : &backgroundPool())
    , poolUse_(poolUse)
    , nextJob_(nextJob)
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

    std::size_t next = 0;
    // Read and changed under the state's lock only.
    std::size_t jobCount = count;
    const bool workersTakeNext = nextJob_ == NextJob::takenByWorker;
    // `onPoolThread` is false where the calling thread runs a job itself: it must go back to
    // handling results instead.
    const auto runOne = [&](std::size_t index, bool onPoolThread) {
        // The pool may be one of a tool's own, its threads made by whichever thread started them.
        if (onPoolThread)
            lowerCurrentThreadBelowGuiThread();
        for (;;) {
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
            if (onPoolThread && workersTakeNext && next < jobCount && !state.firstError
                && !state.groupStop.stop_requested()) {
                index = next++;
                state.changed.notify_all();
                continue;
            }
            --state.running;
            ++state.completions;
            state.changed.notify_all();
            return;
        }
    };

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

        const bool mayStart = next < jobCount && !state.firstError && !state.groupStop.stop_requested()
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
                pool_->start([&runOne, index] { runOne(index, true); });
            else
                started = pool_->tryStart([&runOne, index] { runOne(index, true); });
            lock.lock();
            if (started) {
                poolFullAt.reset();
            } else if (state.running == 1) {
                lock.unlock();
                runOne(index, false);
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
            jobCount += more;
            continue;
        }

        if (state.running == 0)
            break;
        const std::uint64_t seen = state.completions;
        state.changed.wait(lock, [&] { return state.completions != seen || !state.finished.empty(); });
    }

    if (state.firstError)
        std::rethrow_exception(state.firstError);
    if (next < jobCount || extensionSkipped)
        throw CancellationError();
}

} // namespace corvane
