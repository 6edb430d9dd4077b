/*
 * Checks what one queue row shows, and the two time texts and working phrases around it, against
 * tables of expected values. A row is built in one call from a fix, its result if there is one,
 * the fix running now if any, and two flags, so each table line is a complete input with its
 * expected output. No fix is run and the cases share no changing state, so their order doesn't
 * matter.
 */
#include "tools/tuneup/TuneUpQueueRow.h"

#include <gtest/gtest.h>

#include <limits>

namespace corvane {
namespace {

using Kind = TuneUpOutcome::Kind;
using Time = TuneUpTimeColumn;

// Every case asks for the Finder row. A current fix of finder therefore means this row is running,
// dock means another one is, and no current fix means the queue is at rest.
TEST(TuneUpQueueRow, StatusAndTimeOnBothPages)
{
    // The three results are shared by the cases through pointers. Only the done one shows its
    // seconds, 4.26 as "4.3 s". The 0.3 and 8.1 of the others must not appear: those rows show a
    // dash while another fix runs, or the run link when nothing does.
    const TuneUpResult doneIn4 = {{Kind::done, QStringLiteral("Relaunched")}, 4.26, {}};
    const TuneUpResult skipped = {{Kind::skipped, QStringLiteral("It wasn\u2019t running")}, 0.3, {}};
    const TuneUpResult failed = {{Kind::failed,
                                  QStringLiteral("Finder quit but didn\u2019t reopen. Click its icon in "
                                                 "the Dock.")},
                                 8.1,
                                 {}};
    const struct {
        const char* name;
        const TuneUpResult* result;
        std::optional<TuneUpFix> current;
        // Matters for the row that is running: with the start known it shows the timer, without it
        // the time column stays empty while the status still says what is being asked.
        bool startKnown;
        // Decides what a row without a result says: "Not run" when set, otherwise an empty status
        // on a dimmed row.
        bool showsNotRun;
        const char* status;
        Time time;
        const char* timeText;
        bool dimmed;
    } cases[] = {
        // The running page.
        {"waiting", nullptr, TuneUpFix::dock, true, false, "", Time::empty, "", true},
        {"running", nullptr, TuneUpFix::finder, true, false, "Asking Finder to quit\u2026", Time::timer, "", false},
        {"running, start not known yet", nullptr, TuneUpFix::finder, false, false, "Asking Finder to quit\u2026",
         Time::empty, "", false},
        {"landed", &doneIn4, TuneUpFix::dock, true, false, "Relaunched", Time::text, "4.3 s", false},
        {"skipped while another runs", &skipped, TuneUpFix::dock, true, false, "It wasn\u2019t running", Time::text,
         "\u2014", false},
        // The done page with nothing running.
        {"never ran", nullptr, std::nullopt, false, true, "Not run", Time::runNow, "", false},
        {"skipped", &skipped, std::nullopt, false, true, "It wasn\u2019t running", Time::runNow, "", false},
        {"failed", &failed, std::nullopt, false, true,
         "Finder quit but didn\u2019t reopen. Click its icon in the Dock.", Time::runNow, "", false},
        {"done", &doneIn4, std::nullopt, false, true, "Relaunched", Time::text, "4.3 s", false},
        // The done page while another fix runs again: no link anywhere.
        {"never ran, another running", nullptr, TuneUpFix::dock, true, true, "Not run", Time::empty, "", false},
        {"failed, another running", &failed, TuneUpFix::dock, true, true,
         "Finder quit but didn\u2019t reopen. Click its icon in the Dock.", Time::text, "\u2014", false},
        // Run again: the row turns whatever it said before.
        {"failed and running again", &failed, TuneUpFix::finder, true, true, "Asking Finder to quit\u2026", Time::timer,
         "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const TuneUpQueueRow row =
            TuneUpQueueRow::of(TuneUpFix::finder, c.result, c.current, c.startKnown, c.showsNotRun);
        EXPECT_EQ(row.title, QStringLiteral("Restart Finder"));
        // An empty optional compares unequal to any fix, so this also expects false when nothing
        // is running.
        EXPECT_EQ(row.isNow, c.current == TuneUpFix::finder);
        // The outcome follows the stored result even while the fix runs again: the last case keeps
        // failed here although its status is already the working phrase.
        EXPECT_EQ(row.outcome, c.result ? std::optional(c.result->outcome.kind) : std::nullopt);
        EXPECT_EQ(row.status, QString::fromUtf8(c.status));
        EXPECT_EQ(row.time, c.time);
        EXPECT_EQ(row.timeText, QString::fromUtf8(c.timeText));
        EXPECT_EQ(row.dimmed, c.dimmed);
        // The whole message, for a line cut short.
        EXPECT_EQ(row.help, c.result ? c.result->outcome.text : QString());
        // Comparing addresses is enough, since doneIn4 is the only done result in the table. A
        // skipped or failed result must not count as landed.
        EXPECT_EQ(row.landed, c.result == &doneIn4);
    }
}

TEST(TuneUpQueueRow, DoneTimesAndRunningClock)
{
    // One sample for each form of a finished time: 4.26 keeps one decimal, 42.6 rounds to whole
    // seconds, and 75 becomes minutes and seconds.
    const struct {
        double seconds;
        const char* text;
    } took[] = {{4.26, "4.3 s"}, {42.6, "43 s"}, {75, "1:15"}};
    for (const auto& c : took) {
        const TuneUpResult result{{Kind::done, QStringLiteral("Reset")}, c.seconds, {}};
        EXPECT_EQ(TuneUpQueueRow::of(TuneUpFix::quickLook, &result, std::nullopt, false, true).timeText,
                  QString::fromUtf8(c.text))
            << c.seconds;
    }

    // The running clock cuts fractions off instead of rounding, so 59.99 is still 0:59. Minutes
    // run on past an hour: 3725 is 62 times 60 plus 5, hence 62:05. Negative and not-a-number
    // input both read 0:00.
    const struct {
        double seconds;
        const char* text;
    } elapsed[] = {{0, "0:00"},
                   {7, "0:07"},
                   {59.99, "0:59"},
                   {102, "1:42"},
                   {3725, "62:05"},
                   {-3, "0:00"},
                   {std::numeric_limits<double>::quiet_NaN(), "0:00"}};
    for (const auto& c : elapsed)
        EXPECT_EQ(elapsedClockText(c.seconds), QString::fromUtf8(c.text)) << c.seconds;
}

TEST(TuneUpQueueRow, WorkingPhrases)
{
    // One entry per fix, so a changed phrase shows up here under the fix's name. The Finder phrase
    // is the same one the row test expects as its running status.
    const struct {
        TuneUpFix fix;
        const char* phrase;
    } cases[] = {
        {TuneUpFix::dock, "Restarting\u2026"},      {TuneUpFix::finder, "Asking Finder to quit\u2026"},
        {TuneUpFix::menuBar, "Restarting\u2026"},   {TuneUpFix::notificationCenter, "Restarting\u2026"},
        {TuneUpFix::inputMenu, "Restarting\u2026"}, {TuneUpFix::openWithList, "Registering apps\u2026"},
        {TuneUpFix::quickLook, "Resetting\u2026"},  {TuneUpFix::spotlight, "Asking Spotlight to start over\u2026"},
        {TuneUpFix::dns, "Flushing\u2026"},         {TuneUpFix::snapshots, "Thinning\u2026"},
        {TuneUpFix::memory, "Freeing\u2026"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(workingPhrase(c.fix), QString::fromUtf8(c.phrase)) << toString(c.fix).toStdString();
}

} // namespace
} // namespace corvane
