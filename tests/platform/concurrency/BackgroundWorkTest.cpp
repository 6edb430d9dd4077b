#include "platform/concurrency/BackgroundWork.h"

#include "support/Gate.h"

#include <QThreadPool>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>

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
    QThreadPool::globalInstance()->waitForDone();
}

} // namespace
} // namespace corvane
