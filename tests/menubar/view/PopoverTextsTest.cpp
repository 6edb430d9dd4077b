/*
 * Checks the functions that turn raw figures into the words and widths of the popover: tile values
 * and captions, the footer line, and the labels, segment widths and tones of the week strip. They
 * are called directly with plain values and optionals and share no state, so most tests are tables
 * of inputs beside the expected text. An absent reading is passed as nullopt and must give a
 * placeholder rather than a zero. Memory is counted in binary gigabytes, while disk, network and
 * week figures are decimal.
 */
#include "menubar/view/PopoverTileTexts.h"
#include "menubar/view/WeekTexts.h"

#include <QDateTime>
#include <QLocale>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numeric>

namespace corvane {
namespace {

// Two to the power of 30, the unit for memory: 1'610'612'736 bytes are 1.5 of these, though they
// would be about 1.6 decimal GB.
constexpr qint64 textsGibibyte = 1'073'741'824;

TEST(PopoverTexts, GigabytesAndSplitByteCounts)
{
    EXPECT_EQ(gigabytesText(1'610'612'736, 1), "1.5");
    EXPECT_EQ(gigabytesText(8 * textsGibibyte, 0), "8");
    EXPECT_EQ(gigabytesText(0, 1), "0.0");

    const struct {
        qint64 bytes;
        ByteCountParts parts;
    } splits[] = {
        {123'400'000'000, {"123.4", "GB"}},
        {0, {"Zero", "KB"}},
        {1, {"1", "byte"}},
        {30'000, {"30", "KB"}},
    };
    for (const auto& c : splits)
        EXPECT_EQ(splitByteCount(c.bytes), c.parts) << c.bytes;
}

TEST(PopoverTexts, BatterySuffixFirstMatchWins)
{
    // Rows with several facts set pin the order: charging wins over being on power, and both win
    // over the minutes left. Minutes are split by 60 with the rest padded to two digits, so 125
    // gives 2:05.
    const struct {
        bool charging;
        bool onPower;
        std::optional<int> minutes;
        const char* suffix;
    } cases[] = {
        {false, false, 61, "% · 1:01 left"}, {false, false, 125, "% · 2:05 left"}, {false, false, 59, "% · 0:59 left"},
        {false, false, std::nullopt, "%"},   {true, true, 30, "% · charging"},     {false, true, 30, "% · on power"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(batteryFigureSuffix(c.charging, c.onPower, c.minutes), QString::fromUtf8(c.suffix)) << c.suffix;
}

TEST(PopoverTexts, GpuCaptionByLoadAndReading)
{
    // The limits belong to the upper step: exactly 5 is already "Light" and exactly 40 already
    // "Busy". Without a load, the flag tells a machine that does not report one from a first
    // reading still to come.
    const struct {
        std::optional<double> load;
        bool hasReading;
        const char* caption;
    } cases[] = {
        {4.99, true, "Idle"},
        {5, true, "Light"},
        {39.9, true, "Light"},
        {40, true, "Busy"},
        {std::nullopt, true, "Load not reported"},
        {std::nullopt, false, "Measuring…"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(gpuCaption(c.load, c.hasReading), QString::fromUtf8(c.caption)) << c.caption;
    EXPECT_EQ(gpuTileFigure(std::nullopt, true), (TileFigure{"—", "%", "Load not reported", {}, false}));
}

TEST(PopoverTexts, RatesAreWholeBytesAndNeverNegative)
{
    EXPECT_EQ(networkDetailText(1'200'000, 30'000), "↓ 1.2 MB/s · ↑ 30 KB/s");
    // Neither NaN nor a negative rate may reach the text; both count as 0.
    EXPECT_EQ(networkDetailText(std::nan(""), -5), "↓ Zero KB/s · ↑ Zero KB/s");
    // Fractions are cut off, not rounded: 999.9 gives 999.
    EXPECT_EQ(wholeBytesPerSecond(999.9), 999);
    // The limit is 1023 below the qint64 maximum because that is the largest double that still
    // fits. The maximum itself would become 2^63 as a double, and converting that back overflows.
    EXPECT_EQ(wholeBytesPerSecond(std::numeric_limits<double>::infinity()), std::numeric_limits<qint64>::max() - 1023);

    const TileFigure network = networkTileFigure(NetworkRates{1'200'000, 30'000});
    EXPECT_EQ(network.value, "1.2");
    EXPECT_EQ(network.unit, "MB/s");
    EXPECT_EQ(network.action, "Test speed");
    EXPECT_EQ(networkTileFigure(std::nullopt), (TileFigure{"—", "", "Measuring…", "Test speed", false}));
}

TEST(PopoverTexts, PercentagesRoundHalvesAwayFromZero)
{
    const struct {
        double percent;
        const char* text;
    } cases[] = {{37.5, "38"}, {0.4, "0"}, {0.5, "1"}, {99.5, "100"}, {std::nan(""), "0"}};
    // 0.5 is the telling row: rounding halves to the even neighbour would give 0, whereas 37.5
    // gives 38 under both rules. NaN is shown as 0.
    for (const auto& c : cases)
        EXPECT_EQ(wholePercentText(c.percent), c.text) << c.percent;
    EXPECT_EQ(cpuTileFigure(std::nullopt, "Measuring…"), (TileFigure{"—", "%", "Measuring…", {}, false}));
}

TEST(PopoverTexts, TileFiguresAndTheirFigureLines)
{
    const TileFigure memory = memoryTileFigure(MemoryFigures{1'610'612'736, 8 * textsGibibyte}, "Safari");
    EXPECT_EQ(figureLineText(memory.value, memory.unit), "1.5 / 8 GB");
    EXPECT_EQ(memory.detail, "Safari uses the most");
    // 9'985'000'000 / 2^30 is about 9.299, shown as 9.3, and the total is exactly 16 × 2^30. The
    // empty process name gives "Measuring…" instead of a sentence without a subject.
    const TileFigure bigMemory = memoryTileFigure(MemoryFigures{9'985'000'000, 17'179'869'184}, {});
    EXPECT_EQ(figureLineText(bigMemory.value, bigMemory.unit), "9.3 / 16 GB");
    EXPECT_EQ(bigMemory.detail, "Measuring…");
    // Without a reading the button stays.
    EXPECT_EQ(memoryTileFigure(std::nullopt, {}), (TileFigure{"—", "", "Measuring…", "Optimize", false}));

    EXPECT_EQ(diskTileFigure(DiskFigures{123'400'000'000, 500'000'000'000}),
              (TileFigure{"123.4", "GB free", "of 500 GB", "Free up", false}));
    EXPECT_EQ(diskTileFigure(std::nullopt), (TileFigure{"—", "", "Reading…", "Free up", false}));

    // A unit that begins with the percent sign is joined without a space, unlike "/ 8 GB" above,
    // and an empty unit leaves no space behind the value.
    EXPECT_EQ(figureLineText("75", "% · 2:05 left"), "75% · 2:05 left");
    EXPECT_EQ(figureLineText("Plugged in", ""), "Plugged in");
    EXPECT_EQ(powerTileFigure(false), (TileFigure{"Plugged in", "", "No battery", {}, false}));
    EXPECT_EQ(powerTileFigure(true).detail, "Low Power Mode is on");
}

TEST(PopoverTexts, BatteryRunsCoralOnlyWhenLowAwayFromPower)
{
    const struct {
        int percent;
        bool onPower;
        bool coral;
    } cases[] = {{20, false, true}, {21, false, false}, {5, true, false}, {0, false, true}};
    for (const auto& c : cases) {
        const TileFigure battery = batteryTileFigure(BatteryFigures{c.percent, false, c.onPower, std::nullopt}, "Mail");
        EXPECT_EQ(battery.alertFigure, c.coral) << c.percent << " " << c.onPower;
        EXPECT_EQ(battery.detail, "Using most: Mail");
    }
    // No process: a blank line keeps the tile's height.
    EXPECT_EQ(batteryTileFigure(BatteryFigures{75, false, false, 125}, {}).detail, " ");
}

TEST(PopoverTexts, FooterShowsClearedThenFreeThenNothing)
{
    EXPECT_EQ(footerStatus(2'500'000, std::nullopt).text(), "Cleared 2.5 MB this month");
    EXPECT_EQ(footerStatus(2'500'000, std::nullopt).bytes, "2.5 MB");
    // A single cleared byte is enough to win over the known free space. Zero and negative amounts
    // count as nothing cleared and fall through to it.
    EXPECT_EQ(footerStatus(1, 5'000'000'000).text(), "Cleared 1 byte this month");
    EXPECT_EQ(footerStatus(0, 5'000'000'000).text(), "5 GB free on Macintosh HD");
    EXPECT_EQ(footerStatus(-3, 5'000'000'000).text(), "5 GB free on Macintosh HD");
    EXPECT_TRUE(footerStatus(0, std::nullopt).isEmpty());
    EXPECT_EQ(footerStatus(0, std::nullopt).text(), "");
}

// Monday 3 March 2025, local midnight.
QDateTime weekMonday()
{
    return QDateTime(QDate(2025, 3, 3), QTime(0, 0));
}

TEST(WeekTexts, SincePhraseIsAWeekdayWithinSixDays)
{
    const QLocale us(QLocale::English, QLocale::UnitedStates);
    const QLocale uk(QLocale::English, QLocale::UnitedKingdom);
    const QDateTime since = weekMonday();
    EXPECT_EQ(weekSincePhrase(since, since.addSecs(5 * 86'400 + 23 * 3'600), us), "Monday");
    // 518'400 seconds are exactly 6 × 86'400. From then on the phrase is a date, in the locale's
    // order of day and month, while one hour less still gives the weekday.
    EXPECT_EQ(weekSincePhrase(since, since.addSecs(518'400), us), "Mar 3");
    EXPECT_EQ(weekSincePhrase(since, since.addSecs(518'400), uk), "3 Mar");
}

TEST(WeekTexts, DeltaIsTheMagnitudeWithItsWord)
{
    // No change counts as freed, so the flag is true for 0 and false from the first byte used.
    EXPECT_EQ(weekDeltaText(0), (WeekDeltaText{"Zero KB", " freed", true}));
    EXPECT_EQ(weekDeltaText(-2'000'000'000), (WeekDeltaText{"2 GB", " used", false}));
    EXPECT_EQ(weekDeltaText(3'500'000'000).text(), "3.5 GB freed");
    // The smallest qint64 has no positive counterpart, so simply negating it to get the magnitude
    // would overflow.
    EXPECT_FALSE(weekDeltaText(std::numeric_limits<qint64>::min()).freed);
}

TEST(WeekTexts, DayLabels)
{
    const QLocale us(QLocale::English, QLocale::UnitedStates);
    // From 100'000'000 bytes on, the label is in GB with two significant digits, and from 100 GB
    // on in whole GB. Just below that limit 99'999'999 still reads as 100 MB. Days with nothing
    // used, or with space freed, show the weekday alone.
    const struct {
        qint64 used;
        const char* label;
    } cases[] = {
        {150'000'000, "Mon · 0.15 GB"},
        {125'000'000'000, "Mon · 125 GB"},
        {99'999'999, "Mon · 100 MB"},
        {100'000'000, "Mon · 0.1 GB"},
        {1'234'000'000, "Mon · 1.2 GB"},
        {99'400'000'000, "Mon · 99 GB"},
        // Where two significant digits would round to 100 and print an exponent.
        {99'600'000'000, "Mon · 100 GB"},
        {1, "Mon · 1 byte"},
        {0, "Mon"},
        {-5'000'000, "Mon"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(dayLabel(WeeklySpaceChange::Day{weekMonday(), c.used}, us), QString::fromUtf8(c.label)) << c.used;
}

QList<WeeklySpaceChange::Day> stripDays(std::initializer_list<qint64> used)
{
    QList<WeeklySpaceChange::Day> days;
    QDateTime day = weekMonday();
    for (qint64 bytes : used) {
        days << WeeklySpaceChange::Day{day, bytes};
        // Stepping by calendar day rather than by 86'400 seconds keeps each entry at local
        // midnight when the clocks change.
        day = day.addDays(1);
    }
    return days;
}

double stripExtent(const QList<double>& widths)
{
    // There is one gap fewer than there are segments, so at least one width is expected here.
    return std::accumulate(widths.begin(), widths.end(), 0.0) + double(widths.size() - 1) * dayStripGap;
}

TEST(WeekTexts, StripSegmentsKeepTheirMinimumAndStayWithinTheStrip)
{
    const struct {
        const char* name;
        QList<WeeklySpaceChange::Day> days;
        double available;
    } cases[] = {
        {"one busy day and nine quiet ones", stripDays({5'000'000'000, 0, 0, 0, 0, 0, 0, 0, 0, 0}), 356},
        {"every day quiet", stripDays({0, 0, 0}), 300},
        {"a day that freed space", stripDays({-3'000'000'000, 1'000'000'000, 2'000'000'000}), 356},
        {"busy days only", stripDays({1'000'000'000, 3'000'000'000}), 204},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QList<double> widths = dayStripWidths(c.days, c.available);
        ASSERT_EQ(widths.size(), c.days.size());
        for (double width : widths)
            EXPECT_GE(width, daySegmentMinimum);
        // The small allowance covers rounding in the sum of doubles; it does not let a segment run
        // over.
        EXPECT_LE(stripExtent(widths), c.available + 1e-9);
    }

    // The busy day takes what is left over the minimums, less the quiet days' small shares.
    const QList<double> busy = dayStripWidths(stripDays({5'000'000'000, 0, 0, 0, 0, 0, 0, 0, 0, 0}), 356);
    // Ten days have 9 gaps of 4, which leaves 320 of 356, and ten minimums of 24 leave 80. The
    // busy day weighs 1 and each quiet one 0.04, together 1.36. That is more than 1, so the
    // weights are divided by it: about 82.8 for the busy day and 26.4 for a quiet one.
    EXPECT_NEAR(busy[0], 24 + 80 / 1.36, 1e-9);
    EXPECT_NEAR(busy[1], 24 + 80 * 0.04 / 1.36, 1e-9);
    // Shares that fit are used as they are: 3 to 1 of what is left.
    const QList<double> shared = dayStripWidths(stripDays({1'000'000'000, 3'000'000'000}), 204);
    // One gap and two minimums leave 204 - 4 - 48 = 152. The shares of 0.25 and 0.75 give 62 and
    // 138, which with the gap fill the strip exactly.
    EXPECT_NEAR(shared[0], 24 + 152 * 0.25, 1e-9);
    EXPECT_NEAR(shared[1], 24 + 152 * 0.75, 1e-9);
    // Quiet days each take 0.04 of what is left, not the whole strip.
    const QList<double> quiet = dayStripWidths(stripDays({0, 0, 0}), 300);
    // The shares add up to just 0.12, so they are not scaled up. Each day is 24 + 220 × 0.04 =
    // 32.8 wide, and much of the strip stays empty.
    EXPECT_NEAR(quiet[0], 24 + (292 - 72) * 0.04, 1e-9);
    // A freed day counts as quiet.
    const QList<double> freed = dayStripWidths(stripDays({-3'000'000'000, 1'000'000'000}), 204);
    EXPECT_LT(freed[0], freed[1]);
}

TEST(WeekTexts, TooManyDaysShareTheStripEquallyRatherThanRunPastIt)
{
    QList<WeeklySpaceChange::Day> days;
    for (int day = 0; day < 20; ++day)
        days << WeeklySpaceChange::Day{weekMonday().addDays(day), 1'000'000};
    // Twenty days have 19 gaps of 4, which leaves 280, while twenty minimums would need 480. The
    // minimum is given up here and each segment becomes 280 / 20 = 14 wide.
    const QList<double> widths = dayStripWidths(days, 356);
    EXPECT_NEAR(stripExtent(widths), 356, 1e-9);
    EXPECT_DOUBLE_EQ(widths.first(), widths.last());
    EXPECT_TRUE(dayStripWidths({}, 356).isEmpty());
}

TEST(WeekTexts, BarTonesDarkenTowardTheLastDay)
{
    // The tone depends on the distance from the last day: the last is strong, the one before it
    // previous and those further back earlier. A single day is also the last, so it is strong.
    EXPECT_EQ(dayBarTone(2, 3), DayBarTone::strong);
    EXPECT_EQ(dayBarTone(1, 3), DayBarTone::previous);
    EXPECT_EQ(dayBarTone(0, 3), DayBarTone::earlier);
    EXPECT_EQ(dayBarTone(0, 1), DayBarTone::strong);
}

} // namespace
} // namespace corvane
