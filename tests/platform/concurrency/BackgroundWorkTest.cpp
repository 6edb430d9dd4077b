#include "platform/concurrency/BackgroundWork.h"

#include "platform/concurrency/BackgroundPool.h"
#include "platform/concurrency/BoundedTaskGroup.h"

#include "platform/concurrency/BackgroundPool.h"
#include "support/Gate.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <future>
#include <string>
#include <vector>

namespace corvane {
namespace {

TEST(BackgroundWorkTest, WorkStillRunsWhileSevenEarlierPiecesWait)
{
    // Seven waits (held moments, turns, child processes) must not hold back the next piece of
    // work, whatever the number of cores.
    test::Gate gate;
    std::promise<void> allWaiting;
    std::atomic<int> waiting = 0;
    constexpr int waits = 7;
    for (int index = 0; index < waits; ++index) {
        startInBackground(index % 2 == 0 ? WorkPriority::utility : WorkPriority::userInitiated, [&] {
            if (++waiting == waits)
                allWaiting.set_value();
            gate.wait();
        });
    }
    std::promise<void> ran;
    startInBackground(WorkPriority::userInitiated, [&] { ran.set_value(); });

    const bool allStarted = allWaiting.get_future().wait_for(std::chrono::seconds(20)) == std::future_status::ready;
    const bool nextRan = ran.get_future().wait_for(std::chrono::seconds(20)) == std::future_status::ready;
    gate.open();
    EXPECT_TRUE(allStarted);
    EXPECT_TRUE(nextRan);
    corvane::backgroundPool().waitForDone();
}

// The raster engine hands the pieces of a frame's larger fills to Qt's global pool and waits for
// them: no way of starting background work may put it there, ahead of those pieces or on the one
// thread they have.
TEST(BackgroundWorkTest, BackgroundWorkNeverRunsOnQtsGlobalPool)
{
    struct Case {
        std::string name;
        std::function<void(std::function<void()>)> start;
    };
    const std::vector<Case> cases{
        {"user-initiated", [](std::function<void()> work) { startInBackground(WorkPriority::userInitiated, work); }},
        {"utility", [](std::function<void()> work) { startInBackground(WorkPriority::utility, work); }},
        {"task group with its default pool",
         [](std::function<void()> work) {
             startInBackground(WorkPriority::userInitiated, [work] {
                 const BoundedTaskGroup group(2, nullptr, BoundedTaskGroup::PoolUse::shared,
                                              BoundedTaskGroup::NextJob::takenByWorker);
                 group.run(2, [work](std::size_t, std::stop_token) { work(); });
             });
         }},
    };
    for (const Case& c : cases) {
        std::atomic<int> onGlobalPool = 0;
        std::atomic<int> onBackgroundPool = 0;
        std::atomic<int> ran = 0;
        c.start([&] {
            if (QThreadPool::globalInstance()->contains(QThread::currentThread()))
                ++onGlobalPool;
            if (backgroundPool().contains(QThread::currentThread()))
                ++onBackgroundPool;
            ++ran;
        });
        backgroundPool().waitForDone();
        EXPECT_GT(ran.load(), 0) << c.name;
        EXPECT_EQ(onGlobalPool.load(), 0) << c.name;
        EXPECT_EQ(onBackgroundPool.load(), ran.load()) << c.name;
    }
}

} // namespace
} // namespace corvane
