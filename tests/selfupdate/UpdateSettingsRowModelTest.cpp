/*
 * Covers the update row of the settings page and the menu command that starts a check. The texts
 * and controls are first tested as plain functions of an UpdateState. The fixture then ties the
 * row and the command to a real AppUpdater over a fake transport, where a sent request counts as a
 * check. The updater allows a check only after its report has come through the event loop, so
 * tests call allowChecks before they expect one to start.
 */
#include "selfupdate/UpdateSettingsRowModel.h"
#include "navigation/AppModel.h"
#include "selfupdate/AppUpdater.h"
#include "selfupdate/UpdateCommands.h"
#include "selfupdate/UpdateConfiguration.h"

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

using Control = UpdateSettingsRowModel::Control;

TEST(UpdateSettingsRow, StatusTextByState)
{
    const QString domain = QStringLiteral("updates.corvane.app");
    // The installs flag changes the wording only of the idle state in these cases. A download
    // shows amounts only when its total is known: 0 and -1 give the bare text, while 1200000 of
    // 48000000 reads "1.2 MB of 48 MB", counted in millions of bytes.
    const struct {
        UpdateState state;
        bool installs;
        const char* text;
    } cases[] = {
        {UpdateState::none(), true,
         "Once a day, from updates.corvane.app; only your version is sent. Updates install when Corvane restarts."},
        {UpdateState::none(), false,
         "Once a day, from updates.corvane.app; only your version is sent. Corvane can’t install updates on this "
         "system; "
         "when one is out, Update opens its download page."},
        {UpdateState::checking(), false, "Looking for a new version…"},
        {UpdateState::upToDate(), false, "You have the newest Corvane."},
        {UpdateState::failed(), false, "Couldn’t reach updates.corvane.app. Corvane will try again tomorrow."},
        {UpdateState::found("2.1", "Faster scans."), false, "Corvane 2.1 is out."},
        {UpdateState::ready("2.1", "Faster scans."), true, "Corvane 2.1 is ready. It takes a second to restart."},
        {UpdateState::downloading("2.1", 5, 0), true, "Getting Corvane 2.1…"},
        {UpdateState::downloading("2.1", 5, -1), true, "Getting Corvane 2.1…"},
        {UpdateState::downloading("2.1", 1'200'000, 48'000'000), true, "Getting Corvane 2.1… 1.2 MB of 48 MB"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(UpdateSettingsRowModel::statusText(c.state, domain, c.installs), QString::fromUtf8(c.text));
    }
    // A build that names no update site promises no daily look.
    for (const bool installs : {true, false}) {
        EXPECT_EQ(UpdateSettingsRowModel::statusText(UpdateState::none(), QString(), installs),
                  QStringLiteral("This build names no update site, so Corvane doesn’t look for updates."));
    }
    // For a host under ".invalid" siteDomain is empty, which is the value that selects the text
    // about a build with no update site. Any other host in the feed address comes back as it is.
    EXPECT_EQ(
        (UpdateConfiguration{QUrl(QStringLiteral("https://updates.corvane.invalid/feed.xml")), {}, {}}).siteDomain(),
        QString());
    EXPECT_EQ((UpdateConfiguration{QUrl(QStringLiteral("https://updates.example.com/feed.xml")), {}, {}}).siteDomain(),
              QStringLiteral("updates.example.com"));
}

TEST(UpdateSettingsRow, ControlByState)
{
    // The title is derived from the control and not from the state, so states that share a control
    // share its title. Checking and downloading both show the indicator, which has an empty title.
    const struct {
        UpdateState state;
        Control control;
        const char* title;
    } cases[] = {
        {UpdateState::found("2", "s."), Control::updateButton, "Update"},
        {UpdateState::ready("2", "s."), Control::restartButton, "Restart to update"},
        {UpdateState::downloading("2", 0, 0), Control::progressIndicator, ""},
        {UpdateState::checking(), Control::progressIndicator, ""},
        {UpdateState::none(), Control::checkNowButton, "Check now"},
        {UpdateState::upToDate(), Control::checkNowButton, "Check now"},
        {UpdateState::failed(), Control::checkNowButton, "Check now"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        EXPECT_EQ(UpdateSettingsRowModel::controlFor(c.state), c.control);
        EXPECT_EQ(UpdateSettingsRowModel::controlTitle(c.control), QString::fromUtf8(c.title));
    }
}

// The updater is declared last and so is destroyed first, while the center, defaults and clock it
// was given still exist.
class UpdateRowAndCommandTest : public ::testing::Test {
protected:
    UpdateRowAndCommandTest()
    {
        auto made = std::make_unique<FakeUpdateTransport>();
        // The updater takes ownership of the transport, so the plain pointer must be taken before
        // the move. It stays valid only as long as the updater lives.
        transport = made.get();
        updater = std::make_unique<AppUpdater>(center, testUpdateConfiguration(), defaults, clock, false,
                                               std::move(made), [](const QUrl&) {});
    }

    // The started updater allows a check once its report arrives through the event loop.
    void allowChecks()
    {
        // The spy is set up before canCheck is read and can wait for the signal when the answer is
        // still no. A failed ASSERT leaves only this helper; the calling test goes on.
        QSignalSpy spy(updater.get(), &AppUpdater::canCheckChanged);
        if (!updater->canCheck()) {
            ASSERT_TRUE(spy.wait(10000));
        }
        ASSERT_TRUE(updater->canCheck());
    }

    // Answers the check under way with nothing new, which allows the next one.
    void finishCheck()
    {
        // Answers the latest request, so at least one check must have been sent before this is
        // called.
        transport->respond(transport->requests.size() - 1, feedWithNothingNew());
        allowChecks();
    }

    // Each check sends one request to the transport, so the number of requests serves as the
    // number of checks.
    qsizetype checks() const { return transport->requests.size(); }

    TemporaryDirectory folder;
    UserDefaults defaults{folder.filePath(QStringLiteral("defaults.plist"))};
    ManualClock clock;
    FakeUpdateNotices center;
    FakeUpdateTransport* transport = nullptr;
    std::unique_ptr<AppUpdater> updater;
};

TEST_F(UpdateRowAndCommandTest, RowFollowsTheStateAndRunsItsControl)
{
    UpdateSettingsRowModel row(*updater, center, QStringLiteral("updates.corvane.app"));
    QSignalSpy changed(&row, &UpdateSettingsRowModel::changed);
    EXPECT_EQ(row.title(), QStringLiteral("Check for updates on its own"));
    EXPECT_TRUE(row.checksAutomatically());

    // "Check now" waits for the updater to allow a check.
    EXPECT_EQ(row.control(), Control::checkNowButton);
    // The event loop has not run since the updater was made, so its report has not arrived. The
    // row must ignore the click and not keep it for later, which the count of 1 further down
    // confirms.
    EXPECT_FALSE(row.controlEnabled());
    row.activateControl();
    EXPECT_EQ(checks(), 0);
    allowChecks();
    EXPECT_TRUE(row.controlEnabled());
    row.activateControl();
    EXPECT_EQ(checks(), 1);

    int installs = 0;
    // Installing is replaced with a counter. From here the test sets states on the center
    // directly, and the check sent above stays unanswered.
    center.setUpdateActions({[&] { ++installs; }, {}});
    // Signals have already been counted while checks became allowed, so only a rise above this
    // number shows that the new state was announced.
    const int before = int(changed.count());
    center.setUpdate(UpdateState::found("2.1", "Faster scans."));
    EXPECT_GT(changed.count(), before);
    EXPECT_EQ(row.detail(), QStringLiteral("Corvane 2.1 is out."));
    // Read by name through Qt's property system, so a property that is renamed or no longer
    // declared makes the test fail, although the C++ code would still compile.
    EXPECT_EQ(row.property("controlTitle").toString(), QStringLiteral("Update"));
    EXPECT_TRUE(row.controlEnabled());
    row.activateControl();
    center.setUpdate(UpdateState::ready("2.1", "Faster scans."));
    // "Update" and "Restart to update" run the same install action, which brings the counter to 2.
    // Neither may start a check, so that count stays at 1.
    row.activateControl();
    EXPECT_EQ(installs, 2);
    EXPECT_EQ(checks(), 1);

    // Writing the property must reach the stored setting, not just the row, since the setting is
    // what a later client reads.
    row.setProperty("checksAutomatically", false);
    EXPECT_EQ(defaults.boolValue(UpdateFeedClient::automaticChecksKey()), false);
}

TEST_F(UpdateRowAndCommandTest, CheckForUpdatesCommand)
{
    // The calls field lists the expected steps in order. With a main window the page is selected
    // and the window raised; without one the settings are opened instead and the selection stays
    // as it was. Activation and then the check follow in both runs.
    struct Run {
        const char* name;
        bool mainWindow;
        QStringList calls;
        std::optional<AppRoute> selection;
    };
    const Run runs[] = {
        {"main window open", true, {"raise", "activate", "check"}, AppRoute::settings},
        {"no main window", false, {"openSettings", "activate", "check"}, AppRoute::vevirOduz},
    };
    allowChecks();
    for (const Run& run : runs) {
        SCOPED_TRACE(run.name);
        AppModel appModel;
        // Starts away from the settings page, so that a change of selection, or the lack of one,
        // can be seen.
        appModel.setSelection(AppRoute::vevirOduz);
        QStringList calls;
        UpdateCommands command(*updater, appModel,
                               {
                                   [&] { return run.mainWindow; },
                                   [&] {
                                       // The Settings page is chosen before the window comes forward.
                                       EXPECT_EQ(appModel.selection(), AppRoute::settings);
                                       calls.append("raise");
                                   },
                                   [&] { calls.append("openSettings"); },
                                   [&] { calls.append("activate"); },
                               });
        // Recording the request in the same list as the window callbacks proves the order: the
        // check starts only after the app has been activated.
        transport->onGet = [&] { calls.append("check"); };
        EXPECT_EQ(command.title(), QStringLiteral("Check for Updates…"));
        EXPECT_TRUE(command.enabled());
        command.trigger();
        EXPECT_EQ(calls, run.calls);
        EXPECT_EQ(appModel.selection(), run.selection);
        // The callback refers to calls, which ends with this pass, so it must be removed before
        // the transport is used again. Finishing the check then lets the next run start one.
        transport->onGet = {};
        finishCheck();
    }
}

TEST_F(UpdateRowAndCommandTest, CommandIsDisabledWhileNoCheckCanStart)
{
    AppModel appModel;
    int opened = 0;
    // The callbacks for raising and activating are left empty because a disabled command must stop
    // before it reaches them. Opening the settings is counted, as that is the path taken when
    // there is no main window.
    UpdateCommands command(*updater, appModel, {[] { return false; }, {}, [&] { ++opened; }, {}});
    QSignalSpy enabledSpy(&command, &UpdateCommands::enabledChanged);
    EXPECT_FALSE(command.enabled());
    command.trigger();
    EXPECT_EQ(opened, 0);
    EXPECT_EQ(checks(), 0);

    allowChecks();
    EXPECT_TRUE(command.enabled());
    // The change from disabled to enabled is announced exactly once, with no extra signal for the
    // trigger that was ignored.
    EXPECT_EQ(enabledSpy.count(), 1);
}

} // namespace
