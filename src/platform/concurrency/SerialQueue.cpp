#include "platform/concurrency/SerialQueue.h"

#include "platform/concurrency/BackgroundThreadPriority.h"
#include "platform/concurrency/Clock.h"
#include "platform/foundation/Logging.h"

#include <condition_variable>
#include <map>
#include <mutex>
#include <thread>
#include <utility>

#include <pthread.h>

namespace corvane {

namespace {

CORVANE_LOGGING_CATEGORY(lcSerialQueue, "SerialQueue")

struct Job {
    std::function<void()> run;
    // Stopped when a delayed job's owner no longer wants it.
    std::stop_token cancelled;
};

// Jobs are ordered by the time they become due, then by the order they were posted;
// a job posted for now is due at once, so plain posts keep their order.
using JobKey = std::pair<Clock::TimePoint, std::uint64_t>;

} // namespace

struct SerialQueue::State {
    QString name;
    Clock* clock = nullptr;

    std::mutex mutex;
    std::condition_variable_any jobAdded;
    std::map<JobKey, Job> jobs;
    std::uint64_t nextSequence = 0;
    // Interrupts the worker's sleep towards a delayed job when something new arrives.
    std::stop_source sleepInterrupt;
    bool stopping = false;

    std::thread::id workerId;
    std::thread worker;

    void enqueue(Clock::Duration delay, Job job)
    {
        std::lock_guard lock(mutex);
        jobs.emplace(JobKey{clock->monotonicNow() + delay, nextSequence++}, std::move(job));
        sleepInterrupt.request_stop();
        jobAdded.notify_one();
    }

    void runGuarded(const std::function<void()>& run) const
    {
        try {
            run();
        } catch (const std::exception& error) {
            qCWarning(lcSerialQueue) << "job on" << name << "failed:" << error.what();
        } catch (...) {
            qCWarning(lcSerialQueue) << "job on" << name << "failed with an unknown exception";
        }
    }

    void work()
    {
        lowerCurrentThreadBelowGuiThread();
        if (!name.isEmpty()) {
            // The kernel keeps at most 15 bytes of a thread's name.
            pthread_setname_np(pthread_self(), name.toUtf8().left(15).constData());
        }
        std::unique_lock lock(mutex);
        for (;;) {
            if (jobs.empty()) {
                if (stopping)
                    return;
                jobAdded.wait(lock, [this] { return stopping || !jobs.empty(); });
                continue;
            }
            auto next = jobs.begin();
            const Clock::TimePoint due = next->first.first;
            if (due > clock->monotonicNow()) {
                if (stopping) {
                    // Only delayed jobs can still be waiting; nobody will be there for them.
                    jobs.clear();
                    return;
                }
                sleepInterrupt = std::stop_source();
                const std::stop_token interrupt = sleepInterrupt.get_token();
                lock.unlock();
                clock->sleepUntil(due, interrupt);
                lock.lock();
                continue;
            }
            Job job = std::move(next->second);
            jobs.erase(next);
            lock.unlock();
            if (!job.cancelled.stop_requested())
                runGuarded(job.run);
            // The job's captures go away outside the lock: their destructors may post.
            job = {};
            lock.lock();
        }
    }
};

SerialQueue::SerialQueue(const QString& name, Clock* clock)
    : state_(std::make_unique<State>())
{
    state_->name = name;
    state_->clock = clock ? clock : &Clock::system();
    std::lock_guard lock(state_->mutex);
    state_->worker = std::thread([state = state_.get()] { state->work(); });
    state_->workerId = state_->worker.get_id();
}

SerialQueue::~SerialQueue()
{
    {
        std::lock_guard lock(state_->mutex);
        state_->stopping = true;
        const Clock::TimePoint now = state_->clock->monotonicNow();
        std::erase_if(state_->jobs, [now](const auto& entry) { return entry.first.first > now; });
        state_->sleepInterrupt.request_stop();
        state_->jobAdded.notify_one();
    }
    state_->worker.join();
}

void SerialQueue::post(std::function<void()> job)
{
    state_->enqueue({}, Job{std::move(job), {}});
}

std::stop_source SerialQueue::postAfter(std::chrono::steady_clock::duration delay,
                                        std::function<void(std::stop_token)> job)
{
    std::stop_source source;
    std::stop_token token = source.get_token();
    state_->enqueue(delay, Job{[job = std::move(job), token] { job(token); }, token});
    return source;
}

void SerialQueue::drain()
{
    if (isCurrent())
        return;
    submit([] {}).waitForFinished();
}

bool SerialQueue::isCurrent() const
{
    return std::this_thread::get_id() == state_->workerId;
}

const QString& SerialQueue::name() const
{
    return state_->name;
}

} // namespace corvane
