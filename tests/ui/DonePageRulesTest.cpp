/*
 * Checks how free space is measured after a clean and which change is shown for it. The measuring
 * tests run on a manual clock with a made-up volume, so waits pass at once and each measurement
 * leaves its time behind. A measurement starts at once, repeats while the space has not risen, and
 * ends by telling its callback one value. The last test needs no clock: it compares the texts made
 * from the values before and after.
 */
#include "support/ManualMotionClock.h"
#include "support/TestConstants.h"
#include "ui/FreeSpaceAfterClean.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

using namespace corvane;

namespace {

using Bytes = std::optional<qint64>;
using corvane::test::GB;

// A volume that answers with its readings in turn, the last one repeating.
struct FakeVolume {
    std::vector<Bytes> readings;
    std::vector<double> times;
    test::ManualMotionClock* time = nullptr;

    // The returned function keeps a pointer to this volume, so the volume must outlive whoever
    // measures with it and `time` must be set.
    FreeSpaceAfterClean::Measure measure()
    {
        return [this]() -> Bytes {
            times.push_back(time->now());
            // The time is recorded first, so the count is already 1 on the first call and picks
            // index 0. With two readings a third call takes min(3, 2) − 1 = 1, the last again.
            // There must be at least one reading.
            return readings.at(std::min(times.size(), readings.size()) - 1);
        };
    }
};

// What the callback was told and when; the defaults stand for a callback that never ran.
struct Measured {
    bool told = false;
    Bytes value;
    double at = -1;
};

TEST(FreeSpaceAfterCleanTest, MeasuresAgainWhileTheSpaceHasNotRisen)
{
    struct Case {
        const char* name;
        qint64 freed;
        Bytes before;
        Bytes after;
        std::vector<Bytes> readings;
        // The clock times at which measurements are expected; empty means the volume is not asked.
        std::vector<double> measuredAt;
        bool told;
        Bytes result;
    };
    const Bytes none;
    // Where the space never rises, the wait ends after the fourth reading with 48 GB: the last
    // value counts, not the highest, and the 99 GB after it must not be reached. An empty reading
    // is passed on as the result and ends the wait, even though a good one would follow.
    const Case cases[] = {
        {"no before value", 5 * GB, none, none, {60 * GB}, {}, false, none},
        {"the caller measured", 5 * GB, 50 * GB, 55 * GB, {60 * GB}, {}, false, none},
        {"risen at once", 5 * GB, 50 * GB, none, {55 * GB}, {0}, true, 55 * GB},
        {"risen on the second", 5 * GB, 50 * GB, none, {50 * GB, 55 * GB}, {0, 0.25}, true, 55 * GB},
        {"never risen: three more, then the last",
         5 * GB,
         50 * GB,
         none,
         {50 * GB, 50 * GB, 49 * GB, 48 * GB, 99 * GB},
         {0, 0.25, 0.5, 0.75},
         true,
         48 * GB},
        {"nothing freed: the first stands", 0, 50 * GB, none, {50 * GB, 55 * GB}, {0}, true, 50 * GB},
        {"less than nothing freed", -3, 50 * GB, none, {49 * GB}, {0}, true, 49 * GB},
        {"a failed measurement ends the wait", 5 * GB, 50 * GB, none, {none, 55 * GB}, {0}, true, none},
        {"failing while waiting", 5 * GB, 50 * GB, none, {50 * GB, none, 55 * GB}, {0, 0.25}, true, none},
    };
    for (const Case& c : cases) {
        // The clock is declared first, so it outlives the volume and the measuring object that use
        // it.
        test::ManualMotionClock time;
        FakeVolume volume{c.readings, {}, &time};
        FreeSpaceAfterClean measuring(volume.measure(), time.scheduler());
        Measured measured;
        measuring.start(c.freed, c.before, c.after, [&](Bytes value) {
            EXPECT_FALSE(measured.told) << c.name << ": told twice";
            measured = {true, value, time.now()};
        });
        // Far beyond the last expected time of 0.75, so one measurement too many would show in the
        // list.
        time.advance(5);
        EXPECT_EQ(volume.times, c.measuredAt) << c.name;
        EXPECT_EQ(measured.told, c.told) << c.name;
        EXPECT_EQ(measured.value, c.result) << c.name;
        // `measuredAt` is empty where nothing is told, and `back()` on it would be undefined.
        if (c.told) {
            EXPECT_DOUBLE_EQ(measured.at, c.measuredAt.back()) << c.name;
        }
        EXPECT_FALSE(measuring.isWaiting()) << c.name;
        EXPECT_EQ(time.pending(), 0u) << c.name;
    }
}

TEST(FreeSpaceAfterCleanTest, LeavingEndsTheWaitWithOneLastMeasurement)
{
    test::ManualMotionClock time;
    FakeVolume volume{{50 * GB, 50 * GB, 53 * GB, 60 * GB}, {}, &time};
    FreeSpaceAfterClean measuring(volume.measure(), time.scheduler());
    Measured measured;
    measuring.start(5 * GB, 50 * GB, std::nullopt, [&](Bytes value) { measured = {true, value, time.now()}; });
    // Past the second measurement at 0.25 and short of the third at 0.5, so the object is in the
    // middle of its wait.
    time.advance(0.3);
    ASSERT_TRUE(measuring.isWaiting());
    EXPECT_FALSE(measured.told);

    measuring.leave();
    // Leaving measures at once, at 0.3, and tells that value of 53 GB although further tries were
    // left.
    EXPECT_EQ(volume.times, (std::vector<double>{0, 0.25, 0.3}));
    EXPECT_TRUE(measured.told);
    EXPECT_EQ(measured.value, 53 * GB);
    EXPECT_FALSE(measuring.isWaiting());
    EXPECT_EQ(time.pending(), 0u);

    // Nothing more: not on the clock, not on a second leave, not on a second start.
    time.advance(5);
    measuring.leave();
    measuring.start(5 * GB, 50 * GB, std::nullopt, [&](Bytes) { ADD_FAILURE() << "started twice"; });
    EXPECT_EQ(volume.times.size(), 3u);
}

TEST(FreeSpaceAfterCleanTest, LeavingWithoutAWaitOrGoingAwayMeasuresNothing)
{
    test::ManualMotionClock time;
    FakeVolume volume{{55 * GB}, {}, &time};
    {
        FreeSpaceAfterClean measuring(volume.measure(), time.scheduler());
        // 55 GB is above the 50 GB before, so the first reading ends the work and `leave` finds no
        // wait to cut short.
        measuring.start(5 * GB, 50 * GB, std::nullopt, [](Bytes) {});
        measuring.leave();
    }
    EXPECT_EQ(volume.times.size(), 1u);

    // Destroyed while waiting: the wait is called off and nobody is told.
    volume = FakeVolume{{50 * GB}, {}, &time};
    bool told = false;
    {
        FreeSpaceAfterClean measuring(volume.measure(), time.scheduler());
        measuring.start(5 * GB, 50 * GB, std::nullopt, [&](Bytes) { told = true; });
        // Makes sure a wait is really scheduled, or the empty clock after the block would prove
        // nothing.
        ASSERT_EQ(time.pending(), 1u);
    }
    EXPECT_EQ(time.pending(), 0u);
    time.advance(5);
    EXPECT_EQ(volume.times.size(), 1u);
    EXPECT_FALSE(told);
}

TEST(FreeSpaceChangeTest, ShowsOnlyWhatTheFormatterTellsApart)
{
    struct Case {
        const char* name;
        Bytes before;
        Bytes after;
        Bytes measured;
        std::optional<FreeSpaceChange> change;
    };
    const Bytes none;
    // A value from the caller goes before the measured one, which fills in when the caller has
    // none. Values that print alike count as no change: 50'001'000'000 bytes still read as 50 GB.
    // A drop, as from 50 GB to 42 GB, is shown like a rise.
    const Case cases[] = {
        {"no before value", none, 60 * GB, 61 * GB, std::nullopt},
        {"no after value", 50 * GB, none, none, std::nullopt},
        {"the caller's after value", 50 * GB, 56'500'000'000, none, FreeSpaceChange{"50 GB", "56.5 GB"}},
        {"the caller's value wins", 50 * GB, 56 * GB, 70 * GB, FreeSpaceChange{"50 GB", "56 GB"}},
        {"the measured value", 50 * GB, none, 52 * GB, FreeSpaceChange{"50 GB", "52 GB"}},
        {"smaller after", 50 * GB, none, 42 * GB, FreeSpaceChange{"50 GB", "42 GB"}},
        {"hidden by the precision", 50 * GB, 50'001'000'000, none, std::nullopt},
        {"zero as every byte count shows it", 0, 1'500'000, none, FreeSpaceChange{"Zero KB", "1.5 MB"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(freeSpaceChange(c.before, c.after, c.measured), c.change) << c.name;
}

} // namespace
