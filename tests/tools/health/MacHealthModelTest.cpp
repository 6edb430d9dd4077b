/*
 * Drives a MacHealthModel through whole checks while the test controls both the timing and the
 * results of its two pieces of work, the security readings and the startup audit. HealthWork
 * stands in for both: each run counts itself, waits at a gate, then hands back what the test
 * stored or throws. A test therefore fills the work, starts a check, opens the gates in the order
 * it wants to study, and lets the event loop carry the results into the model. Time comes from a
 * manual clock, so ages and time stamps compare exactly. The tests then read the model's lists,
 * its row models, its signals and the futures given to callers.
 */
#include "tools/health/MacHealthModel.h"

#include "platform/concurrency/ManualClock.h"
#include "support/FutureWait.h"
#include "support/Gate.h"
#include "support/HomeFixture.h"
#include "support/ItemModelCheck.h"
#include "support/ModelRows.h"
#include "support/WaitUntil.h"

#include "SecurityCheckPrinting.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <stdexcept>

using namespace corvane;
using namespace std::chrono_literals;

namespace {

using Kind = StartupFinding::Signature::Kind;

// The name serves as both file name and display name: "Bar" gives the path
// /Library/LaunchAgents/Bar.plist, which the tests also expect as the row's id. Two findings made
// here with one name therefore share an id. Record fields not set here keep their defaults, so the
// added date stays invalid.
StartupFinding healthFinding(const QString& name, StartupFinding::Signature signature)
{
    StartupFinding finding;
    finding.record.plistURL = QUrl::fromLocalFile("/Library/LaunchAgents/" + name + ".plist");
    finding.record.displayName = name;
    finding.signature = std::move(signature);
    return finding;
}

// Six readings, all good but the kinds given.
QList<SecurityCheck> healthReadings(const QMap<SecurityCheckKind, HealthCheckState>& states = {})
{
    QList<SecurityCheck> checks;
    // The readings follow the order of allSecurityCheckKinds, which the tests rely on when they
    // expect firewall in row 0 and FileVault in row 1. A kind missing from the map falls back to
    // good.
    for (const SecurityCheckKind kind : allSecurityCheckKinds)
        checks.append({kind, states.value(kind, HealthCheckState::good), "read " + toString(kind)});
    return checks;
}

// The two pieces of work of a check, counting their runs; each waits at its gate until the test
// opens it. Shared with the workers, so it outlives whatever a failed test leaves running.
struct HealthWork {
    // Guards the results, because a test may replace them while a worker is already waiting at its
    // gate.
    std::mutex lock;
    QList<SecurityCheck> checks = healthReadings();
    QList<StartupFinding> findings;
    bool securityThrows = false;
    bool auditThrows = false;
    // Atomic because the workers raise the counts while the test thread reads them without the
    // lock.
    std::atomic<int> securityRuns{0};
    std::atomic<int> auditRuns{0};
    test::Gate securityGate;
    test::Gate auditGate;

    // Replaces both results under one lock. The work reads them after passing its gate, so a call
    // made during a check still decides that check's outcome as long as the gates are shut.
    void set(QList<SecurityCheck> nextChecks, QList<StartupFinding> nextFindings)
    {
        const std::lock_guard guard(lock);
        checks = std::move(nextChecks);
        findings = std::move(nextFindings);
    }

    static MacHealthModel::Services services(const std::shared_ptr<HealthWork>& work)
    {
        // Both lambdas capture the shared pointer by value, so each holds its own share of the
        // work and can still use it after the fixture has dropped its own.
        return {[work](const QDateTime&) {
                    // Counted before the wait, so a test can see that a run has begun while the
                    // gate still holds it.
                    ++work->securityRuns;
                    work->securityGate.wait();
                    // Taken after the gate, not before: a worker that held the lock while waiting
                    // would block set(), and a test that calls set() before opening the gates
                    // would hang.
                    const std::lock_guard guard(work->lock);
                    if (work->securityThrows)
                        throw std::runtime_error("checkup broke");
                    // The returned copy is made before the guard lets go, so set() cannot change
                    // the list halfway through.
                    return work->checks;
                },
                [work] {
                    ++work->auditRuns;
                    work->auditGate.wait();
                    const std::lock_guard guard(work->lock);
                    if (work->auditThrows)
                        throw std::runtime_error("audit broke");
                    return work->findings;
                }};
    }
};

class MacHealthModelTest : public ::testing::Test {
protected:
    // The body runs before the members are destroyed. A test that stopped at a failed ASSERT may
    // leave a gate shut, and the model's destructor would then wait for work that cannot end.
    ~MacHealthModelTest() override
    {
        work->securityGate.open();
        work->auditGate.open();
    }

    // The model waits for its work when it goes, so it goes after the gates have opened.
    MacHealthModel* makeModel(DistributionEdition edition = DistributionEdition::direct)
    {
        // When a test calls this again, the new model is built first and the assignment then
        // destroys the old one, which waits for its own work. The gates of that earlier work must
        // be open by then.
        model = std::make_unique<MacHealthModel>(HealthWork::services(work), edition, clock);
        return model.get();
    }

    // Open gates stay open for later runs, so tests that loop over several checks call this once
    // before the loop.
    void openGates()
    {
        work->securityGate.open();
        work->auditGate.open();
    }

    // Runs one full check with the gates open, to its end.
    void checkOnce(MacHealthModel& health)
    {
        // A failed ASSERT leaves just this helper, not the test, so callers wrap the call in
        // ASSERT_NO_FATAL_FAILURE to stop there as well.
        ASSERT_TRUE(test::finishesThroughEventLoop(health.runFullCheck()));
        ASSERT_FALSE(health.isChecking());
    }

    // Members are destroyed in reverse order, so the model goes first and the clock and the work
    // outlive it. Keep the model declared last.
    ManualClock clock;
    std::shared_ptr<HealthWork> work = std::make_shared<HealthWork>();
    std::unique_ptr<MacHealthModel> model;
};

// A new model already has a row for each kind, in the order of the kinds, with a placeholder
// state. That state must not be mistaken for a check in progress: isChecking() stays false and
// there is no last time.
TEST_F(MacHealthModelTest, BeforeAnyCheckEveryProtectionIsBeingChecked)
{
    MacHealthModel* const health = makeModel();

    ASSERT_EQ(health->securityChecks().size(), 6);
    for (qsizetype index = 0; index < 6; ++index) {
        EXPECT_EQ(
            health->securityChecks().at(index),
            (SecurityCheck{allSecurityCheckKinds[index], HealthCheckState::checking, QStringLiteral("Checking…")}));
    }
    const QVariantMap firstRow = test::modelRow(*health->securityCheckRows(), 0);
    EXPECT_EQ(health->securityCheckRows()->rowCount(), 6);
    EXPECT_EQ(firstRow.value("kind"), QStringLiteral("firewall"));
    EXPECT_EQ(firstRow.value("state"), QStringLiteral("checking"));
    EXPECT_EQ(firstRow.value("detail"), QStringLiteral("Checking…"));
    EXPECT_TRUE(health->startupFindings().isEmpty());
    EXPECT_EQ(health->startupFindingRows()->rowCount(), 0);
    EXPECT_FALSE(health->lastCheckedAt().isValid());
    EXPECT_FALSE(health->isChecking());
    // The checking state does not count as needing a fix, so the placeholders raise no attention
    // lines.
    EXPECT_TRUE(health->checksNeedingFix().isEmpty());
    EXPECT_TRUE(health->attentionLines().isEmpty());
    // Building the model must not start a check by itself.
    EXPECT_EQ(work->securityRuns, 0);
}

// Lines come from two sources, in this order: one for each check in the needsFix state, in the
// order of the kinds, then one for each finding that needs a look, in audit order. The first case
// has two checks to fix and one missing program, so 2 + 1 = 3 lines. Unknown readings, and
// findings signed by Apple, signed by a developer or of unknown signature, add none.
TEST_F(MacHealthModelTest, AttentionLinesNameTheChecksToFixThenTheItemsToLookAt)
{
    using State = HealthCheckState;
    struct Case {
        const char* name;
        QMap<SecurityCheckKind, State> states;
        QList<StartupFinding> findings; // in audit order
        QStringList lines;
        int needingFix;
        int needingLook;
    };
    const Case cases[] = {
        {"gatekeeper, updates and a missing program",
         {{SecurityCheckKind::gatekeeper, State::needsFix}, {SecurityCheckKind::macOSUpdates, State::needsFix}},
         {healthFinding("Bar", {Kind::missingProgram}), healthFinding("Baz", {Kind::unknown})},
         {"Gatekeeper is off", "A macOS update is waiting", "Bar starts with your Mac (program is missing)"},
         2,
         1},
        {"firewall, FileVault and an unsigned program",
         {{SecurityCheckKind::firewall, State::needsFix}, {SecurityCheckKind::fileVault, State::needsFix}},
         {healthFinding("Qux", {Kind::unsigned_}), healthFinding("Able", {Kind::apple})},
         {"Firewall is off", "FileVault is off", "Qux starts with your Mac (not signed)"},
         2,
         1},
        {"every protection off",
         {{SecurityCheckKind::firewall, State::needsFix},
          {SecurityCheckKind::fileVault, State::needsFix},
          {SecurityCheckKind::gatekeeper, State::needsFix},
          {SecurityCheckKind::systemIntegrity, State::needsFix},
          {SecurityCheckKind::xprotect, State::needsFix},
          {SecurityCheckKind::macOSUpdates, State::needsFix}},
         {},
         {"Firewall is off", "FileVault is off", "Gatekeeper is off", "System Integrity Protection is off",
          "Malware protection is out of date", "A macOS update is waiting"},
         6,
         0},
        {"unreadable settings and settled items",
         {{SecurityCheckKind::firewall, State::unknown}, {SecurityCheckKind::xprotect, State::unknown}},
         {healthFinding("Able", {Kind::apple}), healthFinding("Acme", StartupFinding::Signature::developer("Acme")),
          healthFinding("Odd", {Kind::unknown})},
         {},
         0,
         0},
    };
    // One model serves all the cases, so each check must replace the results of the one before it.
    // The last case expects no lines right after a case that gave six.
    MacHealthModel* const health = makeModel();
    openGates();
    for (const Case& c : cases) {
        work->set(healthReadings(c.states), c.findings);
        ASSERT_NO_FATAL_FAILURE(checkOnce(*health));

        EXPECT_EQ(health->attentionLines(), c.lines) << c.name;
        EXPECT_EQ(health->checksNeedingFix().size(), c.needingFix) << c.name;
        EXPECT_EQ(health->startupFindingsNeedingLook().size(), c.needingLook) << c.name;
        EXPECT_EQ(health->startupFindings(), c.findings) << c.name;
    }
}

// The age limit is given in seconds and is inclusive: with 900, an age of 899,999 ms starts
// nothing and 900,000 ms starts a check. A last check that lies in the future has a negative age
// and counts as fresh.
TEST_F(MacHealthModelTest, ARefreshRunsOnlyWhenTheLastCheckIsOldEnough)
{
    struct Case {
        const char* name;
        std::chrono::milliseconds sinceLastCheck;
        bool runs;
    };
    const Case cases[] = {
        {"just checked", 0ms, false}, {"a moment short of the age", 899'999ms, false}, {"exactly the age", 900s, true},
        {"older", 3600s, true},       {"checked 100 s in the future", -100s, false},
    };
    MacHealthModel* const health = makeModel();
    openGates();
    for (const Case& c : cases) {
        // Stamps the model with the clock's present time, so the offset applied next is exactly
        // the age that the refresh sees, whatever the earlier cases did to the clock.
        ASSERT_NO_FATAL_FAILURE(checkOnce(*health));
        const int before = work->securityRuns;
        clock.setNow(clock.now().addMSecs(c.sinceLastCheck.count()));

        const QFuture<void> refresh = health->refreshIfStale(900);

        // A refresh with nothing to do returns a future that is already finished. One that starts
        // a check is still unfinished here although the gates are open, since the event loop has
        // not run yet.
        EXPECT_EQ(refresh.isFinished(), !c.runs) << c.name;
        EXPECT_TRUE(test::finishesThroughEventLoop(refresh)) << c.name;
        EXPECT_EQ(work->securityRuns - before, c.runs ? 1 : 0) << c.name;
    }
}

// Three requests overlap and must share one run of the work. Each caller still has its own wait:
// cancelling one must neither finish nor cancel the others.
TEST_F(MacHealthModelTest, ARequestDuringACheckEndsWithThatCheckAndStartsNoOther)
{
    MacHealthModel* const health = makeModel();
    QSignalSpy lastChecked(health, &MacHealthModel::lastCheckedAtChanged);
    // The model has no last check yet, so this request starts one whatever the age limit.
    const QFuture<void> launch = health->refreshIfStale(900);
    ASSERT_TRUE(health->isChecking());

    // Smart Scan asks right after launch, and a second caller gives up on its wait.
    QFuture<void> smartScan = health->refreshIfStale(900);
    QFuture<void> page = health->runFullCheck();
    page.cancel();
    // Lets queued events through, so that a cancellation wrongly passed on to the other callers
    // would show in the next two expectations.
    QCoreApplication::processEvents();
    EXPECT_FALSE(smartScan.isFinished());
    EXPECT_FALSE(launch.isFinished());

    // The check is already under way, but its work is held at the gates and will pick up these
    // results.
    work->set(healthReadings({{SecurityCheckKind::firewall, HealthCheckState::needsFix}}),
              {healthFinding("Bar", {Kind::missingProgram})});
    bool linesWhenLetGo = false;
    // A synchronous continuation runs at the moment the future finishes, so it sees what a waiting
    // caller would see. The new results must be in the model before its callers are let go.
    smartScan.then(QtFuture::Launch::Sync, [&] {
        linesWhenLetGo =
            health->attentionLines() == QStringList{"Firewall is off", "Bar starts with your Mac (program is missing)"};
    });
    openGates();

    ASSERT_TRUE(test::finishesThroughEventLoop(smartScan));
    EXPECT_TRUE(linesWhenLetGo);
    EXPECT_TRUE(launch.isFinished());
    EXPECT_FALSE(health->isChecking());
    // Three requests, one of them cancelled, add up to one stamp and one run of each piece of
    // work.
    EXPECT_EQ(lastChecked.count(), 1);
    EXPECT_EQ(work->securityRuns, 1);
    EXPECT_EQ(work->auditRuns, 1);
}

// The security readings appear as soon as they are ready, while the findings and the time wait for
// the audit. The gates are opened one at a time to make the state in between visible.
TEST_F(MacHealthModelTest, TheChecksArePublishedFirstAndTheFindingsWithTheirTime)
{
    MacHealthModel* const health = makeModel();
    // Watches the row model from before the check starts, so its verdict at the end covers the
    // changes that the check made to the rows.
    test::ItemModelCheck checkRows(health->securityCheckRows());
    QStringList changes;
    QDateTime checkedWhenFindingsChanged;
    QObject::connect(health, &MacHealthModel::securityChecksChanged, [&] { changes << "checks"; });
    QObject::connect(health, &MacHealthModel::startupFindingsChanged, [&] {
        changes << "findings";
        // Reads the time from inside the signal: the model must already hold the new time when it
        // announces the findings, although the signal for the time itself comes afterwards.
        checkedWhenFindingsChanged = health->lastCheckedAt();
    });
    QObject::connect(health, &MacHealthModel::lastCheckedAtChanged, [&] { changes << "time"; });
    const QList<StartupFinding> findings{healthFinding("Bar", {Kind::unsigned_})};
    work->set(healthReadings({{SecurityCheckKind::fileVault, HealthCheckState::needsFix}}), findings);
    clock.advance(10s);

    const QFuture<void> check = health->runFullCheck();
    work->securityGate.open();

    ASSERT_TRUE(test::waitUntil([&] { return !changes.isEmpty(); }));
    EXPECT_EQ(changes, QStringList{"checks"});
    EXPECT_EQ(test::modelRow(*health->securityCheckRows(), 1).value("state"), QStringLiteral("needsFix"));
    EXPECT_EQ(test::modelRow(*health->securityCheckRows(), 1).value("title"), QStringLiteral("FileVault"));
    EXPECT_TRUE(health->startupFindings().isEmpty());
    EXPECT_FALSE(health->lastCheckedAt().isValid());
    EXPECT_TRUE(health->isChecking());
    EXPECT_FALSE(check.isFinished());

    // Moves the clock between the two results. The stamp must equal the time after this step, so a
    // time taken at the start of the check, or when the readings arrived, would be 5 s too early.
    clock.advance(5s);
    work->auditGate.open();
    ASSERT_TRUE(test::finishesThroughEventLoop(check));

    EXPECT_EQ(changes, (QStringList{"checks", "findings", "time"}));
    EXPECT_EQ(checkedWhenFindingsChanged, clock.now());
    EXPECT_EQ(health->lastCheckedAt(), clock.now());
    EXPECT_EQ(health->startupFindings(), findings);
    const QVariantMap row = test::modelRow(*health->startupFindingRows(), 0);
    EXPECT_EQ(row.value("id"), QStringLiteral("/Library/LaunchAgents/Bar.plist"));
    EXPECT_EQ(row.value("displayName"), QStringLiteral("Bar"));
    EXPECT_EQ(row.value("signatureLabel"), QStringLiteral("Not signed"));
    EXPECT_EQ(row.value("needsLook"), true);
    EXPECT_FALSE(row.value("addedAt").toDateTime().isValid());
    EXPECT_TRUE(checkRows.failures().isEmpty()) << checkRows.text();
}

// The opposite order of gates: findings must not be published ahead of the readings, so the order
// of the signals stays the same whichever work is let through first.
TEST_F(MacHealthModelTest, AnAuditThatEndsFirstStillWaitsForTheChecks)
{
    MacHealthModel* const health = makeModel();
    QStringList changes;
    QObject::connect(health, &MacHealthModel::securityChecksChanged, [&] { changes << "checks"; });
    QObject::connect(health, &MacHealthModel::startupFindingsChanged, [&] { changes << "findings"; });
    work->set(healthReadings(), {healthFinding("Able", {Kind::apple})});

    const QFuture<void> check = health->runFullCheck();
    work->auditGate.open();
    ASSERT_TRUE(test::waitUntil([&] { return work->auditRuns == 1; }));
    // Delivers whatever is queued for this thread, so that findings published too early would
    // already be in the list of changes.
    QCoreApplication::processEvents();
    EXPECT_TRUE(changes.isEmpty());
    work->securityGate.open();

    ASSERT_TRUE(test::finishesThroughEventLoop(check));
    EXPECT_EQ(changes, (QStringList{"checks", "findings"}));
    EXPECT_EQ(health->startupFindings().size(), 1);
}

// For the appStore edition the audit still runs and the check still lasts until it ends, but its
// result is dropped. The finding used here would give an attention line in the direct edition.
TEST_F(MacHealthModelTest, AnEditionWithoutStartupItemsShowsNoFindingsButWaitsForTheAudit)
{
    MacHealthModel* const health = makeModel(DistributionEdition::appStore);
    work->set(healthReadings(), {healthFinding("Bar", {Kind::missingProgram})});

    const QFuture<void> check = health->runFullCheck();
    work->securityGate.open();
    // The time is set while the audit is still held at its gate, unlike in the direct edition,
    // where it waits for the findings.
    ASSERT_TRUE(test::waitUntil([&] { return health->lastCheckedAt().isValid(); }));
    EXPECT_TRUE(health->isChecking());
    EXPECT_FALSE(check.isFinished());

    work->auditGate.open();
    ASSERT_TRUE(test::finishesThroughEventLoop(check));
    EXPECT_FALSE(health->isChecking());
    EXPECT_EQ(work->auditRuns, 1);
    EXPECT_TRUE(health->startupFindings().isEmpty());
    EXPECT_TRUE(health->attentionLines().isEmpty());
}

TEST_F(MacHealthModelTest, WorkThatThrowsStillEndsTheCheck)
{
    MacHealthModel* const health = makeModel();
    // Gives the audit a finding that would show up if its list were used, so the empty list
    // expected below can only come from the exception.
    work->set(healthReadings(), {healthFinding("Bar", {Kind::missingProgram})});
    work->securityThrows = true;
    work->auditThrows = true;
    openGates();

    ASSERT_NO_FATAL_FAILURE(checkOnce(*health));

    ASSERT_EQ(health->securityChecks().size(), 6);
    // When the security work throws, the model still has one entry for each kind, marked
    // unreadable, instead of keeping the placeholders or ending up empty.
    for (const SecurityCheck& check : health->securityChecks())
        EXPECT_EQ(check, SecurityCheck::unreadable(check.kind));
    EXPECT_TRUE(health->startupFindings().isEmpty());
    EXPECT_TRUE(health->lastCheckedAt().isValid());
}

// What another tool removed leaves the audit at once, matched by the path's bytes or a folder
// that held it: no check runs, the time of the last one stays, and so does every other finding.
TEST_F(MacHealthModelTest, WhatAnotherToolRemovedLeavesTheAuditAtOnce)
{
    // The same name, so only the file's bytes tell them apart: once Latin-1, once UTF-8.
    const auto filedAs = [](const QString& fileName, Kind kind) {
        StartupFinding finding = healthFinding(QStringLiteral("Cafe"), {kind});
        finding.record.plistURL = QUrl::fromLocalFile(QStringLiteral("/Users/me/Library/LaunchAgents/") + fileName);
        return finding;
    };
    // The é is the single byte E9 in Latin-1 and the two bytes C3 A9 in UTF-8, so the two paths
    // differ although they would read the same.
    const StartupFinding byteNamed = filedAs(test::latin1Name(u"com.acme.caf\u00E9.plist"), Kind::unsigned_);
    const StartupFinding utf8Named = filedAs(QStringLiteral("com.acme.caf\u00E9.plist"), Kind::missingProgram);
    const StartupFinding system = healthFinding(QStringLiteral("Able"), {Kind::apple});
    // The folder /Users/me/Library takes out both user items, but not Able, whose file lies under
    // /Library. Chopping six characters removes ".plist" and leaves a path that the full name
    // begins with but that is no folder above it, so nothing may match.
    const struct {
        const char* name;
        RemovedPaths removed;
        QList<StartupFinding> kept;
    } cases[] = {
        {"its file", RemovedPaths({byteNamed.id()}), {utf8Named, system}},
        {"the folder that held it", RemovedPaths({QStringLiteral("/Users/me/Library")}), {system}},
        {"a sibling's name that only looks the same", RemovedPaths({utf8Named.id()}), {byteNamed, system}},
        {"a name it only begins with", RemovedPaths({byteNamed.id().chopped(6)}), {byteNamed, utf8Named, system}},
        {"nothing", RemovedPaths(), {byteNamed, utf8Named, system}},
    };
    MacHealthModel* const health = makeModel();
    openGates();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs the full list again, since the one before may have removed findings. It
        // also shows that an earlier removal does not carry over into a later check.
        work->set(healthReadings(), {byteNamed, utf8Named, system});
        ASSERT_NO_FATAL_FAILURE(checkOnce(*health));
        const QDateTime checkedAt = health->lastCheckedAt();
        const int audits = work->auditRuns;
        // The watchers are set up after the check, so what they record comes from the removal
        // alone.
        test::ItemModelCheck rows(health->startupFindingRows());
        QSignalSpy findingsChanged(health, &MacHealthModel::startupFindingsChanged);
        QSignalSpy lastChecked(health, &MacHealthModel::lastCheckedAtChanged);
        // Moves time on so that a removal which wrongly renewed the stamp would give a different
        // value from checkedAt.
        clock.advance(5s);

        health->forgetRemoved(c.removed);

        EXPECT_EQ(health->startupFindings(), c.kept);
        // The row model must shrink together with the list and keep its order, so the ids are
        // compared row by row.
        QStringList rowIDs;
        for (int row = 0; row < health->startupFindingRows()->rowCount(); ++row)
            rowIDs.append(test::modelRow(*health->startupFindingRows(), row).value("id").toString());
        QStringList keptIDs;
        for (const StartupFinding& finding : c.kept)
            keptIDs.append(finding.id());
        EXPECT_EQ(rowIDs, keptIDs);
        // Able is kept in every case and needs no look, while the other two do: 3, 2 or 1 findings
        // kept give 2, 1 or 0. With all readings good, the attention lines come to the same
        // number.
        EXPECT_EQ(health->startupFindingsNeedingLook().size(), c.kept.size() - 1);
        EXPECT_EQ(health->attentionLines().size(), c.kept.size() - 1);
        // Three kept means nothing matched, and then no change is signalled. Otherwise there is
        // one signal, even when the folder takes out two findings at once.
        EXPECT_EQ(findingsChanged.count(), c.kept.size() == 3 ? 0 : 1);
        EXPECT_EQ(lastChecked.count(), 0);
        EXPECT_EQ(health->lastCheckedAt(), checkedAt);
        EXPECT_FALSE(health->isChecking());
        EXPECT_EQ(work->auditRuns, audits);
        EXPECT_TRUE(rows.failures().isEmpty()) << rows.text();
    }
}

// A check that began before the removal may have read the file while it was there: its findings
// come without it. The next check lists whatever is there by then.
TEST_F(MacHealthModelTest, WhatWentDuringACheckStaysOutOfThatChecksFindings)
{
    const StartupFinding gone = healthFinding(QStringLiteral("Gone"), {Kind::unsigned_});
    const StartupFinding kept = healthFinding(QStringLiteral("Kept"), {Kind::apple});
    const struct {
        const char* name;
        bool auditEndsFirst; // its findings wait for the checks
    } cases[] = {{"the checks end first", false}, {"the audit ends first", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Fresh work for each pass, because the gates opened in the last pass would stay open and
        // the run counts would carry on.
        work = std::make_shared<HealthWork>();
        MacHealthModel* const health = makeModel();
        work->set(healthReadings(), {gone, kept});
        const QFuture<void> check = health->runFullCheck();
        ASSERT_TRUE(health->isChecking());
        if (c.auditEndsFirst) {
            work->auditGate.open();
            ASSERT_TRUE(test::waitUntil([&] { return work->auditRuns == 1; }));
            QCoreApplication::processEvents();
        }

        // The model lists no findings yet, so there is nothing to take out now. It has to remember
        // the path and apply it when this check's findings are published, since the audit will
        // still return both.
        health->forgetRemoved(RemovedPaths({gone.id()}));
        openGates();

        ASSERT_TRUE(test::finishesThroughEventLoop(check));
        EXPECT_EQ(health->startupFindings(), QList<StartupFinding>{kept});
        EXPECT_EQ(health->startupFindingRows()->rowCount(), 1);

        // Back again, as when its software put it back: the next check lists it.
        ASSERT_NO_FATAL_FAILURE(checkOnce(*health));
        EXPECT_EQ(health->startupFindings(), (QList<StartupFinding>{gone, kept}));
    }
}

} // namespace
