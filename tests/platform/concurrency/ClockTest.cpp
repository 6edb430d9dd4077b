/*
 * Tests the real clocks and the hand-driven one against the same contract: a sleep returns true
 * when it reaches its deadline and false when its stop token ended it. The real clocks are checked
 * with very short sleeps or hour-long ones that are stopped, so the tests stay quick. For the
 * manual clock, sleepers run on threads of their own; the test waits until they are registered,
 * moves time forward and then checks who woke up.
 */
#include "platform/concurrency/Clock.h"
#include "platform/concurrency/BootTimeClock.h"
#include "platform/concurrency/ManualClock.h"

#include <QDateTime>
#include <QTimeZone>

#include <gtest/gtest.h>

#include <future>
#include <thread>
#include <vector>

namespace corvane {
namespace {

using namespace std::chrono_literals;

TEST(SystemClockTest, SleepEndsAtDeadlineOrStop)
{
    SystemClock clock;

    // A default stop token has no source behind it, so this sleep can only end at its deadline.
    EXPECT_TRUE(clock.sleepFor(1ms, {})) << "an unstopped sleep reaches its deadline";

    std::stop_source stoppedBefore;
    stoppedBefore.request_stop();
    EXPECT_FALSE(clock.sleepFor(1h, stoppedBefore.get_token())) << "already stopped: no sleep at all";

    // Stopped while (or just before) sleeping for an hour: must come back, reporting the stop.
    std::stop_source stoppedDuring;
    // Forces a real thread; a deferred call would start the sleep only inside get().
    auto sleeper = std::async(std::launch::async, [&] { return clock.sleepFor(1h, stoppedDuring.get_token()); });
    stoppedDuring.request_stop();
    EXPECT_FALSE(sleeper.get());
}

TEST(BootTimeClockTest, SleepEndsAtDeadlineOrStop)
{
    BootTimeClock clock;

    EXPECT_TRUE(clock.sleepFor(1ms, {}));
    EXPECT_TRUE(clock.sleepUntil(Clock::TimePoint{}, {})) << "boot itself is long past: no sleep at all";

    std::stop_source stoppedBefore;
    stoppedBefore.request_stop();
    EXPECT_FALSE(clock.sleepFor(1h, stoppedBefore.get_token()));

    std::stop_source stoppedDuring;
    auto sleeper = std::async(std::launch::async, [&] { return clock.sleepFor(1h, stoppedDuring.get_token()); });
    stoppedDuring.request_stop();
    EXPECT_FALSE(sleeper.get());
}

TEST(BootTimeClockTest, CountsFromBootIncludingSleep)
{
    // Both count from boot; the steady clock leaves out time the machine slept, so read first
    // it can never be ahead.
    const auto steady = std::chrono::steady_clock::now().time_since_epoch();
    const auto boot = BootTimeClock::shared().monotonicNow().time_since_epoch();
    EXPECT_LE(steady, boot);
    EXPECT_EQ(BootTimeClock::shared().now().timeSpec(), Qt::UTC);
}

TEST(SystemClockTest, MonotonicTimeNeverGoesBack)
{
    SystemClock clock;
    const auto first = clock.monotonicNow();
    // Two reads may give the same value, so equal is allowed.
    EXPECT_GE(clock.monotonicNow(), first);
    EXPECT_EQ(clock.now().timeSpec(), Qt::UTC);
}

TEST(ManualClockTest, SleeperWakesOnlyWhenAdvancedPastItsDeadline)
{
    struct Case {
        const char* name;
        Clock::Duration sleep;
        std::vector<Clock::Duration> advances;
        int wakingAdvance; // index into advances; -1: still asleep after all of them
    };
    // In the second case 4 s and 5 s make 9 s, which is short of 10 s; the last 1 s reaches it
    // exactly, so the step with index 2 wakes the sleeper.
    const std::vector<Case> cases = {
        {"one exact step", 10s, {10s}, 0},       {"several steps adding up", 10s, {4s, 5s, 1s}, 2},
        {"overshooting step", 10s, {3s, 1h}, 1}, {"one millisecond short", 10s, {9999ms}, -1},
        {"zero advance", 1s, {0s, 0s}, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ManualClock clock;
        std::stop_source stop;
        auto sleeper = std::async(std::launch::async, [&] { return clock.sleepFor(c.sleep, stop.get_token()); });
        // Time may only move once the sleeper is registered. Advancing earlier would make its
        // deadline count from the later time, and the steps would no longer add up to it.
        ASSERT_TRUE(clock.waitForSleepers(1));
        for (int i = 0; i < static_cast<int>(c.advances.size()); ++i) {
            clock.advance(c.advances[i]);
            const bool shouldBeAwake = c.wakingAdvance >= 0 && i >= c.wakingAdvance;
            // Read right after advance(), so a due sleeper has to be off the count by the time
            // that call returns, whether or not its thread has run yet.
            EXPECT_EQ(clock.sleeperCount(), shouldBeAwake ? 0 : 1) << "after advance " << i;
        }
        // Nothing moves this clock any more, so without the stop the get() below would wait
        // forever.
        if (c.wakingAdvance < 0)
            stop.request_stop();
        EXPECT_EQ(sleeper.get(), c.wakingAdvance >= 0) << "true only when the deadline was reached";
        EXPECT_EQ(clock.sleeperCount(), 0);
    }
}

TEST(ManualClockTest, PastDeadlineOrStoppedTokenReturnsWithoutSleeping)
{
    ManualClock clock;
    // Moves away from the starting point, so that a deadline one second back is a past time on
    // this clock.
    clock.advance(5s);
    EXPECT_TRUE(clock.sleepUntil(clock.monotonicNow() - 1s, {}));
    EXPECT_TRUE(clock.sleepFor(0s, {}));

    std::stop_source stop;
    stop.request_stop();
    EXPECT_FALSE(clock.sleepFor(0s, stop.get_token())) << "a stop wins over a reached deadline";
    EXPECT_EQ(clock.sleeperCount(), 0);
}

TEST(ManualClockTest, WallAndMonotonicTimeMoveAsTold)
{
    // One second before midnight in a leap year, so the first full second carries the date over to
    // 29 February.
    const QDateTime start(QDate(2024, 2, 28), QTime(23, 59, 59), QTimeZone::utc());
    ManualClock clock(start);
    const auto monotonicStart = clock.monotonicNow();
    EXPECT_EQ(clock.now(), start);

    // Sub-millisecond steps must add up rather than be lost one by one.
    for (int i = 0; i < 2000; ++i)
        clock.advance(500us);
    // 2000 steps of 500 µs make exactly 1 s; rounding each step down to whole milliseconds would
    // leave the wall time where it was.
    EXPECT_EQ(clock.now(), start.addSecs(1));
    EXPECT_EQ(clock.monotonicNow() - monotonicStart, 1s);

    // Changing the date moves the wall clock only.
    const QDateTime changed(QDate(2030, 1, 1), QTime(0, 0), QTimeZone::utc());
    clock.setNow(changed);
    EXPECT_EQ(clock.now(), changed);
    EXPECT_EQ(clock.monotonicNow() - monotonicStart, 1s);
    clock.advance(2s);
    EXPECT_EQ(clock.now(), changed.addSecs(2));
}

TEST(ManualClockTest, AdvanceWakesExactlyTheDueSleepers)
{
    ManualClock clock;
    std::stop_source stop;
    std::vector<std::future<bool>> sleepers;
    for (auto duration : {1s, 2s, 3s})
        sleepers.push_back(
            std::async(std::launch::async, [&, duration] { return clock.sleepFor(duration, stop.get_token()); }));
    ASSERT_TRUE(clock.waitForSleepers(3));

    // Lands exactly on the second deadline, so the sleepers of 1 s and 2 s are due and the one of
    // 3 s is not.
    clock.advance(2s);
    EXPECT_EQ(clock.sleeperCount(), 1);
    EXPECT_TRUE(sleepers[0].get());
    EXPECT_TRUE(sleepers[1].get());

    // Lets the third thread end; its future would otherwise block in get().
    stop.request_stop();
    EXPECT_FALSE(sleepers[2].get());
    EXPECT_EQ(clock.sleeperCount(), 0);
}

} // namespace
} // namespace corvane
