/*
 * Checks how a pair of speeds becomes a headline and three rated lines, and how a duration becomes
 * text. The first test compares whole verdicts, wording and tones together. The other two look
 * closely at the limits: where the tone of the file line changes, and where the duration text
 * moves from minutes to hours. Expected file times follow from 1 GB taken as 8000 megabits,
 * divided by the upload speed.
 */
#include "tools/status/SpeedVerdict.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

using Tone = SpeedVerdict::Tone;
using Line = SpeedVerdict::Line;

TEST(SpeedVerdict, ReadsAResultInPlainWords)
{
    struct Case {
        double download, upload;
        const char* lead;
        const char* accent;
        Line video, streaming, files;
    };
    const auto line = [](const char* title, const char* note, Tone tone) {
        return Line{QString::fromUtf8(title), QString::fromUtf8(note), tone};
    };
    // In these rows the headline follows the download alone, while video calls need both speeds:
    // 1.4 down with 200 up still struggles. The file line depends on the upload: 10 gives 800 s,
    // shown as 13 min, and 0.5 gives 16000 s, shown as 4 hours. An upload of 0 has no finite time,
    // so the line says "not working" instead.
    const Case cases[] = {
        {30, 10, "Fast enough for", "video calls and 4K films", line("Video calls", "smooth", Tone::good),
         line("4K streaming", "smooth", Tone::good), line("Sending big files", "1 GB takes about 13 min", Tone::fair)},
        {10, 2, "Fast enough for", "video calls and HD films", line("Video calls", "may stutter", Tone::fair),
         line("4K streaming", "too slow", Tone::poor),
         line("Sending big files", "1 GB takes about 67 min", Tone::poor)},
        {20, 0.5, "Fast enough for", "video calls and HD films", line("Video calls", "will struggle", Tone::poor),
         line("4K streaming", "may buffer", Tone::fair),
         line("Sending big files", "1 GB takes about 4 hours", Tone::poor)},
        {5, 100, "Fine for", "browsing and music", line("Video calls", "smooth", Tone::good),
         line("4K streaming", "too slow", Tone::poor), line("Sending big files", "1 GB takes about 1 min", Tone::good)},
        // Upload below 1: not even the stuttering row applies.
        {2, 0.5, "Only enough for", "email and messages", line("Video calls", "will struggle", Tone::poor),
         line("4K streaming", "too slow", Tone::poor),
         line("Sending big files", "1 GB takes about 4 hours", Tone::poor)},
        {1.4, 200, "Only enough for", "email and messages", line("Video calls", "will struggle", Tone::poor),
         line("4K streaming", "too slow", Tone::poor),
         line("Sending big files", "1 GB takes under a minute", Tone::good)},
        {50, 0, "Fast enough for", "video calls and 4K films", line("Video calls", "will struggle", Tone::poor),
         line("4K streaming", "smooth", Tone::good), line("Sending big files", "not working", Tone::poor)},
        // The edges belong to the better row.
        {25, 3, "Fast enough for", "video calls and 4K films", line("Video calls", "smooth", Tone::good),
         line("4K streaming", "smooth", Tone::good), line("Sending big files", "1 GB takes about 44 min", Tone::poor)},
        {8, 1, "Fast enough for", "video calls and HD films", line("Video calls", "may stutter", Tone::fair),
         line("4K streaming", "too slow", Tone::poor),
         line("Sending big files", "1 GB takes about 2 hours", Tone::poor)},
    };
    for (const Case& c : cases) {
        const SpeedVerdict verdict(c.download, c.upload);
        const QString name = QStringLiteral("%1 down, %2 up").arg(c.download).arg(c.upload);
        EXPECT_EQ(verdict.lead, QString::fromUtf8(c.lead)) << name.toStdString();
        EXPECT_EQ(verdict.accent, QString::fromUtf8(c.accent)) << name.toStdString();
        // The order of the lines counts too: video calls, streaming, files. The next test relies
        // on it when it reads the file line at index 2.
        EXPECT_EQ(verdict.lines, (QList<Line>{c.video, c.streaming, c.files})) << name.toStdString();
    }
}

TEST(SpeedVerdict, FileTimeToneChangesAtTwoAndFifteenMinutes)
{
    struct Case {
        double upload; // t = 8000 / upload seconds
        Tone tone;
    };
    // The uploads are written as divisions to land on chosen times. 899.9 s is still fair and 900
    // s is already poor, so the limit itself belongs to the worse tone.
    const Case cases[] = {
        {80, Tone::good}, // 100 s
        {62.5, Tone::fair}, // 128 s
        {8000.0 / 899.9, Tone::fair},
        {8000.0 / 900, Tone::poor}, // exactly 900 s
    };
    // The download stays at 50 because only the upload changes the file time. A mismatch prints
    // the time in seconds.
    for (const Case& c : cases)
        EXPECT_EQ(SpeedVerdict(50, c.upload).lines.at(2).tone, c.tone) << 8000 / c.upload;
}

TEST(SpeedVerdict, DurationTextRoundsToMinutesThenHours)
{
    struct Case {
        double seconds;
        const char* text;
    };
    // The unit is chosen from the unrounded seconds, and rounding comes after. So 59.9 stays
    // "under a minute", 5370 s is 89.5 min and reads 90 min, and 5399 s still reads 90 min. At
    // 5400 s the text switches to hours, where 1.5 rounds up to 2; 16000 s is about 4.4 hours and
    // rounds down to 4.
    const Case cases[] = {
        {30, "under a minute"},  {59.9, "under a minute"},  {60, "about 1 min"},    {240, "about 4 min"},
        {5339, "about 89 min"},  {5370, "about 90 min"},    {5399, "about 90 min"}, {5400, "about 2 hours"},
        {7200, "about 2 hours"}, {16'000, "about 4 hours"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(durationText(c.seconds), QString::fromLatin1(c.text)) << c.seconds;
}

} // namespace
} // namespace corvane
