/*
 * Drives the rail's free space card with clicks, hovering and settings, on a clock that moves only
 * when a test advances it. Quick clicks in a row become a poke, then a trick, then a grow, and
 * each keeps the mascot awake for a while. Results are read from the card's mood and from the
 * counters in its reactions.
 */
#include "app/shell/SidebarRailFreeSpaceModel.h"

#include "app/FreeSpaceFixture.h"

using namespace corvane;
using Mood = SidebarFuzzle::Mood;

namespace {

class RailFreeSpaceTest : public test::FreeSpaceFixture {
protected:
    // Always the first candidate: the footer would turn every double click into a grow.
    SidebarRailFreeSpaceModel card{storage, defaults, {motion.clock(), motion.scheduler(), [](int) { return 0; }}};
    // Belongs to the card, which is therefore declared first.
    FuzzleReactions& reactions = *card.reactions();
};

TEST_F(RailFreeSpaceTest, HelpTextTellsTheFreeSpace)
{
    EXPECT_EQ(card.helpText(), QStringLiteral("Free space"));
    readVolume();
    EXPECT_EQ(card.helpText(), QStringLiteral("100 GB free"));
    // Hiding the mascot must not take the free space out of the help text.
    defaults.setValue(showsFuzzleKey(), false);
    EXPECT_FALSE(card.showsFuzzle());
    EXPECT_EQ(card.helpText(), QStringLiteral("100 GB free"));
}

TEST_F(RailFreeSpaceTest, SeparateClicksEachPokeAndKeepItAwake)
{
    EXPECT_EQ(card.mood(), Mood::Asleep);
    // The very first click counts as a single one, whatever the clock says.
    card.click();
    EXPECT_EQ(reactions.pokes(), 1);
    EXPECT_EQ(card.mood(), Mood::Awake);
    // A gap of 0.35 s makes the second click a new single one; the tests for double clicks use 0.1
    // s.
    motion.advance(0.35);
    card.click();
    EXPECT_EQ(reactions.pokes(), 2);
    // Awake time counts from the last click: still awake after 3.9 s, asleep after 4.1 s.
    motion.advance(3.9);
    EXPECT_EQ(card.mood(), Mood::Awake);
    motion.advance(0.2);
    EXPECT_EQ(card.mood(), Mood::Asleep);
    // Leaves time for a delayed trick or grow to show up, so the zero below means that none was
    // pending.
    motion.advance(1);
    EXPECT_EQ(reactions.trickRuns() + reactions.growRuns(), 0);
}

TEST_F(RailFreeSpaceTest, DoubleClicksAlwaysPlayATrickAndTripleClicksAGrow)
{
    for (int round = 0; round < 3; ++round) {
        card.click();
        motion.advance(0.1);
        card.click();
        motion.advance(1);
    }
    EXPECT_EQ(reactions.trickRuns(), 3);
    EXPECT_EQ(reactions.growRuns(), 0);
    // The picker takes index 0 in each round, yet Wave plays twice and Sneeze once, so the
    // candidates differ between rounds.
    EXPECT_EQ(reactions.trickCount(FuzzleTrick::Wave), 2);
    EXPECT_EQ(reactions.trickCount(FuzzleTrick::Sneeze), 1);

    for (int click = 0; click < 4; ++click) {
        card.click();
        motion.advance(0.1);
    }
    motion.advance(1);
    EXPECT_EQ(reactions.trickRuns(), 3);
    EXPECT_EQ(reactions.growRuns(), 1);
    // Only the first click of a quick run pokes: three from the double clicks and one from the run
    // of four, whose last click adds neither a trick nor a second grow.
    EXPECT_EQ(reactions.pokes(), 4);
    // The mascot hears them as counts by stored value, one per trick and per grow played.
    EXPECT_EQ(reactions.trickCounts(), (QList<int>{2, 1, 0, 0, 0, 0, 0, 0, 0}));
    QList<int> grows(6, 0);
    grows[int(*reactions.lastGrow())] = 1;
    EXPECT_EQ(reactions.growCounts(), grows);
}

TEST_F(RailFreeSpaceTest, LeavingDuringAGrowKeepsItAwakeForTheGrow)
{
    card.setHovered(true);
    card.click();
    card.click();
    card.click();
    ASSERT_EQ(reactions.lastGrow(), FuzzleGrow::Pop);
    motion.advance(1);
    card.setHovered(false);
    // Leaving alone would keep it awake for 3 s. The grow began 1 s earlier and holds it longer:
    // awake at 6.6 s from the clicks, asleep at 6.8 s.
    motion.advance(5.6);
    EXPECT_EQ(card.mood(), Mood::Awake);
    motion.advance(0.2);
    EXPECT_EQ(card.mood(), Mood::Asleep);
}

TEST_F(RailFreeSpaceTest, HoverWakesItAndLeavingKeepsItAwakeThreeSeconds)
{
    card.setHovered(true);
    EXPECT_EQ(card.mood(), Mood::Awake);
    card.setHovered(false);
    motion.advance(2.9);
    EXPECT_EQ(card.mood(), Mood::Awake);
    motion.advance(0.2);
    EXPECT_EQ(card.mood(), Mood::Asleep);
}

TEST_F(RailFreeSpaceTest, ClicksDoOnlyWhatTheSettingsAllow)
{
    card.setReduceMotion(true);
    card.click();
    card.click();
    card.click();
    motion.advance(1);
    EXPECT_EQ(reactions.pokes(), 0);
    EXPECT_EQ(reactions.trickRuns() + reactions.growRuns(), 0);
    // Reduced motion stops the movements, but a click still wakes it.
    EXPECT_EQ(card.mood(), Mood::Awake);

    // With the second already passed this makes 5 s since the clicks, enough to be asleep again.
    // Otherwise the last check could not show that a click on a hidden mascot wakes nothing.
    motion.advance(4);
    card.setReduceMotion(false);
    defaults.setValue(showsFuzzleKey(), false);
    card.click();
    EXPECT_EQ(reactions.pokes(), 0);
    EXPECT_EQ(card.mood(), Mood::Asleep);
}

} // namespace
