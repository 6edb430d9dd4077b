/*
 * Sets the test host variable to several values, or leaves it unset, and checks that whoever
 * depends on it draws the same conclusion. The launch actions and the updater are handed the
 * answer of isHostedByTestRunner, while the inventory setup reads the environment itself, which is
 * why the two must agree.
 */
#include "app/LaunchActions.h"
#include "platform/concurrency/ManualClock.h"
#include "platform/foundation/TestHost.h"
#include "platform/foundation/UserDefaults.h"
#include "selfupdate/AppUpdater.h"
#include "selfupdate/UpdateFakes.h"
#include "selfupdate/UpdateFeedClient.h"
#include "storage/FileInventoryStoreFactory.h"
#include "support/HomeFixture.h"
#include "support/TemporaryDirectory.h"

#include <QByteArray>
#include <QUrl>

#include <gtest/gtest.h>

#include <memory>
#include <optional>

using namespace corvane;

// A test host is recognised from the variable's presence, whatever it holds; the launch actions,
// the updater and the inventory store factory decide alike for every value.
TEST(TestHostRule, EveryUserAgreesWhateverTheValue)
{
    struct Case {
        const char* name;
        std::optional<QByteArray> value; // none: unset
        bool hosted;
    };
    const Case cases[] = {
        {"unset", std::nullopt, false}, {"empty", QByteArray(""), true},  {"0", QByteArray("0"), true},
        {"1", QByteArray("1"), true},   {"yes", QByteArray("yes"), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Has to be in place before the calls below, and lives for one pass of the loop.
        const test::ScopedEnvironmentVariable variable("CORVANE_TEST_HOST", c.value);
        const bool hosted = isHostedByTestRunner();
        EXPECT_EQ(hosted, c.hosted);

        const FileInventoryStoreSetup inventory = fileInventoryStoreSetupFromEnvironment();
        EXPECT_EQ(inventory.hostedByTestRunner, c.hosted);
        // Under a test host there is no folder to keep an inventory in.
        EXPECT_EQ(inventory.applicationFolder.isEmpty(), c.hosted);

        bool launchActionsRan = false;
        LaunchActionSteps steps;
        // One step is enough as a witness: it runs exactly when the launch actions are not
        // skipped.
        steps.configureMenuBar = [&] { launchActionsRan = true; };
        performLaunchActions(steps, hosted);
        EXPECT_EQ(launchActionsRan, !c.hosted);

        test::FakeUpdateNotices center;
        const test::TemporaryDirectory folder;
        // The updater is given these objects from outside, so they are declared before it and
        // outlive it.
        UserDefaults defaults(folder.filePath(QStringLiteral("defaults.plist")));
        ManualClock clock;
        AppUpdater updater(center, test::testUpdateConfiguration(), defaults, clock, hosted,
                           std::make_unique<test::FakeUpdateTransport>(), [](const QUrl&) {});
        EXPECT_EQ(updater.updater().isStarted(), !c.hosted);
    }
}
