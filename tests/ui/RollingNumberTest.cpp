/*
 * Covers the text of a rolling number and the throttle that decides when a new value is shown. The
 * throttle takes its time and its timers from a manual clock, so nothing here sleeps and each tick
 * falls at a known moment. Ticks lie on half seconds of that clock: a change waits for the next
 * one, except when the number leaves zero. Handlers record value, manner and time of each showing,
 * and the tests compare those records.
 */
#include "support/ManualMotionClock.h"
#include "ui/RollingNumberText.h"
#include "ui/RollingNumberThrottle.h"

#include <QLocale>

#include <gtest/gtest.h>

#include <limits>
#include <vector>

using namespace corvane;
using Reveal = RollingNumberThrottle::Reveal;

namespace {

TEST(RollingNumberTextTest, RoundsHalvesAwayFromZeroAndFormats)
{
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    struct Case {
        double value;
        RollingNumberFormat format;
        const char* text;
    };
    // Rounding comes before formatting, so 0.4 bytes reads as zero. A value that is not finite, or
    // lies outside the signed 64-bit range of about ±9.22e18, gets a dash: 1e19 is above it and
    // -9.3e18 below.
    const Case cases[] = {
        {2.5, RollingNumberFormat::count, "3"},
        {-2.5, RollingNumberFormat::count, "-3"},
        {2.4999, RollingNumberFormat::count, "2"},
        {0, RollingNumberFormat::count, "0"},
        {1234567.5, RollingNumberFormat::count, "1,234,568"},
        {0, RollingNumberFormat::bytes, "Zero KB"}, // as every other byte count shows it
        {0.4, RollingNumberFormat::bytes, "Zero KB"},
        {1, RollingNumberFormat::bytes, "1 byte"},
        {1500000, RollingNumberFormat::bytes, "1.5 MB"},
        {std::numeric_limits<double>::quiet_NaN(), RollingNumberFormat::count, "\u2014"},
        {std::numeric_limits<double>::infinity(), RollingNumberFormat::bytes, "\u2014"},
        {1e19, RollingNumberFormat::count, "\u2014"},
        {-9.3e18, RollingNumberFormat::count, "\u2014"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(rollingNumberText(c.value, c.format, english), QString::fromUtf8(c.text)) << c.value;
}

TEST(RollingNumberTextTest, CountsKeepGroupingEvenWhereTheLocaleOmitsIt)
{
    // The C locale has no grouping of its own here, so the comma stands in; German keeps its dot.
    EXPECT_EQ(rollingNumberText(12345, RollingNumberFormat::count, QLocale::c()), QStringLiteral("12,345"));
    EXPECT_EQ(rollingNumberText(12345, RollingNumberFormat::count, QLocale(QLocale::German, QLocale::Germany)),
              QStringLiteral("12.345"));
}

struct Shown {
    double value;
    Reveal how;
    double at;
};

// A throttle on a manual clock that starts between two ticks, recording what it shows.
class RollingNumberThrottleTest : public ::testing::Test {
protected:
    test::ManualMotionClock time{1000.1};
    // Built from the clock above, so it must stay declared after it, and it is destroyed first.
    RollingNumberThrottle throttle{time.clock(), time.scheduler()};
    std::vector<Shown> shown;

    void SetUp() override
    {
        throttle.setShownHandler([this](double value, Reveal how) { shown.push_back({value, how, time.now()}); });
    }
};

TEST_F(RollingNumberThrottleTest, TenChangesBetweenTicksShowOnceTheLastValue)
{
    throttle.appear(5);
    throttle.valueChanged(10); // schedules the tick at 1000.5
    // Nine steps of 0.03 bring the clock to 1000.37, still before the tick, with 10 + 9 * 100 =
    // 910 as the last value. Moving on by 0.5 passes the tick, and the record carries the tick's
    // own time, not the 1000.87 where the clock ends up.
    for (int i = 1; i <= 9; ++i) {
        time.advance(0.03);
        throttle.valueChanged(10 + i * 100);
    }
    EXPECT_TRUE(shown.empty());
    time.advance(0.5);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].value, 910);
    EXPECT_EQ(shown[0].how, Reveal::rolled);
    EXPECT_NEAR(shown[0].at, 1000.5, 1e-9);
    EXPECT_FALSE(throttle.tickPending());

    // The next change waits for the next tick.
    throttle.valueChanged(2000); // at 1000.87
    // 1000.97 is short of the tick at 1001.0; the next step, to 1001.02, passes it.
    time.advance(0.1);
    EXPECT_EQ(shown.size(), 1u);
    time.advance(0.05);
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_NEAR(shown[1].at, 1001.0, 1e-9);
    EXPECT_EQ(shown[1].value, 2000);
}

TEST_F(RollingNumberThrottleTest, FromZeroTheFirstNumberShowsAtOnce)
{
    struct Case {
        bool hasStartText;
        Reveal how;
    };
    const Case cases[] = {{true, Reveal::easedIn}, {false, Reveal::instantly}};
    for (const Case& c : cases) {
        // 42.2 lies between ticks, so a value shown without moving the clock cannot owe it to a
        // tick.
        test::ManualMotionClock clock{42.2};
        RollingNumberThrottle fresh{clock.clock(), clock.scheduler()};
        std::vector<Shown> seen;
        fresh.setShownHandler([&](double value, Reveal how) { seen.push_back({value, how, clock.now()}); });
        fresh.setHasStartText(c.hasStartText);
        fresh.appear(0);
        fresh.valueChanged(300);
        ASSERT_EQ(seen.size(), 1u) << c.hasStartText;
        EXPECT_EQ(seen[0].value, 300);
        EXPECT_EQ(seen[0].how, c.how);
        EXPECT_EQ(fresh.shown(), 300);
        // Nothing may stay scheduled, or the same number would be shown again at the next tick.
        EXPECT_EQ(clock.pending(), 0u);
    }
}

TEST_F(RollingNumberThrottleTest, BackToZeroWaitsForTheTickThenTheNextNumberIsImmediate)
{
    throttle.setHasStartText(true);
    throttle.appear(50);
    throttle.valueChanged(0);
    EXPECT_TRUE(shown.empty());
    // From 1000.1 this lands on the tick at 1000.5. Only once the zero is really on screen does
    // the next number skip the wait.
    time.advance(0.4);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].value, 0);
    throttle.valueChanged(7);
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[1].value, 7);
    EXPECT_EQ(shown[1].how, Reveal::easedIn);
}

TEST_F(RollingNumberThrottleTest, DisappearingDropsThePendingTick)
{
    throttle.appear(5);
    throttle.valueChanged(6);
    ASSERT_TRUE(throttle.tickPending());
    throttle.disappear();
    EXPECT_FALSE(throttle.tickPending());
    // Two seconds pass several ticks, so a timer left behind would have fired. The value on screen
    // stays at 5 and the 6 is dropped.
    time.advance(2);
    EXPECT_TRUE(shown.empty());
    EXPECT_EQ(throttle.shown(), 5);
}

TEST_F(RollingNumberThrottleTest, OnATickTheChangeShowsWithoutWaiting)
{
    test::ManualMotionClock onTick{1000.5};
    RollingNumberThrottle fresh{onTick.clock(), onTick.scheduler()};
    std::vector<double> seen;
    fresh.setShownHandler([&](double value, Reveal) { seen.push_back(value); });
    fresh.appear(1);
    // Starts from 1 and not 0, so the shortcut for leaving zero plays no part here.
    fresh.valueChanged(2);
    // Moves no time but runs what is already due: the wait from a tick to itself is zero.
    onTick.advance(0);
    EXPECT_EQ(seen, std::vector<double>{2});
}

TEST_F(RollingNumberThrottleTest, BeforeAppearingNothingIsShown)
{
    // An empty optional, distinct from a shown zero. Appearing fills it without calling the shown
    // handler.
    EXPECT_FALSE(throttle.shown().has_value());
    throttle.appear(12);
    EXPECT_EQ(throttle.shown(), 12);
    throttle.appear(99); // appearing again keeps what is on screen
    EXPECT_EQ(throttle.shown(), 12);
}

} // namespace
