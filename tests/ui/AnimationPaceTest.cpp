/*
 * Checks when the animation frame interval slows after input stops and speeds up again, on a clock
 * that the test moves by hand. The fixture builds the pace on that clock and its scheduler; the
 * cases feed it input, busy state or Qt events, advance the clock and read the resting state. The
 * driver test differs: it runs a real animation in the event loop and takes real time.
 */
#include "ui/AnimationPace.h"
#include "support/ManualMotionClock.h"
#include "ui/PacedAnimationDriver.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QPropertyAnimation>
#include <QSignalSpy>
#include <QTimerEvent>

#include <gtest/gtest.h>

using namespace corvane;

namespace {

class AnimationPaceTest : public ::testing::Test {
protected:
    // Declared before the pace, which is built from it; members are destroyed in reverse order, so
    // the clock outlives the pace.
    test::ManualMotionClock time;
    AnimationPace pace{time.clock(), time.scheduler()};
};

TEST_F(AnimationPaceTest, RestsTwoSecondsAfterTheLastInputAndWakesAtOnce)
{
    QSignalSpy intervals(&pace, &AnimationPace::frameIntervalChanged);
    EXPECT_EQ(pace.frameIntervalMs(), AnimationPace::kInUseFrameMs);
    time.advance(1.5);
    pace.noteActivity(); // the wait counts again from here
    time.advance(1.99);
    EXPECT_FALSE(pace.isAtRest());
    // Reaches 2.00 s after the input at 1.5 s. A wait that had not restarted would have ended at
    // 2.0 s, inside the step before.
    time.advance(0.01);
    EXPECT_TRUE(pace.isAtRest());
    EXPECT_EQ(pace.frameIntervalMs(), AnimationPace::kAtRestFrameMs);
    pace.noteActivity();
    EXPECT_FALSE(pace.isAtRest());
    ASSERT_EQ(intervals.count(), 2);
    EXPECT_EQ(intervals.at(0).at(0).toInt(), AnimationPace::kAtRestFrameMs);
    EXPECT_EQ(intervals.at(1).at(0).toInt(), AnimationPace::kInUseFrameMs);
}

TEST_F(AnimationPaceTest, ManyInputsKeepOneWait)
{
    for (int i = 0; i < 100; ++i) {
        pace.noteActivity();
        time.advance(0.01);
    }
    EXPECT_EQ(time.pending(), 1u);
    time.advance(2);
    EXPECT_TRUE(pace.isAtRest());
    EXPECT_EQ(time.pending(), 0u);
}

TEST_F(AnimationPaceTest, AToolAtWorkKeepsTheFullRateAndItsEndCountsAsInput)
{
    pace.setBusy(true);
    time.advance(30);
    EXPECT_FALSE(pace.isAtRest());
    // Busy cancels the wait instead of prolonging it: nothing is scheduled until the work ends.
    EXPECT_EQ(time.pending(), 0u);
    pace.setBusy(false);
    time.advance(1.9);
    EXPECT_FALSE(pace.isAtRest());
    time.advance(0.1);
    EXPECT_TRUE(pace.isAtRest());
    // Work starting while at rest wakes the pace.
    pace.setBusy(true);
    EXPECT_FALSE(pace.isAtRest());
}

TEST_F(AnimationPaceTest, InputEventsCountAndOtherEventsDoNot)
{
    QObject target;
    pace.watchApplicationInput();
    time.advance(2);
    ASSERT_TRUE(pace.isAtRest());
    QTimerEvent timer(1);
    QEvent paint(QEvent::UpdateRequest);
    // Delivery is synchronous, so the pace can be read straight after.
    QCoreApplication::sendEvent(&target, &timer);
    QCoreApplication::sendEvent(&target, &paint);
    EXPECT_TRUE(pace.isAtRest());
    QKeyEvent key(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier);
    QCoreApplication::sendEvent(&target, &key);
    EXPECT_FALSE(pace.isAtRest());
}

TEST(PacedAnimationDriverTest, DrivesAnimationsAtItsIntervalWithRealDurations)
{
    PacedAnimationDriver driver(AnimationPace::kAtRestFrameMs);
    driver.install();
    QObject target;
    target.setProperty("value", 0.0);
    QPropertyAnimation animation(&target, "value");
    animation.setDuration(200);
    animation.setStartValue(0.0);
    animation.setEndValue(1.0);
    int frames = 0;
    QObject::connect(&animation, &QVariantAnimation::valueChanged, [&frames] { ++frames; });
    QSignalSpy finished(&animation, &QAbstractAnimation::finished);
    animation.start();
    // Runs the event loop; a driver that never advanced would fail here after five seconds.
    ASSERT_TRUE(finished.wait(5000));
    // 200 ms at 100 ms a frame: a handful of frames, not a dozen.
    EXPECT_LE(frames, 6);
    EXPECT_DOUBLE_EQ(target.property("value").toDouble(), 1.0);
    driver.uninstall();
}

} // namespace
