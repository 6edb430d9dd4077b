/*
 * Parses the processor lines of a fake /proc/stat into tick counts and works out the busy share
 * between two readings. Counters only mean something as differences, so the percentage tests feed
 * pairs of readings, including ones that stand still or go backwards.
 */
#include "platform/system/ProcessorTicks.h"

#include "support/TemporaryDirectory.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

using test::TemporaryDirectory;

TEST(ProcessorTicksTest, ReadsEveryFieldOfTheMachineAndEachCore)
{
    const TemporaryDirectory proc;
    proc.writeFile(QStringLiteral("stat"),
                   "cpu  100 2 30 400 5 6 7 8 9 10\n"
                   "cpu0 60 1 20 200 3 4 5 6 7 8\n"
                   "cpu1 40 1 10 200 2 2 2 2 2 2\n"
                   "intr 12345 0 0\n"
                   "ctxt 999\n"
                   "btime 1700000000\n");
    const std::optional<ProcessorTickCounts> counts = readProcessorTicks(proc.path());
    ASSERT_TRUE(counts);
    EXPECT_EQ(counts->machine, (ProcessorTicks{100, 2, 30, 400, 5, 6, 7, 8, 9, 10}));
    ASSERT_EQ(counts->cores.size(), 2);
    EXPECT_EQ(counts->cores.at(1), (ProcessorTicks{40, 1, 10, 200, 2, 2, 2, 2, 2, 2}));
    // Guest time is inside user and nice already, and iowait is waiting, not working.
    EXPECT_EQ(counts->machine.active(), 100u + 2 + 30 + 6 + 7 + 8);
    // Active is 153 ticks, and idle 400 plus iowait 5 make the total 558. The guest columns, 9 and
    // 10, must not be added again.
    EXPECT_EQ(counts->machine.total(), counts->machine.active() + 400 + 5);
}

TEST(ProcessorTicksTest, OlderKernelsAndUnreadableFiles)
{
    const TemporaryDirectory proc;
    // Only four columns are given here. The missing ones must read as zero, and the line still
    // counts as valid.
    proc.writeFile(QStringLiteral("stat"), "cpu 10 0 5 85\ncpu0 10 0 5 85\n");
    const std::optional<ProcessorTickCounts> counts = readProcessorTicks(proc.path());
    ASSERT_TRUE(counts);
    EXPECT_EQ(counts->machine, (ProcessorTicks{10, 0, 5, 85}));
    EXPECT_EQ(counts->cores.size(), 1);

    const TemporaryDirectory noMachineLine;
    noMachineLine.writeFile(QStringLiteral("stat"), "intr 1\n");
    // A stat file without the "cpu" line gives no counts, just as a missing file does below.
    EXPECT_FALSE(readProcessorTicks(noMachineLine.path()));
    const TemporaryDirectory empty;
    EXPECT_FALSE(readProcessorTicks(empty.path()));
}

TEST(ProcessorTicksTest, BusyPercentBetweenTwoReadings)
{
    const ProcessorTicks start{100, 0, 0, 100};
    struct Case {
        const char* name;
        ProcessorTicks later;
        double percent;
    };
    // The start has 100 active ticks of 200. In the first case active grows by 300 and the total
    // by 400, giving 75. In the iowait case active grows by 50 and the total by 100, giving 50.
    // Without progress, or when either figure shrinks, the answer is 0, which avoids dividing by
    // zero and negative shares.
    const Case cases[] = {
        {"three quarters busy", {400, 0, 0, 200}, 75},
        {"idle", {100, 0, 0, 300}, 0},
        {"busy through irq and steal", {100, 0, 0, 100, 0, 50, 0, 50}, 100},
        {"iowait is not work", {150, 0, 0, 100, 50}, 50},
        {"no progress", start, 0},
        {"total went back", {50, 0, 0, 50}, 0},
        // A processor that went offline and back restarts its counters.
        {"active went back", {50, 0, 0, 400}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_DOUBLE_EQ(busyPercentBetween(start, c.later), c.percent);
    }
}

} // namespace
} // namespace corvane
