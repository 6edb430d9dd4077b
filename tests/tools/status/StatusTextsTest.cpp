/*
 * Checks the wording and rounding of the status texts through tables of inputs and expected
 * strings. Most rows sit on or next to a limit, where the unit or the number of digits changes.
 */
#include "tools/status/StatusTexts.h"

#include <gtest/gtest.h>

#include <limits>

namespace corvane {
namespace {

// The conditions keep the order of the parameters. The first gets the capital letter, "and" stands
// before the last with no comma, and no condition at all has a sentence of its own.
TEST(StatusTexts, AttentionLineNamesEachConditionInOneSentence)
{
    struct Case {
        bool cpu, memory, disk, hot;
        const char* line;
    };
    const Case cases[] = {
        {false, false, false, false, "Nothing needs attention."},
        {false, true, false, false, "Memory is tight."},
        {false, false, true, false, "The disk is nearly full."},
        {true, true, false, false, "CPU load is high and memory is tight."},
        {false, true, false, true, "Memory is tight and the Mac is running hot."},
        {true, true, true, true,
         "CPU load is high, memory is tight, the disk is nearly full and the Mac is running hot."},
    };
    for (const Case& c : cases)
        EXPECT_EQ(attentionLine(c.cpu, c.memory, c.disk, c.hot), QString::fromUtf8(c.line)) << c.line;
}

// The unit is chosen from the value before rounding: 999,999 is still in kilobytes and rounds to
// 1000 KB/s, not 1 MB/s. Negative and not-a-number input both give 0 B/s.
TEST(StatusTexts, RateTextPicksTheDecimalUnit)
{
    struct Case {
        double bytesPerSecond;
        const char* number;
        const char* unit;
    };
    // 999.9 bytes drop their fraction rather than round up into kilobytes.
    const Case cases[] = {
        {999, "999", "B/s"},        {999.9, "999", "B/s"},
        {1000, "1", "KB/s"},        {999'999, "1000", "KB/s"},
        {2'500'000, "2.5", "MB/s"}, {12'345'678, "12", "MB/s"},
        {-5, "0", "B/s"},           {std::numeric_limits<double>::quiet_NaN(), "0", "B/s"},
    };
    for (const Case& c : cases) {
        const RateText text = rateText(c.bytesPerSecond);
        EXPECT_EQ(text.number, QString::fromLatin1(c.number)) << c.bytesPerSecond;
        EXPECT_EQ(text.unit, QString::fromLatin1(c.unit)) << c.bytesPerSecond;
    }
}

// Rounding comes first, then the choice of digits: 9.96 becomes 10 and not 10.0, and 4.0 loses its
// zero. The 10.5 that gives 11 rules out rounding halves to the even number.
TEST(StatusTexts, SpeedNumberTextKeepsOneDecimalBelowTen)
{
    struct Case {
        double value;
        const char* text;
    };
    // 1e20 lies beyond any integer type and is still written whole.
    const Case cases[] = {
        {4.44, "4.4"},  {3.14, "3.1"}, {4.0, "4"},   {4.5, "4.5"}, {9.96, "10"},
        {123.5, "124"}, {0.04, "0"},   {10.4, "10"}, {10.5, "11"}, {1e20, "100000000000000000000"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(speedNumberText(c.value), QString::fromLatin1(c.text)) << c.value;
}

TEST(StatusTexts, UptimeTextGrowsFromMinutesToDays)
{
    struct Case {
        double seconds;
        const char* text;
    };
    const Case cases[] = {
        {0, "1 minute"},       {30, "1 minute"},     {119, "1 minute"},   {150, "2 minutes"},
        {3600, "60 minutes"},  {5399, "89 minutes"}, {5400, "2 hours"},   {36'000, "10 hours"},
        {170'999, "47 hours"}, {171'000, "2 days"},  {302'400, "4 days"}, {-10, "1 minute"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(uptimeText(c.seconds), QString::fromLatin1(c.text)) << c.seconds;
}

} // namespace
} // namespace corvane
