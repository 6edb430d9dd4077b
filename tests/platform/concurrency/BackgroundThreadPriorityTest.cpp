/*
 * Checks that work started in the background runs at a higher niceness, and so a lower priority,
 * than the GUI thread. A worker kind pairs a name with a function that gets a probe onto one sort
 * of worker, and the helper carries the niceness read there back to the test's thread through a
 * promise. The parameterised test repeats this for each kind; a separate test checks that asking
 * again, or asking from a child thread, does not lower the level further.
 */
#include "platform/concurrency/BackgroundThreadPriority.h"
#include "platform/concurrency/BackgroundPool.h"
#include "platform/concurrency/BackgroundWork.h"
#include "platform/concurrency/BoundedTaskGroup.h"
#include "platform/concurrency/SerialQueue.h"

#include <QThreadPool>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <future>
#include <ostream>
#include <string>
#include <thread>

namespace corvane {
namespace {

using ThreadStart = std::function<void(std::function<void()> onWorker)>;

struct WorkerKind {
    // Ends up in the test's name through the generator passed below, so it must be unique and hold
    // only letters, digits and underscores.
    std::string name;
    ThreadStart start;
};

// GoogleTest finds this by argument-dependent lookup and prints the name instead of the raw bytes
// of the struct.
void PrintTo(const WorkerKind& kind, std::ostream* out)
{
    *out << kind.name;
}

// Runs `probe` on a worker of that kind and gives back the niceness it saw there.
int nicenessOnWorker(const ThreadStart& start)
{
    std::promise<int> seen;
    start([&seen] { seen.set_value(currentThreadNiceness()); });
    std::future<int> niceness = seen.get_future();
    // A worker that does not answer in time yields the GUI thread's own level, which fails the
    // strict comparison in the test instead of passing by accident.
    if (niceness.wait_for(std::chrono::seconds(20)) != std::future_status::ready)
        return guiThreadNiceness();
    return niceness.get();
}

class BackgroundThreadPriorityTest : public ::testing::TestWithParam<WorkerKind> {
protected:
    void SetUp() override
    {
        // 19 is the highest niceness Linux allows, so no worker could be strictly above it.
        if (guiThreadNiceness() >= 19)
            GTEST_SKIP() << "the test runs at the lowest priority already";
    }
};

TEST_P(BackgroundThreadPriorityTest, AWorkerRunsBelowTheGuiThread)
{
    EXPECT_GT(nicenessOnWorker(GetParam().start), guiThreadNiceness());
}

INSTANTIATE_TEST_SUITE_P(
    EveryKindOfWorker, BackgroundThreadPriorityTest,
    ::testing::Values(
        WorkerKind{"userInitiatedWork",
                   [](std::function<void()> probe) { startInBackground(WorkPriority::userInitiated, probe); }},
        WorkerKind{"utilityWork", [](std::function<void()> probe) { startInBackground(WorkPriority::utility, probe); }},
        WorkerKind{"serialQueue",
                   [](std::function<void()> probe) {
                       SerialQueue queue(QStringLiteral("priority test"));
                       // The queue goes out of scope right after this; its destructor still runs a
                       // job that is already due.
                       queue.post(probe);
                   }},
        // A pool of its own, its threads made by the test's thread at the test's priority.
        WorkerKind{"boundedTaskGroupOnItsOwnPool",
                   [](std::function<void()> probe) {
                       QThreadPool pool;
                       const BoundedTaskGroup jobs(2, &pool, BoundedTaskGroup::PoolUse::reserved);
                       // Only job 0 probes, because the promise behind the probe can be set once
                       // and a second set_value would throw.
                       jobs.run(2, [&probe](std::size_t index, std::stop_token) {
                           if (index == 0)
                               probe();
                       });
                   }}),
    [](const ::testing::TestParamInfo<WorkerKind>& info) { return info.param.name; });

TEST(BackgroundThreadPriorityTest, LoweringIsOneStepHoweverOftenAndWhereverAsked)
{
    // A plain TEST does not go through the fixture's SetUp, so the same guard is repeated here.
    if (guiThreadNiceness() >= 19)
        GTEST_SKIP() << "the test runs at the lowest priority already";
    const int guiBefore = guiThreadNiceness();
    // The GUI thread is never lowered.
    lowerCurrentThreadBelowGuiThread();
    EXPECT_EQ(currentThreadNiceness(), guiBefore);

    // A worker asked twice, and a thread it starts that asks again, stay at the worker's level.
    std::promise<std::pair<int, int>> seen;
    startInBackground(WorkPriority::userInitiated, [&seen] {
        lowerCurrentThreadBelowGuiThread();
        const int worker = currentThreadNiceness();
        int child = 0;
        // On Linux a new thread starts with its creator's niceness, so a step taken relative to
        // the current level would push the child below the worker.
        std::thread([&child] {
            lowerCurrentThreadBelowGuiThread();
            child = currentThreadNiceness();
        }).join();
        seen.set_value({worker, child});
    });
    std::future<std::pair<int, int>> levels = seen.get_future();
    ASSERT_EQ(levels.wait_for(std::chrono::seconds(20)), std::future_status::ready);
    const auto [worker, child] = levels.get();
    EXPECT_GT(worker, guiBefore);
    EXPECT_EQ(child, worker);
    corvane::backgroundPool().waitForDone();
}

} // namespace
} // namespace corvane
