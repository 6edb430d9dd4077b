/*
 * Tests the picker's blinking, spotlight and hop animations without real time: a hand-driven clock
 * moves time forward and a scripted source supplies the random waits. The blink schedule draws a
 * wait, leaves a callback with the clock's scheduler, and changes state when advance reaches it.
 * The same schedule is then tested inside the QML state object, which gets clock and random source
 * through FuzzlePickerSources. The spotlight tests share that kind of clock for cheers and drag
 * releases, while the animation timelines are sampled directly at chosen times.
 */
#include "support/ManualMotionClock.h"
#include "ui/FuzzleBlinkSchedule.h"
#include "ui/FuzzleSpotlightState.h"
#include "ui/motion/FuzzleSquash.h"
#include "ui/quick/BlinkingFuzzleState.h"
#include "ui/quick/FuzzlePickerSources.h"

#include <gtest/gtest.h>

#include <deque>
#include <utility>
#include <vector>

namespace corvane {
namespace {

using Eyes = CorvaneFigure::Eyes;

// Hands out the scripted numbers in turn (the last one again once they run out) and keeps the
// ranges asked for.
class ScriptedRandom {
public:
    // Needs at least one number, because source reads the front of the queue without checking for
    // an empty one.
    explicit ScriptedRandom(std::deque<double> values)
        : values_(std::move(values))
    {
    }

    UniformRandom source()
    {
        // The returned function holds a pointer to this object, which must therefore outlive every
        // user and stay where it is. The range is only recorded, not applied: a scripted number
        // comes back even if it lies outside.
        return [this](double low, double high) {
            ranges.emplace_back(low, high);
            const double value = values_.front();
            // With {1.0, 3.0} the draws are 1.0, 3.0, 3.0 and so on, as the last number is never
            // removed.
            if (values_.size() > 1)
                values_.pop_front();
            return value;
        };
    }

    // Public so that a test can clear it halfway and then see only the draws made afterwards.
    std::vector<std::pair<double, double>> ranges;

private:
    std::deque<double> values_;
};

// The expected limits in seconds for the wait before a first blink; kGap below holds those between
// later blinks. Comparing the ranges asked for tells the two apart, whatever number is returned.
const std::pair<double, double> kFirstWait{0.2, 3.0};
const std::pair<double, double> kGap{2.8, 5.0};

class FuzzleBlinkScheduleTest : public ::testing::Test {
protected:
    // The order matters: members are built from top to bottom and destroyed in reverse, so the
    // clock and the random source exist for as long as the schedule that uses them.
    test::ManualMotionClock clock;
    ScriptedRandom random{{1.0, 3.0}};
    FuzzleBlinkSchedule schedule{clock.scheduler(), random.source()};
};

TEST_F(FuzzleBlinkScheduleTest, BlinksForAThirteenthOfASecondAfterEachRandomWait)
{
    // The script gives a first blink at 1.0 s that ends at 1.13 s, and a second one 3.0 s after
    // that, at 4.13 s. The steps below stop just before and exactly on each of these moments.
    schedule.show(false);
    EXPECT_FALSE(schedule.isBlinking());
    clock.advance(0.99);
    EXPECT_FALSE(schedule.isBlinking());
    clock.advance(0.01);
    EXPECT_TRUE(schedule.isBlinking());
    clock.advance(0.129);
    EXPECT_TRUE(schedule.isBlinking());
    clock.advance(0.001);
    EXPECT_FALSE(schedule.isBlinking());
    // The gap runs from the end of one blink to the start of the next.
    clock.advance(2.999);
    EXPECT_FALSE(schedule.isBlinking());
    clock.advance(0.001);
    EXPECT_TRUE(schedule.isBlinking());
    // Two draws and no third, although the second blink has begun: the next gap is not drawn when
    // a blink starts.
    EXPECT_EQ(random.ranges, (std::vector{kFirstWait, kGap}));
    EXPECT_EQ(schedule.breaths(), 0);
}

TEST_F(FuzzleBlinkScheduleTest, ReducedMotionAtFirstShowNeverBlinksNorBreathes)
{
    schedule.show(true);
    clock.advance(30);
    EXPECT_FALSE(schedule.isBlinking());
    // With motion reduced from the start the schedule doesn't even draw a wait, so no callback is
    // left that could blink later.
    EXPECT_TRUE(random.ranges.empty());
    EXPECT_EQ(clock.pending(), 0U);
    EXPECT_EQ(schedule.breaths(), 0);
}

TEST_F(FuzzleBlinkScheduleTest, ReducingMotionDuringABlinkOpensTheEyesAndMotionBackStartsAfresh)
{
    schedule.show(false);
    // 1.05 s lies inside the first blink, which runs from 1.0 to 1.13 s.
    clock.advance(1.05);
    ASSERT_TRUE(schedule.isBlinking());
    schedule.setReduceMotion(true);
    EXPECT_FALSE(schedule.isBlinking());
    // The callback that would have ended the blink has to go too, or it would go on driving the
    // schedule after motion was switched off.
    EXPECT_EQ(clock.pending(), 0U);
    EXPECT_EQ(schedule.breaths(), 1);
    clock.advance(20);
    EXPECT_FALSE(schedule.isBlinking());

    random.ranges.clear();
    schedule.setReduceMotion(false);
    // Each change of the switch while shown counts one breath, in either direction.
    EXPECT_EQ(schedule.breaths(), 2);
    // Motion coming back asks for the first-wait range, not the gap. The script is at its last
    // number by now, so this wait is 3.0 s.
    EXPECT_EQ(random.ranges, (std::vector{kFirstWait}));
    clock.advance(2.99);
    EXPECT_FALSE(schedule.isBlinking());
    clock.advance(0.01);
    EXPECT_TRUE(schedule.isBlinking());
}

TEST_F(FuzzleBlinkScheduleTest, HidingStopsTheScheduleWithTheEyesOpen)
{
    schedule.show(false);
    clock.advance(1.05);
    // Hiding in the middle of a blink must both reset the eyes and cancel the pending callback;
    // otherwise the figure could come back with closed eyes.
    schedule.hide();
    EXPECT_FALSE(schedule.isBlinking());
    EXPECT_EQ(clock.pending(), 0U);
    // A switch change while hidden breathes nothing and starts nothing.
    schedule.setReduceMotion(true);
    schedule.setReduceMotion(false);
    EXPECT_EQ(schedule.breaths(), 0);
    EXPECT_EQ(clock.pending(), 0U);
}

TEST(FuzzleBlinkEyesTest, HappyOverridesABlinkWhichOverridesOpen)
{
    // The first argument is happy, the second blinking. A blink is shown with the Sleepy eyes, so
    // there is no separate closed state.
    EXPECT_EQ(blinkingFuzzleEyes(true, true), Eyes::Happy);
    EXPECT_EQ(blinkingFuzzleEyes(true, false), Eyes::Happy);
    EXPECT_EQ(blinkingFuzzleEyes(false, true), Eyes::Sleepy);
    EXPECT_EQ(blinkingFuzzleEyes(false, false), Eyes::Open);
}

TEST(FuzzleUniformRandomTest, DrawsStayInsideTheClosedRange)
{
    const UniformRandom random = systemUniformRandom();
    // Real random numbers can only reveal a draw outside the range, not prove there is none, hence
    // the many rounds.
    for (int i = 0; i < 2000; ++i) {
        const double value = random(2.8, 5.0);
        ASSERT_GE(value, 2.8);
        ASSERT_LE(value, 5.0);
    }
    // A range of zero width must return its single value exactly, without rounding.
    EXPECT_EQ(random(0.13, 0.13), 0.13);
}

// The figure's state object as QML makes it, driven here without QML.
class BlinkingFuzzleStateTest : public ::testing::Test {
protected:
    // The sources have to be in place before a test creates a figure. TearDown removes them while
    // clock and random still exist, so nothing installed refers to destroyed members.
    void SetUp() override { FuzzlePickerSources::install({clock.scheduler(), random.source()}); }
    void TearDown() override { FuzzlePickerSources::uninstall(); }

    test::ManualMotionClock clock;
    ScriptedRandom random{{1.0, 3.0}};
};

TEST_F(BlinkingFuzzleStateTest, HappyEyesHideABlinkThatShowsAsSoonAsHappyEnds)
{
    BlinkingFuzzleState figure;
    figure.setHappy(true);
    // The test stands in for QML here: properties are set first and componentComplete follows,
    // which starts the schedule.
    figure.componentComplete();
    clock.advance(1.05);
    EXPECT_TRUE(figure.blinking());
    // Happy only masks the blink. The schedule keeps running underneath, which is why blinking is
    // true while the eyes stay Happy.
    EXPECT_EQ(figure.eyes(), Eyes::Happy);
    figure.setHappy(false);
    EXPECT_EQ(figure.eyes(), Eyes::Sleepy);
    // The time is now 1.15 s, past the end of the blink at 1.13 s.
    clock.advance(0.1);
    EXPECT_EQ(figure.eyes(), Eyes::Open);
}

TEST_F(BlinkingFuzzleStateTest, EveryFigureRunsItsOwnSchedule)
{
    BlinkingFuzzleState first;
    first.componentComplete();
    clock.advance(1.05);
    ASSERT_TRUE(first.blinking());
    // Drops the first figure's draw, so the list below shows what the second figure asked for
    // itself.
    random.ranges.clear();
    BlinkingFuzzleState second;
    second.componentComplete();
    EXPECT_FALSE(second.blinking());
    EXPECT_EQ(second.eyes(), Eyes::Open);
    // The second figure draws its own first wait although the first one is in mid-blink; a shared
    // schedule would have made no new draw.
    EXPECT_EQ(random.ranges, (std::vector{kFirstWait}));
    // The switch value set before the figure is complete is its first, not a change.
    BlinkingFuzzleState reduced;
    reduced.setReduceMotion(true);
    reduced.componentComplete();
    EXPECT_EQ(reduced.breaths(), 0);
    clock.advance(10);
    EXPECT_FALSE(reduced.blinking());
}

class FuzzleSpotlightStateTest : public ::testing::Test {
protected:
    // Gives the state its first style and size, so that later changes in a test count as picks.
    void SetUp() override { state.show(FuzzleStyle::Coral, FuzzleSize::Small); }

    test::ManualMotionClock clock;
    FuzzleSpotlightState state{clock.scheduler()};
};

TEST_F(FuzzleSpotlightStateTest, FirstValuesDoNotCheerAndANewStyleOrSizeCheersAndBumps)
{
    FuzzleSpotlightState fresh{clock.scheduler()};
    // A style set before show is a starting value: no cheer, no bump and no callback waiting.
    fresh.setStyle(FuzzleStyle::Mint);
    fresh.show(FuzzleStyle::Mint, FuzzleSize::Large);
    EXPECT_FALSE(fresh.isCheering());
    EXPECT_EQ(fresh.bumps(), 0);
    EXPECT_EQ(clock.pending(), 0U);

    // Setting the value already held is not a pick, so repeated updates can't start a cheer.
    state.setStyle(FuzzleStyle::Coral);
    state.setSize(FuzzleSize::Small);
    EXPECT_FALSE(state.isCheering());
    EXPECT_EQ(state.picks(), 0);

    state.setSize(FuzzleSize::Large);
    EXPECT_TRUE(state.isCheering());
    EXPECT_EQ(state.bumps(), 1);
    EXPECT_EQ(state.style(), FuzzleStyle::Coral);
    state.setStyle(FuzzleStyle::Pirate);
    EXPECT_EQ(state.bumps(), 2);
}

TEST_F(FuzzleSpotlightStateTest, TheCheerEndsOnePointFourSecondsAfterTheLastPick)
{
    state.setStyle(FuzzleStyle::Mint);
    clock.advance(1.0);
    state.setStyle(FuzzleStyle::Sky);
    // The time is 2.39 s. The first pick's cheer would have ended at 1.4 s, so the second pick
    // must have replaced that wait with one ending at 2.4 s.
    clock.advance(1.39);
    EXPECT_TRUE(state.isCheering());
    clock.advance(0.01);
    EXPECT_FALSE(state.isCheering());
    EXPECT_EQ(state.bumps(), 2);
}

TEST_F(FuzzleSpotlightStateTest, WithReducedMotionAPickCheersWithoutABumpAndTheCheerStillEnds)
{
    state.setReduceMotion(true);
    state.setStyle(FuzzleStyle::Ghost);
    EXPECT_TRUE(state.isCheering());
    EXPECT_EQ(state.bumps(), 0);
    // Picks are counted with or without motion, while bumps count only those that may animate.
    EXPECT_EQ(state.picks(), 1);
    clock.advance(1.4);
    EXPECT_FALSE(state.isCheering());
}

TEST_F(FuzzleSpotlightStateTest, LeavingDropsTheCheerWait)
{
    state.setStyle(FuzzleStyle::Ghost);
    state.hide();
    EXPECT_EQ(clock.pending(), 0U);
}

TEST_F(FuzzleSpotlightStateTest, DragsStayBetweenTheStartAndTheLargestOffset)
{
    struct Case {
        const char* label;
        double offset;
        double maxOffset;
        double translation;
        double target;
    };
    // The target is the starting offset minus the translation, kept between 0 and the largest
    // offset. Dragging left by 150 from 100 gives 250; right by 300 gives -200, which becomes 0;
    // left by 400 from 500 gives 900, which becomes 600.
    const Case cases[] = {
        {"left, inside", 100, 600, -150, 250},
        {"right, inside", 100, 600, 40, 60},
        {"right past the start", 100, 600, 300, 0},
        {"left past the end", 500, 600, -400, 600},
        {"all tiles fit", 0, 0, -80, 0},
    };
    for (const Case& c : cases) {
        // A new state for each row, since a drag in progress keeps its starting offset and would
        // spoil the next row.
        FuzzleSpotlightState strip{clock.scheduler()};
        strip.reportStrip(c.offset, c.maxOffset);
        EXPECT_EQ(strip.dragChanged(c.translation), c.target) << c.label;
        EXPECT_TRUE(strip.isDraggingStrip()) << c.label;
        EXPECT_EQ(strip.dragStartOffset(), c.offset) << c.label;
    }
}

TEST_F(FuzzleSpotlightStateTest, ADragCountsFromWhereItBeganWhileTheStripMoves)
{
    state.reportStrip(100, 600);
    // Feeds the target back as the strip's new position, as happens when the strip follows the
    // pointer.
    state.reportStrip(state.dragChanged(-50), 600);
    EXPECT_EQ(state.stripOffset(), 150);
    // The translation covers the whole drag, so it is applied to the start at 100 and gives 180.
    // Counting from the reported 150 would give 230 and make the strip run away from the pointer.
    EXPECT_EQ(state.dragChanged(-80), 180);
    // A fling glides on by the release velocity, within the same limits.
    EXPECT_DOUBLE_EQ(state.dragEnded(-80, -200), 100 + 80 + 200 * FuzzleSpotlightState::kFlingCoastSeconds);
    EXPECT_FALSE(state.dragStartOffset().has_value());
    state.reportStrip(280, 600);
    // Starts a new drag from the reported 280. Both flings below are fast enough to pass an end,
    // so they stop at 600 and at 0.
    state.dragChanged(0);
    EXPECT_EQ(state.dragEnded(-10, -5000), 600);
    state.dragChanged(0);
    EXPECT_EQ(state.dragEnded(10, 5000), 0);
}

TEST_F(FuzzleSpotlightStateTest, ClicksWithinEightyMillisecondsOfAReleaseDoNotPick)
{
    EXPECT_TRUE(state.mayPick());
    state.reportStrip(0, 600);
    state.dragChanged(-20);
    // Picking is blocked from the first drag movement, not just after the release.
    EXPECT_FALSE(state.mayPick());
    state.dragEnded(-20, 0);
    clock.advance(0.05);
    EXPECT_FALSE(state.mayPick());
    // A new drag begun meanwhile does not keep the flag past the first release's wait.
    state.dragChanged(-5);
    // 0.05 + 0.03 s brings the time since the first release to exactly 0.08 s.
    clock.advance(0.03);
    EXPECT_TRUE(state.mayPick());
    state.dragEnded(-5, 0);
    clock.advance(0.1);
    EXPECT_TRUE(state.mayPick());
}

TEST_F(FuzzleSpotlightStateTest, EndsFadeOnlyWhileTilesAreHiddenBeyondThem)
{
    struct Case {
        double offset;
        double maxOffset;
        bool leading;
        bool trailing;
    };
    // Tiny remainders count as nothing hidden: an offset of 0.5 does not fade the start, and 0.9
    // left over does not fade the end. Rounding in the layout therefore can't make an edge
    // flicker.
    const Case cases[] = {
        {0, 0, false, false},  {0, 0.9, false, false},   {0, 100, false, true},   {0.5, 100, false, true},
        {50, 100, true, true}, {99.5, 100, true, false}, {100, 100, true, false},
    };
    for (const Case& c : cases) {
        state.reportStrip(c.offset, c.maxOffset);
        EXPECT_EQ(state.leadingEndFaded(), c.leading) << c.offset << " of " << c.maxOffset;
        EXPECT_EQ(state.trailingEndFaded(), c.trailing) << c.offset << " of " << c.maxOffset;
    }
    // A strip shorter than its view can report a negative largest offset; it is stored as 0, which
    // keeps the drag limits in order.
    state.reportStrip(0, -30);
    EXPECT_EQ(state.stripMaxOffset(), 0);
}

TEST(FuzzleStageScaleTest, GrowsWithTheSize)
{
    // Sizes are 0.10 apart: the two smaller ones draw the figure below its natural size, the two
    // larger ones above it.
    const std::pair<FuzzleSize, double> cases[] = {{FuzzleSize::Small, 0.82},
                                                   {FuzzleSize::Medium, 0.92},
                                                   {FuzzleSize::Large, 1.02},
                                                   {FuzzleSize::ExtraLarge, 1.12}};
    for (const auto& [size, scale] : cases)
        EXPECT_EQ(FuzzleSpotlightState::stageScale(size), scale) << int(size);
}

TEST(FuzzleSquashTest, TheNewlySelectedTileHopsAndTheOneThatLostItStaysPut)
{
    const auto hop = tileHopTimeline(true);
    EXPECT_DOUBLE_EQ(hop.duration(), 0.64);
    const TileHop rest;
    // Each key is the pose at the end of one phase. Width and height change in opposite
    // directions: 1.12 wide with 0.86 high when pressed down, 0.94 wide with 1.08 high at the full
    // lift of -7.
    const struct {
        double seconds;
        TileHop pose;
    } keys[] = {{0.08, {0, 1.12, 0.86}}, {0.26, {-7, 0.94, 1.08}}, {0.44, {0, 1.12, 0.88}}, {0.64, rest}};
    for (const auto& key : keys) {
        const TileHop pose = hop.sample(rest, key.seconds);
        EXPECT_NEAR(pose.lift, key.pose.lift, 1e-9) << key.seconds;
        EXPECT_NEAR(pose.x, key.pose.x, 1e-9) << key.seconds;
        EXPECT_NEAR(pose.y, key.pose.y, 1e-9) << key.seconds;
    }
    // The tile that lost the selection gets a timeline of the same length that holds the rest pose
    // throughout.
    const auto lost = tileHopTimeline(false);
    EXPECT_DOUBLE_EQ(lost.duration(), 0.64);
    // Runs on past the end at 0.64 s, so the pose after the last key is tested too.
    for (double t = 0; t <= 0.7; t += 0.01)
        EXPECT_EQ(lost.sample(rest, t), rest) << t;
}

TEST(FuzzleSquashTest, TheStageBumpSquashesStretchesAndSettles)
{
    const auto bump = fuzzleStageBumpTimeline();
    const FuzzleSquash rest;
    const struct {
        double seconds;
        double x;
        double y;
    } keys[] = {{0.13, 1.18, 0.75}, {0.29, 0.95, 1.06}, {0.45, 1, 1}};
    for (const auto& key : keys) {
        const FuzzleSquash pose = bump.sample(rest, key.seconds);
        EXPECT_NEAR(pose.x, key.x, 1e-9) << key.seconds;
        EXPECT_NEAR(pose.y, key.y, 1e-9) << key.seconds;
        // The stage bump only changes the shape; unlike the tile's hop it never leaves the ground
        // at these keys.
        EXPECT_EQ(pose.lift, 0);
    }
}

} // namespace
} // namespace corvane
