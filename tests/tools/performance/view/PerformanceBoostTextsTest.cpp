/*
 * Checks the functions that turn performance figures into the boost page's words, with no view
 * model, monitor or clock involved. Small builders fill only the fields a text depends on, and
 * most tests walk a table of inputs with the exact text expected. The rows sit close to the edges
 * where a text changes: rounding, singular and plural, the 5 point CPU threshold, sums that would
 * overflow and a gain of a single byte.
 */
#include "tools/performance/view/PerformanceBoostTexts.h"

#include <QLocale>

#include <gtest/gtest.h>

#include <limits>

namespace corvane {
namespace {

// Only the name and the memory are set. The name is read as UTF-8, and a test that needs CPU adds
// it afterwards.
PerformanceAppObservation closedApp(const char* name, qint64 residentBytes)
{
    PerformanceAppObservation app;
    app.name = QString::fromUtf8(name);
    app.residentBytes = residentBytes;
    return app;
}

// A result whose health is set by memory pressure and CPU alone (no disk figures).
PerformanceBoostResult boostResult(double cpuBefore, double cpuAfter, MemoryPressureLevel pressureBefore,
                                   MemoryPressureLevel pressureAfter)
{
    PerformanceBoostResult result;
    result.before.averageCPUPercent = cpuBefore;
    result.before.memoryPressure = pressureBefore;
    result.after.averageCPUPercent = cpuAfter;
    result.after.memoryPressure = pressureAfter;
    return result;
}

TEST(PerformanceBoostTextsTest, PercentagesAreWholeAndDurationsCountWholeSeconds)
{
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    // Rounded to the nearest whole number, so 7.8 gives 8% and 99.5 gives 100%. Values above 100
    // are not capped, and the US locale groups their thousands: 1234.4 becomes 1,234%.
    const struct {
        double percent;
        const char* text;
    } percents[] = {{7.8, "8%"}, {12.2, "12%"}, {0.3, "0%"}, {0, "0%"}, {99.5, "100%"}, {1234.4, "1,234%"}};
    for (const auto& example : percents)
        EXPECT_EQ(cpuPercentText(example.percent, english), QString::fromUtf8(example.text)) << example.percent;
    // The percent sign follows the number without a space in German too.
    EXPECT_EQ(cpuPercentText(12.2, QLocale(QLocale::German, QLocale::Germany)), QStringLiteral("12%"));

    // Fractions are dropped, not rounded, and the result is never below one second: 125.7 becomes
    // 125, which is 2m 5s, while 0.4 and -4 both give 1s. Minutes do not roll over into hours, so
    // 3600 is 60m 0s. NaN has to be caught before any conversion, because turning it into an
    // integer is undefined in C++.
    const struct {
        double seconds;
        const char* text;
    } durations[] = {
        {0, "1s"},
        {0.4, "1s"},
        {59.9, "59s"},
        {60, "1m 0s"},
        {61.2, "1m 1s"},
        {125.7, "2m 5s"},
        {300, "5m 0s"},
        {3599.9, "59m 59s"},
        {3600, "60m 0s"},
        {-4, "1s"},
        {std::numeric_limits<double>::quiet_NaN(), "1s"},
    };
    for (const auto& example : durations)
        EXPECT_EQ(observedDurationText(example.seconds), QString::fromUtf8(example.text)) << example.seconds;
}

TEST(PerformanceBoostTextsTest, TheCardSummaryCountsTheTicksAndTheReviewRowJoinsMemoryAndCPU)
{
    // Zero gets an invitation instead of a count, and only one uses the singular "app".
    EXPECT_EQ(performanceBoostSelectionSummary(0),
              QStringLiteral("Select any apps you are finished using, then review the boost plan."));
    EXPECT_EQ(performanceBoostSelectionSummary(1),
              QStringLiteral("1 selected app can be asked to quit, followed by a measured recheck."));
    EXPECT_EQ(performanceBoostSelectionSummary(3),
              QStringLiteral("3 selected apps can be asked to quit, followed by a measured recheck."));

    // Units are decimal, so 512,000,000 bytes read as 512 MB, and 12.2 is rounded as in the CPU
    // column.
    PerformanceAppObservation app = closedApp("Editor", 512'000'000);
    app.averageCPUPercent = 12.2;
    EXPECT_EQ(performanceReviewDetail(app, QLocale(QLocale::English, QLocale::UnitedStates)),
              QStringLiteral("512 MB · 12% CPU"));
}

TEST(PerformanceBoostTextsTest, TheHeadlineFollowsHealthAndTheSubtitleFollowsCPUOrPressure)
{
    using P = MemoryPressureLevel;
    const QString breathing = QStringLiteral("Your Mac has more breathing room.");
    const QString complete = QStringLiteral("Boost complete");
    const QString improved = QStringLiteral("The measured conditions improved after your approved actions.");
    const QString similar =
        QStringLiteral("Your approved actions completed. Performance conditions are currently similar.");
    // The title and the subtitle are decided separately. The title changes only when overall
    // health gets better; the subtitle says "improved" when CPU fell by at least 5 points or
    // pressure eased. 30 to 25 is a fall of exactly 5 and counts, 30 to 25.5 does not. A result
    // that got worse reads the same as an unchanged one.
    const struct {
        const char* label;
        PerformanceBoostResult result;
        QString title;
        QString subtitle;
    } cases[] = {
        {"CPU down exactly 5 points", boostResult(30, 25, P::normal, P::normal), complete, improved},
        {"CPU down 4.5 points", boostResult(30, 25.5, P::normal, P::normal), complete, similar},
        {"pressure eased, CPU flat", boostResult(30, 30, P::warning, P::normal), breathing, improved},
        {"health unchanged", boostResult(20, 20, P::normal, P::normal), complete, similar},
        {"health worse", boostResult(20, 90, P::normal, P::critical), complete, similar},
        // Better health with a fall of less than 5 points: the title alone says so.
        {"health better, CPU down 3", boostResult(83, 80, P::normal, P::normal), breathing, similar},
    };
    for (const auto& example : cases) {
        // Several rows expect the same texts, so the label is what tells a failing row apart.
        SCOPED_TRACE(example.label);
        EXPECT_EQ(performanceResultTitle(example.result), example.title);
        EXPECT_EQ(performanceResultSubtitle(example.result), example.subtitle);
    }
    EXPECT_EQ(performanceMemoryPressureWord(P::normal), QStringLiteral("Healthy"));
    EXPECT_EQ(performanceMemoryPressureWord(P::warning), QStringLiteral("Elevated"));
    EXPECT_EQ(performanceMemoryPressureWord(P::critical), QStringLiteral("Critical"));
}

TEST(PerformanceBoostTextsTest, ClosedAppsAreNamedInOneSentenceWithTheirMemory)
{
    // The names are joined with commas and a final "and", and their memory is added up: 1 GB + 200
    // MB + 300 MB gives 1.5 GB. The second sentence keeps "They were" even for one app. An empty
    // list gets a different text with no memory figure. In the last row the sum has to stop at the
    // qint64 maximum, about 9.22 EB, since signed overflow is undefined in C++.
    const struct {
        QList<PerformanceAppObservation> closed;
        const char* sentence;
    } cases[] = {
        {{},
         "The selected applications did not close during the measured recheck. Corvane did not force them to "
         "close."},
        {{closedApp("A", 300'000'000)}, "A closed normally. They were using approximately 300 MB before closing."},
        {{closedApp("A", 300'000'000), closedApp("B", 200'000'000)},
         "A and B closed normally. They were using approximately 500 MB before closing."},
        {{closedApp("A", 1'000'000'000), closedApp("B", 200'000'000), closedApp("C", 300'000'000)},
         "A, B and C closed normally. They were using approximately 1.5 GB before closing."},
        // A markup-looking name is only text.
        {{closedApp("<b>Tool</b>", 1000)},
         "<b>Tool</b> closed normally. They were using approximately 1 KB before closing."},
        // Sums stop at the largest count rather than wrapping negative.
        {{closedApp("A", std::numeric_limits<qint64>::max()), closedApp("B", 5)},
         "A and B closed normally. They were using approximately 9.22 EB before closing."},
    };
    // Converted to std::string so that the comparison is by content and a failure prints readable
    // text.
    for (const auto& example : cases)
        EXPECT_EQ(performanceClosedSentence(example.closed).toStdString(), example.sentence);
}

TEST(PerformanceBoostTextsTest, TheMemorySentenceNeedsAtLeastOneByteMore)
{
    // Equal or smaller memory gives no sentence at all, not an empty one, so a caller can leave
    // the line out. The last row falls from the largest to the smallest qint64: taking the
    // difference before comparing would overflow, and a wrapped result could pass for a gain.
    const struct {
        qint64 before;
        qint64 after;
        std::optional<QString> sentence;
    } cases[] = {
        {1'000'000, 1'000'001, QStringLiteral("Available memory increased by 1 byte during the measured recheck.")},
        {1'000'000'000, 1'250'000'000,
         QStringLiteral("Available memory increased by 250 MB during the measured recheck.")},
        {1'000'000, 1'000'000, std::nullopt},
        {1'000'000, 999'999, std::nullopt},
        {std::numeric_limits<qint64>::max(), std::numeric_limits<qint64>::min(), std::nullopt},
    };
    for (const auto& example : cases) {
        PerformanceBoostResult result;
        // Only the two memory figures are set, so nothing else in the result can decide whether a
        // sentence appears.
        result.before.availableMemoryBytes = example.before;
        result.after.availableMemoryBytes = example.after;
        EXPECT_EQ(performanceMemorySentence(result), example.sentence) << example.before << " " << example.after;
    }
}

} // namespace
} // namespace corvane
