/*
 * Checks a tally kept in two user defaults, a month and a byte count that belong together.
 * Recording adds to the count while the stored month is that of the given date and starts again
 * otherwise; reading gives the count for that month and zero for another. The tables write both
 * values directly, so they can also plant damaged ones, and each case has a defaults file of its
 * own.
 */
#include "menubar/ClearedThisMonth.h"

#include "platform/foundation/UserDefaults.h"
#include "support/TemporaryDirectory.h"

#include <QDateTime>

#include <gtest/gtest.h>

#include <limits>

using namespace corvane;

namespace {

// Mid-month at noon, so the month is the same in every time zone.
QDateTime midMonth(int year, int month)
{
    // Offsets run from 12 hours behind UTC to 14 ahead, so this moment falls between midnight on
    // the 15th and 2:00 on the 16th.
    return QDateTime(QDate(year, month, 15), QTime(12, 0), Qt::UTC);
}

TEST(ClearedThisMonth, MonthKeyHasNoLeadingZero)
{
    EXPECT_EQ(tallyMonth(midMonth(2025, 3)), QStringLiteral("2025-3"));
    EXPECT_EQ(tallyMonth(midMonth(2024, 12)), QStringLiteral("2024-12"));
}

TEST(ClearedThisMonth, AddsWithinTheMonthAndRestartsInANewOne)
{
    constexpr qint64 largest = std::numeric_limits<qint64>::max();
    // An empty stored value leaves the key absent, and nullopt expects it to be absent afterwards.
    // In the same month 1,000 and 5,000,000 make 5,001,000. A stored -70 is dropped, so adding 10
    // gives 10 and not -60. With nothing cleared even February's entry stays as it was, though the
    // date is in March. In the last case the plain sum would pass the largest qint64 by 5, and
    // signed overflow is undefined, so the total has to stop there.
    const struct {
        const char* name;
        QVariant storedMonth;
        QVariant storedBytes;
        qint64 bytes;
        QDateTime date;
        std::optional<QString> expectedMonth;
        std::optional<qint64> expectedBytes;
    } cases[] = {
        {"first ever", {}, {}, 5'000'000, midMonth(2025, 3), QStringLiteral("2025-3"), 5'000'000},
        {"same month adds", QStringLiteral("2025-3"), qint64(1'000), 5'000'000, midMonth(2025, 3),
         QStringLiteral("2025-3"), 5'001'000},
        {"new month restarts", QStringLiteral("2025-2"), qint64(9'000), 5'000'000, midMonth(2025, 3),
         QStringLiteral("2025-3"), 5'000'000},
        {"same month of another year restarts", QStringLiteral("2024-3"), qint64(9'000), 10, midMonth(2025, 3),
         QStringLiteral("2025-3"), 10},
        {"nothing cleared changes nothing", QStringLiteral("2025-2"), qint64(9'000), 0, midMonth(2025, 3),
         QStringLiteral("2025-2"), 9'000},
        {"negative changes nothing", {}, {}, -5, midMonth(2025, 3), std::nullopt, std::nullopt},
        {"a damaged negative total counts as none", QStringLiteral("2025-3"), qint64(-70), 10, midMonth(2025, 3),
         QStringLiteral("2025-3"), 10},
        {"a total of another type counts as none", QStringLiteral("2025-3"), QStringLiteral("many"), 10,
         midMonth(2025, 3), QStringLiteral("2025-3"), 10},
        {"the total stops at the largest count", QStringLiteral("2025-3"), largest - 5, 10, midMonth(2025, 3),
         QStringLiteral("2025-3"), largest},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::TemporaryDirectory dir;
        UserDefaults defaults(dir.filePath(QStringLiteral("defaults.plist")));
        defaults.setValue(clearedMonthKey(), c.storedMonth);
        defaults.setValue(clearedBytesKey(), c.storedBytes);
        // Both keys are checked after this one call, since a new total under an old month, or the
        // reverse, would be misread later.
        recordClearedThisMonth(c.bytes, c.date, defaults);
        EXPECT_EQ(defaults.stringValue(clearedMonthKey()), c.expectedMonth);
        EXPECT_EQ(defaults.integerValue(clearedBytesKey()), c.expectedBytes);
    }
}

TEST(ClearedThisMonth, ReadsTheTallyOfTheDatesMonthOnly)
{
    // The month has to match and the count has to be usable: 4,000 stored for February reads as 0
    // in March, and so does -4 stored for March itself.
    const struct {
        const char* name;
        QVariant storedMonth;
        QVariant storedBytes;
        QDateTime date;
        qint64 expected;
    } cases[] = {
        {"nothing recorded", {}, {}, midMonth(2025, 3), 0},
        {"this month", QStringLiteral("2025-3"), qint64(4'000), midMonth(2025, 3), 4'000},
        {"an earlier month reads as none", QStringLiteral("2025-2"), qint64(4'000), midMonth(2025, 3), 0},
        {"a month without its total", QStringLiteral("2025-3"), {}, midMonth(2025, 3), 0},
        {"a damaged negative total", QStringLiteral("2025-3"), qint64(-4), midMonth(2025, 3), 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::TemporaryDirectory dir;
        UserDefaults defaults(dir.filePath(QStringLiteral("defaults.plist")));
        defaults.setValue(clearedMonthKey(), c.storedMonth);
        defaults.setValue(clearedBytesKey(), c.storedBytes);
        EXPECT_EQ(clearedThisMonth(c.date, defaults), c.expected);
        // Reading leaves a stale month's total where it is.
        EXPECT_EQ(defaults.value(clearedBytesKey()), c.storedBytes);
    }
}

TEST(ClearedThisMonth, TwoCleanupsOfOneMonthAddUp)
{
    test::TemporaryDirectory dir;
    UserDefaults defaults(dir.filePath(QStringLiteral("defaults.plist")));
    recordClearedThisMonth(1'000, midMonth(2025, 3), defaults);
    // Another day of the same month, so the day plays no part in the key: 1,000 and 2,000 make
    // 3,000.
    recordClearedThisMonth(2'000, QDateTime(QDate(2025, 3, 20), QTime(12, 0), Qt::UTC), defaults);
    EXPECT_EQ(clearedThisMonth(midMonth(2025, 3), defaults), 3'000);
    // Nothing was recorded for April; March's 3,000 is still stored but does not count.
    EXPECT_EQ(clearedThisMonth(midMonth(2025, 4), defaults), 0);
}

} // namespace
