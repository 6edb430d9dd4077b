/*
 * Moves a manual clock to check that idle motion pauses two seconds after the application stops
 * being active and visible, and resumes at once when it returns. The fixture's flag is read
 * through a callback, and the wait runs on the clock's scheduler, so a test controls both by
 * changing the flag, calling refresh and advancing time. The later tests put LFMotion on top,
 * which combines this pause with the system's reduced-motion setting.
 */
#include "ui/IdleMotion.h"
#include "support/ManualMotionClock.h"
#include "ui/SystemReduceMotion.h"
#include "ui/quick/LFMotion.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace corvane;

namespace {

// The application's state is whatever the test says; each change is announced through
// refresh, as the application's notifications would.
class IdleMotionTest : public ::testing::Test {
protected:
    test::ManualMotionClock time;
    bool activeAndVisible = true;

    std::unique_ptr<IdleMotion> make()
    {
        // The callback captures the fixture and the scheduler comes from its clock. Tests keep the
        // result in a local variable, so it is destroyed before either of them.
        return std::make_unique<IdleMotion>([this] { return activeAndVisible; }, time.scheduler());
    }

    void set(IdleMotion& motion, bool active)
    {
        // The flag changes first because refresh is not told the new state and can learn it only
        // through the callback.
        activeAndVisible = active;
        motion.refresh();
    }
};

TEST_F(IdleMotionTest, PausesTwoSecondsAfterLeavingAndResumesAtOnce)
{
    auto motion = make();
    QSignalSpy changes(motion.get(), &IdleMotion::isPausedChanged);
    set(*motion, false);
    time.advance(1.99);
    EXPECT_FALSE(motion->isPaused());
    time.advance(0.01);
    EXPECT_TRUE(motion->isPaused());
    set(*motion, true);
    EXPECT_FALSE(motion->isPaused());
    // One change for the pause and one for the resume; a repeated signal would raise the count.
    EXPECT_EQ(changes.count(), 2);
}

TEST_F(IdleMotionTest, ComingBackWithinTwoSecondsNeverPauses)
{
    auto motion = make();
    QSignalSpy changes(motion.get(), &IdleMotion::isPausedChanged);
    set(*motion, false);
    time.advance(1.5);
    set(*motion, true);
    // Ten seconds runs far past the end of the first wait, so a wait that was not called off would
    // show up as a change.
    time.advance(10);
    EXPECT_FALSE(motion->isPaused());
    EXPECT_EQ(changes.count(), 0);
    EXPECT_EQ(time.pending(), 0u);
}

TEST_F(IdleMotionTest, AFurtherNotificationRestartsTheWait)
{
    // Resigned at 0, hidden at 1: paused 2 s after the hide.
    auto motion = make();
    set(*motion, false);
    time.advance(1);
    set(*motion, false);
    // This is 2.5 s after the first notice but only 1.5 s after the second, so a first wait still
    // running would already have paused it.
    time.advance(1.5);
    EXPECT_FALSE(motion->isPaused());
    time.advance(0.5);
    EXPECT_TRUE(motion->isPaused());
}

TEST_F(IdleMotionTest, LeavingAgainWhilePausedSchedulesNothing)
{
    auto motion = make();
    set(*motion, false);
    time.advance(2);
    ASSERT_TRUE(motion->isPaused());
    set(*motion, false);
    EXPECT_EQ(time.pending(), 0u);
    EXPECT_TRUE(motion->isPaused());
}

TEST_F(IdleMotionTest, StartingInTheBackgroundPausesToo)
{
    activeAndVisible = false;
    // No refresh follows: construction alone must notice the inactive state and start the wait.
    auto motion = make();
    EXPECT_FALSE(motion->isPaused());
    time.advance(2);
    EXPECT_TRUE(motion->isPaused());
}

TEST_F(IdleMotionTest, DestroyedWhileWaitingLeavesNothingBehind)
{
    auto motion = make();
    set(*motion, false);
    motion.reset();
    // The destroyed object must withdraw its callback, or the advance below would run it on freed
    // memory.
    EXPECT_EQ(time.pending(), 0u);
    time.advance(3);
}

} // namespace

namespace {

class FakeReduceMotion final : public SystemReduceMotion {
public:
    bool reducesMotion() const override { return value; }
    void set(bool reduces)
    {
        // The value is stored before the signal, so a listener that reads it back gets the new
        // one. The signal goes out even when the value is unchanged.
        value = reduces;
        Q_EMIT changed();
    }
    bool value = false;
};

TEST_F(IdleMotionTest, SelfMovingPiecesHoldStillForReducedOrPausedMotion)
{
    auto idle = make();
    FakeReduceMotion system;
    // LFMotion takes plain pointers to both sources and is declared after them, so it is destroyed
    // first.
    LFMotion motion(&system, idle.get());
    QSignalSpy changes(&motion, &LFMotion::motionChanged);

    struct Step {
        bool systemReduces;
        bool applicationActive;
        bool reducesIdleMotion;
    };
    const Step steps[] = {
        {false, true, false}, {false, false, true}, // paused after 2 s away
        {true, false, true},  {true, true, true}, // reduced whatever the switch says
        {false, true, false},
    };
    for (const Step& step : steps) {
        system.set(step.systemReduces);
        set(*idle, step.applicationActive);
        // Two seconds lets the wait run out before the check. In the second step the system allows
        // motion, yet the inactive application makes reducesIdleMotion true while reduceMotion
        // stays false.
        time.advance(2);
        EXPECT_EQ(motion.reduceMotion(), step.systemReduces);
        EXPECT_EQ(motion.reducesIdleMotion(), step.reducesIdleMotion)
            << step.systemReduces << ' ' << step.applicationActive;
    }
    EXPECT_GT(changes.count(), 0);

    // Tests and callers may switch it directly.
    motion.setReduceMotion(true);
    // The last step left the system setting off and the application active, so only the direct
    // switch can make this true.
    EXPECT_TRUE(motion.reducesIdleMotion());
}

TEST(LFMotionTest, WithoutSourcesMotionRunsAndPhasesFold)
{
    LFMotion motion(nullptr, nullptr);
    EXPECT_FALSE(motion.reduceMotion());
    EXPECT_FALSE(motion.reducesIdleMotion());
    // Each entry is a group of names whose first one stands for the rest: "cleaning" becomes
    // "ready", while "results" is in no group and comes back unchanged.
    const QVariantList aliases{QVariant(QStringList{"ready", "cleaning"})};
    EXPECT_EQ(motion.phaseName(QStringLiteral("cleaning"), aliases), QStringLiteral("ready"));
    EXPECT_EQ(motion.phaseName(QStringLiteral("results"), aliases), QStringLiteral("results"));
}

} // namespace
