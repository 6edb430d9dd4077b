/*
 * Calls the driver's update callbacks by hand and looks at the state that reaches the notice
 * centre, which stands in for the banners. The other direction runs through the actions the driver
 * leaves in the centre: pressing a button there ends in an UpdateChoice, which the recording reply
 * appends to a list. The driver relies on the centre's current state to decide whether progress or
 * a dismissal changes anything. The last test puts UpdaterDelegate in front of the driver for
 * updates that install on quit.
 */
#include "selfupdate/BannerUserDriver.h"
#include "selfupdate/UpdaterDelegate.h"

#include "selfupdate/UpdateFakes.h"

#include <gtest/gtest.h>

using namespace corvane;
using namespace corvane::test;

namespace {

using Kind = UpdateState::Kind;

class BannerUserDriverTest : public ::testing::Test {
protected:
    // Records the answers a reply gets.
    UpdateReply recordingReply()
    {
        // The reply captures the fixture and appends to its list, so a test that expects a fresh
        // answer clears that list first.
        return [this](UpdateChoice choice) { answers.append(choice); };
    }

    UpdateOffer offer(bool informationOnly = false)
    {
        UpdateOffer update;
        update.displayVersion = QStringLiteral("2.1");
        // The banner's summary is derived from this HTML: the first list item, "Faster scans",
        // with a full stop added. The second item is not shown.
        update.description = QStringLiteral("<ul><li>Faster scans</li><li>Fixes</li></ul>");
        update.informationLink = QUrl(QStringLiteral("https://corvane.app/releases/2.1"));
        update.informationOnly = informationOnly;
        return update;
    }

    FakeUpdateNotices center;
    QList<QUrl> opened;
    // The driver keeps working with this centre, so the centre is declared before it and is
    // destroyed after it.
    BannerUserDriver driver{center, [this](const QUrl& url) { opened.append(url); }};
    QList<UpdateChoice> answers;
};

TEST_F(BannerUserDriverTest, AnswersThePermissionRequestWithAutomaticChecksAndNoProfile)
{
    EXPECT_EQ(driver.automaticCheckPermission(), (BannerUserDriver::AutomaticCheckPermission{true, false}));
}

TEST_F(BannerUserDriverTest, CheckOutcomes)
{
    int acknowledged = 0;
    driver.userInitiatedCheckBegan({});
    EXPECT_EQ(center.update(), UpdateState::checking());

    // The acknowledgement runs inside the call, after the new state is published. The expectation
    // inside the callback holds that order in place.
    driver.updateNotFound(QStringLiteral("newest"), [&] {
        EXPECT_EQ(center.update(), UpdateState::upToDate());
        ++acknowledged;
    });
    EXPECT_EQ(center.update(), UpdateState::upToDate());

    driver.updaterFailed(QStringLiteral("no network"), [&] {
        EXPECT_EQ(center.update(), UpdateState::failed());
        ++acknowledged;
    });
    EXPECT_EQ(center.update(), UpdateState::failed());
    EXPECT_EQ(acknowledged, 2);

    // These callbacks have nothing to show in a banner, so the failed state from above must
    // survive all four.
    driver.releaseNotesDownloaded(QStringLiteral("notes"));
    driver.releaseNotesFailed(QStringLiteral("error"));
    driver.extractionProgressed(0.5);
    driver.installing(true, {});
    EXPECT_EQ(center.update(), UpdateState::failed());
}

TEST_F(BannerUserDriverTest, FoundUpdateByStage)
{
    // Downloaded and installing both appear as ready, because in either case no download is left
    // to wait for.
    const struct {
        const char* name;
        UpdateStage stage;
        UpdateState shown;
    } cases[] = {
        {"not downloaded", UpdateStage::notDownloaded, UpdateState::found("2.1", "Faster scans.")},
        {"downloaded", UpdateStage::downloaded, UpdateState::ready("2.1", "Faster scans.")},
        {"installing", UpdateStage::installing, UpdateState::ready("2.1", "Faster scans.")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        answers.clear();
        driver.updateFound(offer(), c.stage, recordingReply());
        EXPECT_EQ(center.update(), c.shown);
        EXPECT_EQ(driver.version(), QStringLiteral("2.1"));

        center.runInstallAction();
        // The banner's buttons share one reply: a second press passes nothing on.
        center.runInstallAction();
        center.later();
        // Three presses give one answer. The first uses the reply up, so the later dismissal
        // cannot contradict the install.
        EXPECT_EQ(answers, QList<UpdateChoice>{UpdateChoice::install});
        EXPECT_TRUE(opened.isEmpty());
    }
}

TEST_F(BannerUserDriverTest, LaterDismissesAndClears)
{
    driver.updateFound(offer(), UpdateStage::notDownloaded, recordingReply());
    center.later();
    EXPECT_EQ(answers, QList<UpdateChoice>{UpdateChoice::dismiss});
    EXPECT_EQ(center.update(), UpdateState::none());
}

TEST_F(BannerUserDriverTest, InformationOnlyUpdateOpensItsLink)
{
    // There is nothing to install here, so the install button opens the link and the updater hears
    // dismiss instead of install.
    driver.updateFound(offer(true), UpdateStage::notDownloaded, recordingReply());
    EXPECT_EQ(center.update(), UpdateState::found("2.1", "Faster scans."));

    center.runInstallAction();
    EXPECT_EQ(opened, QList<QUrl>{QUrl(QStringLiteral("https://corvane.app/releases/2.1"))});
    EXPECT_EQ(answers, QList<UpdateChoice>{UpdateChoice::dismiss});
    EXPECT_EQ(center.update(), UpdateState::none());

    UpdateOffer withoutLink = offer(true);
    // Without a link nothing opens, but the reply must still be answered and the banner cleared.
    withoutLink.informationLink.reset();
    answers.clear();
    opened.clear();
    driver.updateFound(withoutLink, UpdateStage::notDownloaded, recordingReply());
    center.runInstallAction();
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_EQ(answers, QList<UpdateChoice>{UpdateChoice::dismiss});
    EXPECT_EQ(center.update(), UpdateState::none());
}

TEST_F(BannerUserDriverTest, ActionsOutliveTheDriverSafely)
{
    FakeUpdateNotices otherCenter;
    auto shortLived = std::make_unique<BannerUserDriver>(otherCenter, [](const QUrl&) {});
    shortLived->updateFound(offer(), UpdateStage::notDownloaded, recordingReply());
    // The centre still holds the actions after the driver is gone, so they must not reach into it.
    // The reply is passed on, while the banner stays as it was because the driver that would clear
    // it no longer exists.
    shortLived.reset();
    otherCenter.later();
    EXPECT_EQ(answers, QList<UpdateChoice>{UpdateChoice::dismiss});
    EXPECT_EQ(otherCenter.update(), UpdateState::found("2.1", "Faster scans."));
}

TEST_F(BannerUserDriverTest, DownloadProgressIsThrottled)
{
    driver.updateFound(offer(), UpdateStage::notDownloaded, recordingReply());
    driver.downloadStarted({});
    EXPECT_EQ(center.update(), UpdateState::downloading("2.1", 0, 0));

    // The length arrives after the download has started, so until then the total is shown as 0.
    driver.downloadExpectedLength(4'000'000);
    EXPECT_EQ(center.update(), UpdateState::downloading("2.1", 0, 4'000'000));

    // Chunks of 400,000 bytes: only every third one moves the shown figure.
    const qint64 shownAfterChunk[] = {0,         0,         1'200'000, 1'200'000, 1'200'000,
                                      2'400'000, 2'400'000, 2'400'000, 3'600'000};
    // After two chunks 800,000 bytes have arrived and the figure still shows 0; the third brings
    // it to 1,200,000. The next step is measured from the last figure shown, so it moves again at
    // 2,400,000 and 3,600,000.
    for (std::size_t chunk = 0; chunk < std::size(shownAfterChunk); ++chunk) {
        SCOPED_TRACE(chunk + 1);
        driver.downloadReceived(400'000);
        EXPECT_EQ(center.update(), UpdateState::downloading("2.1", shownAfterChunk[chunk], 4'000'000));
    }
    // The driver's own count follows each chunk, even when the shown figure stays put.
    EXPECT_EQ(driver.received(), 3'600'000);

    // Extraction means the download is complete, so the figure jumps to the full 4,000,000
    // although only 3,600,000 were reported.
    driver.extractionStarted();
    EXPECT_EQ(center.update(), UpdateState::downloading("2.1", 4'000'000, 4'000'000));
}

TEST_F(BannerUserDriverTest, ProgressOnlyWhileDownloading)
{
    driver.updateNotFound({}, {});
    driver.downloadExpectedLength(10);
    // This amount is well above the step that moves the figure in the throttling test, so it is
    // the state, not the throttling, that keeps the banner unchanged.
    driver.downloadReceived(5'000'000);
    driver.extractionStarted();
    EXPECT_EQ(center.update(), UpdateState::upToDate());
}

TEST_F(BannerUserDriverTest, ReadyToInstall)
{
    // No offer has been shown, so there are no notes to summarise and the general sentence takes
    // their place.
    driver.setVersion(QStringLiteral("3.0"));
    driver.readyToInstall(recordingReply());
    EXPECT_EQ(center.update(), UpdateState::ready("3.0", "A few improvements and fixes."));
    center.runInstallAction();
    EXPECT_EQ(answers, QList<UpdateChoice>{UpdateChoice::install});

    answers.clear();
    driver.readyToInstall(recordingReply());
    center.later();
    EXPECT_EQ(answers, QList<UpdateChoice>{UpdateChoice::dismiss});
    EXPECT_EQ(center.update(), UpdateState::none());
}

TEST_F(BannerUserDriverTest, InstalledAndRelaunchedClears)
{
    driver.setVersion(QStringLiteral("3.0"));
    driver.readyToInstall(recordingReply());
    bool acknowledged = false;
    // The acknowledgement must be called as well as the banner cleared.
    driver.installedAndRelaunched(true, [&] { acknowledged = true; });
    EXPECT_EQ(center.update(), UpdateState::none());
    EXPECT_TRUE(acknowledged);
}

TEST_F(BannerUserDriverTest, DismissalKeepsTheOutcomeOfACheck)
{
    // Up to date and failed are results the user has yet to read, so a dismissal leaves them. The
    // states of an update in progress would be stale afterwards and are cleared.
    const struct {
        UpdateState before;
        UpdateState after;
    } cases[] = {
        {UpdateState::upToDate(), UpdateState::upToDate()},
        {UpdateState::failed(), UpdateState::failed()},
        {UpdateState::checking(), UpdateState::none()},
        {UpdateState::found("2", "s."), UpdateState::none()},
        {UpdateState::downloading("2", 1, 2), UpdateState::none()},
        {UpdateState::ready("2", "s."), UpdateState::none()},
        {UpdateState::none(), UpdateState::none()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.before.kind));
        // Set directly on the centre, without telling the driver, so the outcome depends on the
        // state found there.
        center.setUpdate(c.before);
        driver.dismissInstallation();
        EXPECT_EQ(center.update(), c.after);
    }
}

TEST_F(BannerUserDriverTest, DelegateShowsAnUpdateThatInstallsOnQuit)
{
    UpdaterDelegate delegate(driver);
    int installedNow = 0;
    EXPECT_TRUE(delegate.willInstallOnQuit(offer(), [&] { ++installedNow; }));
    EXPECT_EQ(driver.version(), QStringLiteral("2.1"));
    EXPECT_EQ(center.update(), UpdateState::ready("2.1", "Faster scans."));

    // Unlike a found update, Later only closes the notice here. The state stays ready and nothing
    // is installed yet, so the install action must still work afterwards.
    center.later();
    EXPECT_TRUE(center.readyClosed);
    EXPECT_EQ(center.update(), UpdateState::ready("2.1", "Faster scans."));
    EXPECT_EQ(installedNow, 0);

    center.runInstallAction();
    EXPECT_EQ(installedNow, 1);
}

} // namespace
