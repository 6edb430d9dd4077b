/*
 * Drives the storage footer on a hand-moved clock and checks its free-space text and the mascot's
 * moods, clicks, idle hiding, worries and settings. The fixture builds the footer on first use, so
 * a test can prepare the settings, the volume and the activity state beforehand. Time moves only
 * through the motion clock; moods are therefore checked just before and just after a limit, such
 * as 3.9 s and 4.1 s for one of 4 s. Random choices come from a queue that the test fills.
 */
#include "app/shell/StorageFooterModel.h"

#include "app/FreeSpaceFixture.h"
#include "app/shell/FuzzleReactions.h"
#include "status/WaitingStorageStatusModel.h"
#include "ui/SidebarFuzzleSignal.h"

#include <deque>

using namespace corvane;
using Mood = SidebarFuzzle::Mood;
using Eyes = CorvaneFigure::Eyes;

namespace {

using test::GB;

// The footer over a volume, a settings file, a clock and a random source of the test's own.
class StorageFooterTest : public test::FreeSpaceFixture {
protected:
    // Built on the first call and kept until footer_ is reset. What must be in place when the
    // footer starts has to be set before that call.
    StorageFooterModel& footer()
    {
        if (!footer_) {
            StorageFooterModel::Sources sources;
            // Counts each piece of work handed to the scheduler, then passes it on unchanged, so a
            // test can tell how often the footer asks to be woken.
            MotionScheduler counting = [this, inner = motion.scheduler()](double seconds, std::function<void()> work) {
                ++scheduled;
                return inner(seconds, std::move(work));
            };
            sources.reactions = {motion.clock(), counting, [this](int bound) {
                                     // Answers are taken from the front of the queue, and an empty
                                     // queue answers 0. The remainder keeps an answer below the
                                     // bound: 8 with a bound of 7 becomes 1.
                                     const int answer = randoms.empty() ? 0 : randoms.front();
                                     if (!randoms.empty())
                                         randoms.pop_front();
                                     return answer % bound;
                                 }};
            // Idle time runs on the motion clock, so advancing it also makes the user idle unless
            // the test moves lastInput along.
            sources.secondsSinceInput = [this] { return motion.now() - lastInput; };
            sources.isApplicationActive = [this] { return active; };
            footer_ = std::make_unique<StorageFooterModel>(storage, defaults, sources);
        }
        return *footer_;
    }

    // Fetched through the footer each time, since the reactions belong to the footer of the moment
    // and a reset replaces it.
    FuzzleReactions& reactions() { return *footer().reactions(); }

    double lastInput = motion.now();
    bool active = true;
    int scheduled = 0;
    std::deque<int> randoms;
    // Declared last and so destroyed first: the callbacks given to the footer read the members
    // above.
    std::unique_ptr<StorageFooterModel> footer_;
};

TEST_F(StorageFooterTest, TellsTheFreeSpaceOfTheVolumeItReads)
{
    struct Case {
        const char* name;
        std::optional<test::StorageStatusFakeHost::VolumeCapacities> volume;
        QString number;
        QString unit;
        double usedFraction;
        QString label;
    };
    const Case cases[] = {
        {"a fifth free", test::StorageStatusFakeHost::VolumeCapacities{100 * GB, 100 * GB, 500 * GB}, "100", "GB", 0.8,
         "100 GB free on Macintosh HD"},
        {"a volume of no size", test::StorageStatusFakeHost::VolumeCapacities{100 * GB, 100 * GB, 0}, "100", "GB", 0,
         "100 GB free on Macintosh HD"},
        {"more free than total", test::StorageStatusFakeHost::VolumeCapacities{600 * GB, 600 * GB, 500 * GB}, "600",
         "GB", 0, "600 GB free on Macintosh HD"},
        {"no reading", std::nullopt, "\u2026", "", 0, "\u2026 free on Macintosh HD"},
    };
    // Every case reads its own host on its own clock, so no reading carries over to the next one.
    for (const Case& c : cases) {
        ManualClock caseClock;
        auto caseHost = std::make_shared<test::StorageStatusFakeHost>();
        caseHost->setVolume(c.volume);
        test::WaitingStorageStatusModel caseStorage{StorageStatusReader(caseHost->sources(caseClock)), caseClock};
        StorageFooterModel model(
            caseStorage, defaults,
            {{motion.clock(), motion.scheduler(), [](int) { return 0; }}, [] { return 0.0; }, [] { return true; }});
        // Until the first refresh has finished the text is an ellipsis, even where the host has a
        // volume to report.
        EXPECT_EQ(model.freeText(), QStringLiteral("\u2026")) << c.name;
        ASSERT_TRUE(test::finishesThroughEventLoop(caseStorage.refresh())) << c.name;
        EXPECT_EQ(model.freeNumber(), c.number) << c.name;
        EXPECT_EQ(model.freeUnit(), c.unit) << c.name;
        EXPECT_DOUBLE_EQ(model.usedFraction(), c.usedFraction) << c.name;
        EXPECT_EQ(model.accessibilityLabel(), c.label) << c.name;
    }
}

TEST_F(StorageFooterTest, SleepsUntilClickedOrHoveredThenStaysAwakeAWhile)
{
    EXPECT_EQ(footer().mood(), Mood::Asleep);
    EXPECT_TRUE(footer().fuzzleVisible());

    footer().click();
    EXPECT_EQ(reactions().pokes(), 1);
    EXPECT_EQ(footer().mood(), Mood::Awake);
    // A click keeps it awake for 4 s: still awake at 3.9 s, asleep at 4.1 s.
    motion.advance(3.9);
    EXPECT_EQ(footer().mood(), Mood::Awake);
    motion.advance(0.2);
    EXPECT_EQ(footer().mood(), Mood::Asleep);

    // Hovering has no time limit. The 3 s count starts when the pointer leaves, hence the checks
    // at 2.9 s and 3.1 s after that.
    footer().setFuzzleHovered(true);
    motion.advance(60);
    EXPECT_EQ(footer().mood(), Mood::Awake);
    footer().setFuzzleHovered(false);
    motion.advance(2.9);
    EXPECT_EQ(footer().mood(), Mood::Awake);
    motion.advance(0.2);
    EXPECT_EQ(footer().mood(), Mood::Asleep);
    // Still the one poke from the click: hovering wakes without poking.
    EXPECT_EQ(reactions().pokes(), 1);
}

TEST_F(StorageFooterTest, EyesFollowThePointerOnlyWhileAwake)
{
    footer().setFuzzleCenter(QPointF(190, 20));
    // The offset from the centre is (-30, 40), of length 50, so the look becomes (-0.6, 0.8).
    footer().setPointer(QPointF(190 - 30, 20 + 40));
    EXPECT_FALSE(footer().hasLook());
    footer().click();
    EXPECT_TRUE(footer().hasLook());
    EXPECT_NEAR(footer().look().x(), -0.6, 1e-9);
    EXPECT_NEAR(footer().look().y(), 0.8, 1e-9);
    // Close by, the vector is not blown up to length 1.
    footer().setPointer(QPointF(190.5, 20));
    EXPECT_NEAR(footer().look().x(), 0.5, 1e-9);
    footer().clearPointer();
    EXPECT_FALSE(footer().hasLook());
}

TEST_F(StorageFooterTest, QuickClicksPlayATrickOrAGrowNeverTheSameTwiceInARow)
{
    // Random answers of 0 would always pick the first case were the last one not left out.
    randoms = {1, 0, 1, 0};
    footer().click();
    motion.advance(0.1);
    footer().click();
    // The trick waits a moment after the second click, leaving time for a third one to turn it
    // into a grow.
    EXPECT_EQ(reactions().trickRuns(), 0);
    motion.advance(0.35);
    EXPECT_EQ(reactions().trickRuns(), 1);
    EXPECT_EQ(reactions().lastTrick(), FuzzleTrick::Wave);
    // Only the first click of the pair pokes.
    EXPECT_EQ(reactions().pokes(), 1);

    motion.advance(1);
    footer().click();
    motion.advance(0.1);
    footer().click();
    motion.advance(0.35);
    EXPECT_EQ(reactions().trickRuns(), 2);
    EXPECT_EQ(reactions().lastTrick(), FuzzleTrick::Sneeze);

    // A third quick click plays a grow instead of the trick waiting; a fourth does nothing.
    motion.advance(1);
    // The queue is empty by now, so every draw answers 0. The clicks come 0.1 s apart, close
    // enough for the third to arrive while the trick still waits.
    for (int click = 0; click < 4; ++click) {
        footer().click();
        motion.advance(0.1);
    }
    motion.advance(1);
    EXPECT_EQ(reactions().trickRuns(), 2);
    EXPECT_EQ(reactions().growRuns(), 1);
    // One poke from the opening click of each of the three bursts.
    EXPECT_EQ(reactions().pokes(), 3);

    // One double click in seven turns into a grow, and not the one played last.
    const std::optional<FuzzleGrow> lastGrow = reactions().lastGrow();
    // The first 0 turns the double click into a grow, and the second picks the first grow that is
    // not the last one played.
    randoms = {0, 0};
    footer().click();
    motion.advance(0.1);
    footer().click();
    motion.advance(0.35);
    EXPECT_EQ(reactions().trickRuns(), 2);
    EXPECT_EQ(reactions().growRuns(), 2);
    EXPECT_NE(reactions().lastGrow(), lastGrow);
}

TEST_F(StorageFooterTest, AGrowPlaysItsFacesAndKeepsTheMascotAwake)
{
    randoms = {0, 0}; // pop
    // Hovered before the clicks, so the mascot cannot fall asleep while the faces are checked.
    footer().setFuzzleHovered(true);
    for (int click = 0; click < 3; ++click)
        footer().click();
    ASSERT_EQ(reactions().lastGrow(), FuzzleGrow::Pop);
    struct Step {
        double at;
        std::optional<Eyes> face;
    };
    // Times are seconds since the third click. The happy face still shows at 2.65 s and is gone by
    // 2.75 s, where the reactions hold no face at all.
    const Step steps[] = {{0, Eyes::Open},   {0.95, Eyes::Sleepy}, {1.1, Eyes::Open},   {1.35, Eyes::Sleepy},
                          {1.5, Eyes::Open}, {1.8, Eyes::Happy},   {2.65, Eyes::Happy}, {2.75, std::nullopt}};
    double now = 0;
    for (const Step& step : steps) {
        // The clock moves by a span, not to a point in time, so the time already passed is taken
        // off: from 0.95 to 1.1 it moves 0.15 s.
        motion.advance(step.at - now);
        now = step.at;
        EXPECT_EQ(reactions().face() ? std::optional(reactions().face()->eyes) : std::nullopt, step.face) << step.at;
    }
    // Leaving 1 s into it keeps it awake for the grow's whole time, not 3 s.
    footer().setFuzzleHovered(false);
    // The last step left now at 2.75 s, where the hover's own 3 s would end at 5.75 s. Being awake
    // at 6.6 s and asleep at 6.8 s shows that the grow's longer time decides.
    motion.advance(6.6 - now);
    EXPECT_EQ(footer().mood(), Mood::Awake);
    motion.advance(0.2);
    EXPECT_EQ(footer().mood(), Mood::Asleep);
}

TEST_F(StorageFooterTest, AGrowsFaceLooksWhereItsStepSays)
{
    // Differs from the queue that gives Pop in the first answer alone.
    randoms = {1, 0}; // rise
    for (int click = 0; click < 3; ++click)
        footer().click();
    ASSERT_EQ(reactions().lastGrow(), FuzzleGrow::Rise);
    // No pointer was ever set here, so the look at 0.7 s can come only from the grow's face.
    motion.advance(0.7);
    EXPECT_TRUE(footer().hasLook());
    EXPECT_EQ(footer().look(), QPointF(-1, 0));
}

TEST_F(StorageFooterTest, WithMotionReducedClicksOnlyKeepItAwake)
{
    footer().setReduceMotion(true);
    for (int click = 0; click < 3; ++click)
        footer().click();
    motion.advance(1);
    EXPECT_EQ(reactions().pokes(), 0);
    EXPECT_EQ(reactions().trickRuns() + reactions().growRuns(), 0);
    EXPECT_EQ(footer().mood(), Mood::Awake);
    // 4.1 s after the clicks in all: the waking lasts as long as with full motion, though nothing
    // is played.
    motion.advance(3.1);
    EXPECT_EQ(footer().mood(), Mood::Asleep);
}

TEST_F(StorageFooterTest, ACleanupWhileAToolWorksWaitsForTheToolThenCheers)
{
    footer().setBusy(true);
    EXPECT_FALSE(footer().fuzzleVisible());
    // The footer was built by the calls above and so is there to hear the shared signal.
    SidebarFuzzleSignal::shared().postDidClean();
    // Far longer than the 2.8 s a cleanup normally hides the mascot for, which shows that the wait
    // is counted from the end of the tool's work.
    motion.advance(10);
    EXPECT_FALSE(footer().fuzzleVisible());

    footer().setBusy(false);
    // Counted from the tool's end, it returns hopping between 2.7 s and 2.9 s, turns happy between
    // 7.7 s and 7.9 s and sleeps between 11.7 s and 11.9 s. These checks bracket 2.8 s away, 5 s
    // of hopping and 4 s of being happy.
    motion.advance(2.7);
    EXPECT_FALSE(footer().fuzzleVisible());
    motion.advance(0.2);
    EXPECT_TRUE(footer().fuzzleVisible());
    EXPECT_EQ(footer().mood(), Mood::Hopping);
    motion.advance(4.8);
    EXPECT_EQ(footer().mood(), Mood::Hopping);
    motion.advance(0.2);
    EXPECT_EQ(footer().mood(), Mood::Happy);
    motion.advance(3.8);
    EXPECT_EQ(footer().mood(), Mood::Happy);
    motion.advance(0.2);
    EXPECT_EQ(footer().mood(), Mood::Asleep);
}

TEST_F(StorageFooterTest, ComesBackAwakeAfterAToolFinishes)
{
    footer().setBusy(true);
    footer().setBusy(false);
    EXPECT_FALSE(footer().fuzzleVisible());
    // With no cleanup to cheer it returns sooner, within 1.3 s, and awake instead of hopping.
    motion.advance(1.3);
    EXPECT_TRUE(footer().fuzzleVisible());
    EXPECT_EQ(footer().mood(), Mood::Awake);
    motion.advance(4);
    EXPECT_EQ(footer().mood(), Mood::Asleep);

    // A cleanup with nothing working: gone at once, back hopping 2.8 s later.
    SidebarFuzzleSignal::shared().postDidClean();
    EXPECT_FALSE(footer().fuzzleVisible());
    motion.advance(2.9);
    EXPECT_TRUE(footer().fuzzleVisible());
    EXPECT_EQ(footer().mood(), Mood::Hopping);
}

TEST_F(StorageFooterTest, TucksAwayAfterThreeIdleMinutesAndComesBackOnThePointer)
{
    struct Case {
        const char* name;
        bool active;
    };
    for (const Case c : {Case{"active", true}, Case{"inactive", false}}) {
        // A new footer for each case. It must be gone before the activity state and the last input
        // change, so that the next one starts its idle watch from these values.
        footer_.reset();
        active = c.active;
        lastInput = motion.now();
        footer();
        // The limit is 180 s: still shown at 179 s, gone at 181 s.
        motion.advance(179);
        EXPECT_TRUE(footer().fuzzleVisible()) << c.name;
        motion.advance(2);
        EXPECT_EQ(footer().idle(), StorageFooterModel::Idle::gone) << c.name;
        EXPECT_FALSE(footer().fuzzleVisible()) << c.name;

        // Hovering the sidebar or having a pointer shows the mascot for as long as it lasts
        // without ending the idle state, so it hides again once the hover ends.
        footer().setSidebarHovered(true);
        EXPECT_TRUE(footer().fuzzleVisible()) << c.name;
        footer().setSidebarHovered(false);
        EXPECT_FALSE(footer().fuzzleVisible()) << c.name;
        footer().setPointer(QPointF(10, 10));
        EXPECT_TRUE(footer().fuzzleVisible()) << c.name;
        footer().clearPointer();

        // Input again wakes the idle watch at its next look; coming to the front, as the
        // application tells it, looks at once.
        active = true;
        lastInput = motion.now();
        if (!c.active)
            footer().applicationBecameActive();
        // For the active case this second gives the idle watch time to look again, as nothing else
        // tells it about the input.
        motion.advance(1);
        EXPECT_EQ(footer().idle(), StorageFooterModel::Idle::awake) << c.name;
        EXPECT_TRUE(footer().fuzzleVisible()) << c.name;
    }
}

TEST_F(StorageFooterTest, InTheBackgroundTheIdleWatchWakesOnlyWhenTheLimitComes)
{
    active = false;
    footer();
    motion.advance(1);
    // Reset after the first second, so that what the footer schedules on starting is not counted.
    scheduled = 0;
    motion.advance(178);
    EXPECT_EQ(footer().idle(), StorageFooterModel::Idle::awake);
    motion.advance(2);
    EXPECT_EQ(footer().idle(), StorageFooterModel::Idle::gone);
    motion.advance(3600);
    // Covers 178 + 2 + 3600 = 3780 s. A watch that kept polling in the background would go far
    // past one.
    EXPECT_LE(scheduled, 1);

    active = true;
    lastInput = motion.now();
    footer().applicationBecameActive();
    // No time passes before this check: becoming active looks at the input directly, without
    // waiting for a scheduled look.
    EXPECT_EQ(footer().idle(), StorageFooterModel::Idle::awake);
}

TEST_F(StorageFooterTest, WorriesAboutLowSpaceAtMostOnceInHalfAnHour)
{
    // 70 of 500 GB is 14 %, just under the 15 % limit; 100 of 500 GB is 20 %.
    setVolume(70 * GB, 500 * GB);
    readVolume();
    // The footer is built here, after the reading, so one that starts over a low volume worries
    // straight away.
    EXPECT_EQ(footer().mood(), Mood::Worried);
    motion.advance(10.1);
    EXPECT_EQ(footer().mood(), Mood::Asleep);

    // Back above 15 %, below again, and the application coming back: no second worry so soon.
    setVolume(100 * GB, 500 * GB);
    readVolume();
    setVolume(70 * GB, 500 * GB);
    readVolume();
    footer().applicationBecameActive();
    EXPECT_EQ(footer().mood(), Mood::Asleep);

    // With the 10.1 s above, 1810.1 s have passed since the first worry, just over the half hour.
    motion.advance(1800);
    footer().applicationBecameActive();
    EXPECT_EQ(footer().mood(), Mood::Worried);
    // Awake wins over worried.
    footer().click();
    EXPECT_EQ(footer().mood(), Mood::Awake);
}

TEST_F(StorageFooterTest, NeverWorriesWithoutAVolumeSize)
{
    // Built before the reading, so the footer sees it arrive. 0 free of 0 has no share to compare
    // with the limit and must not count as low.
    footer();
    setVolume(0, 0);
    readVolume();
    footer().applicationBecameActive();
    EXPECT_FALSE(footer().isLowOnSpace());
    EXPECT_EQ(footer().mood(), Mood::Asleep);
}

TEST_F(StorageFooterTest, ReactsToItsSizeAndStyleSettings)
{
    struct Case {
        const char* name;
        bool reduceMotion;
        int pokesAfterSize;
        bool animates;
        Mood moodAfterSize;
        int pokesAfterStyle;
    };
    // A new size pokes and wakes only with full motion. A new style wakes in both cases, but pokes
    // only with full motion, bringing the count to 2.
    const Case cases[] = {
        {"full motion", false, 1, true, Mood::Awake, 2},
        {"reduced motion", true, 0, false, Mood::Asleep, 0},
    };
    for (const Case& c : cases) {
        // The settings are shared by the cases, so the stored values must go before a new footer
        // is built, or the second case would not start at size 20.
        defaults.removeValue(fuzzleSizeKey());
        defaults.removeValue(fuzzleStyleKey());
        footer_.reset();
        footer().setReduceMotion(c.reduceMotion);
        EXPECT_EQ(footer().shownSize(), 20) << c.name;

        // Nobody tells the footer: it follows the settings object by itself.
        defaults.setValue(fuzzleSizeKey(), 28);
        EXPECT_EQ(footer().shownSize(), 28) << c.name;
        EXPECT_EQ(footer().animatesSize(), c.animates) << c.name;
        EXPECT_EQ(reactions().pokes(), c.pokesAfterSize) << c.name;
        EXPECT_EQ(footer().mood(), c.moodAfterSize) << c.name;
        motion.advance(4.1);
        EXPECT_EQ(footer().mood(), Mood::Asleep) << c.name;
        // The same value again is no change.
        defaults.setValue(fuzzleSizeKey(), 28);
        EXPECT_EQ(reactions().pokes(), c.pokesAfterSize) << c.name;

        defaults.setValue(fuzzleStyleKey(), QStringLiteral("ghost"));
        EXPECT_EQ(footer().style(), FuzzleStyle::Ghost) << c.name;
        EXPECT_EQ(reactions().pokes(), c.pokesAfterStyle) << c.name;
        EXPECT_EQ(footer().mood(), Mood::Awake) << c.name;
        motion.advance(4.1);
    }
}

TEST_F(StorageFooterTest, SwitchedOffTheMascotIsNeverShown)
{
    // Set before the footer exists, while the later change reaches a living one, so both ways of
    // learning the setting are covered.
    defaults.setValue(showsFuzzleKey(), false);
    EXPECT_FALSE(footer().showsFuzzle());
    EXPECT_FALSE(footer().fuzzleVisible());
    EXPECT_EQ(footer().shownSize(), 20);
    defaults.setValue(showsFuzzleKey(), true);
    EXPECT_TRUE(footer().fuzzleVisible());
}

} // namespace
