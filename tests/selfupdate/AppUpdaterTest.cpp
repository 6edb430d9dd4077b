#include "selfupdate/AppUpdater.h"

#include "selfupdate/UpdateFakes.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace corvane;
using namespace corvane::test;

namespace {

class AppUpdaterTest : public ::testing::Test {
protected:
    std::unique_ptr<AppUpdater> makeUpdater(bool hostedByTestRunner)
    {
        return std::make_unique<AppUpdater>(center,
            [this](UpdateUserDriver& driver, UpdateInstallDelegate& delegate) {
                driverGiven = &driver;
                delegateGiven = &delegate;
                auto made = std::make_unique<FakeUpdateFramework>();
                made->automatic = automaticAtCreation;
                made->startError = startError;
                made->canCheck = canCheckAtCreation;
                framework = made.get();
                return made;
            },
            hostedByTestRunner, [](const QUrl&) { });
    }

    FakeUpdateNotices center;
    FakeUpdateFramework* framework = nullptr;
    UpdateUserDriver* driverGiven = nullptr;
    UpdateInstallDelegate* delegateGiven = nullptr;
    bool automaticAtCreation = true;
    bool canCheckAtCreation = true;
    std::optional<QString> startError;
};

TEST_F(AppUpdaterTest, CreatesStartsAndReadsTheUpdater)
{
    const auto updater = makeUpdater(false);
    ASSERT_NE(framework, nullptr);
    EXPECT_EQ(driverGiven, &updater->driver());
    EXPECT_NE(delegateGiven, nullptr);
    EXPECT_EQ(framework->starts, 1);
    EXPECT_TRUE(updater->checksAutomatically());
    EXPECT_EQ(&updater->driver().center(), &center);
}

TEST_F(AppUpdaterTest, NeverStartedUnderTheTestHost)
{
    const auto updater = makeUpdater(true);
    EXPECT_EQ(framework->starts, 0);
    EXPECT_TRUE(updater->checksAutomatically());
}

TEST_F(AppUpdaterTest, FailedStartLeavesItUsable)
{
    startError = QStringLiteral("no feed");
    canCheckAtCreation = false;
    const auto updater = makeUpdater(false);
    EXPECT_EQ(framework->starts, 1);
    EXPECT_FALSE(updater->canCheck());
    updater->checkForUpdates();
    EXPECT_EQ(framework->checks, 1);
}

TEST_F(AppUpdaterTest, CanCheckArrivesThroughTheEventLoop)
{
    const auto updater = makeUpdater(false);
    // False until the updater's report is delivered.
    EXPECT_FALSE(updater->canCheck());
    QSignalSpy spy(updater.get(), &AppUpdater::canCheckChanged);
    ASSERT_TRUE(spy.wait(10000));
    EXPECT_TRUE(updater->canCheck());

    framework->setCanCheck(false);
    EXPECT_TRUE(updater->canCheck());
    ASSERT_TRUE(spy.wait(10000));
    EXPECT_FALSE(updater->canCheck());
    EXPECT_EQ(spy.count(), 2);
}

TEST_F(AppUpdaterTest, AutomaticChecksAreWrittenThrough)
{
    const auto updater = makeUpdater(false);
    QSignalSpy spy(updater.get(), &AppUpdater::checksAutomaticallyChanged);

    updater->setProperty("checksAutomatically", false);
    EXPECT_FALSE(updater->checksAutomatically());
    EXPECT_FALSE(framework->automatic);
    updater->setChecksAutomatically(false);
    updater->setChecksAutomatically(true);
    EXPECT_EQ(framework->automaticWrites, (QList<bool> { false, true }));
    EXPECT_EQ(spy.count(), 2);
}

TEST_F(AppUpdaterTest, CheckGoesToTheUpdater)
{
    const auto updater = makeUpdater(false);
    ASSERT_TRUE(QMetaObject::invokeMethod(updater.get(), "checkForUpdates"));
    EXPECT_EQ(framework->checks, 1);
    EXPECT_FALSE(updater->installsUpdates());
}

} // namespace
