/*
 * Drives a MacHealthPageModel over the fixture's models and compares what the page would show: its
 * sentence, pills, rows, cards and the numbers for the checklist. A test typically makes a hidden
 * page, shows it to start a check, sets the results on models.work and calls finishCheck before it
 * reads the page. Results reach the page through the models and are not set on it directly. Time
 * passes only through models.clock, and a check still held when a test ends is let go by the
 * fixture's destructor.
 */
#include "tools/health/view/MacHealthPageModel.h"

#include "MacHealthPageFixture.h"
#include "support/TestConstants.h"
#include "ui/MinuteTick.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <chrono>

namespace corvane {
namespace {

using namespace std::chrono_literals;
using Kind = StartupFinding::Signature::Kind;

// Joins the text of the pieces, kept under key 0, and drops their styles, so only the wording is
// compared here.
QString sentence(const MacHealthPageModel& page)
{
    QString text;
    for (const ValueRowsModel::Row& piece : page.summaryPieces()->rows())
        text += piece.value(0).toString();
    return text;
}

// Leaves out the pill's good flag. Where that matters, a test compares the flag or the whole pill.
QString pillText(const MacHealthPill& pill)
{
    return pill.text;
}

class MacHealthPageModelTest : public ::testing::Test {
protected:
    // A page over the three models, not yet shown.
    std::unique_ptr<MacHealthPageModel> makePage(bool appStore = false)
    {
        // No check starts here; the first one waits for setShown(true). The page's opener points
        // at the fixture's list, so the page has to go before the fixture does, which holds as
        // long as a test keeps it in a local variable.
        auto page = std::make_unique<MacHealthPageModel>(models.environment(&opened));
        page->setHealthObject(models.health.get());
        page->setPerformanceObject(models.performance.get());
        page->setTuneUpObject(models.tuneUp.get());
        page->setAppStoreEdition(appStore);
        return page;
    }

    test::MacHealthModels models;
    QList<QUrl> opened;
};

TEST_F(MacHealthPageModelTest, TheSentencePillsAndRowsOfTheLastCheckStayWhileTheNextRuns)
{
    auto page = makePage();
    EXPECT_EQ(sentence(*page), QStringLiteral("Checking your Mac…"));
    // The phase is 0 before the first check, 1 while one runs and 2 once there is something to
    // report. A check that could read nothing goes back to 0, as the cases of a later test show.
    EXPECT_EQ(page->checklistPhase(), 0);

    page->setShown(true);
    ASSERT_TRUE(models.health->isChecking());
    EXPECT_EQ(page->checklistPhase(), 1);
    EXPECT_EQ(sentence(*page), QStringLiteral("Checking your Mac…"));
    // There is no result yet, so the pills are blank instead of claiming that all is good.
    EXPECT_TRUE(page->securityPill().text.isEmpty());
    EXPECT_TRUE(page->startupPill().text.isEmpty());
    EXPECT_EQ(page->startupEmptyText(), QStringLiteral("Looking at the helpers that start with your Mac…"));

    // Set while the run is held, and so picked up when it is let go. One protection to fix and one
    // unsigned helper add up to the 2 things in the sentence.
    models.work->checks = test::macHealthReadings({{SecurityCheckKind::firewall, HealthCheckState::needsFix}});
    models.work->findings = {
        test::macHealthFinding("/Users/ann/Library/LaunchAgents/a.plist", "Agent", {Kind::unsigned_, {}})};
    ASSERT_TRUE(models.finishCheck());
    EXPECT_EQ(page->fixCount(), 1);
    EXPECT_EQ(page->lookCount(), 1);
    EXPECT_EQ(page->checklistPhase(), 2);
    const QString twoThings = QStringLiteral("2 things need you. Everything else looks good.");
    EXPECT_EQ(sentence(*page), twoThings);
    EXPECT_EQ(pillText(page->securityPill()), QStringLiteral("1 to fix"));
    EXPECT_EQ(pillText(page->startupPill()), QStringLiteral("1 to look at"));
    EXPECT_FALSE(page->startupPill().good);

    // A later check changes the button and the picture only.
    models.work->checks = test::macHealthReadings();
    // The page must not show these results until the check publishes them: the old sentence, the
    // old pill and the single row are still expected below.
    models.work->findings = {};
    page->checkAgain();
    ASSERT_TRUE(models.health->isChecking());
    EXPECT_EQ(page->checklistPhase(), 1);
    EXPECT_EQ(sentence(*page), twoThings);
    EXPECT_EQ(pillText(page->securityPill()), QStringLiteral("1 to fix"));
    EXPECT_EQ(page->lookRows()->rowCount(), 1);
    // Asked again while it runs, no second check starts.
    page->checkAgain();
    ASSERT_TRUE(models.finishCheck());
    // Two runs: one from showing the page and one from the first checkAgain. The second call added
    // none.
    EXPECT_EQ(models.work->securityRuns, 2);
    EXPECT_EQ(sentence(*page), QStringLiteral("Everything looks good."));
    EXPECT_EQ(pillText(page->securityPill()), QStringLiteral("All good"));
    EXPECT_EQ(page->startupEmptyText(), QStringLiteral("No background helper starts with your Mac."));
    // With no helpers the count line is empty instead of speaking of 0 helpers. A null QString
    // compares equal to an empty one.
    EXPECT_EQ(page->startupCountText(), QString());
}

TEST_F(MacHealthPageModelTest, ComingOnScreenChecksOnlyWhenTheLastCheckIsAMinuteOld)
{
    auto page = makePage();
    page->setShown(true);
    ASSERT_TRUE(models.finishCheck());
    // Hidden first, so that the next setShown(true) is a new arrival on screen.
    page->setShown(false);

    // The clock stood still during the check, so the result is exactly 59 seconds old here and 60
    // after the next step. The limit itself already counts as old: 59 starts nothing, 60 starts a
    // check.
    models.clock.advance(59s);
    page->setShown(true);
    EXPECT_FALSE(models.health->isChecking());
    EXPECT_EQ(models.work->securityRuns, 1);
    page->setShown(false);

    models.clock.advance(1s);
    page->setShown(true);
    EXPECT_TRUE(models.health->isChecking());
    ASSERT_TRUE(models.finishCheck());
    EXPECT_EQ(models.work->securityRuns, 2);
}

TEST_F(MacHealthPageModelTest, ThePageObservesPerformanceWhileShownInPairsWithOtherPages)
{
    auto page = makePage();
    // This starts a Mac Health check too, which this test never ends; the fixture's destructor
    // lets it go.
    page->setShown(true);
    EXPECT_TRUE(models.performance->isMonitoring());
    EXPECT_EQ(models.performance->pagesShown(), 1);
    EXPECT_EQ(models.monitor->pending.size(), 1u);

    // The Performance page comes and goes while this one stays: still one observation.
    models.performance->startMonitoring();
    // Finished measurements are not taken off the list, so a size that is still 1 proves that no
    // new one was started, not just that one is open.
    EXPECT_EQ(models.monitor->pending.size(), 1u);
    // The number of pages goes from 1 to 2 and back to 1, and monitoring goes on until the last
    // page lets go.
    models.performance->stopMonitoring();
    EXPECT_TRUE(models.performance->isMonitoring());

    page->setShown(false);
    EXPECT_FALSE(models.performance->isMonitoring());
    EXPECT_EQ(models.performance->pagesShown(), 0);
    // Hidden twice, stopped once.
    page->setShown(false);
    // A stop without its own start could take away the observation of another page, so the count
    // has to stay at 0 here.
    EXPECT_EQ(models.performance->pagesShown(), 0);

    // A page that goes while shown lets its observation go.
    page->setShown(true);
    EXPECT_EQ(models.performance->pagesShown(), 1);
    // No setShown(false) came before this, so the destructor itself has to give the observation
    // back.
    page.reset();
    EXPECT_EQ(models.performance->pagesShown(), 0);
    EXPECT_FALSE(models.performance->isMonitoring());
}

TEST_F(MacHealthPageModelTest, TheStoreEditionLeavesOutTheStartupSectionTheCardsAndTheObservation)
{
    // This page is never shown, so the check seen further down can come only from the store page,
    // and so could any monitoring.
    auto direct = makePage(false);
    EXPECT_TRUE(direct->showsStartup());
    EXPECT_TRUE(direct->showsCards());

    auto store = makePage(true);
    EXPECT_FALSE(store->showsStartup());
    EXPECT_FALSE(store->showsCards());
    store->setShown(true);
    EXPECT_FALSE(models.performance->isMonitoring());
    // Leaving out the observation does not leave out the check: showing the page still starts one.
    EXPECT_TRUE(models.health->isChecking());
    ASSERT_TRUE(models.finishCheck());
}

TEST_F(MacHealthPageModelTest, SettingsButtonsOpenTheirPaneThroughTheOpener)
{
    auto page = makePage();
    EXPECT_EQ(page->settingsButtonTitle(QStringLiteral("firewall")), QStringLiteral("Turn on"));
    EXPECT_EQ(page->settingsButtonTitle(QStringLiteral("macOSUpdates")), QStringLiteral("Update"));
    EXPECT_EQ(page->settingsButtonTitle(QStringLiteral("systemIntegrity")), QString());
    // Names are matched by exact case. The capital F makes this an unknown name, which gets no
    // button, just like a kind that has no settings pane.
    EXPECT_EQ(page->settingsButtonTitle(QStringLiteral("Firewall")), QString());

    // Four calls, two addresses. The kind without a pane and the name that is no kind open
    // nothing, while xprotect leads to the software update pane.
    page->openSettings(QStringLiteral("firewall"));
    page->openSettings(QStringLiteral("systemIntegrity"));
    page->openSettings(QStringLiteral("nonsense"));
    page->openSettings(QStringLiteral("xprotect"));
    // The list stands in parentheses because the commas inside its braces would otherwise split it
    // into several macro arguments.
    EXPECT_EQ(
        opened,
        (QList<QUrl>{QUrl(QStringLiteral("x-apple.systempreferences:com.apple.Network-Settings.extension?Firewall")),
                     QUrl(QStringLiteral("x-apple.systempreferences:com.apple.Software-Update-Settings.extension"))}));
}

TEST_F(MacHealthPageModelTest, FindingsThatNeedALookAreRowsAndTheRestOneSummary)
{
    auto page = makePage();
    StartupFinding dated =
        test::macHealthFinding("/Library/LaunchDaemons/b.plist", "Daemon", {Kind::missingProgram, {}});
    // Dated by the fixture's clock, which the page reads too, so the age is 3 days whenever the
    // test runs.
    dated.addedAt = models.clock.now().addDays(-3);
    // The first two need a look and become rows. Of the other three, two are signed and one has a
    // signature that could not be read.
    models.work->findings = {
        test::macHealthFinding("/Users/ann/Library/LaunchAgents/a.plist", "Agent", {Kind::unsigned_, {}}),
        dated,
        test::macHealthFinding("/Library/LaunchAgents/c.plist", "C", {Kind::apple, {}}),
        test::macHealthFinding("/Library/LaunchAgents/d.plist", "D", StartupFinding::Signature::developer("Acme")),
        test::macHealthFinding("/Library/LaunchAgents/e.plist", "E", {Kind::unknown, {}}),
    };
    models.work->checks = test::macHealthReadings();
    page->setShown(true);
    ASSERT_TRUE(models.finishCheck());

    using Role = MacHealthPageModel::LookRowRole;
    const ValueRowsModel* rows = page->lookRows();
    // Checks the model's consistency at once and again when the model changes. In Fatal mode the
    // first failure ends the program.
    QAbstractItemModelTester tester(page->lookRows(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    ASSERT_EQ(rows->rowCount(), 2);
    EXPECT_EQ(rows->value(0, int(Role::displayName)).toString(), QStringLiteral("Agent"));
    // The lead ends with its own separator, so the two parts join into the full line without
    // anything between them.
    EXPECT_EQ(rows->value(0, int(Role::detailLead)).toString() + rows->value(0, int(Role::folder)).toString(),
              QStringLiteral("Not signed · ~/Library/LaunchAgents"));
    EXPECT_EQ(rows->value(1, int(Role::detailLead)).toString() + rows->value(1, int(Role::folder)).toString(),
              QStringLiteral("Program is missing · added 3 days ago · /Library/LaunchDaemons"));
    EXPECT_TRUE(page->hasSettled());
    // Five findings split into 2 rows and 3 settled ones, 2 signed plus 1 unread. The helper count
    // further down covers all 5.
    EXPECT_EQ(page->settledCountText(), QStringLiteral("2 signed items, 1 unread"));
    EXPECT_EQ(page->signerList(), QStringLiteral("Apple, Acme"));
    // One unread signature beside signed ones still leaves this good. The cases of the next test
    // expect unknown where none of the settled findings is signed.
    EXPECT_EQ(page->settledState(), QStringLiteral("good"));
    EXPECT_EQ(page->startupCountText(), QStringLiteral("5 helpers start with your Mac"));
    EXPECT_EQ(pillText(page->startupPill()), QStringLiteral("2 to look at"));
}

// A host where no protection and no signature can be read: the sentence, the pills, the summary
// row and the checklist say what was read and claim nothing more.
TEST_F(MacHealthPageModelTest, TheSummaryClaimsNothingThatNoCheckRead)
{
    using State = HealthCheckState;
    QMap<SecurityCheckKind, State> noneRead;
    for (const SecurityCheckKind kind : allSecurityCheckKinds)
        noneRead.insert(kind, State::unknown);
    // A copy with one entry replaced: insert overwrites the value of a key that is already there.
    QMap<SecurityCheckKind, State> firewallOffRestUnread = noneRead;
    firewallOffRestUnread.insert(SecurityCheckKind::firewall, State::needsFix);
    const StartupFinding unread = test::macHealthFinding("/Library/LaunchAgents/u.plist", "U", {Kind::unknown, {}});
    const StartupFinding apple = test::macHealthFinding("/Library/LaunchAgents/a.plist", "A", {Kind::apple, {}});
    const StartupFinding missing =
        test::macHealthFinding("/Library/LaunchAgents/m.plist", "M", {Kind::missingProgram, {}});
    // A case is one finished check of the six protections plus the listed findings, together with
    // what the page must say about it.
    struct Case {
        const char* what;
        QMap<SecurityCheckKind, State> states;
        QList<StartupFinding> findings;
        const char* sentence;
        MacHealthPill securityPill;
        // Never "All good" over signatures that could not be read.
        MacHealthPill startupPill;
        // Covers settled findings only. A missing program needs a look and is a row, so beside one
        // unread item the text is "1 item", not 2.
        const char* settledCount;
        const char* signers;
        const char* settledState;
        // A check that read nothing and found nothing to do leaves the checklist at 0. One missing
        // program is enough to make it 2, even with the rest unread.
        int checklistPhase;
        // The picture's ticks: only for what was read and found fine.
        int checklistTicks;
    };
    // The ticks follow from what was read as fine. Two unread protections and one Apple helper
    // leave 4 + 1 = 5 fine of 7, which gives 2 ticks. Six good protections with one signed helper
    // of three are 7 of 9, which gives 3. All 7 of 7 give 4.
    const Case cases[] = {
        {"nothing read",
         noneRead,
         {unread, unread, unread},
         "Corvane couldn’t read your Mac’s settings.",
         {QStringLiteral("Couldn’t read"), false},
         {QStringLiteral("Couldn’t read"), false},
         "3 items",
         "Their signatures couldn’t be read.",
         "unknown",
         0,
         0},
        {"nothing read but a missing program",
         noneRead,
         {missing, unread},
         "1 thing needs you. Nothing else could be checked.",
         {QStringLiteral("Couldn’t read"), false},
         {QStringLiteral("1 to look at"), false},
         "1 item",
         "Their signatures couldn’t be read.",
         "unknown",
         2,
         0},
        {"a protection off, the rest unread",
         firewallOffRestUnread,
         {unread},
         "1 thing needs you. Some things couldn’t be checked.",
         {QStringLiteral("1 to fix"), false},
         {QStringLiteral("Couldn’t read"), false},
         "1 item",
         "Their signatures couldn’t be read.",
         "unknown",
         2,
         0},
        {"two protections unread",
         {{SecurityCheckKind::fileVault, State::unknown}, {SecurityCheckKind::xprotect, State::unknown}},
         {apple},
         "Nothing needs you. Some things couldn’t be checked.",
         {QStringLiteral("2 unread"), false},
         {QStringLiteral("All good"), true},
         "1 signed item",
         "Apple",
         "good",
         2,
         2},
        {"every protection read, signatures partly",
         {},
         {apple, unread, unread},
         "Nothing needs you. Some things couldn’t be checked.",
         {QStringLiteral("All good"), true},
         {QStringLiteral("2 unread"), false},
         "1 signed item, 2 unread",
         "Apple",
         "good",
         2,
         3},
        {"everything read",
         {},
         {apple},
         "Everything looks good.",
         {QStringLiteral("All good"), true},
         {QStringLiteral("All good"), true},
         "1 signed item",
         "Apple",
         "good",
         2,
         4},
    };
    auto page = makePage();
    // Showing the page already starts a run. The first checkAgain therefore adds none, and the
    // results of the first case end this run; from the second case on, the call starts a run of
    // its own.
    page->setShown(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        models.work->checks = test::macHealthReadings(c.states);
        models.work->findings = c.findings;
        page->checkAgain();
        // A failure leaves the whole test, because with a check that never ended the comparisons
        // below would look at the results of an earlier case.
        ASSERT_TRUE(models.finishCheck());
        // Decoded as UTF-8 because some of these sentences hold a typographic apostrophe, which
        // Latin-1 would turn into other characters.
        EXPECT_EQ(sentence(*page), QString::fromUtf8(c.sentence));
        // Whole pills are compared here, so a right text with the wrong good flag fails too.
        EXPECT_EQ(page->securityPill(), c.securityPill);
        EXPECT_EQ(page->startupPill(), c.startupPill);
        EXPECT_EQ(page->settledCountText(), QString::fromUtf8(c.settledCount));
        EXPECT_EQ(page->signerList(), QString::fromUtf8(c.signers));
        EXPECT_EQ(page->settledState(), QString::fromLatin1(c.settledState));
        EXPECT_EQ(page->checklistPhase(), c.checklistPhase);
        EXPECT_EQ(page->checklistTicks(), c.checklistTicks);
    }
}

TEST_F(MacHealthPageModelTest, ThePerformanceAndTuneUpCardsFollowTheirModels)
{
    auto page = makePage();
    page->setShown(true);
    EXPECT_FALSE(page->hasSnapshot());
    // The pill says Excellent even before the first measurement, so hasSnapshot is what tells
    // whether there are figures behind it.
    EXPECT_EQ(pillText(page->performancePill()), QStringLiteral("Excellent"));

    PerformanceSnapshot snapshot;
    snapshot.averageCPUPercent = 12.5;
    snapshot.memoryPressure = MemoryPressureLevel::warning;
    snapshot.observedDuration = 2;
    // MiB times 1024 is one GiB, so the Mac has 16 GiB in total and 8 GiB available.
    snapshot.totalMemoryBytes = 16 * test::MiB * 1024;
    snapshot.availableMemoryBytes = 8 * test::MiB * 1024;
    PerformanceAppObservation app;
    app.processIdentifier = 7;
    app.name = QStringLiteral("Mail");
    app.residentBytes = 512 * test::MiB;
    snapshot.applications = {app};
    // Finishes the measurement that showing the page began. The result may reach the page after
    // this call has returned, hence the wait.
    models.monitor->answer(snapshot);
    ASSERT_TRUE(test::waitUntil([&] { return page->hasSnapshot(); }));
    // 12.5 is rounded up to 13. Mail is the only app in the snapshot and so the top one, with its
    // 512 MiB written as 512 MB.
    EXPECT_EQ(page->cpuText(), QStringLiteral("13%"));
    EXPECT_EQ(page->memoryPressureText(), QStringLiteral("Raised"));
    EXPECT_EQ(page->topAppLine(), QStringLiteral("Mail uses the most · 512 MB"));

    EXPECT_EQ(page->lastTuneUpText(), QStringLiteral("never run"));
    EXPECT_TRUE(page->tuneUpStatusText().startsWith(QStringLiteral("Restart stuck parts of macOS")));
    // The executor holds the fix, so current stays set until finishAll and the running text can be
    // read without a race.
    models.tuneUp->run(QList<TuneUpFix>{TuneUpFix::dock});
    ASSERT_TRUE(models.tuneUp->current().has_value());
    EXPECT_EQ(page->tuneUpStatusText(), QStringLiteral("Running: ") + title(TuneUpFix::dock) + QStringLiteral("…"));
    models.executor->finishAll();
    ASSERT_TRUE(test::waitUntil([&] { return models.tuneUp->lastTunedAt().isValid(); }));
    EXPECT_EQ(page->lastTuneUpText(), QStringLiteral("last run just now"));
    // The card's line says the run's age again as the minutes pass.
    QSignalSpy retold(page.get(), &MacHealthPageModel::tuneUpChanged);
    // The spy was set up after the run had ended, so it counts only what follows. The clock gives
    // the new age, and the tick, sent by hand instead of waiting for a real minute, makes the page
    // tell it again, once.
    models.clock.advance(15min);
    Q_EMIT MinuteTick::shared().minutePassed();
    EXPECT_EQ(retold.count(), 1);
    EXPECT_EQ(page->lastTuneUpText(), QStringLiteral("last run 15 minutes ago"));
    // Ends the check that showing the page began at the top of the test.
    ASSERT_TRUE(models.finishCheck());
}

} // namespace
} // namespace corvane
