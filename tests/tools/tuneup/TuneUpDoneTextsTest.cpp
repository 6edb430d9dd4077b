/*
 * Pins down the wording and the before/after cards that TuneUpDoneTexts::of() builds from a queue
 * of fixes, the results kept by fix and the length of the run in seconds. Small builders make
 * results with just the measures a case needs; the tests feed them through of() and compare what
 * comes back. Expected texts are written out in full, so a change of wording, rounding or
 * threshold has to be made here too. Several cases sit in pairs on the two sides of a limit, which
 * is where the limits can be read.
 */
#include "tools/tuneup/TuneUpDoneTexts.h"

#include <gtest/gtest.h>

#include <limits>

namespace corvane {
namespace {

using Kind = TuneUpOutcome::Kind;
using Fixes = QList<TuneUpFix>;
using Results = QHash<TuneUpFix, TuneUpResult>;

// The 1.0 is the fix's own time and is the same for every result. The time in the summary comes
// from the seconds handed to of() instead: two fixes of one second each still read as "took about
// 3 minutes" when 150 is passed.
TuneUpResult doneResult(Kind kind, TuneUpMeasure measure = {})
{
    return TuneUpResult{TuneUpOutcome{kind, QStringLiteral("ended")}, 1.0, measure};
}

// A figure left out stays std::nullopt, which means not measured and is different from a measured
// 0.
TuneUpMeasure doneRestartMeasure(std::optional<double> runningFor, std::optional<qint64> before = std::nullopt,
                                 std::optional<qint64> after = std::nullopt)
{
    TuneUpMeasure measure;
    measure.runningFor = runningFor;
    measure.memoryBefore = before;
    measure.memoryAfter = after;
    return measure;
}

TuneUpMeasure doneCacheMeasure(qint64 before, qint64 after)
{
    TuneUpMeasure measure;
    measure.cacheBefore = before;
    measure.cacheAfter = after;
    return measure;
}

// A queued fix without a result counts as not run: three queued and one result give "2 not run".
// The summary leaves out the kinds with a count of zero, except for the done count, which stays as
// "0 fixes done".
TEST(TuneUpDoneTexts, NoteHeadlineAndSummaryFollowTheCounts)
{
    const struct {
        const char* name;
        Fixes queue;
        Results results;
        double seconds;
        // The note says one thing only. A failure comes first, then the number done, and with
        // neither of them it is "nothing ran", even if fixes were skipped.
        const char* note;
        // In these cases a queued fix without a result makes it "Stopped early.", even beside a
        // failure. With the whole queue accounted for, nothing done gives "Nothing changed." and a
        // done fix next to a failed one gives "Mostly tuned."
        const char* headline;
        const char* summary;
        // Follows failures alone, while hasDoneFix follows done fixes alone, so both are true when
        // one of two failed.
        bool needsAttention;
        bool hasDoneFix;
    } cases[] = {
        {"stopped after a first fix that landed",
         {TuneUpFix::dock, TuneUpFix::finder, TuneUpFix::quickLook},
         {{TuneUpFix::dock, doneResult(Kind::done)}},
         1.2,
         "1 fix done",
         "Stopped early.",
         "1 fix done \u00B7 2 not run \u00B7 took 1 second",
         false,
         true},
        {"every fix skipped",
         {TuneUpFix::dock, TuneUpFix::inputMenu},
         {{TuneUpFix::dock, doneResult(Kind::skipped)}, {TuneUpFix::inputMenu, doneResult(Kind::skipped)}},
         0.4,
         "nothing ran",
         "Nothing changed.",
         "0 fixes done \u00B7 2 skipped \u00B7 took 1 second",
         false,
         false},
        {"all landed",
         {TuneUpFix::openWithList, TuneUpFix::quickLook},
         {{TuneUpFix::openWithList, doneResult(Kind::done)}, {TuneUpFix::quickLook, doneResult(Kind::done)}},
         150,
         "2 fixes done",
         "All tuned.",
         "2 fixes done \u00B7 took about 3 minutes",
         false,
         true},
        {"one of two failed",
         {TuneUpFix::dock, TuneUpFix::finder},
         {{TuneUpFix::dock, doneResult(Kind::done)}, {TuneUpFix::finder, doneResult(Kind::failed)}},
         9,
         "1 didn\u2019t work",
         "Mostly tuned.",
         "1 fix done \u00B7 1 didn\u2019t work \u00B7 took 9 seconds",
         true,
         true},
        {"a failure alone, nothing done",
         {TuneUpFix::dns},
         {{TuneUpFix::dns, doneResult(Kind::failed)}},
         2,
         "1 didn\u2019t work",
         "Nothing changed.",
         "0 fixes done \u00B7 1 didn\u2019t work \u00B7 took 2 seconds",
         true,
         false},
        {"every kind, in the summary's order",
         {TuneUpFix::dock, TuneUpFix::finder, TuneUpFix::menuBar, TuneUpFix::quickLook},
         {{TuneUpFix::dock, doneResult(Kind::failed)},
          {TuneUpFix::finder, doneResult(Kind::skipped)},
          {TuneUpFix::menuBar, doneResult(Kind::done)}},
         59.4,
         "1 didn\u2019t work",
         "Stopped early.",
         "1 fix done \u00B7 1 skipped \u00B7 1 didn\u2019t work \u00B7 1 not run \u00B7 took 59 seconds",
         true,
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const TuneUpDoneTexts texts = TuneUpDoneTexts::of(c.queue, c.results, c.seconds);
        // The tables hold narrow strings with characters outside ASCII, such as the middle dot, so
        // they are decoded as UTF-8 and not as Latin-1.
        EXPECT_EQ(texts.note, QString::fromUtf8(c.note));
        EXPECT_EQ(texts.headline, QString::fromUtf8(c.headline));
        EXPECT_EQ(texts.summary, QString::fromUtf8(c.summary));
        EXPECT_EQ(texts.needsAttention, c.needsAttention);
        EXPECT_EQ(texts.hasDoneFix, c.hasDoneFix);
    }

    // A result kept for a fix outside the queue counts for nothing.
    const TuneUpDoneTexts stale =
        TuneUpDoneTexts::of({TuneUpFix::dock}, {{TuneUpFix::finder, doneResult(Kind::done)}}, 1);
    // Finder's result is passed over because only the Dock is queued, and the Dock has no result
    // of its own: 0 done, 1 not run.
    EXPECT_EQ(stale.note, QStringLiteral("nothing ran"));
    EXPECT_EQ(stale.summary, QStringLiteral("0 fixes done \u00B7 1 not run \u00B7 took 1 second"));
}

// Seconds are rounded first and the unit is chosen afterwards: 59.4 stays at 59 seconds, while
// 59.6 becomes 60 and so reads as 1 minute. Minutes round to the nearest with halves going up, so
// 89 s (1.48) is 1 minute, 90 s (1.5) is 2 and 150 s (2.5) is 3. Anything below one second,
// negative or not a number is told as 1 second.
TEST(TuneUpDoneTexts, TookPhrase)
{
    const struct {
        double seconds;
        const char* phrase;
    } cases[] = {
        {0, "took 1 second"},
        {0.4, "took 1 second"},
        {1.49, "took 1 second"},
        {1.5, "took 2 seconds"},
        {59.4, "took 59 seconds"},
        {59.6, "took about 1 minute"},
        {89, "took about 1 minute"},
        {90, "took about 2 minutes"},
        {150, "took about 3 minutes"},
        {-1, "took 1 second"},
        {std::numeric_limits<double>::quiet_NaN(), "took 1 second"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TuneUpDoneTexts::tookPhrase(c.seconds), QString::fromUtf8(c.phrase)) << c.seconds;
}

// The card needs 10,000,000 bytes freed in total. That limit is a decimal one, but the sizes shown
// divide by 1,048,576, so 20,000,000 bytes read as 19.1 MB and 10,000,000 as 9.5 MB. The 60
// seconds of running time keep the age card away, so that at most one row comes back.
TEST(TuneUpDoneTexts, MemoryCardSumsTheMeasuredRestartsThatLanded)
{
    const struct {
        const char* name;
        Results results;
        // No value means that no card is expected. In the third case only the Dock and the menu
        // bar count: 30,000,000 + 12,000,000 before is 40.1 MB, 10,000,000 + 12,000,000 after is
        // 21 MB, and the difference of 20,000,000 is 19.1 MB. The menu bar freed nothing, yet it
        // still adds to both sums and makes the label plural.
        std::optional<TuneUpBeforeAfter> card;
    } cases[] = {
        {"9,999,999 bytes freed",
         {{TuneUpFix::dock, doneResult(Kind::done, doneRestartMeasure(60, 20'000'000, 10'000'001))}},
         std::nullopt},
        {"10,000,000 bytes freed by one",
         {{TuneUpFix::dock, doneResult(Kind::done, doneRestartMeasure(60, 20'000'000, 10'000'000))}},
         TuneUpBeforeAfter{"memory", "Memory it held", "19.1 MB", "9.5 MB", "9.5 MB handed back", ""}},
        {"two measured, one skipped and one unmeasured left out",
         {{TuneUpFix::dock, doneResult(Kind::done, doneRestartMeasure(60, 30'000'000, 10'000'000))},
          {TuneUpFix::finder, doneResult(Kind::skipped, doneRestartMeasure(60, 900'000'000, 0))},
          {TuneUpFix::menuBar, doneResult(Kind::done, doneRestartMeasure(60, 12'000'000, 12'000'000))},
          {TuneUpFix::inputMenu, doneResult(Kind::done, doneRestartMeasure(60, 500'000'000))}},
         TuneUpBeforeAfter{"memory", "Memory these parts held", "40.1 MB", "21 MB", "19.1 MB handed back", ""}},
        {"grew instead",
         {{TuneUpFix::dock, doneResult(Kind::done, doneRestartMeasure(60, 10, 90'000'000))}},
         std::nullopt},
    };
    // The same queue serves all cases, so most of its fixes have no result in a given case and
    // must not add to the sums.
    const Fixes queue{TuneUpFix::dock, TuneUpFix::finder, TuneUpFix::menuBar, TuneUpFix::inputMenu};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QList<TuneUpBeforeAfter> rows = TuneUpDoneTexts::of(queue, c.results, 1).beforeAfterRows;
        if (!c.card) {
            EXPECT_TRUE(rows.isEmpty());
            continue;
        }
        // ASSERT rather than EXPECT, because first() on an empty list is not allowed.
        ASSERT_EQ(rows.size(), 1);
        EXPECT_EQ(rows.first(), *c.card);
    }
}

// The card appears from 3600 seconds on, and 3599 gives none. Only restarts that are done count,
// so a skipped Dock and a Quick Look reset carrying the same 90,000 seconds both stay silent. The
// "2 parts" are the restarts that landed, including the Dock, whose age was not measured; the age
// itself comes from Finder's 7200 seconds.
TEST(TuneUpDoneTexts, AgeCardTellsHowLongTheOldestRestartedPartHadRun)
{
    const Fixes queue{TuneUpFix::dock, TuneUpFix::finder, TuneUpFix::quickLook};
    const struct {
        const char* name;
        Results results;
        // The fifth value is std::nullopt here, as this card has no amount to report, where the
        // memory card has its "handed back" text.
        std::optional<TuneUpBeforeAfter> card;
    } cases[] = {
        {"one restart, 59 minutes",
         {{TuneUpFix::dock, doneResult(Kind::done, doneRestartMeasure(3599))}},
         std::nullopt},
        {"one restart, 60 minutes",
         {{TuneUpFix::dock, doneResult(Kind::done, doneRestartMeasure(3600))}},
         TuneUpBeforeAfter{"age", "Running for", "60 minutes", "just now", std::nullopt, "The part that restarted"}},
        {"two landed, the older one measured",
         {{TuneUpFix::dock, doneResult(Kind::done, doneRestartMeasure(std::nullopt))},
          {TuneUpFix::finder, doneResult(Kind::done, doneRestartMeasure(7200))}},
         TuneUpBeforeAfter{"age", "Running for", "2 hours", "just now", std::nullopt, "The oldest of the 2 parts"}},
        {"an old part that was skipped",
         {{TuneUpFix::dock, doneResult(Kind::skipped, doneRestartMeasure(90'000))}},
         std::nullopt},
        {"not a restart", {{TuneUpFix::quickLook, doneResult(Kind::done, doneRestartMeasure(90'000))}}, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QList<TuneUpBeforeAfter> rows = TuneUpDoneTexts::of(queue, c.results, 1).beforeAfterRows;
        if (!c.card) {
            EXPECT_TRUE(rows.isEmpty());
            continue;
        }
        ASSERT_EQ(rows.size(), 1);
        EXPECT_EQ(rows.first(), *c.card);
    }
}

// Unlike the memory and age cards, this one goes by the two sizes and not by the outcome: a failed
// reset that still shrank the cache from 5,000,000 bytes to 0 gets its card. A small rest is
// called "empty" (400,000 bytes), while 1,000,000 bytes are still shown as 977 KB.
TEST(TuneUpDoneTexts, CacheCardShowsAPreviewCacheThatShrank)
{
    const struct {
        const char* name;
        Kind kind;
        // From 2,000,000 to 1,000,000 bytes a card is shown, and with one byte less before it is
        // not. A cache of 400,000 bytes gets none even when it is emptied completely.
        qint64 before;
        qint64 after;
        const char* shownBefore; // nullptr: no card
        const char* shownAfter;
    } cases[] = {
        {"5 MB to 400 kB", Kind::done, 5'000'000, 400'000, "4.8 MB", "empty"},
        {"5 MB to 2 MB", Kind::done, 5'000'000, 2'000'000, "4.8 MB", "1.9 MB"},
        {"400 kB to nothing", Kind::done, 400'000, 0, nullptr, nullptr},
        {"1,999,999 to 1,000,000", Kind::done, 1'999'999, 1'000'000, nullptr, nullptr},
        {"2,000,000 to 1,000,000", Kind::done, 2'000'000, 1'000'000, "1.9 MB", "977 KB"},
        {"shrank though the reset failed", Kind::failed, 5'000'000, 0, "4.8 MB", "empty"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QList<TuneUpBeforeAfter> rows =
            TuneUpDoneTexts::of({TuneUpFix::quickLook},
                                {{TuneUpFix::quickLook, doneResult(c.kind, doneCacheMeasure(c.before, c.after))}}, 1)
                .beforeAfterRows;
        if (!c.shownBefore) {
            EXPECT_TRUE(rows.isEmpty());
            continue;
        }
        ASSERT_EQ(rows.size(), 1);
        EXPECT_EQ(rows.first(),
                  (TuneUpBeforeAfter{"cache", "Preview cache", QString::fromUtf8(c.shownBefore),
                                     QString::fromUtf8(c.shownAfter), std::nullopt, "Rebuilds as you browse"}));
    }

    // Without both figures there is nothing to compare.
    TuneUpMeasure half;
    // cacheAfter stays unset, which must not be read as a cache that shrank to 0 and would then be
    // shown as "empty".
    half.cacheBefore = 9'000'000;
    EXPECT_TRUE(TuneUpDoneTexts::of({TuneUpFix::quickLook}, {{TuneUpFix::quickLook, doneResult(Kind::done, half)}}, 1)
                    .beforeAfterRows.isEmpty());
}

// Both results are chosen to pass every limit at once: 40,000,000 bytes freed, 4000 seconds of
// running and a cache of 8,000,000 bytes emptied. QHash keeps no order of its own, so the order of
// the cards cannot come from the results.
TEST(TuneUpDoneTexts, CardsComeInTheirOrder)
{
    const Fixes queue{TuneUpFix::dock, TuneUpFix::quickLook};
    const Results results{{TuneUpFix::dock, doneResult(Kind::done, doneRestartMeasure(4000, 50'000'000, 10'000'000))},
                          {TuneUpFix::quickLook, doneResult(Kind::done, doneCacheMeasure(8'000'000, 0))}};
    QStringList ids;
    for (const TuneUpBeforeAfter& row : TuneUpDoneTexts::of(queue, results, 1).beforeAfterRows)
        ids.append(row.id);
    EXPECT_EQ(ids, (QStringList{"memory", "age", "cache"}));
}

// One note at most is given. Quick Look's comes before Spotlight's when both are done, and
// Spotlight's is used only where Quick Look is not done. Skipped, failed and missing results give
// no note.
TEST(TuneUpDoneTexts, StickyNoteSpeaksOfTheFixesWhoseEffectShowsLater)
{
    const Fixes queue{TuneUpFix::quickLook, TuneUpFix::spotlight};
    const struct {
        const char* name;
        Results results;
        const char* note; // nullptr: none
    } cases[] = {
        {"both done",
         {{TuneUpFix::quickLook, doneResult(Kind::done)}, {TuneUpFix::spotlight, doneResult(Kind::done)}},
         "thumbnails may take a moment to come back"},
        {"Spotlight alone done",
         {{TuneUpFix::quickLook, doneResult(Kind::failed)}, {TuneUpFix::spotlight, doneResult(Kind::done)}},
         "search fills back in while it re-indexes"},
        {"neither done", {{TuneUpFix::quickLook, doneResult(Kind::skipped)}}, nullptr},
        {"nothing ran", {}, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<QString> note = TuneUpDoneTexts::of(queue, c.results, 1).stickyNote;
        if (c.note)
            EXPECT_EQ(note, QString::fromUtf8(c.note));
        else
            EXPECT_FALSE(note.has_value());
    }
}

} // namespace
} // namespace corvane
