#include "FakeRunningApplication.h"
#include "platform/apps/RunningApplicationProcess.h"
#include "platform/foundation/ValueRowsModel.h"
#include "support/FakeTool.h"
#include "support/FixtureAppProcess.h"
#include "support/HomeFixture.h"
#include "support/ModelRows.h"
#include "ui/remove/LFAppQuitter.h"
#include "ui/remove/LFRemoveDialog.h"

#include <QFileInfo>
#include <QSignalSpy>
#include <QVariantMap>

#include <gtest/gtest.h>

#include <memory>

using namespace corvane;
using test::fakeInstance;
using test::heldApp;
using test::ManualTime;
using Status = LFAppQuitter::Status;
using Policy = RunningApplicationInstance::ActivationPolicy;

namespace {

struct QuitterUnderTest {
    QuitterUnderTest() { time.install(quitter); }

    void start(const QList<LFHeldApp>& apps)
    {
        quitter.start(apps, [this] { ++allClosedCalls; });
    }

    LFAppQuitter quitter;
    ManualTime time;
    int allClosedCalls = 0;
};

QString statusTextOf(const LFAppQuitter& quitter, const QString& id)
{
    for (const QVariant& entry : test::modelRows(*quitter.entries())) {
        const QVariantMap map = entry.toMap();
        if (map.value(QStringLiteral("appId")).toString() == id)
            return map.value(QStringLiteral("statusText")).toString();
    }
    return {};
}

} // namespace

TEST(AppQuitter, AppsAlreadyGoneFinishBeforeStartReturns)
{
    QuitterUnderTest under;
    auto gone = fakeInstance(QStringLiteral("Gone"), false);
    gone->terminated = true;
    under.start({heldApp(QStringLiteral("Gone"), 1, true, {gone}), heldApp(QStringLiteral("Empty"), 1, true, {})});
    EXPECT_EQ(under.allClosedCalls, 1);
    EXPECT_FALSE(under.quitter.hasTask());
    EXPECT_TRUE(under.time.pending.empty());
    EXPECT_EQ(gone->terminateCount, 0);
    EXPECT_EQ(under.quitter.status(QStringLiteral("Gone")), Status::Closed);
}

TEST(AppQuitter, AsksOnceThenWatchesUntilWaitingThenClosed)
{
    QuitterUnderTest under;
    auto editor = fakeInstance(QStringLiteral("Editor"), false);
    under.start({heldApp(QStringLiteral("Editor"), 1, true, {editor})});
    EXPECT_EQ(editor->terminateCount, 1);

    // Polls every 0.25 s; "waiting" from the first poll at or after 2 s.
    struct Step {
        int elapsedMilliseconds;
        bool quitsBefore;
        const char* text;
        int allClosedCalls;
    };
    const Step steps[] = {
        {0, false, "Quitting…", 0},
        {250, false, "Quitting…", 0},
        {1750, false, "Quitting…", 0},
        {2000, false, "Waiting for you to save…", 0},
        {2250, false, "Waiting for you to save…", 0},
        {2500, true, "Closed", 1},
    };
    const auto start = under.time.now;
    for (const Step& step : steps) {
        while (under.time.now - start < std::chrono::milliseconds(step.elapsedMilliseconds))
            ASSERT_TRUE(under.time.runNext()) << step.elapsedMilliseconds;
        if (step.quitsBefore) {
            editor->terminated = true;
            ASSERT_TRUE(under.time.runNext());
        }
        EXPECT_EQ(statusTextOf(under.quitter, QStringLiteral("Editor")), QString::fromUtf8(step.text))
            << step.elapsedMilliseconds;
        EXPECT_EQ(under.allClosedCalls, step.allClosedCalls) << step.elapsedMilliseconds;
    }
    EXPECT_FALSE(under.quitter.hasTask());
    EXPECT_TRUE(under.time.pending.empty());
    EXPECT_EQ(editor->terminateCount, 1);
}

TEST(AppQuitter, WhichInstancesAreAskedAndReopened)
{
    struct Case {
        const char* name;
        std::optional<QString> identifier;
        Policy policy;
        bool hasBundle;
        bool asked;
        bool reopened;
    };
    const Case cases[] = {
        {"a regular app", QStringLiteral("com.example.a"), Policy::regular, true, true, true},
        // The rows promise every closed app comes back, accessory ones included.
        {"an accessory app", QStringLiteral("com.example.a"), Policy::accessory, true, true, true},
        {"a background-only process", QStringLiteral("com.example.a"), Policy::prohibited, true, false, false},
        {"this program itself", QStringLiteral("app.corvane.Corvane"), Policy::regular, true, false, false},
        {"an instance without a bundle", QStringLiteral("com.example.a"), Policy::regular, false, true, false},
    };
    for (const Case& c : cases) {
        auto instance = std::make_shared<test::FakeRunningApplication>(
            c.hasBundle ? QStringLiteral("/Applications/A.app") : QString(), c.identifier, c.policy);
        instance->quitsWhenAsked = true;
        QuitterUnderTest under;
        under.start({heldApp(QStringLiteral("A"), 1, true, {instance})});
        EXPECT_EQ(instance->terminateCount, c.asked ? 1 : 0) << c.name;
        const QList<QUrl> expected =
            c.reopened ? QList<QUrl>{QUrl::fromLocalFile("/Applications/A.app")} : QList<QUrl>{};
        EXPECT_EQ(under.quitter.reopenURLs(QStringLiteral("A")), expected) << c.name;
    }
}

TEST(AppQuitter, OutcomeListsOnlyWhatClosedByTheLastPoll)
{
    QuitterUnderTest under;
    auto first = fakeInstance(QStringLiteral("First"), false);
    auto second = fakeInstance(QStringLiteral("Second"), false);
    auto third = fakeInstance(QStringLiteral("Third"), true);
    under.start({heldApp(QStringLiteral("First"), 1, true, {first}),
                 heldApp(QStringLiteral("Second"), 1, true, {second}),
                 heldApp(QStringLiteral("Third"), 1, true, {third})});
    // Closed on its own but not yet seen by a poll: it is not in the outcome.
    first->terminated = true;
    EXPECT_TRUE(under.quitter.outcome().closed.isEmpty());
    ASSERT_TRUE(under.time.runNext());
    second->terminated = true;
    under.quitter.cancelTask();

    QStringList closed;
    for (const LFHeldApp& app : under.quitter.outcome().closed)
        closed << app.id;
    EXPECT_EQ(closed, (QStringList{"First", "Third"}));
    EXPECT_EQ(
        under.quitter.outcome().reopenURLs,
        (QList<QUrl>{QUrl::fromLocalFile("/Applications/First.app"), QUrl::fromLocalFile("/Applications/Third.app")}));
    while (under.time.runNext()) {}
    EXPECT_EQ(under.allClosedCalls, 0);
}

TEST(AppQuitter, ARunEndsWithoutACallbackWhenReplacedStoppedOrReleased)
{
    struct Case {
        const char* name;
        std::function<void(QuitterUnderTest&)> interrupt;
    };
    const Case cases[] = {
        {"a second run",
         [](auto& u) { u.start({heldApp(QStringLiteral("Other"), 1, true, {fakeInstance("Other", false)})}); }},
        {"a stop", [](auto& u) { u.quitter.cancelTask(); }},
    };
    for (const Case& c : cases) {
        QuitterUnderTest under;
        auto app = fakeInstance(QStringLiteral("A"), false);
        int firstCalls = 0;
        under.quitter.start({heldApp(QStringLiteral("A"), 1, true, {app})}, [&] { ++firstCalls; });
        c.interrupt(under);
        app->terminated = true;
        for (int poll = 0; poll < 20 && under.time.runNext(); ++poll) {}
        EXPECT_EQ(firstCalls, 0) << c.name;
    }

    // A released quitter's poll wakes to nothing.
    ManualTime time;
    int calls = 0;
    auto app = fakeInstance(QStringLiteral("A"), false);
    {
        LFAppQuitter quitter;
        time.install(quitter);
        quitter.start({heldApp(QStringLiteral("A"), 1, true, {app})}, [&] { ++calls; });
    }
    app->terminated = true;
    EXPECT_TRUE(time.runNext());
    EXPECT_EQ(calls, 0);
}

TEST(AppQuitter, AnEmptyRunNeverReportsAllClosed)
{
    QuitterUnderTest under;
    under.start({});
    for (int poll = 0; poll < 20; ++poll)
        ASSERT_TRUE(under.time.runNext());
    EXPECT_EQ(under.allClosedCalls, 0);
    EXPECT_TRUE(under.quitter.hasTask());
    EXPECT_FALSE(under.quitter.allClosed());
}

TEST(AppQuitter, EntriesFollowTheStatusForTheList)
{
    QuitterUnderTest under;
    QSignalSpy changes(&under.quitter, &LFAppQuitter::statusChanged);
    auto quick = fakeInstance(QStringLiteral("Quick"), true);
    under.start({heldApp(QStringLiteral("Quick"), 1, true, {quick}),
                 heldApp(QStringLiteral("Slow"), 1, true, {fakeInstance(QStringLiteral("Slow"), false)})});
    // A quick quitter still shows "Quitting…" until the first poll sees it gone.
    EXPECT_EQ(statusTextOf(under.quitter, QStringLiteral("Quick")), QStringLiteral("Quitting…"));
    const int before = changes.count();
    ASSERT_TRUE(under.time.runNext());
    EXPECT_EQ(changes.count(), before + 1);
    const QVariantMap entry = test::modelRow(*under.quitter.entries(), 0);
    EXPECT_EQ(entry.value(QStringLiteral("status")).value<LFAppQuitter::Status>(), LFAppQuitter::Status::Closed);
    EXPECT_EQ(entry.value(QStringLiteral("statusText")).toString(), QStringLiteral("Closed"));
    EXPECT_EQ(entry.value(QStringLiteral("iconBundle")).toUrl(), QUrl::fromLocalFile("/Applications/Quick.app"));
}

namespace {

// Fixture applications run as real processes, found the way the pages find them.
class QuitterWithRealAppsTest : public ::testing::Test {
protected:
    QString addApp(const QString& name, test::OnTerminate onTerminate)
    {
        test::AppBundleDescription appInfo;
        appInfo.name = name;
        appInfo.bundleIdentifier = QStringLiteral("com.example.") + name.toLower();
        appInfo.script = test::fixtureAppScript(signal.path(), onTerminate);
        return QFileInfo(home.addApplication(appInfo)).canonicalFilePath();
    }

    static QString executableOf(const QString& bundle)
    {
        return bundle + QStringLiteral("/Contents/MacOS/") + QFileInfo(bundle).completeBaseName();
    }

    static LFHeldApp heldBundle(const QString& bundle, qint64 bytes)
    {
        LFHeldApp app;
        app.id = QStringLiteral("com.example.") + QFileInfo(bundle).completeBaseName().toLower();
        app.name = QFileInfo(bundle).completeBaseName();
        app.bytes = bytes;
        app.isTicked = true;
        app.runningApplications = [bundle] { return runningInstancesOfBundle(bundle); };
        return app;
    }

    static QList<qint64> pidsOf(const QString& bundle)
    {
        QList<qint64> pids;
        for (const RunningApplicationInstancePtr& instance : runningInstancesOfBundle(bundle))
            pids << instance->processIdentifier();
        return pids;
    }

    test::HomeFixture home;
    test::FakeToolSignal signal{home.path(QStringLiteral("ready.pipe"))};
};

} // namespace

TEST_F(QuitterWithRealAppsTest, AppsThatAlreadyQuitAreDoneBeforeStartReturns)
{
    const QString bundle = addApp(QStringLiteral("Notes"), test::OnTerminate::quit);
    {
        test::FixtureAppProcess app(executableOf(bundle), {}, signal);
        ASSERT_EQ(pidsOf(bundle), QList<qint64>{app.processIdentifier()});
    }
    ASSERT_TRUE(pidsOf(bundle).isEmpty());

    QuitterUnderTest under;
    under.start({heldBundle(bundle, 1000)});
    EXPECT_EQ(under.allClosedCalls, 1);
    EXPECT_FALSE(under.quitter.hasTask());
    EXPECT_TRUE(under.quitter.outcome().reopenURLs.isEmpty());
}

TEST_F(QuitterWithRealAppsTest, WaitsForAnAppThatKeepsRunningAndCancelReopensOnlyTheClosed)
{
    const QString quits = addApp(QStringLiteral("Terminal"), test::OnTerminate::quit);
    const QString stays = addApp(QStringLiteral("Editor"), test::OnTerminate::ignore);
    test::FixtureAppProcess quitting(executableOf(quits), {}, signal);
    test::FixtureAppProcess staying(executableOf(stays), {}, signal);

    int answers = 0;
    int cancels = 0;
    LFRemoveDialog::Content content;
    content.title = QStringLiteral("Clean");
    content.bytes = 1'000'000;
    content.heldApps = {heldBundle(quits, 200'000), heldBundle(stays, 300'000)};
    LFRemoveDialog::Answers answersToPage;
    answersToPage.onConfirm = [&](LFRemovalMethod) { ++answers; };
    answersToPage.onConfirmQuitting = [&](LFRemovalMethod, const LFQuitOutcome&) { ++answers; };
    answersToPage.onCancel = [&] { ++cancels; };
    LFRemoveDialog dialog(content, answersToPage);
    ManualTime time;
    time.install(dialog.quitter());

    EXPECT_EQ(dialog.confirmLabel(), QStringLiteral("Quit 2 apps and clean 1.5 MB"));
    dialog.confirm();
    const auto startedAt = time.now;
    ASSERT_TRUE(dialog.isQuitting());
    EXPECT_EQ(dialog.heading(), QStringLiteral("Quitting 2 apps…"));
    ASSERT_TRUE(quitting.waitForExit());

    // The first poll, 0.25 s in: one gone, the other still asked.
    ASSERT_TRUE(time.runNext());
    EXPECT_EQ(statusTextOf(dialog.quitter(), QStringLiteral("com.example.terminal")), QStringLiteral("Closed"));
    EXPECT_EQ(statusTextOf(dialog.quitter(), QStringLiteral("com.example.editor")), QStringLiteral("Quitting…"));
    EXPECT_EQ(dialog.readyLabel(), QStringLiteral("Clean what’s ready · 1.2 MB"));

    // From 2 s on, the one that ignored the request is waiting for the user.
    while (time.now - startedAt < std::chrono::milliseconds(1750))
        ASSERT_TRUE(time.runNext());
    EXPECT_EQ(statusTextOf(dialog.quitter(), QStringLiteral("com.example.editor")), QStringLiteral("Quitting…"));
    ASSERT_TRUE(time.runNext());
    EXPECT_EQ(statusTextOf(dialog.quitter(), QStringLiteral("com.example.editor")),
              QStringLiteral("Waiting for you to save…"));
    EXPECT_FALSE(staying.hasExited());

    dialog.cancel();
    EXPECT_EQ(cancels, 1);
    EXPECT_EQ(answers, 0);
    // Reopening has started the closed app's executable again; the other one was never closed.
    test::FixtureAppProcess reopened(signal);
    EXPECT_EQ(pidsOf(quits), QList<qint64>{reopened.processIdentifier()});
    EXPECT_NE(reopened.processIdentifier(), quitting.processIdentifier());
    EXPECT_EQ(pidsOf(stays), QList<qint64>{staying.processIdentifier()});
}
