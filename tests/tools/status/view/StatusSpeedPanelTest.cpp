/*
 * Drives the network tile's speed panel through its running, finished and failed states and checks
 * what the page and the model show in each. The fixture publishes a reading, shows the page,
 * clicks the tile and waits until the fake tester has started. A test then hands the tester a
 * result or a failure, waits for the model to take it, moves the animations on and looks items up
 * by object name. The counts given to the tester's waits run over the whole test, so a second run
 * is awaited as 2.
 */
#include "StatusPageFixture.h"

#include "support/WaitUntil.h"

#include <QRegularExpression>

namespace corvane {
namespace {

class StatusSpeedPanelTest : public test::StatusPageFixture {
protected:
    // A failed ASSERT leaves only this helper, so callers wrap it in ASSERT_NO_FATAL_FAILURE to
    // stop as well.
    void openPanel()
    {
        SystemStatsReading reading;
        reading.memoryTotalBytes = 16 * test::GB;
        sampler->setReading(reading);
        ASSERT_NO_FATAL_FAILURE(show());
        click(tileButton("network"));
        ASSERT_TRUE(tester->waitForStarted(1));
        animations.advance(1);
    }
    // Until the model has taken what the test's tool gave.
    void settleOn(const std::function<bool()>& done)
    {
        ASSERT_TRUE(test::waitUntil(done));
        animations.advance(1);
    }
};

TEST_F(StatusSpeedPanelTest, RunningShowsTheListeningRowThenThePeak)
{
    ASSERT_NO_FATAL_FAILURE(openPanel());
    ASSERT_NE(item(QStringLiteral("speedPanel")), nullptr);
    EXPECT_TRUE(item(QStringLiteral("speedRunning"))->isVisible());
    // The headline carries markup; the tags are stripped so that only its words are compared.
    EXPECT_EQ(
        item(QStringLiteral("speedRunningHeadline"))->property("text").toString().remove(QRegularExpression("<[^>]*>")),
        QStringLiteral("Testing your connection…"));
    EXPECT_TRUE(item(QStringLiteral("speedListening"))->isVisible());
    EXPECT_NE(item(QStringLiteral("speedPulse")), nullptr);
    // The figure exists but is hidden: it and the listening row trade places by visibility, while
    // a closed panel is gone altogether and looks up as null.
    EXPECT_FALSE(item(QStringLiteral("speedFigure"))->isVisible());
    EXPECT_EQ(text(QStringLiteral("speedNote")),
              QStringLiteral("Takes about 20 seconds. It uses Apple’s test servers and about 150 MB of data."));
    EXPECT_EQ(tileButton("network")->property("text").toString(), QStringLiteral("Show"));

    // The first rate of the test replaces the row with the figure.
    SystemStatsReading reading;
    reading.memoryTotalBytes = 16 * test::GB;
    // 9.5 megabits are 9.5 * 1,000,000 / 8 = 1,187,500 bytes per second, which the panel must turn
    // back into "9.5".
    reading.downloadBytesPerSecond = 9.5 * 1'000'000 / 8;
    sampler->setReading(reading);
    ASSERT_NO_FATAL_FAILURE(nextSample(std::chrono::milliseconds(500)));
    EXPECT_EQ(text(QStringLiteral("speedPeak")), QStringLiteral("9.5"));
    EXPECT_TRUE(item(QStringLiteral("speedFigure"))->isVisible());
    EXPECT_FALSE(item(QStringLiteral("speedListening"))->isVisible());

    click(item(QStringLiteral("speedStop")));
    EXPECT_FALSE(model->isSpeedPanelOpen());
    EXPECT_EQ(model->speedTest().current, SpeedTestState::Case::idle);
    // The panel and the model change at once, but the tester's cancellation is waited for.
    ASSERT_TRUE(tester->waitForCancelled(1));
    animations.advance(1);
    EXPECT_EQ(item(QStringLiteral("speedPanel")), nullptr);
}

TEST_F(StatusSpeedPanelTest, AResultWithItsVerdict)
{
    ASSERT_NO_FATAL_FAILURE(openPanel());
    // Download, upload and responsiveness: 95.2 is shown as 95, 4.44 as 4.4 and 650 as medium.
    tester->succeed({95.2, 4.44, 650});
    ASSERT_NO_FATAL_FAILURE(settleOn([&] { return model->speedTest().current == SpeedTestState::Case::done; }));
    EXPECT_TRUE(item(QStringLiteral("speedResult"))->isVisible());
    EXPECT_FALSE(item(QStringLiteral("speedRunning"))->isVisible());
    EXPECT_EQ(text(QStringLiteral("speedDownload")), QStringLiteral("↓ 95 Mbps"));
    EXPECT_EQ(text(QStringLiteral("speedUpload")), QStringLiteral("↑ 4.4 Mbps"));
    EXPECT_EQ(text(QStringLiteral("speedResponsiveness")), QStringLiteral("Responsiveness medium"));
    // Compared with a verdict built from the same figures, so a change in its number of lines does
    // not break this test.
    EXPECT_EQ(page->verdictLines()->rowCount(), SpeedVerdict(95.2, 4.44).lines.size());
    EXPECT_EQ(textIn(QStringLiteral("statusTile-network"), "statusTileCaption"), QStringLiteral("↓ 95 ↑ 4.4 Mbps"));
    EXPECT_EQ(tileButton("network")->property("text").toString(), QStringLiteral("Test again"));

    // A click on the card changes nothing; "Test again" runs in the same panel.
    click(item(QStringLiteral("speedDownload")));
    EXPECT_TRUE(model->isSpeedPanelOpen());
    click(item(QStringLiteral("speedTestAgain")));
    ASSERT_TRUE(tester->waitForStarted(2));
    ASSERT_NO_FATAL_FAILURE(settleOn([&] { return model->speedTest().current == SpeedTestState::Case::running; }));
    EXPECT_TRUE(item(QStringLiteral("speedRunning"))->isVisible());
    EXPECT_TRUE(item(QStringLiteral("speedListening"))->isVisible());

    // The backdrop closes the panel and stops the test.
    layOut();
    // The point lies near the window's top left corner, clear of the card, so the click lands on
    // the backdrop.
    QTest::mouseClick(window, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_FALSE(model->isSpeedPanelOpen());
    // Only the second run counts as cancelled; the first had ended with its result.
    ASSERT_TRUE(tester->waitForCancelled(1));
}

TEST_F(StatusSpeedPanelTest, AFailureOffersTryAgainAndDone)
{
    ASSERT_NO_FATAL_FAILURE(openPanel());
    tester->fail(QStringLiteral("Failed to start /usr/bin/networkQuality: No such file or directory"));
    ASSERT_NO_FATAL_FAILURE(settleOn([&] { return model->speedTest().current == SpeedTestState::Case::failed; }));
    EXPECT_TRUE(item(QStringLiteral("speedFailure"))->isVisible());
    EXPECT_EQ(text(QStringLiteral("speedFailureHeadline")), QStringLiteral("The test didn’t finish."));
    EXPECT_EQ(text(QStringLiteral("speedFailureText")),
              QStringLiteral("Failed to start /usr/bin/networkQuality: No such file or directory"));
    EXPECT_EQ(text(QStringLiteral("speedTryAgain")), QStringLiteral("Try again"));
    EXPECT_EQ(tileButton("network")->property("text").toString(), QStringLiteral("Test speed"));

    click(item(QStringLiteral("speedFailureDone")));
    EXPECT_FALSE(model->isSpeedPanelOpen());
    // Stop returns the model to idle, but Done only closes the panel.
    EXPECT_EQ(model->speedTest().current, SpeedTestState::Case::failed) << "the failure stays in the model";
}

// The panel holds the keyboard: Tab stays on its buttons, and Escape closes it as the backdrop
// does, stopping the test.
TEST_F(StatusSpeedPanelTest, TabStaysOnTheCardAndEscapeClosesThePanel)
{
    ASSERT_NO_FATAL_FAILURE(openPanel());
    // Focus and key handling need an active window, so the test waits for one before it sends Tab.
    window->requestActivate();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    tester->fail(QStringLiteral("Failed to start /usr/bin/networkQuality: No such file or directory"));
    ASSERT_NO_FATAL_FAILURE(settleOn([&] { return model->speedTest().current == SpeedTestState::Case::failed; }));
    QStringList walked;
    // Two buttons and three presses: the third has to wrap round to the first button.
    for (int n = 0; n < 3; ++n) {
        QTest::keyClick(window, Qt::Key_Tab);
        QCoreApplication::processEvents();
        // With nothing focused an empty name is added, so focus that leaves the card shows up in
        // the joined text.
        walked << (window->activeFocusItem() ? window->activeFocusItem()->objectName() : QString());
    }
    EXPECT_EQ(walked.join(u' ').toStdString(), "speedTryAgain speedFailureDone speedTryAgain");

    click(item(QStringLiteral("speedTryAgain")));
    ASSERT_TRUE(tester->waitForStarted(2));
    ASSERT_NO_FATAL_FAILURE(settleOn([&] { return model->speedTest().current == SpeedTestState::Case::running; }));
    QTest::keyClick(window, Qt::Key_Escape);
    EXPECT_FALSE(model->isSpeedPanelOpen());
    ASSERT_TRUE(tester->waitForCancelled(1));
    EXPECT_TRUE(warnings_.isEmpty()) << warnings_.text();
}

TEST_F(StatusSpeedPanelTest, StillRingsWhenMotionIsReduced)
{
    SystemStatsReading reading;
    sampler->setReading(reading);
    ASSERT_NO_FATAL_FAILURE(show(true));
    click(tileButton("network"));
    ASSERT_TRUE(tester->waitForStarted(1));
    animations.advance(1);
    // Each ring is 0.27 larger and 0.15 fainter than the one before: ring 1 has scale 0.45 + 0.27
    // = 0.72 and opacity 0.5 - 0.15 = 0.35.
    const double scales[] = {0.45, 0.72, 0.99};
    const double opacities[] = {0.5, 0.35, 0.2};
    for (int ring = 0; ring < 3; ++ring) {
        QQuickItem* found = item(QStringLiteral("pulseRing%1").arg(ring));
        ASSERT_NE(found, nullptr);
        EXPECT_NEAR(found->scale(), scales[ring], 1e-9);
        EXPECT_NEAR(found->opacity(), opacities[ring], 1e-9);
    }
    // No result was given, so the run is still open; the panel is closed before the fixture goes.
    model->closeSpeedPanel();
}

} // namespace
} // namespace corvane
