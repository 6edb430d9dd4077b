/*
 * Covers the card that tells of the fix that has just landed: first what TuneUpJustNowTexts says
 * for a shown fix and its result, then how TuneUpJustNowQueue spaces out fixes that land close
 * together. The queue runs on a clock that moves only when a test advances it, so the tests take
 * no real time and can check the moment at which a fix is shown. A fix handed to enqueue() is
 * shown at once on an idle card and otherwise waits for its turn.
 */
#include "support/ManualMotionClock.h"
#include "tools/tuneup/TuneUpJustNowQueue.h"
#include "tools/tuneup/TuneUpJustNowTexts.h"

#include <gtest/gtest.h>

#include <vector>

namespace corvane {
namespace {

using Kind = TuneUpOutcome::Kind;
using Tone = TuneUpJustNowTone;

TuneUpResult justNowResult(Kind kind, double seconds, std::optional<double> runningFor = std::nullopt)
{
    TuneUpResult result{{kind, QStringLiteral("ended")}, seconds, {}};
    result.measure.runningFor = runningFor;
    return result;
}

// The age note needs a restart that is done and had run for at least 600 seconds: 599 gives none,
// nor does 90,000 on a skipped or failed one. Times get coarser as they grow: 1.26 is "1.3 s",
// 42.6 is "43 s" and 75 is "1:15".
TEST(TuneUpJustNowTexts, WhatTheCardSaysOfTheShownFix)
{
    const struct {
        const char* name;
        std::optional<TuneUpFix> shown;
        std::optional<TuneUpResult> result;
        const char* caption;
        Tone tone;
        const char* headline;
        const char* time;
        const char* ageNote;
    } cases[] = {
        {"nothing landed yet", std::nullopt, std::nullopt, "Starting", Tone::waiting,
         "Getting the first fix going\u2026", "", ""},
        {"shown without a result", TuneUpFix::dock, std::nullopt, "Starting", Tone::waiting,
         "Getting the first fix going\u2026", "", ""},
        {"a restart that had run 600 s", TuneUpFix::dock, justNowResult(Kind::done, 1.26, 600), "Just now", Tone::done,
         "The Dock is back.", "1.3 s", "it had been running 10 minutes"},
        {"a restart that had run 599 s", TuneUpFix::dock, justNowResult(Kind::done, 1.26, 599), "Just now", Tone::done,
         "The Dock is back.", "1.3 s", ""},
        {"skipped, however old", TuneUpFix::dock, justNowResult(Kind::skipped, 0.2, 90'000), "Just now", Tone::skipped,
         "Restart the Dock: skipped.", "0.2 s", ""},
        {"failed", TuneUpFix::finder, justNowResult(Kind::failed, 42.6, 90'000), "Just now", Tone::failed,
         "Restart Finder didn\u2019t work.", "43 s", ""},
        {"a long rebuild", TuneUpFix::openWithList, justNowResult(Kind::done, 75), "Just now", Tone::done,
         "The \u201COpen With\u201D list is rebuilt.", "1:15", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QHash<TuneUpFix, TuneUpResult> results;
        // A shown fix may have no result yet, and the hash then stays empty. Each case with a
        // result also names a fix, which dereferencing c.shown relies on.
        if (c.result)
            results.insert(*c.shown, *c.result);
        const TuneUpJustNowTexts texts = TuneUpJustNowTexts::of(c.shown, results);
        EXPECT_EQ(texts.caption, QString::fromUtf8(c.caption));
        EXPECT_EQ(texts.tone, c.tone);
        EXPECT_EQ(texts.headline, QString::fromUtf8(c.headline));
        EXPECT_EQ(texts.time, QString::fromUtf8(c.time));
        EXPECT_EQ(texts.ageNote, QString::fromUtf8(c.ageNote));
        EXPECT_EQ(texts.outcome, c.result ? std::optional(c.result->outcome.kind) : std::nullopt);
        // Only a done line is drawn in two pieces.
        EXPECT_EQ(texts.subject + texts.predicate + QStringLiteral("."),
                  c.tone == Tone::done ? texts.headline : QStringLiteral("."));
    }
}

// The card's queue over a clock the test moves; every fix shown is noted with its time.
class TuneUpJustNowQueueTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        queue.setShownHandler([this](TuneUpFix fix) { shown.push_back({clock.now(), fix}); });
    }

    struct Shown {
        double at;
        TuneUpFix fix;
        bool operator==(const Shown&) const = default;
    };

    // Declared before the queue, which takes its scheduler from it: members are built in this
    // order and destroyed in reverse, so the clock outlives the queue.
    test::ManualMotionClock clock;
    TuneUpJustNowQueue queue{clock.scheduler()};
    std::vector<Shown> shown;
};

// A fix keeps the card for 0.9 seconds. The Dock shows at 0; Finder, queued at 0.05, waits until
// 0.9, and the menu bar, queued at 0.1, until 1.8, so turns are counted from the showing before
// and not from the time of queueing.
TEST_F(TuneUpJustNowQueueTest, FixesLandingTogetherAreEachShownInTurn)
{
    queue.enqueue(TuneUpFix::dock);
    clock.advance(0.05);
    queue.enqueue(TuneUpFix::finder);
    clock.advance(0.05);
    queue.enqueue(TuneUpFix::menuBar);
    clock.advance(5);
    const std::vector<Shown> expected{{0, TuneUpFix::dock}, {0.9, TuneUpFix::finder}, {1.8, TuneUpFix::menuBar}};
    ASSERT_EQ(shown.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_NEAR(shown[i].at, expected[i].at, 1e-9) << i;
        EXPECT_EQ(shown[i].fix, expected[i].fix) << i;
    }
    EXPECT_EQ(queue.shown(), TuneUpFix::menuBar) << "the last stays on the card";
    EXPECT_FALSE(queue.isTurning());

    // Idle again, the next fix shows at once.
    queue.enqueue(TuneUpFix::quickLook);
    EXPECT_EQ(queue.shown(), TuneUpFix::quickLook);
    // The clock stands at 0.05 + 0.05 + 5 = 5.1, and the fix shows with no further advance.
    EXPECT_NEAR(shown.back().at, 5.1, 1e-9);
}

TEST_F(TuneUpJustNowQueueTest, AFixAlreadyShownOrWaitingIsNotQueuedAgain)
{
    queue.enqueue(TuneUpFix::dock);
    queue.enqueue(TuneUpFix::dock);
    EXPECT_TRUE(queue.waiting().isEmpty()) << "shown, so not queued";
    queue.enqueue(TuneUpFix::finder);
    queue.enqueue(TuneUpFix::finder);
    EXPECT_EQ(queue.waiting(), QList<TuneUpFix>{TuneUpFix::finder});
    clock.advance(0.9);
    EXPECT_EQ(queue.shown(), TuneUpFix::finder);
    // Reported again once it has left the card, it is told again.
    queue.enqueue(TuneUpFix::dock);
    clock.advance(0.9);
    // The Dock, Finder and the Dock again. The repeated calls above added nothing, or there would
    // be more than three.
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[2].fix, TuneUpFix::dock);
}

TEST_F(TuneUpJustNowQueueTest, DroppingTheCardCancelsItsTurn)
{
    {
        TuneUpJustNowQueue leaving{clock.scheduler()};
        leaving.enqueue(TuneUpFix::dock);
        leaving.enqueue(TuneUpFix::finder);
        // Finder waits for its turn, and that turn is the one call scheduled on the clock.
        EXPECT_EQ(clock.pending(), 1u);
    }
    EXPECT_EQ(clock.pending(), 0u);
    // Goes past 0.9, when the turn would have come, to show that nothing is left to call into the
    // destroyed queue.
    clock.advance(2);
}

} // namespace
} // namespace corvane
