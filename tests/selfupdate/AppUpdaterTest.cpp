/*
 * Drives AppUpdater with a fake transport, fake notices and a defaults file in a temporary folder,
 * so no request reaches a network. Each test sets up the configuration and defaults first and then
 * calls makeUpdater, since starting happens during construction. Requests wait in the fake
 * transport, which lets a test look at the state while a check is under way. Changes to canCheck
 * need a running event loop, which QSignalSpy::wait provides.
 */
#include "selfupdate/AppUpdater.h"

#include "platform/concurrency/ManualClock.h"
#include "platform/foundation/UserDefaults.h"
#include "selfupdate/UpdateFakes.h"
#include "selfupdate/UpdateFeedClient.h"
#include "support/TemporaryDirectory.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace corvane;
using namespace corvane::test;

namespace {

class AppUpdaterTest : public ::testing::Test {
protected:
    std::unique_ptr<AppUpdater> makeUpdater(bool hostedByTestRunner)
    {
        auto made = std::make_unique<FakeUpdateTransport>();
        // The pointer is taken before ownership moves into the updater. It may be used only while
        // the returned updater is alive.
        transport = made.get();
        return std::make_unique<AppUpdater>(center, configuration, defaults, clock, hostedByTestRunner, std::move(made),
                                            [](const QUrl&) {});
    }

    TemporaryDirectory folder;
    UserDefaults defaults{folder.filePath(QStringLiteral("defaults.plist"))};
    ManualClock clock;
    FakeUpdateNotices center;
    UpdateConfiguration configuration = testUpdateConfiguration();
    FakeUpdateTransport* transport = nullptr;
};

TEST_F(AppUpdaterTest, CreatesStartsAndReadsTheUpdater)
{
    const auto updater = makeUpdater(false);
    EXPECT_TRUE(updater->updater().isStarted());
    // The first start asks the driver, which turns automatic checks on.
    EXPECT_TRUE(updater->checksAutomatically());
    EXPECT_EQ(defaults.boolValue(UpdateFeedClient::automaticChecksKey()), true);
    EXPECT_EQ(&updater->driver().center(), &center);
    EXPECT_FALSE(updater->installsUpdates());
}

TEST_F(AppUpdaterTest, NeverStartedUnderTheTestHost)
{
    // Set beforehand because an updater that never starts does not turn the setting on itself. The
    // true read below therefore comes from the stored defaults.
    defaults.setValue(UpdateFeedClient::automaticChecksKey(), true);
    const auto updater = makeUpdater(true);
    EXPECT_FALSE(updater->updater().isStarted());
    EXPECT_TRUE(updater->checksAutomatically());
    updater->checkForUpdates();
    EXPECT_TRUE(transport->requests.isEmpty());
}

TEST_F(AppUpdaterTest, FailedStartLeavesItUsable)
{
    // Only the scheme differs from the usual test feed. Plain HTTP makes the start fail, yet
    // checking must do nothing and the setting must still be changeable.
    configuration.feedUrl = QUrl(QStringLiteral("http://updates.corvane.app/feed.xml"));
    const auto updater = makeUpdater(false);
    EXPECT_FALSE(updater->updater().isStarted());
    EXPECT_FALSE(updater->canCheck());
    updater->checkForUpdates();
    updater->setChecksAutomatically(true);
    EXPECT_TRUE(updater->checksAutomatically());
    EXPECT_TRUE(transport->requests.isEmpty());
}

TEST_F(AppUpdaterTest, CanCheckArrivesThroughTheEventLoop)
{
    const auto updater = makeUpdater(false);
    // False until the updater's report is delivered.
    EXPECT_FALSE(updater->canCheck());
    QSignalSpy spy(updater.get(), &AppUpdater::canCheckChanged);
    ASSERT_TRUE(spy.wait(10000));
    EXPECT_TRUE(updater->canCheck());

    // A check under way allows no other.
    updater->checkForUpdates();
    // Still true straight after the call, because the new value is delivered only when the event
    // loop runs in the wait below.
    EXPECT_TRUE(updater->canCheck());
    ASSERT_TRUE(spy.wait(10000));
    EXPECT_FALSE(updater->canCheck());
    EXPECT_EQ(spy.count(), 2);
}

TEST_F(AppUpdaterTest, AutomaticChecksAreWrittenThrough)
{
    const auto updater = makeUpdater(false);
    QSignalSpy spy(updater.get(), &AppUpdater::checksAutomaticallyChanged);

    // Goes through the property by name, so this also covers its registration with Qt's
    // meta-object system.
    updater->setProperty("checksAutomatically", false);
    EXPECT_FALSE(updater->checksAutomatically());
    EXPECT_EQ(defaults.boolValue(UpdateFeedClient::automaticChecksKey()), false);
    // Setting the value it already has emits nothing, so the count stays at 1.
    updater->setChecksAutomatically(false);
    EXPECT_EQ(spy.count(), 1);
    updater->setChecksAutomatically(true);
    EXPECT_EQ(defaults.boolValue(UpdateFeedClient::automaticChecksKey()), true);
    EXPECT_EQ(spy.count(), 2);
}

TEST_F(AppUpdaterTest, CheckGoesToTheUpdater)
{
    const auto updater = makeUpdater(false);
    ASSERT_TRUE(QMetaObject::invokeMethod(updater.get(), "checkForUpdates"));
    ASSERT_EQ(transport->requests.size(), 1);
    EXPECT_EQ(transport->requests[0].url, configuration.feedUrl);
    // The fake transport has not answered, so the state remains at checking.
    EXPECT_EQ(center.update(), UpdateState::checking());
}

} // namespace
