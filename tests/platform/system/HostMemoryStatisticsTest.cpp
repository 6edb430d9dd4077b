/*
 * Feeds made-up meminfo files to the memory readers and compares the byte counts and percentages
 * they return. Each test writes into a temporary folder and passes its path in place of /proc, so
 * the figures do not depend on the machine. The cases fix how kernel fields are grouped, when
 * there is no reading at all, and how figures too large for 64 bits are held. One last test reads
 * the real host and can therefore check only broad relations.
 */
#include "platform/system/HostMemoryStatistics.h"

#include "support/TemporaryDirectory.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>

using namespace corvane;
using corvane::test::TemporaryDirectory;

namespace {

constexpr quint64 KiB = 1024;

TEST(HostMemoryStatistics, MapsKernelFieldsToTheReadingCategories)
{
    TemporaryDirectory proc;
    proc.writeFile(QStringLiteral("meminfo"),
                   "MemTotal:       16000000 kB\n"
                   "MemFree:         1000000 kB\n"
                   "Active:          5000000 kB\n"
                   "Inactive:        3000000 kB\n"
                   "Active(anon):    2000000 kB\n"
                   "Unevictable:        1000 kB\n"
                   "Zswap:            200000 kB\n"
                   "SReclaimable:     400000 kB\n"
                   "SUnreclaim:        50000 kB\n"
                   "KernelStack:       20000 kB\n"
                   "PageTables:        30000 kB\n"
                   "HugePages_Total:       0\n");

    const auto statistics = readHostMemoryStatistics(proc.path());
    ASSERT_TRUE(statistics.has_value());
    EXPECT_EQ(statistics->totalBytes, 16000000 * KiB);
    // Wired memory is the sum of Unevictable, SUnreclaim, KernelStack and PageTables: 101000 kB
    // here. The values differ from field to field, so a mixed-up field changes the result.
    EXPECT_EQ(statistics->wiredBytes, (1000 + 50000 + 20000 + 30000) * KiB);
    // "Active(anon)" is a part of Active, not Active itself.
    EXPECT_EQ(statistics->activeBytes, 5000000 * KiB);
    EXPECT_EQ(statistics->inactiveBytes, 3000000 * KiB);
    EXPECT_EQ(statistics->compressedBytes, 200000 * KiB);
    EXPECT_EQ(statistics->purgeableBytes, 400000 * KiB);
}

TEST(HostMemoryStatistics, MissingFieldsCountAsZero)
{
    TemporaryDirectory proc;
    proc.writeFile(QStringLiteral("meminfo"), "MemTotal: 2048 kB\nActive: 1024 kB\n");

    const auto statistics = readHostMemoryStatistics(proc.path());
    ASSERT_TRUE(statistics.has_value());
    // Only the total and, in third place, the active figure are set; the absent fields are zero
    // and do not spoil the reading.
    EXPECT_EQ(*statistics, (HostMemoryStatistics{2048 * KiB, 0, 1024 * KiB, 0, 0, 0}));
}

// The total is the one field that must be there and above zero. Without it the result is nullopt
// and not a structure of zeros, so callers can tell "unknown" from "empty".
TEST(HostMemoryStatistics, NoReadingWithoutInstalledMemory)
{
    const struct {
        const char* name;
        const char* meminfo; // nullptr: no file
    } cases[] = {
        {"no file", nullptr},
        {"no MemTotal", "MemFree: 100 kB\nActive: 10 kB\n"},
        {"MemTotal zero", "MemTotal: 0 kB\n"},
        {"MemTotal not a number", "MemTotal: lots kB\n"},
        {"empty file", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TemporaryDirectory proc;
        if (c.meminfo)
            proc.writeFile(QStringLiteral("meminfo"), c.meminfo);
        EXPECT_EQ(readHostMemoryStatistics(proc.path()), std::nullopt);
    }
}

// The kB figures are turned into bytes, and times 1024 these would wrap around. The total stays at
// the maximum, and so does the wired sum, where adding the 5 kB must not wrap it to a small number
// either.
TEST(HostMemoryStatistics, HugeFiguresAreHeldAtTheLargestValue)
{
    TemporaryDirectory proc;
    proc.writeFile(QStringLiteral("meminfo"),
                   "MemTotal: 18446744073709551615 kB\nUnevictable: 18446744073709551615 kB\nSUnreclaim: 5 kB\n");

    const auto statistics = readHostMemoryStatistics(proc.path());
    ASSERT_TRUE(statistics.has_value());
    EXPECT_EQ(statistics->totalBytes, std::numeric_limits<quint64>::max());
    EXPECT_EQ(statistics->wiredBytes, std::numeric_limits<quint64>::max());
}

TEST(HostMemoryStatistics, FreeMemoryPercentIsTheAvailableShare)
{
    // The share is cut to a whole percent: 1019 of 3000 is 33.97 and gives 33. More than the total
    // is capped at 100. In the huge case the total is held at 2^64 - 1 bytes and the available
    // 2^53 kB are 2^63 bytes, which gives 50; multiplying those bytes by 100 in 64 bits would
    // overflow.
    const struct {
        const char* name;
        const char* meminfo;
        std::optional<int> percent;
    } cases[] = {
        {"a half", "MemTotal: 2000 kB\nMemAvailable: 1000 kB\n", 50},
        {"cut, not rounded", "MemTotal: 3000 kB\nMemAvailable: 1019 kB\n", 33},
        {"more than all", "MemTotal: 1000 kB\nMemAvailable: 1500 kB\n", 100},
        {"none left", "MemTotal: 1000 kB\nMemAvailable: 0 kB\n", 0},
        {"huge figures", "MemTotal: 18446744073709551615 kB\nMemAvailable: 9007199254740992 kB\n", 50},
        {"an old kernel without MemAvailable", "MemTotal: 1000 kB\nMemFree: 500 kB\n", std::nullopt},
        {"no MemTotal", "MemAvailable: 500 kB\n", std::nullopt},
    };
    for (const auto& c : cases) {
        TemporaryDirectory proc;
        proc.writeFile(QStringLiteral("meminfo"), c.meminfo);
        EXPECT_EQ(readFreeMemoryPercent(proc.path()), c.percent) << c.name;
    }
    // The temporary folder lives until the end of this expression, so the reader meets an existing
    // folder without meminfo.
    EXPECT_EQ(readFreeMemoryPercent(TemporaryDirectory().path()), std::nullopt);
}

TEST(HostMemoryStatistics, ThisHostHasAReading)
{
    // Called without a path, it reads the running system.
    const auto statistics = readHostMemoryStatistics();
    ASSERT_TRUE(statistics.has_value());
    EXPECT_GT(statistics->totalBytes, 0u);
    EXPECT_LE(statistics->activeBytes, statistics->totalBytes);
}

} // namespace
