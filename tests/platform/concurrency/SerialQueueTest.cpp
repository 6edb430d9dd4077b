/*
 * Tests a queue that runs its jobs one at a time in the background, in the order posted or, for
 * delayed jobs, by due time. Jobs leave their traces in a log or in counters, and the test calls
 * drain() before it looks at them. Delayed jobs use a manual clock, so they become due only when
 * the test advances it. Other tests cover jobs that throw, jobs stopped before they start,
 * destroying the queue, and jobs that use their own queue.
 */
#include "platform/concurrency/SerialQueue.h"

#include "platform/concurrency/ManualClock.h"
#include "platform/foundation/AppError.h"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

namespace corvane {
namespace {

using namespace std::chrono_literals;

// Counts jobs that found another job of the same queue still running.
class OverlapDetector {
public:
    void enter()
    {
        // fetch_add returns the value from before, so anything but 0 means another job was still
        // between enter() and leave().
        if (active_.fetch_add(1) != 0)
            ++overlaps_;
    }
    void leave() { active_.fetch_sub(1); }
    int overlaps() const { return overlaps_.load(); }

private:
    std::atomic<int> active_{0};
    std::atomic<int> overlaps_{0};
};

// What the jobs of one test have done, in the order they did it.
class RunLog {
public:
    void add(const std::string& entry)
    {
        std::lock_guard lock(mutex_);
        entries_.push_back(entry);
    }
    std::vector<std::string> entries() const
    {
        std::lock_guard lock(mutex_);
        // Returns a copy made under the lock, so the caller can compare it while jobs go on
        // adding.
        return entries_;
    }

private:
    mutable std::mutex mutex_;
    std::vector<std::string> entries_;
};

TEST(SerialQueueTest, RunsJobsOneAtATimeInEachProducersOrder)
{
    constexpr int producers = 4;
    constexpr int jobsPerProducer = 250;
    SerialQueue queue(QStringLiteral("test-serial"));
    OverlapDetector overlap;
    // Touched only by the queue's jobs, so without a lock, as an actor's state would be.
    std::vector<std::vector<int>> seen(producers);

    std::vector<std::thread> threads;
    for (int p = 0; p < producers; ++p) {
        threads.emplace_back([&, p] {
            for (int i = 0; i < jobsPerProducer; ++i) {
                queue.post([&, p, i] {
                    overlap.enter();
                    seen[p].push_back(i);
                    overlap.leave();
                });
            }
        });
    }
    // All producers must have finished posting before drain(), or it could return while jobs are
    // still being added.
    for (auto& thread : threads)
        thread.join();
    queue.drain();

    EXPECT_EQ(overlap.overlaps(), 0);
    // Only the order within one producer is fixed; how the four mix depends on how their threads
    // are scheduled.
    for (int p = 0; p < producers; ++p) {
        ASSERT_EQ(seen[p].size(), static_cast<size_t>(jobsPerProducer)) << "producer " << p;
        for (int i = 0; i < jobsPerProducer; ++i)
            EXPECT_EQ(seen[p][i], i) << "producer " << p;
    }
}

TEST(SerialQueueTest, SubmitHandsBackResultOrException)
{
    enum class Outcome { Value, Cancelled, OtherError };
    struct Case {
        const char* name;
        std::function<int()> job;
        Outcome outcome;
    };
    const Case cases[] = {
        {"value", [] { return 42; }, Outcome::Value},
        {"cancellation", []() -> int { throw CancellationError(); }, Outcome::Cancelled},
        {"other error", []() -> int { throw std::runtime_error("disk gone"); }, Outcome::OtherError},
    };
    // One queue serves all the cases, so a job that throws must also leave it fit for the next
    // one.
    SerialQueue queue;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QFuture<int> future = queue.submit(c.job);
        switch (c.outcome) {
        case Outcome::Value:
            EXPECT_EQ(future.result(), 42);
            break;
        case Outcome::Cancelled:
            // Waiting rethrows what the job threw, with its type kept, so callers can tell a
            // cancellation from a real failure.
            EXPECT_THROW(future.waitForFinished(), CancellationError);
            break;
        case Outcome::OtherError:
            EXPECT_THROW(future.waitForFinished(), std::runtime_error);
            break;
        }
    }
    // A void job reports completion only.
    bool ran = false;
    queue.submit([&] { ran = true; }).waitForFinished();
    EXPECT_TRUE(ran);
}

TEST(SerialQueueTest, FailingJobDoesNotStopTheQueue)
{
    SerialQueue queue;
    RunLog log;
    queue.post([] { throw std::runtime_error("first fails"); });
    // Not derived from std::exception, so a queue that caught only that type would let this one
    // escape on its worker.
    queue.post([] { throw 7; });
    queue.post([&] { log.add("third"); });
    queue.drain();
    EXPECT_EQ(log.entries(), std::vector<std::string>{"third"});
}

TEST(SerialQueueTest, DelayedJobsRunInOrderOfTheirTime)
{
    ManualClock clock;
    SerialQueue queue(QStringLiteral("test-delayed"), &clock);
    RunLog log;

    // Posted with the later one first, so that posting order and due order differ.
    queue.postAfter(10s, [&](std::stop_token) { log.add("after 10s"); });
    queue.postAfter(5s, [&](std::stop_token) { log.add("after 5s"); });
    queue.post([&] { log.add("now"); });
    // Waits only for work that is due. Waiting for the delayed jobs as well would never end,
    // because the clock stands still.
    queue.drain();
    EXPECT_EQ(log.entries(), std::vector<std::string>{"now"});

    // The worker sleeps on the clock towards the 5 s job.
    ASSERT_TRUE(clock.waitForSleepers(1));
    // One millisecond short of the 5 s job, so the log must not change; the next step of 1 ms
    // makes it due.
    clock.advance(4999ms);
    queue.drain();
    EXPECT_EQ(log.entries(), std::vector<std::string>{"now"});

    clock.advance(1ms);
    // A job posted now comes after the one that became due at this instant.
    queue.post([&] { log.add("posted at 5s"); });
    queue.drain();
    EXPECT_EQ(log.entries(), (std::vector<std::string>{"now", "after 5s", "posted at 5s"}));

    clock.advance(1h);
    queue.drain();
    EXPECT_EQ(log.entries(), (std::vector<std::string>{"now", "after 5s", "posted at 5s", "after 10s"}));
}

TEST(SerialQueueTest, StoppedDelayedJobNeverRunsAndTheNextOneDoes)
{
    // A new request stops the pending one and schedules another.
    ManualClock clock;
    SerialQueue queue({}, &clock);
    RunLog log;

    // postAfter() hands back the stop source of this one job, so stopping it leaves the second
    // job's token alone.
    std::stop_source first = queue.postAfter(30s, [&](std::stop_token) { log.add("first"); });
    first.request_stop();
    queue.postAfter(30s, [&](std::stop_token stop) { log.add(stop.stop_requested() ? "second stopped" : "second"); });

    clock.advance(30s);
    queue.drain();
    EXPECT_EQ(log.entries(), std::vector<std::string>{"second"});
}

TEST(SerialQueueTest, DestructionRunsDueJobsAndDropsWaitingOnes)
{
    // Declared before the queue, which keeps a pointer to it, so it is destroyed after the queue.
    ManualClock clock;
    std::atomic<int> plainJobs{0};
    std::atomic<bool> delayedRan{false};
    QFuture<int> submitted;
    {
        SerialQueue queue({}, &clock);
        for (int i = 0; i < 100; ++i)
            queue.post([&] { ++plainJobs; });
        // The future lives outside the inner scope, so its result can still be read when the queue
        // is gone.
        submitted = queue.submit([] { return 7; });
        // The clock is never advanced, so this job cannot become due; the destructor has to drop
        // it, as waiting for it would never end.
        queue.postAfter(1h, [&](std::stop_token) { delayedRan = true; });
    }
    EXPECT_EQ(plainJobs.load(), 100);
    EXPECT_EQ(submitted.result(), 7);
    EXPECT_FALSE(delayedRan.load());
}

TEST(SerialQueueTest, JobsMayPostToTheirOwnQueueAndDrainThere)
{
    SerialQueue queue;
    RunLog log;
    EXPECT_FALSE(queue.isCurrent());
    queue.post([&] {
        log.add(queue.isCurrent() ? "outer on queue" : "outer elsewhere");
        // Only queued at this point: jobs do not nest, so the inner one runs after the outer one
        // has returned, and "outer done" comes before "inner" in the log.
        queue.post([&] { log.add("inner"); });
        // Waiting for itself would never end; it must return at once.
        queue.drain();
        log.add("outer done");
    });
    queue.drain();
    // The inner job is posted while the outer one runs, so the first drain() may not cover it; the
    // second one does.
    queue.drain();
    EXPECT_EQ(log.entries(), (std::vector<std::string>{"outer on queue", "outer done", "inner"}));
}

} // namespace
} // namespace corvane
