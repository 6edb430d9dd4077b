/*
 * Runs speed tests in StatusModel against PendingSpeedTester, which blocks in its own run until
 * the test ends it or the model stops it. Waiting for a started run comes before ending it, so
 * that the steps happen in a known order across threads. The tests follow the state, the panel and
 * the peak download, which is taken from the sampling loop and not from the tester. Only the peak
 * needs the loop; the other tests never start it.
 */
#include "tools/status/view/StatusModel.h"

#include "StatusModelFixture.h"
#include "support/WaitUntil.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace corvane {
namespace {

using test::StatusModelTest;
using State = SpeedTestState;

// A reading in bytes per second; the model's peak is in megabits, so 1,250,000 becomes 10.
SystemStatsReading downloading(double bytesPerSecond)
{
    SystemStatsReading reading;
    reading.downloadBytesPerSecond = bytesPerSecond;
    return reading;
}

// While a test runs, samples come every 500 ms instead of every 2 s. Each reading is set before
// the pass that brings its sample.
TEST_F(StatusModelTest, ASpeedTestSamplesSoonerAndKeepsThePeakDownload)
{
    startAndShowFirst();
    pass(std::chrono::milliseconds(500)); // 1.2 s: between two samples
    model->startSpeedTest();
    ASSERT_TRUE(tester->waitForStarted(1));

    // 50,000 bytes are 400,000 bits a second. The peak stays empty, so background traffic is not
    // taken for the test.
    sampler->setReading(downloading(50'000)); // 0.4 Mbps
    pass(std::chrono::milliseconds(250));
    EXPECT_EQ(model->speedTestPeakMbps(), std::nullopt) << "too little to be the test";
    sampler->setReading(downloading(1'250'000));
    pass(std::chrono::milliseconds(500));
    EXPECT_EQ(model->speedTestPeakMbps(), 10);
    // 625,000 bytes are 5 Mbps, below the 10 already seen.
    sampler->setReading(downloading(625'000));
    pass(std::chrono::milliseconds(500));
    EXPECT_EQ(model->speedTestPeakMbps(), 10) << "the highest stays";

    tester->succeed({80, 20, 35});
    // The result must have reached the model before the clock moves, or the samples below could
    // still follow the faster rhythm.
    ASSERT_TRUE(test::waitUntil([&] { return model->speedTest().current == State::Case::done; }));
    pass(std::chrono::milliseconds(500)); // the sample due while the test ran
    pass(std::chrono::seconds(2));
    // At 1200 ms the last sample is already 500 ms old, so the next wake-up, at 1450, takes one.
    // From there it goes on in steps of 500 up to 2950, and the gap to 4950 shows the normal
    // rhythm is back.
    EXPECT_EQ(sampler->calledAtMilliseconds(), (std::vector<long long>{0, 700, 1450, 1950, 2450, 2950, 4950}));
    EXPECT_EQ(model->speedTestPeakMbps(), 10) << "kept after the test";
    EXPECT_EQ(model->speedTest(), State::done({80, 20, 35}));
}

// All cases share one model, so each start after the first also has to replace an older result or
// failure.
TEST_F(StatusModelTest, ASpeedTestEndsWithItsResultOrItsFailure)
{
    struct Case {
        const char* name;
        std::function<void(test::PendingSpeedTester&)> end;
        State state;
        QVariant responsiveness;
    };
    const Case cases[] = {
        {"result",
         [](auto& tester) {
             tester.succeed({95, 4.4, std::nullopt});
         },
         State::done({95, 4.4, std::nullopt}), QVariant()},
        {"result with responsiveness",
         [](auto& tester) {
             tester.succeed({95, 4.4, 513});
         },
         State::done({95, 4.4, 513}), QVariant(513)},
        {"failure", [](auto& tester) { tester.fail(QStringLiteral("The command exceeded its time limit.")); },
         State::failed(QStringLiteral("The command exceeded its time limit.")), QVariant()},
    };
    // The tester counts runs over its whole life, so the number waited for rises with each case.
    int runs = 0;
    for (const Case& c : cases) {
        model->startSpeedTest();
        ASSERT_TRUE(tester->waitForStarted(++runs)) << c.name;
        EXPECT_EQ(model->speedTest(), State::running()) << c.name << ": the last result is replaced at once";
        EXPECT_TRUE(model->isSpeedPanelOpen()) << c.name;
        c.end(*tester);
        ASSERT_TRUE(test::waitUntil([&] { return model->speedTest().current != State::Case::running; })) << c.name;
        EXPECT_EQ(model->speedTest(), c.state) << c.name;
        // A missing responsiveness, after a failure or a result without one, is an invalid
        // QVariant and not 0.
        EXPECT_EQ(model->responsivenessValue(), c.responsiveness) << c.name;

        // Closing after the end keeps the outcome; closing during a run goes back to idle, as the
        // next test shows.
        model->closeSpeedPanel();
        EXPECT_FALSE(model->isSpeedPanelOpen()) << c.name;
        EXPECT_EQ(model->speedTest(), c.state) << c.name << ": stays after the panel closes";
    }
}

TEST_F(StatusModelTest, ClosingThePanelStopsARunningTestWithoutAFailure)
{
    QSignalSpy stateChanged(model.get(), &StatusModel::speedTestChanged);
    model->startSpeedTest();
    ASSERT_TRUE(tester->waitForStarted(1));
    model->startSpeedTest();
    EXPECT_TRUE(model->isSpeedPanelOpen());

    model->closeSpeedPanel();
    // The state is idle at once, before the tester has noticed the stop.
    EXPECT_EQ(model->speedTest(), State::idle());
    EXPECT_FALSE(model->isSpeedPanelOpen());
    ASSERT_TRUE(tester->waitForCancelled(1)) << "the tool is stopped";
    // Delivers anything the cancelled run may have posted, so a late failure would show in the
    // checks below.
    QCoreApplication::processEvents();
    EXPECT_EQ(model->speedTest(), State::idle()) << "the cancellation is no failure";
    EXPECT_EQ(model->speedTestFailure(), QString());
    EXPECT_EQ(tester->started(), 1) << "a second start while running only reopened the panel";
    // The two changes are to running and to idle. Neither the second start nor the cancellation
    // adds one.
    EXPECT_EQ(stateChanged.count(), 2);
}

TEST_F(StatusModelTest, TheInAppRequestStartsATestInTheLivingModel)
{
    QSignalSpy panel(model.get(), &StatusModel::isSpeedPanelOpenChanged);
    // The post returns before the model has acted; the spy's wait runs the event loop that
    // delivers it.
    requests.post();
    EXPECT_FALSE(model->isSpeedPanelOpen()) << "it arrives as a task of its own";
    ASSERT_TRUE(panel.wait(test::waitMs));
    EXPECT_TRUE(model->isSpeedPanelOpen());
    ASSERT_TRUE(tester->waitForStarted(1));
    // Ends the first run, so the count of 1 further down can only be raised by the second post.
    model->closeSpeedPanel();
    ASSERT_TRUE(tester->waitForCancelled(1));

    // Posting after the model is gone must neither reach the destroyed object nor start a run.
    model.reset();
    requests.post();
    QCoreApplication::processEvents();
    EXPECT_EQ(tester->started(), 1) << "with no model nothing happens";
}

} // namespace
} // namespace corvane
