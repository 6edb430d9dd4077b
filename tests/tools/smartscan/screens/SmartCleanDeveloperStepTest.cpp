/*
 * Tests the developer part of a Smart Scan clean, which splits the ticked rules over two roads.
 * Folder caches go to a folder cleaner working in the resolved home folder, while other rules go
 * through a prepared plan and the cleanup execution, using records from the inventory. The fixture
 * sets up both roads, mostly over fakes, and two tests use the production folder cleaner on a
 * temporary home. makeStep() has to come before runStep(), which hands over a confirmation and
 * waits for the outcome. Freed bytes, the outcome's cleanup or failure, and the announced paths
 * show which road did what.
 */
#include "tools/smartscan/screens/SmartCleanDeveloperStep.h"

#include "../../../cleanup/RecoveryFixtures.h"
#include "../SmartScanFixtures.h"
#include "access/AuthorizedScanRoot.h"
#include "access/AuthorizedScanRootBuiltIns.h"
#include "cleanup/execution/CleanupService.h"
#include "cleanup/execution/CleanupStopController.h"
#include "cleanup/execution/CleanupTransactionPreparationService.h"
#include "cleanup/execution/PreparedCleanupTransaction.h"
#include "cleanup/plan/CleanupPlanViewModel.h"
#include "cleanup/plan/ProductionCleanupExecutionViewModel.h"
#include "cleanup/preflight/CleanupPreflightService.h"
#include "cleanup/recovery/RecoveryStates.h"
#include "cleanup/recovery/RecoveryVaultItemRecord.h"
#include "cleanup/recovery/SQLiteRecoveryVaultStore.h"
#include "disk/DiskWorkCoordinator.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/sqlite/DatabaseQueue.h"
#include "storage/LiveFileInventoryStore.h"
#include "support/AllocatedBytes.h"
#include "support/TestConstants.h"
#include "tools/developercleanup/DeveloperCleanupPreferencesStore.h"
#include "tools/developercleanup/StagingDeveloperFolderCleanupService.h"
#include "tools/lifecycle/RemovedPaths.h"

#include <QFileInfo>
#include <QPromise>
#include <QSignalSpy>
#include <QTest>
#include <QThreadPool>

#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <memory>

using namespace corvane;
using namespace corvane::smartscan_fixtures;
using test::TemporaryDirectory;
using Outcome = SmartCleanController::DeveloperOutcome;

namespace {

using corvane::test::fixedNow;
using corvane::test::waitMs;
const QString derivedDataFolder = QStringLiteral("developer.xcode.derived-data.v1");
const QString xcodeCacheFolder = QStringLiteral("developer.xcode.cache.v1");
const QString appCaches = QStringLiteral("general.application-cache.v1");
// The failure sentences are compared word for word. The apostrophe here is the curly one, so a
// straight one would not match.
const QString prepared = QStringLiteral("Developer caches couldn\u2019t be prepared.");
const QString stopped = QStringLiteral("Cleaning developer caches stopped before it finished.");

// Records what it was asked and frees the bytes it is told to.
class FakeFolderCleaner final : public DeveloperFolderCleanupService {
public:
    // Everything one clean was asked for, with the settings its cleaner was made with, so a test
    // can check both together.
    struct Call {
        Settings settings;
        QList<DeveloperCleanupCategory> categories;
        QSet<QString> keptPrefixes;
        QList<DeveloperCleanupBreakdown> breakdowns;
    };

    // The calls are kept by reference because the cleaner belongs to whoever asked the factory for
    // it. What it records must remain readable in the fixture after the cleaner is gone.
    FakeFolderCleaner(Settings settings, std::vector<Call>& calls, qint64 freed)
        : settings_(std::move(settings))
        , calls_(calls)
        , freed_(freed)
    {
    }

    QFuture<Result> clean(const QList<DeveloperCleanupCategory>& categories, const QSet<QString>& keptPrefixes,
                          const QList<DeveloperCleanupBreakdown>& breakdowns, ProgressHandler) override
    {
        calls_.push_back(Call{settings_, categories, keptPrefixes, breakdowns});
        // Already finished when returned, with the full amount in the result and no call to the
        // progress handler.
        return QtFuture::makeReadyFuture(Result{freed_, 1, {}});
    }

private:
    Settings settings_;
    std::vector<Call>& calls_;
    qint64 freed_;
};

// Passes each record with a single check, so that no record is held back before the preparation
// and the tests depend only on what comes after.
class PassingPreflight final : public CleanupPreflightService {
public:
    CleanupPreflightReport check(const FileInventoryRecord& record, const AuthorizedScanRoot&) override
    {
        CleanupPreflightReport report;
        report.recordIdentifier = record.id;
        report.checkedAt = fixedNow;
        report.checks = {PreflightCheck::passed(PreflightCheckKind::rule, QStringLiteral("Fine."))};
        return report;
    }
};

// A sound draft of exactly the records it is given, or a refusal.
class FakePreparation final : public CleanupTransactionPreparationService {
public:
    // Set by a test to make the preparation fail. It is read at each call, so it may be changed
    // after the plan has been built.
    bool refuses = false;

    PreparedCleanupTransaction prepare(const std::vector<FileInventoryRecord>& records,
                                       const InventoryScanSession& session, const QList<AuthorizedScanRoot>&,
                                       const QString&, DistributionEdition, std::stop_token) override
    {
        if (refuses)
            throw std::runtime_error("The vault is full.");
        // The draft has one item for each record. The loop below pairs them by index, so three
        // records give three items with the paths of those three.
        test::RecoveryDraft draft(int(records.size()));
        // The fixture's draft comes with identifiers of its own. They are replaced with those of
        // the session and the records, so that the transaction refers to what the plan chose.
        draft.transaction.scanIdentifier = session.id;
        draft.receipt.scanIdentifier = session.id;
        for (std::size_t index = 0; index < records.size(); ++index) {
            draft.items[index].inventoryRecordIdentifier = records[index].id;
            draft.items[index].originalAuthorizedRootIdentifier = records[index].authorizedRootIdentifier;
            draft.items[index].originalRelativePath = records[index].relativePath;
        }
        return PreparedCleanupTransaction{draft.transaction, draft.receipt, draft.items, {}};
    }
};

// Reports every item done; a test may hold it inside the run, or have it record each item it got
// as deleted, beside one it skipped.
class FakeCleanupService final : public CleanupService {
public:
    // Called before any progress is reported. A function that blocks holds the run in its cleaning
    // state until the test lets go.
    std::function<void()> duringRun;
    // Off by default, which leaves the result without item records. The tests that only count
    // processed items do not need them.
    bool recordsItems = false;

    CleanupExecutionResult execute(const QUuid& identifier, const std::vector<CleanupExecutionItem>& items,
                                   const ProgressHandler& progress) override
    {
        if (duringRun)
            duringRun();
        const qint64 total = qint64(items.size());
        // One report with everything done: for one item, 1 of 1.
        progress(CleanupExecutionProgress{identifier, total, total, std::nullopt, total, 0, 0});
        CleanupExecutionResult result;
        result.transaction.id = identifier;
        result.transaction.state = CleanupTransactionState::completed;
        result.receipt.processedItemCount = total;
        if (recordsItems) {
            for (const CleanupExecutionItem& item : items) {
                RecoveryVaultItemRecord deleted;
                deleted.originalAuthorizedRootIdentifier = item.authorizedRoot.id;
                deleted.originalRelativePath = item.record.relativePath;
                deleted.restorationState = RecoveryVaultItemState::deleted;
                // Copied from the deleted record and then given another path and state. One item
                // therefore yields two records, such as "blob" deleted and "blob-kept" skipped,
                // and only the first may be announced as removed.
                RecoveryVaultItemRecord skipped = deleted;
                skipped.originalRelativePath += QStringLiteral("-kept");
                skipped.restorationState = RecoveryVaultItemState::skipped;
                result.items.push_back(deleted);
                result.items.push_back(skipped);
            }
        }
        return result;
    }
};

// The window's Smart Scan, cleanup plan and cleanup execution over fakes, after a Smart Scan of
// the home folder, with one scan of the home root holding an application cache in the inventory.
class SmartCleanDeveloperStepTest : public ::testing::Test {
protected:
    // Starts a scan that does no work, fills the inventory with one completed session of the home
    // root, and then builds the plan and the execution on the same pool. The step itself is left
    // to makeStep(), so that a test can change settings first.
    SmartCleanDeveloperStepTest()
    {
        pool.setMaxThreadCount(2);
        SmartScanViewModel::Environment environment = temporaryEnvironment(dir, diskWork, fixedNow);
        environment.unifiedRun = [](SmartScanViewModel&, const std::shared_ptr<ScanService>&, const QUuid&) {};
        scan = std::make_unique<SmartScanViewModel>(nullptr, AuthorizedRootStore(defaults), inventory,
                                                    std::move(environment));
        scan->startSmartScan();

        const QUuid session = inventory->beginSession(homeRootID, QStringLiteral("User Home"), fixedNow);
        FileInventoryRecord record;
        record.id = QStringLiteral("cache-1");
        record.scanIdentifier = session;
        record.displayName = QStringLiteral("Cache");
        record.authorizedRootIdentifier = homeRootID;
        record.relativePath = QStringLiteral("Library/Caches/App/blob");
        record.logicalSize = 10;
        record.allocatedSize = 4096;
        record.category = QStringLiteral("cache");
        record.cloudState = QStringLiteral("local");
        record.cleanupRisk = QStringLiteral("low");
        record.recoverability = QStringLiteral("notApplicable");
        // The rule ties the record to the tests. A run for this rule finds one record, and a run
        // for another verified rule finds none.
        record.cleanupRuleIdentifier = appCaches;
        inventory->appendRecords({record});
        inventory->completeSession(session, InventoryScanStatus::completed, 1, 0, fixedNow);

        plan = std::make_unique<CleanupPlanViewModel>(
            inventory, std::make_shared<PassingPreflight>(), preparation, QStringLiteral("1.0"),
            DistributionEdition::direct, [] { return 1; }, CleanupPlanViewModel::MakeWorker(), &pool);
        execution = std::make_unique<ProductionCleanupExecutionViewModel>(
            vault, DistributionEdition::direct, diskWork,
            [this](const std::shared_ptr<RecoveryVaultStore>&) {
                // Hands out the fixture's own service instead of a new one, so a test can still
                // set duringRun or recordsItems after the execution has been built.
                return CleanupStageMachinery{std::make_shared<CleanupStopController>(), cleanupService,
                                             [](const std::vector<AuthorizedScanRoot>&) {}};
            },
            [](const std::shared_ptr<RecoveryVaultStore>&, DistributionEdition) {}, &pool);
    }

    ~SmartCleanDeveloperStepTest() override
    {
        // The step holds plain pointers to the plan and the execution, so it has to go before
        // them.
        step.reset();
        execution.reset();
        plan.reset();
        // Waits for work still on the pool while the fakes and the stores it may use are alive.
        // They are destroyed only after this body has ended.
        pool.waitForDone();
    }

    // The pins are read from the settings now.
    SmartCleanDeveloperStep& makeStep(bool withFolderCleaner = true, bool resolves = true)
    {
        // A new store is made from the defaults on each call, so a test has to write its pins
        // before calling makeStep().
        preferences = std::make_unique<DeveloperCleanupPreferencesStore>(defaults);
        SmartCleanDeveloperStep::Environment environment;
        environment.scan = scan.get();
        environment.preferences = preferences.get();
        environment.cleanupPlan = plan.get();
        environment.cleanupExecution = execution.get();
        // A factory set by the test takes precedence over the recording fake. With
        // withFolderCleaner false neither is set, and the step has no folder cleaner at all.
        if (withFolderCleaner && folderCleaner) {
            environment.makeFolderCleaner = folderCleaner;
        } else if (withFolderCleaner) {
            environment.makeFolderCleaner = [this](const DeveloperFolderCleanupService::Settings& settings) {
                return std::make_unique<FakeFolderCleaner>(settings, folderCalls, 500);
            };
        }
        // Given with a slash at the end, while the cleaner is expected to receive the path without
        // it.
        environment.stagingRoot = dir.filePath(QStringLiteral("cache/Removing/"));
        // An optional that holds an empty set: the answer is known, and it is that nothing runs.
        // An empty optional would be a different answer.
        environment.runningBundleIdentifiers = [] { return std::optional<QSet<QString>>(QSet<QString>()); };
        environment.resolveRoot = [this, resolves](const AuthorizedScanRoot&) {
            // Fails as a home folder that cannot be reached would, by throwing from the resolving
            // call.
            if (!resolves)
                throw std::runtime_error("The folder is gone.");
            ResolvedScanRoot resolved;
            // Whichever root is asked for, the answer is the "home" folder inside the temporary
            // directory, so the production cleaner works on nothing but test files.
            resolved.url = QUrl::fromLocalFile(dir.filePath(QStringLiteral("home")));
            return resolved;
        };
        // Counts the releases, so a test can check that a resolved root was given back exactly
        // once.
        environment.releaseRoot = [this](const ResolvedScanRoot&) { ++released; };
        step = std::make_unique<SmartCleanDeveloperStep>(std::move(environment));
        return *step;
    }

    // Runs the step with a confirmation that has only the developer fields set. An empty optional
    // means that the step did not end in time or gave no single result, which is why the tests
    // assert on the outcome itself before they look inside.
    [[nodiscard]] std::optional<Outcome> runStep(const QSet<QString>& rules,
                                                 QHash<QString, QList<DeveloperCleanupBreakdown>> breakdowns = {})
    {
        SmartCleanConfirmation confirmation;
        confirmation.developerRules = rules;
        confirmation.developerBreakdowns = std::move(breakdowns);
        // Adds up each amount the step reports. The sum is not reset, so it spans repeated runs
        // within one test.
        QFuture<Outcome> ended = step->run(confirmation, [this](qint64 bytes) { freed += bytes; });
        if (!QTest::qWaitFor([&] { return ended.isFinished(); }, waitMs) || ended.resultCount() != 1)
            return std::nullopt;
        return ended.result();
    }

    // Declared first and so destroyed last, after the defaults file and the home folder inside it
    // are out of use.
    TemporaryDirectory dir;
    UserDefaults defaults{dir.filePath(QStringLiteral("defaults.plist"))};
    DeveloperFolderCleanupServiceFactory folderCleaner; // empty: a fake that records its calls
    std::unique_ptr<DeveloperCleanupPreferencesStore> preferences;
    DiskWorkCoordinator diskWork;
    QThreadPool pool;
    std::shared_ptr<LiveFileInventoryStore> inventory = LiveFileInventoryStore::openIsolated();
    std::shared_ptr<FakePreparation> preparation = std::make_shared<FakePreparation>();
    std::shared_ptr<SQLiteRecoveryVaultStore> vault = SQLiteRecoveryVaultStore::migrated(DatabaseQueue::inMemory());
    std::shared_ptr<FakeCleanupService> cleanupService = std::make_shared<FakeCleanupService>();
    std::unique_ptr<SmartScanViewModel> scan;
    std::unique_ptr<CleanupPlanViewModel> plan;
    std::unique_ptr<ProductionCleanupExecutionViewModel> execution;
    std::unique_ptr<SmartCleanDeveloperStep> step;
    std::vector<FakeFolderCleaner::Call> folderCalls;
    qint64 freed = 0;
    int released = 0;
};

TEST_F(SmartCleanDeveloperStepTest, FolderCachesWithoutBreakdownsGoToTheFolderCleanerWithAnEmptyList)
{
    defaults.setValue(DeveloperCleanupPreferencesStore::key(),
                      QVariantList{QStringLiteral("Library/Developer/Xcode/DerivedData/App-abc")});
    makeStep();
    // Bytes that were already pending before the step. They must be added to, not overwritten: 20
    // + 500 = 520 at the end.
    scan->setPendingFolderFreedBytes(20);

    const std::optional<Outcome> outcome = runStep({derivedDataFolder, xcodeCacheFolder});

    ASSERT_TRUE(outcome);
    EXPECT_FALSE(outcome->cleanup);
    EXPECT_FALSE(outcome->failure);
    ASSERT_EQ(folderCalls.size(), 1u);
    const FakeFolderCleaner::Call& call = folderCalls.front();
    // The rules arrive in a QSet, which has no fixed order, yet a list is compared here. The step
    // therefore has to bring the categories into an order of its own.
    EXPECT_EQ(call.categories,
              (QList<DeveloperCleanupCategory>{DeveloperCleanupCategory::xcodeDerivedData,
                                               DeveloperCleanupCategory::xcodeCache}));
    EXPECT_TRUE(call.breakdowns.isEmpty());
    // The first prefix is the pin written above. The second was not set by the test and comes with
    // the preferences.
    EXPECT_EQ(call.keptPrefixes,
              (QSet<QString>{QStringLiteral("Library/Developer/Xcode/DerivedData/App-abc"),
                             QStringLiteral(".m2/repository")}));
    EXPECT_EQ(call.settings.home, dir.filePath(QStringLiteral("home")));
    EXPECT_EQ(call.settings.stagingRoot, dir.filePath(QStringLiteral("cache/Removing")));
    EXPECT_EQ(call.settings.workerCount, 8);
    EXPECT_EQ(released, 1);
    EXPECT_EQ(freed, 500);
    EXPECT_EQ(scan->pendingFolderFreedBytes(), 520);
}

// Runs the production cleaner against files on disk, with one project to remove and one pinned
// beside it. Only the first may go, and the DerivedData folder around both has to stay.
TEST_F(SmartCleanDeveloperStepTest, TheProductionFolderCleanerEmptiesDerivedData)
{
    const QString project = QStringLiteral("Library/Developer/Xcode/DerivedData/App-abcdefghijklmnop");
    const QString pinned = QStringLiteral("Library/Developer/Xcode/DerivedData/Kept-abcdefghijklmnop");
    dir.writeFile(QStringLiteral("home/") + project + QStringLiteral("/Build/a.o"), QByteArray("object"));
    dir.writeFile(QStringLiteral("home/") + pinned + QStringLiteral("/Build/b.o"), QByteArray("object"));
    // Written before makeStep(), which reads the pins. Set later, it could miss the store that the
    // step uses.
    defaults.setValue(DeveloperCleanupPreferencesStore::key(), QVariantList{pinned});
    folderCleaner = StagingDeveloperFolderCleanupService::factory();
    makeStep();
    // The project frees what it holds as it goes, not the scan's 300.
    const qint64 held = test::allocatedTreeBytes({dir.filePath(QStringLiteral("home/") + project)});

    const std::optional<Outcome> outcome = runStep(
        {derivedDataFolder},
        {{derivedDataFolder,
          {DeveloperCleanupBreakdown{project, QStringLiteral("App"), project, 300, 1, std::nullopt, QString()}}}});
    ASSERT_TRUE(outcome);
    EXPECT_FALSE(outcome->failure);
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("home/") + project)));
    EXPECT_TRUE(QFileInfo::exists(dir.filePath(QStringLiteral("home/") + pinned + QStringLiteral("/Build/b.o"))));
    EXPECT_TRUE(QFileInfo::exists(dir.filePath(QStringLiteral("home/Library/Developer/Xcode/DerivedData"))));
    // The size was measured before the run, since the project is gone by now. The breakdown's 300
    // would show up here if the step passed on the scan's figure.
    EXPECT_EQ(freed, held);
}

// Other tools let go of what either road took, and only of that.
TEST_F(SmartCleanDeveloperStepTest, WhatEitherRoadTookOffTheDiskIsAnnounced)
{
    const QString project = QStringLiteral("Library/Developer/Xcode/DerivedData/App-abcdefghijklmnop");
    // This project is in the breakdowns but is not created on disk. It was gone before the clean,
    // so it must not be announced as removed by it.
    const QString goneBefore = QStringLiteral("Library/Developer/Xcode/DerivedData/Gone-abcdefghijklmnop");
    dir.writeFile(QStringLiteral("home/") + project + QStringLiteral("/Build/a.o"), QByteArray("object"));
    folderCleaner = StagingDeveloperFolderCleanupService::factory();
    // Makes the fake report "blob" as deleted and "blob-kept" as skipped, to see that the skipped
    // path is left out of the announcement.
    cleanupService->recordsItems = true;
    makeStep();
    QSignalSpy announced(scan.get(), &SmartScanViewModel::removedFromDisk);

    const std::optional<Outcome> outcome =
        runStep({derivedDataFolder, appCaches},
                {{derivedDataFolder,
                  {DeveloperCleanupBreakdown{project, QStringLiteral("App"), project, 300, 1, std::nullopt, QString()},
                   DeveloperCleanupBreakdown{goneBefore, QStringLiteral("Gone"), goneBefore, 300, 1, std::nullopt,
                                             QString()}}}});

    ASSERT_TRUE(outcome);
    EXPECT_FALSE(outcome->failure);
    // The paths may come in more than one signal, as two roads remove them, so they are gathered
    // into one set before comparing.
    RemovedPaths removed;
    for (const QList<QVariant>& arguments : std::as_const(announced))
        removed.add(arguments.first().value<RemovedPaths>());
    const QString home = dir.filePath(QStringLiteral("home/"));
    EXPECT_EQ(removed, RemovedPaths({home + project, home + QStringLiteral("Library/Caches/App/blob")}));
}

// In both cases the folder cleaner is not asked at all: once because there is none, once because
// resolving the home folder throws first. Each has to end in a failure sentence with nothing
// counted as freed, or the ticked caches would seem to be cleaned.
TEST_F(SmartCleanDeveloperStepTest, FolderCachesNeitherRoadRemovedNeverPassForCleaned)
{
    struct Case {
        const char* name;
        bool withFolderCleaner;
        bool resolves;
    };
    const Case cases[] = {
        {"no folder cleaner", false, true},
        {"the home folder cannot be reached", true, false},
    };
    for (const Case& c : cases) {
        makeStep(c.withFolderCleaner, c.resolves);
        const std::optional<Outcome> outcome = runStep({derivedDataFolder});
        ASSERT_TRUE(outcome) << c.name;
        EXPECT_EQ(outcome->failure, prepared) << c.name;
        EXPECT_TRUE(folderCalls.empty()) << c.name;
        EXPECT_EQ(freed, 0) << c.name;
    }
}

TEST_F(SmartCleanDeveloperStepTest, OtherRulesGoThroughTheVerifiedCleanupConfirmedAtOnce)
{
    makeStep();
    const std::optional<Outcome> outcome = runStep({appCaches});

    ASSERT_TRUE(outcome);
    ASSERT_TRUE(outcome->cleanup);
    // The inventory holds one record under this rule, and the fake service counts each item it
    // gets, so the receipt says 1.
    EXPECT_EQ(outcome->cleanup->receipt.processedItemCount, 1);
    EXPECT_FALSE(outcome->failure);
    EXPECT_TRUE(folderCalls.empty());
    // The test confirms nothing itself, so the step must have confirmed the prepared cleanup for
    // the execution to get this far.
    EXPECT_EQ(execution->state().kind, CleanupExecutionCoordinatorState::Kind::completed);
}

// No record in the inventory has this rule, so there is nothing to prepare. That is not a failure,
// and the execution stays idle because it is not started.
TEST_F(SmartCleanDeveloperStepTest, NothingLeftForTheVerifiedRulesEndsWithoutCleanupOrFailure)
{
    makeStep();
    const std::optional<Outcome> outcome = runStep({QStringLiteral("general.old-logs.v1")});

    ASSERT_TRUE(outcome);
    EXPECT_FALSE(outcome->cleanup);
    EXPECT_FALSE(outcome->failure);
    EXPECT_EQ(execution->state().kind, CleanupExecutionCoordinatorState::Kind::idle);
}

TEST_F(SmartCleanDeveloperStepTest, ACleanupStoppedAfterTheCurrentItemSaysItDidNotFinish)
{
    makeStep();
    std::promise<void> release;
    // A shared future, because std::function needs a callable that can be copied. If an assertion
    // ends the test early, destroying the promise also ends the wait, so the pool is not left
    // hanging.
    cleanupService->duringRun = [held = release.get_future().share()] { held.wait(); };
    SmartCleanConfirmation confirmation;
    confirmation.developerRules = {appCaches};
    QFuture<Outcome> ended = step->run(confirmation, [](qint64) {});

    // The Developer Files page shares the cleanup and asks it to stop.
    ASSERT_TRUE(QTest::qWaitFor(
        [this] { return execution->state().kind == CleanupExecutionCoordinatorState::Kind::cleaning; }, waitMs));
    // The stop has to be requested while the run is still held. Released first, the cleanup could
    // finish before the request arrives.
    execution->requestStop();
    release.set_value();
    ASSERT_TRUE(QTest::qWaitFor([&] { return ended.isFinished(); }, waitMs));

    ASSERT_EQ(ended.resultCount(), 1);
    // The fake pays no heed to the stop and reports a completed transaction, yet the outcome has
    // to say that the cleanup was cut short.
    EXPECT_EQ(ended.result().failure, stopped);
    EXPECT_TRUE(ended.result().cleanup) << "what it removed still counts";
}

TEST_F(SmartCleanDeveloperStepTest, FolderBytesStayCountedWhenTheVerifiedPreparationFails)
{
    // Only the second road fails. The folder caches do not pass through this preparation, so their
    // 500 bytes are still freed.
    preparation->refuses = true;
    makeStep();
    const std::optional<Outcome> outcome = runStep({derivedDataFolder, appCaches});

    ASSERT_TRUE(outcome);
    EXPECT_FALSE(outcome->cleanup);
    ASSERT_TRUE(outcome->failure);
    // The cleanup did not begin, so the sentence about stopping before the end would be wrong
    // here.
    EXPECT_NE(*outcome->failure, stopped);
    EXPECT_EQ(freed, 500);
    // The later failure must not take back what the folder cleaner freed, so the view model keeps
    // the 500 bytes pending as well.
    EXPECT_EQ(scan->pendingFolderFreedBytes(), 500);
}

} // namespace
