/*
 * Checks how one capacity reading, or none, becomes the footer's number, unit and bar fill.
 */
#include "app/shell/StorageFooterFigures.h"
#include "status/StorageCapacitySnapshot.h"

#include <gtest/gtest.h>

using namespace corvane;

namespace {

StorageCapacitySnapshot reading(qint64 available, qint64 total)
{
    StorageCapacitySnapshot snapshot;
    snapshot.availableBytes = available;
    snapshot.totalBytes = total;
    return snapshot;
}

TEST(StorageFooterFigures, SplitsTheFreeSpaceAndFillsTheBarWithWhatIsUsed)
{
    struct Case {
        const char* name;
        std::optional<StorageCapacitySnapshot> storage;
        StorageFooterFigures figures;
    };
    // The fill is the used share: 100 GB free of 500 GB gives 1 - 0.2 = 0.8. A total of 0 must not
    // be divided by, and 600 GB free of 500 would give -0.2, so both yield 0. Without a reading
    // the number is an ellipsis and the unit is empty.
    const Case cases[] = {
        {"100 GB free of 500 GB", reading(100'000'000'000, 500'000'000'000), {"100", "GB", 0.8}},
        {"no reading", std::nullopt, {QString::fromUtf8("\u2026"), "", 0}},
        {"a volume of no size", reading(100'000'000'000, 0), {"100", "GB", 0}},
        {"more free than total", reading(600'000'000'000, 500'000'000'000), {"600", "GB", 0}},
        {"nothing free", reading(0, 500'000'000'000), {"Zero", "KB", 1}},
    };
    for (const Case& c : cases) {
        const StorageFooterFigures figures = StorageFooterFigures::from(c.storage);
        EXPECT_EQ(figures.number, c.figures.number) << c.name;
        EXPECT_EQ(figures.unit, c.figures.unit) << c.name;
        EXPECT_DOUBLE_EQ(figures.usedFraction, c.figures.usedFraction) << c.name;
    }
}

} // namespace
