/*
 * Writes sample pressure/memory files and checks the level read from them: 1, 2, 4 or none.
 */
#include "platform/system/MemoryPressureReading.h"

#include "support/TemporaryDirectory.h"

#include <gtest/gtest.h>

using namespace corvane;
using corvane::test::TemporaryDirectory;

namespace {

TEST(MemoryPressureReading, StallFiguresGiveTheKernelLevels)
{
    // Only avg10 counts, and the threshold of 10 is inclusive: 9.99 gives 1 even with avg60 at 50,
    // while "some" at 10.00 gives 2. "full" at 10.00 or more gives 4, whatever "some" says. The
    // "full" line may be missing, but without a readable "some" line there is no level, even with
    // "full" at 90.
    const struct {
        const char* name;
        const char* text;
        std::optional<int> level;
    } cases[] = {
        {"idle", "some avg10=0.00 avg60=0.00 avg300=0.00 total=0\nfull avg10=0.00 avg60=0.00 avg300=0.00 total=0\n", 1},
        {"some stalls below the threshold",
         "some avg10=9.99 avg60=50.00 avg300=50.00 total=9\nfull avg10=9.99 avg60=0 avg300=0 total=1\n", 1},
        {"some stalls at the threshold",
         "some avg10=10.00 avg60=0.00 avg300=0.00 total=9\nfull avg10=0.50 avg60=0 avg300=0 total=1\n", 2},
        {"thrashing", "some avg10=80.00 avg60=10.00 avg300=1.00 total=9\nfull avg10=10.00 avg60=1 avg300=0 total=1\n",
         4},
        {"only full line high",
         "some avg10=12.00 avg60=0 avg300=0 total=1\nfull avg10=55.10 avg60=0 avg300=0 total=1\n", 4},
        {"no full line", "some avg10=25.00 avg60=0.00 avg300=0.00 total=3\n", 2},
        {"no some line", "full avg10=90.00 avg60=0.00 avg300=0.00 total=3\n", std::nullopt},
        {"garbled figure", "some avg10=high avg60=0 avg300=0 total=0\n", std::nullopt},
        {"empty", "", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TemporaryDirectory proc;
        proc.writeFile(QStringLiteral("pressure/memory"), c.text);
        EXPECT_EQ(readKernelMemoryPressureLevel(proc.path()), c.level);
    }
}

// A missing file gives no level, which is distinct from level 1 for an idle system.
TEST(MemoryPressureReading, KernelWithoutStallInformationGivesNone)
{
    TemporaryDirectory proc;
    EXPECT_EQ(readKernelMemoryPressureLevel(proc.path()), std::nullopt);
}

} // namespace
