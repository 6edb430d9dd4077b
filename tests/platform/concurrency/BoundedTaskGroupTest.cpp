/*
 * Tests how a bounded group spreads indexed jobs over a thread pool: the limit on jobs running
 * together, the order of results, the calling thread as the place where results are handled, and
 * the ways a group ends early. Jobs and handlers record what they did in atomics, meters and
 * vectors, and the test reads these once run() or map() has returned or thrown. Several tests make
 * jobs wait for each other through promises, so that a wrong schedule shows up as a timed-out
 * wait.
 */
#include "platform/concurrency/BoundedTaskGroup.h"

#include "platform/foundation/AppError.h"

#include <QThreadPool>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <mutex>
#include <set>
#include <stdexcept>
#include <thread>
#include <vector>

namespace corvane {
namespace {

// Tracks how many jobs run at the same moment and the most there ever were.
class ConcurrencyMeter {
public:
    void enter()
    {
        // Raises the peak without a lock. When the exchange fails, peak is reloaded with the
        // stored value: with now at 3 and another thread having just stored 4, the loop sees that
        // 3 is not above 4 and ends, so the peak never drops.
        const int now = ++active_;
        int peak = peak_.load();
        while (now > peak && !peak_.compare_exchange_weak(peak, now)) {}
    }
    void leave() { --active_; }
    int active() const { return active_.load(); }
    int peak() const { return peak_.load(); }

private:
    std::atomic<int> active_{0};
    std::atomic<int> peak_{0};
};

// The tests that use this pool share its setup, and TearDown waits for its threads before the next
// test gets a new fixture.
class BoundedTaskGroupTest : public ::testing::Test {
protected:
    // Six threads are more than any group on this pool can use at once (the largest is five jobs
    // under a limit of ten), so it is the group's limit that keeps the measured peak down, not the
    // size of the pool.
    void SetUp() override { pool.setMaxThreadCount(6); }
    void TearDown() override { pool.waitForDone(); }

    QThreadPool pool;
};

TEST_F(BoundedTaskGroupTest, MapKeepsInputOrderAndTheLimit)
{
    using NextJob = BoundedTaskGroup::NextJob;
    struct Case {
        std::size_t count;
        int limit;
        NextJob nextJob;
    };
    // Includes the edges: no jobs at all, a limit above the number of jobs, and a limit of 0,
    // which has to behave like 1.
    const Case cases[] = {{0, 3, NextJob::startedByCaller},  {1, 1, NextJob::startedByCaller},
                          {10, 1, NextJob::startedByCaller}, {10, 3, NextJob::startedByCaller},
                          {64, 4, NextJob::startedByCaller}, {5, 10, NextJob::startedByCaller},
                          {7, 0, NextJob::startedByCaller},  {10, 1, NextJob::takenByWorker},
                          {64, 4, NextJob::takenByWorker},   {5, 10, NextJob::takenByWorker}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.count << " jobs, at most " << c.limit << ", next taken by "
                                        << (c.nextJob == NextJob::takenByWorker ? "worker" : "caller"));
        ConcurrencyMeter meter;
        // One counter for each index, so a job run twice is told apart from one that was skipped.
        std::vector<std::atomic<int>> runs(c.count);
        const BoundedTaskGroup group(c.limit, &pool, BoundedTaskGroup::PoolUse::shared, c.nextJob);

        const std::vector<std::size_t> squares = group.map(c.count, [&](std::size_t i, std::stop_token) {
            meter.enter();
            ++runs[i];
            // Later jobs finish first now and then, so that finishing order differs from input order.
            if (i % 3 == 0)
                std::this_thread::yield();
            meter.leave();
            return i * i;
        });

        ASSERT_EQ(squares.size(), c.count);
        for (std::size_t i = 0; i < c.count; ++i) {
            EXPECT_EQ(squares[i], i * i);
            EXPECT_EQ(runs[i].load(), 1) << "job " << i;
        }
        // For the case with limit 0 this allows a peak of max(0, 1) = 1.
        EXPECT_LE(meter.peak(), std::max(c.limit, 1));
    }
}

TEST_F(BoundedTaskGroupTest, ResultsAsTheyFinishArriveOnTheCallingThread)
{
    const BoundedTaskGroup group(3, &pool);
    const auto caller = std::this_thread::get_id();
    // A multiset keeps duplicates, so an index delivered twice would be counted as 2. It needs no
    // lock as long as the handler stays on the calling thread, which is what offThread checks.
    std::multiset<std::size_t> delivered;
    int offThread = 0;

    group.forEachAsFinished(
        20, [](std::size_t i, std::stop_token) { return QString::number(i); },
        [&](std::size_t index, QString&& text) {
            if (std::this_thread::get_id() != caller)
                ++offThread;
            EXPECT_EQ(text, QString::number(index));
            delivered.insert(index);
        });

    EXPECT_EQ(offThread, 0);
    ASSERT_EQ(delivered.size(), 20u);
    for (std::size_t i = 0; i < 20; ++i)
        EXPECT_EQ(delivered.count(i), 1u) << "index " << i;
}

TEST_F(BoundedTaskGroupTest, FirstErrorStopsLaunchingAndIsRethrownAfterRunningJobsEnd)
{
    using NextJob = BoundedTaskGroup::NextJob;
    struct Case {
        const char* name;
        int limit;
        NextJob nextJob;
    };
    const Case cases[] = {{"one at a time", 1, NextJob::startedByCaller},
                          {"four at a time", 4, NextJob::startedByCaller},
                          {"one at a time, taken by the worker", 1, NextJob::takenByWorker},
                          {"four at a time, taken by the workers", 4, NextJob::takenByWorker}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        constexpr std::size_t count = 40;
        // Jobs 0 to 4 succeed before this one. With a limit of 4, only jobs 6, 7 and 8 can share
        // the slots with it, so the check for jobs that must not run begins at 5 + 4 = 9; with a
        // limit of 1 it begins at 6.
        constexpr std::size_t failing = 5;
        ConcurrencyMeter meter;
        std::vector<std::atomic<bool>> ran(count);
        std::atomic<int> sawStop{0};
        const BoundedTaskGroup group(c.limit, &pool, BoundedTaskGroup::PoolUse::shared, c.nextJob);

        try {
            group.run(count, [&](std::size_t i, std::stop_token stop) {
                meter.enter();
                // Set before any branch, so jobs that throw are recorded as started too.
                ran[i] = true;
                if (i == failing) {
                    // Each way out of the job leaves the meter before throwing; otherwise the
                    // check for zero active jobs after run() would fail even though the job had
                    // ended.
                    meter.leave();
                    throw std::runtime_error("job five failed");
                }
                if (i > failing) {
                    // Later jobs hold their slot until five has failed, so every slot
                    // is taken until then; they are told to stop, and their
                    // cancellation must not hide the real error.
                    while (!stop.stop_requested())
                        std::this_thread::yield();
                    // Counted only after the stop was seen, so comparing it with the number of
                    // started later jobs shows that none of them ended without being told.
                    ++sawStop;
                    meter.leave();
                    throw CancellationError();
                }
                meter.leave();
            });
            ADD_FAILURE() << "no exception";
        } catch (const std::runtime_error& error) {
            EXPECT_STREQ(error.what(), "job five failed");
        }

        // The jobs refer to locals of this loop body, so run() may not let the error out while one
        // of them is still working.
        EXPECT_EQ(meter.active(), 0) << "every started job ended before run() returned";
        for (std::size_t i = 0; i <= failing; ++i)
            EXPECT_TRUE(ran[i].load()) << "job " << i;
        // Only the limit - 1 jobs after five that shared the slots with it may have run.
        for (std::size_t i = failing + static_cast<std::size_t>(c.limit); i < count; ++i)
            EXPECT_FALSE(ran[i].load()) << "job " << i << " started after the failure";
        int startedAfterFive = 0;
        for (std::size_t i = failing + 1; i < count; ++i)
            startedAfterFive += ran[i].load() ? 1 : 0;
        EXPECT_EQ(sawStop.load(), startedAfterFive) << "each of them saw the stop";
    }
}

TEST_F(BoundedTaskGroupTest, StopKeepsFurtherJobsFromStarting)
{
    // With one slot the jobs run strictly one after another, which makes the exact list of started
    // jobs below predictable.
    const BoundedTaskGroup group(1, &pool);

    std::stop_source before;
    before.request_stop();
    std::atomic<int> ranBefore{0};
    // The empty argument stands where other calls pass a result handler. No job failed here, yet
    // run() reports the stop by throwing, so a caller can tell an incomplete run from a finished
    // one.
    EXPECT_THROW(group.run(
                     5, [&](std::size_t, std::stop_token) { ++ranBefore; }, {}, before.get_token()),
                 CancellationError);
    EXPECT_EQ(ranBefore.load(), 0);

    // Stopped from inside job 3 (running one at a time): jobs 4.. never start.
    std::stop_source during;
    std::vector<std::size_t> ran;
    std::mutex mutex;
    EXPECT_THROW(group.run(
                     10,
                     [&](std::size_t i, std::stop_token) {
                         {
                             std::lock_guard lock(mutex);
                             ran.push_back(i);
                         }
                         // Job 3 itself still ends normally; the stop only matters when job 4
                         // would be next.
                         if (i == 3)
                             during.request_stop();
                     },
                     {}, during.get_token()),
                 CancellationError);
    EXPECT_EQ(ran, (std::vector<std::size_t>{0, 1, 2, 3}));

    // A stop that comes after the last job has started changes nothing.
    std::stop_source late;
    std::atomic<int> ranLate{0};
    EXPECT_NO_THROW(group.run(
        3,
        [&](std::size_t i, std::stop_token) {
            ++ranLate;
            // Job 2 is the last of three, so nothing is left to hold back and run() returns
            // normally.
            if (i == 2)
                late.request_stop();
        },
        {}, late.get_token()));
    EXPECT_EQ(ranLate.load(), 3);
}

TEST_F(BoundedTaskGroupTest, FailingResultHandlerStopsTheGroup)
{
    const BoundedTaskGroup group(1, &pool);
    std::atomic<int> ran{0};
    // Job 0 runs and is handled, job 1 runs, then its handler throws. That leaves the count at 2,
    // and the handler's own exception comes out of run().
    EXPECT_THROW(group.run(
                     10, [&](std::size_t, std::stop_token) { ++ran; },
                     [](std::size_t index) {
                         if (index == 1)
                             throw std::logic_error("handler refused");
                     }),
                 std::logic_error);
    EXPECT_EQ(ran.load(), 2) << "job 2 would start only after the handler of job 1";
}

TEST_F(BoundedTaskGroupTest, WorkerTakesTheNextJobWhileTheCallerHandlesAResult)
{
    // One slot: job 1 can only run while the handler of job 0 is still busy if the worker
    // started it, not the calling thread.
    QThreadPool own;
    // A single thread for a single slot: the worker that finished job 0 is the only one that can
    // go on to job 1.
    own.setMaxThreadCount(1);
    const BoundedTaskGroup group(1, &own, BoundedTaskGroup::PoolUse::reserved,
                                 BoundedTaskGroup::NextJob::takenByWorker);
    std::promise<void> secondRan;
    const std::shared_future<void> secondRanFuture = secondRan.get_future().share();
    const auto caller = std::this_thread::get_id();
    std::vector<std::size_t> handled;
    std::atomic<int> jobsOnCaller{0};

    group.run(
        3,
        [&](std::size_t i, std::stop_token) {
            if (std::this_thread::get_id() == caller)
                ++jobsOnCaller;
            if (i == 1)
                secondRan.set_value();
        },
        [&](std::size_t index) {
            EXPECT_EQ(std::this_thread::get_id(), caller);
            if (index == 0) {
                // Keeps the calling thread busy until job 1 has run. If that thread had to start
                // job 1 itself, this wait would use up its 30 seconds and the check would fail.
                EXPECT_EQ(secondRanFuture.wait_for(std::chrono::seconds(30)), std::future_status::ready);
            }
            handled.push_back(index);
        });

    // With one slot the jobs finish in index order, so the handlers see them in that order too.
    EXPECT_EQ(handled, (std::vector<std::size_t>{0, 1, 2}));
    EXPECT_EQ(jobsOnCaller.load(), 0);
}

// Covers the form of run() that takes a second function, which works out how many more jobs follow
// while the first ones are already running. The two sides wait for each other: the extension waits
// until the first jobs hold their slots, and those jobs wait until the extension is done.
TEST_F(BoundedTaskGroupTest, ExtensionRunsWhileTheFirstJobsWorkAndAddsJobs)
{
    struct Case {
        const char* name;
        std::size_t first;
        std::size_t more;
        int limit;
    };
    const Case cases[] = {
        {"two first, three more", 2, 3, 4}, {"none first", 0, 5, 4}, {"more first than slots", 6, 2, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::size_t total = c.first + c.more;
        ConcurrencyMeter meter;
        std::vector<std::atomic<int>> runs(total);
        std::atomic<int> firstStarted{0};
        std::promise<void> extended;
        const std::shared_future<void> extendedFuture = extended.get_future().share();
        // Written by the result handler alone. Only its size is checked, since several slots may
        // finish in any order.
        std::vector<std::size_t> finished;
        // A pool of its own, so no thread still busy with an earlier case keeps a first job
        // from starting (a shared pool would run it on the calling thread instead).
        QThreadPool own;
        own.setMaxThreadCount(c.limit);
        const BoundedTaskGroup group(c.limit, &own, BoundedTaskGroup::PoolUse::reserved);

        group.run(
            c.first,
            [&]() -> std::size_t {
                // Every slot the first jobs can take is taken before the later jobs are worked out.
                const int expected =
                    static_cast<int>(std::min<std::size_t>(c.first, static_cast<std::size_t>(c.limit)));
                while (firstStarted.load() < expected)
                    std::this_thread::yield();
                // Releases the first jobs, which hold their slots until this point.
                extended.set_value();
                // The added jobs continue the numbering: with 2 first and 3 more they get the
                // indices 2, 3 and 4.
                return c.more;
            },
            [&](std::size_t i, std::stop_token) {
                meter.enter();
                ++runs[i];
                // Only first jobs wait for the extension; an added job exists only because it has
                // already run.
                if (i < c.first) {
                    ++firstStarted;
                    // Held until the extension ran: it must run while they work, not after.
                    EXPECT_EQ(extendedFuture.wait_for(std::chrono::seconds(30)), std::future_status::ready);
                }
                meter.leave();
            },
            [&](std::size_t index) { finished.push_back(index); });

        EXPECT_LE(meter.peak(), c.limit);
        ASSERT_EQ(finished.size(), total);
        for (std::size_t i = 0; i < total; ++i)
            EXPECT_EQ(runs[i].load(), 1) << "job " << i;
    }
}

TEST_F(BoundedTaskGroupTest, FailingExtensionStopsTheGroup)
{
    const BoundedTaskGroup group(2, &pool);
    std::atomic<int> ran{0};
    EXPECT_THROW(group.run(
                     1, []() -> std::size_t { throw std::logic_error("planning failed"); },
                     [&](std::size_t, std::stop_token) { ++ran; }),
                 std::logic_error);
    // The one first job may or may not have started by the time the extension throws, so both 0
    // and 1 are right.
    EXPECT_LE(ran.load(), 1) << "no job announced by a failed extension starts";

    std::stop_source stopped;
    stopped.request_stop();
    bool extensionRan = false;
    // With no first jobs and a stop already requested, the group must throw without even asking
    // how many jobs would follow.
    EXPECT_THROW(group.run(
                     0,
                     [&]() -> std::size_t {
                         extensionRan = true;
                         return 1;
                     },
                     [](std::size_t, std::stop_token) {}, {}, stopped.get_token()),
                 CancellationError);
    EXPECT_FALSE(extensionRan);
}

TEST_F(BoundedTaskGroupTest, ReservedPoolStartsTheNextJobWhileOthersStillRun)
{
    // Exactly one thread per slot: the next job must get the thread of the job that ended,
    // while the other slot stays held.
    QThreadPool reserved;
    reserved.setMaxThreadCount(2);
    std::promise<void> lastRan;
    const std::shared_future<void> lastRanFuture = lastRan.get_future().share();
    std::atomic<int> ran{0};
    const BoundedTaskGroup group(2, &reserved, BoundedTaskGroup::PoolUse::reserved);

    group.run(3, [&](std::size_t i, std::stop_token) {
        ++ran;
        // Jobs 0 and 1 take both threads, and job 1 stays until job 2 has run. Job 2 can therefore
        // only use the thread that job 0 gave back; a group that waited for both to end would time
        // out here.
        if (i == 1) {
            EXPECT_EQ(lastRanFuture.wait_for(std::chrono::seconds(30)), std::future_status::ready);
        }
        if (i == 2)
            lastRan.set_value();
    });
    EXPECT_EQ(ran.load(), 3);
}

TEST_F(BoundedTaskGroupTest, GroupInsideAJobOfTheSamePoolFinishes)
{
    // The outer job holds the pool's only thread; the inner group must still finish
    // by running its jobs on the calling thread.
    QThreadPool single;
    single.setMaxThreadCount(1);
    std::atomic<int> innerRuns{0};
    std::atomic<bool> done{false};
    single.start([&] {
        const BoundedTaskGroup inner(4, &single);
        // A limit of 4 is only an upper bound; with no free thread in the pool, all eight jobs
        // still have to run.
        inner.run(8, [&](std::size_t, std::stop_token) { ++innerRuns; });
        done = true;
    });
    // Waits without a time limit, so an inner group that waited for a pool thread would hang here
    // instead of failing a check.
    single.waitForDone();
    EXPECT_TRUE(done.load());
    EXPECT_EQ(innerRuns.load(), 8);
}

} // namespace
} // namespace corvane
