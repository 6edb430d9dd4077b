/*
 * Converts a few dates to FileTimestamp and back, on both sides of 1970, in UTC so that the
 * machine's time zone plays no part.
 */
#include "disk/FileTimestamp.h"

#include <QDateTime>
#include <QTimeZone>

#include <gtest/gtest.h>

namespace corvane {
namespace {

TEST(FileTimestamp, DatesConvertToTheMillisecondAndBack)
{
    const std::pair<qint64, FileTimestamp> cases[] = {
        {1'700'000'000'123, FileTimestamp{1'700'000'000, 123'000'000}},
        {0, FileTimestamp{0, 0}},
        // Before 1970 the seconds round down, so the nanoseconds stay a forward part.
        {-1'500, FileTimestamp{-2, 500'000'000}},
        {-2'000, FileTimestamp{-2, 0}},
    };
    for (const auto& [milliseconds, timestamp] : cases) {
        const QDateTime date = QDateTime::fromMSecsSinceEpoch(milliseconds, QTimeZone::utc());
        // For -1'500 ms the split is -2 s plus 500'000'000 ns, since -2'000 + 500 = -1'500.
        EXPECT_EQ(FileTimestamp::fromDateTime(date), timestamp) << milliseconds;
        EXPECT_EQ(timestamp.toDateTime(), date) << milliseconds;
    }
}

} // namespace
} // namespace corvane
