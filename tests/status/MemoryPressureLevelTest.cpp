/*
 * Checks the three routes to a MemoryPressureLevel: a strict conversion from raw numbers, a
 * lenient one from an optional kernel reading, and a reading of pressure/memory below a given
 * directory. Each test walks a table and names the row in a trace, so a failure points to its
 * input. The strict route may answer nothing, while the rows of the other two all expect a level.
 */
#include "status/MemoryPressureLevel.h"

#include "support/TemporaryDirectory.h"

#include <gtest/gtest.h>

using namespace corvane;

namespace {

TEST(MemoryPressureLevel, RawValuesAreTheKernelLevels)
{
    const struct {
        int raw;
        std::optional<MemoryPressureLevel> level;
    } cases[] = {
        {1, MemoryPressureLevel::normal},
        {2, MemoryPressureLevel::warning},
        {4, MemoryPressureLevel::critical},
        {0, std::nullopt},
        {3, std::nullopt},
        {5, std::nullopt},
        {8, std::nullopt},
        {-1, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.raw);
        EXPECT_EQ(memoryPressureLevelFromRawValue(c.raw), c.level);
        // Only accepted numbers are converted back, so 4 must survive the round trip while 3 has
        // no level to start from.
        if (c.level) {
            EXPECT_EQ(rawValue(*c.level), c.raw);
        }
    }
}

// Gaps are filled here instead of refused: 3 counts as warning although the raw conversion rejects
// it, 17 as critical, and a missing, zero or negative reading as normal.
TEST(MemoryPressureLevel, KernelReadingsMapToLevels)
{
    const struct {
        std::optional<int> kernel;
        MemoryPressureLevel level;
    } cases[] = {
        {std::nullopt, MemoryPressureLevel::normal},
        {-3, MemoryPressureLevel::normal},
        {0, MemoryPressureLevel::normal},
        {1, MemoryPressureLevel::normal},
        {2, MemoryPressureLevel::warning},
        {3, MemoryPressureLevel::warning},
        {4, MemoryPressureLevel::critical},
        {17, MemoryPressureLevel::critical},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kernel.value_or(-999));
        EXPECT_EQ(memoryPressureLevelForKernelValue(c.kernel), c.level);
    }
}

TEST(MemoryPressureLevel, CurrentLevelFromThePressureFile)
{
    const struct {
        const char* name;
        const char* pressure; // nullptr: no file
        MemoryPressureLevel level;
    } cases[] = {
        {"quiet", "some avg10=0.00 avg60=0.00 avg300=0.00 total=0\nfull avg10=0.00 avg60=0.00 avg300=0.00 total=0\n",
         MemoryPressureLevel::normal},
        {"tasks waiting on memory",
         "some avg10=31.50 avg60=4.00 avg300=1.00 total=9\nfull avg10=2.00 avg60=0 avg300=0 total=1\n",
         MemoryPressureLevel::warning},
        {"thrashing", "some avg10=90.00 avg60=40.00 avg300=9.00 total=9\nfull avg10=60.00 avg60=30 avg300=5 total=1\n",
         MemoryPressureLevel::critical},
        {"kernel without stall information", nullptr, MemoryPressureLevel::normal},
        {"unreadable figures", "some avg10=? avg60=? avg300=? total=?\n", MemoryPressureLevel::normal},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new directory per row keeps the previous row's file away, which the row without a file
        // depends on.
        corvane::test::TemporaryDirectory proc;
        if (c.pressure)
            proc.writeFile(QStringLiteral("pressure/memory"), c.pressure);
        EXPECT_EQ(currentMemoryPressureLevel(proc.path()), c.level);
    }
}

} // namespace
