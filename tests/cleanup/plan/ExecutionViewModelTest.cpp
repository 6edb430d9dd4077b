/*
 * Drives the cleanup view model through staging, confirming, cancelling, stopping and resetting,
 * with an in-memory SQLite store, a real disk-turn coordinator and a fake service that touches no
 * files. build() wires these together, stageAndAwait() brings the model to the point where it can
 * be confirmed, and a confirmation then waits for the disk turn, runs the service, purges and
 * gives the turn back. Work happens on other threads, so the tests wait with qWaitFor, which keeps
 * the event loop running, before they look at the outcome. Tests steer the timing by holding the
 * disk turn themselves or by blocking the fake inside its run.
 */
#include "../RecoveryFixtures.h"

#include "cleanup/execution/CleanupExecutionCoordinator.h"
#include "cleanup/execution/CleanupExecutionCoordinatorError.h"
#include "cleanup/execution/CleanupExecutionError.h"
#include "cleanup/execution/CleanupService.h"
#include "cleanup/execution/CleanupStopController.h"
#include "cleanup/execution/PreparedCleanupExecution.h"
#include "cleanup/plan/ProductionCleanupExecutionViewModel.h"
#include "cleanup/recovery/SQLiteRecoveryVaultStore.h"
#include "disk/DiskWorkCoordinator.h"
#include "platform/foundation/AppError.h"
#include "platform/sqlite/DatabaseQueue.h"
#include "support/TestConstants.h"

#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <thread>

using namespace corvane;

namespace {

using Kind = CleanupExecutionCoordinatorState::Kind;

using corvane::test::waitMs;

// Returns a result without touching the store; a test may hold it inside the run.
class FakeCleanupService final : public CleanupService {
public:
    // Raised before duringRun is called, so a run that throws is counted too.
    std::atomic<int> runCount{0};
    std::function<void()> duringRun; // may block or throw
    // Filled in by the fixture when it builds the machinery, so it is empty until a staging has
    // got that far.
    std::function<bool()> shouldStop;

    // Reports each item as done and ends completed, whether or not a stop was requested. Two items
    // give the notices 1 of 2 and 2 of 2.
    CleanupExecutionResult execute(const QUuid& identifier, const std::vector<CleanupExecutionItem>& items,
                                   const ProgressHandler& progress) override
    {
        ++runCount;
        // Comes before the progress loop: while this blocks, or once it throws, no progress has
        // been reported.
        if (duringRun)
            duringRun();
        const qint64 total = qint64(items.size());
        for (qint64 index = 0; index < total; ++index)
            progress(CleanupExecutionProgress{identifier, index + 1, total, std::nullopt, index + 1, 0, 0});
        CleanupExecutionResult result;
        result.transaction.id = identifier;
        result.transaction.state = CleanupTransactionState::completed;
        result.transaction.plannedItemCount = total;
        result.receipt.processedItemCount = total;
        return result;
    }
};

// Builds a cleanup whose two halves agree: each item to execute has a planned recovery item with
// the same record identifier, path, sizes and root. Staging refuses sets that differ, so a test
// that wants a refusal breaks the match afterwards.
PreparedCleanupExecution executionOf(int count)
{
    const AuthorizedScanRoot root{QUuid::createUuid(), QStringLiteral("Folder"), {}, false, {}};
    test::RecoveryDraft recovery(count);
    PreparedCleanupExecution execution;
    for (RecoveryVaultItemRecord& planned : recovery.items) {
        // Written through the reference, because the same recovery items go into the draft below
        // and must name the root the records name.
        planned.originalAuthorizedRootIdentifier = root.id;
        FileInventoryRecord record;
        record.id = planned.inventoryRecordIdentifier;
        record.scanIdentifier = recovery.transaction.scanIdentifier;
        record.displayName = planned.originalRelativePath;
        record.authorizedRootIdentifier = root.id;
        record.relativePath = planned.originalRelativePath;
        record.logicalSize = planned.logicalSize;
        record.allocatedSize = planned.allocatedSize;
        execution.items.push_back(CleanupExecutionItem{record, root});
    }
    // Filled after the loop, once the planned items carry their root.
    execution.draft = PreparedCleanupTransaction{recovery.transaction, recovery.receipt, recovery.items, {}};
    return execution;
}

class ExecutionViewModelTest : public ::testing::Test {
protected:
    // Leaves threads free while one task blocks on the disk turn or inside the fake run.
    ExecutionViewModelTest() { pool.setMaxThreadCount(4); }

    ~ExecutionViewModelTest() override
    {
        // The callbacks given to the model capture this fixture. The purge flags are declared
        // after the pool and so destroyed before it; waiting until the pool's own destructor would
        // let a late task write to members already gone.
        model.reset();
        pool.waitForDone();
    }

    // Kept out of the constructor so that a test can pass no store at all. The callbacks read the
    // fixture's members when they are called, not when the model is built.
    void build(std::shared_ptr<RecoveryRestorationStore> withStore)
    {
        model = std::make_unique<ProductionCleanupExecutionViewModel>(
            std::move(withStore), DistributionEdition::direct, diskWork,
            [this](const std::shared_ptr<RecoveryVaultStore>&) {
                // Counts the stagings that got as far as needing machinery; a staging refused
                // earlier leaves it unchanged.
                ++machineryBuilt;
                auto stop = std::make_shared<CleanupStopController>();
                // Replaced on each build, so the fake asks the stop controller that belongs to the
                // latest staging.
                service->shouldStop = [stop] { return stop->isStopRequested(); };
                // Grants in these tests have no folder behind them; the folder check has its own tests.
                return CleanupStageMachinery{stop, service, [](const std::vector<AuthorizedScanRoot>&) {}};
            },
            [this](const std::shared_ptr<RecoveryVaultStore>& purgedStore, DistributionEdition) {
                ++purgeCount;
                // Sampled inside the purge, because the turn has been given back by the time a
                // test can look.
                purgeHeldTheTurn = diskWork.isOccupied();
                purgeHadTheStore = purgedStore == store;
            },
            &pool);
    }

    // ASSERT_TRUE needs a function returning void. A timeout here is recorded as a fatal failure
    // but ends just this helper.
    void stageAndAwait()
    {
        model->stage(executionOf(2));
        ASSERT_TRUE(QTest::qWaitFor([this] { return model->state().kind == Kind::awaitingConfirmation; }, waitMs));
    }

    std::shared_ptr<SQLiteRecoveryVaultStore> store = SQLiteRecoveryVaultStore::migrated(DatabaseQueue::inMemory());
    std::shared_ptr<FakeCleanupService> service = std::make_shared<FakeCleanupService>();
    // Shared by the model and the test: a test that acquires the turn keeps a confirmation waiting
    // for as long as it likes.
    DiskWorkCoordinator diskWork;
    QThreadPool pool;
    int machineryBuilt = 0;
    std::atomic<int> purgeCount{0};
    std::atomic<bool> purgeHeldTheTurn{false};
    std::atomic<bool> purgeHadTheStore{false};
    std::unique_ptr<ProductionCleanupExecutionViewModel> model;
};

TEST_F(ExecutionViewModelTest, AConfirmedCleanupCompletesThenPurgesUnderTheDiskTurnAndReleasesIt)
{
    build(store);
    // Attached before staging, so that the very first change is counted as well.
    QSignalSpy kinds(model.get(), &ProductionCleanupExecutionViewModel::stateChanged);
    stageAndAwait();
    EXPECT_EQ(model->readyItemCount(), 2);

    model->confirm();
    // The end of confirming is awaited rather than the completed state, since the purge and the
    // release of the turn are checked right after.
    ASSERT_TRUE(QTest::qWaitFor([this] { return !model->isConfirming(); }, waitMs));

    EXPECT_EQ(model->stateKind(), ProductionCleanupExecutionViewModel::StateKind::Completed);
    EXPECT_EQ(model->processedItemCount(), 2);
    EXPECT_EQ(purgeCount.load(), 1);
    EXPECT_TRUE(purgeHeldTheTurn.load());
    EXPECT_TRUE(purgeHadTheStore.load());
    EXPECT_FALSE(diskWork.isOccupied());
    // staging, awaitingConfirmation, cleaning, two progress notices, completed
    EXPECT_EQ(kinds.count(), 6);
}

TEST_F(ExecutionViewModelTest, StagingWithoutAStoreFailsAndHoldsNoCoordinator)
{
    build(nullptr);

    // The failure is there as soon as stage() returns, so nothing is awaited here. The machinery
    // factory is not reached either.
    model->stage(executionOf(2));

    EXPECT_EQ(model->stateKind(), ProductionCleanupExecutionViewModel::StateKind::Failed);
    EXPECT_EQ(model->failureMessage(), QStringLiteral("The cleanup history database is unavailable."));
    EXPECT_FALSE(model->coordinator());
    EXPECT_EQ(machineryBuilt, 0);
}

TEST_F(ExecutionViewModelTest, AStageTheCoordinatorRefusesShowsItsFailure)
{
    build(store);
    PreparedCleanupExecution execution = executionOf(2);
    // Leaves one item to execute against two planned in the draft.
    execution.items.pop_back();

    model->stage(execution);

    ASSERT_TRUE(QTest::qWaitFor([this] { return model->state().kind == Kind::failed; }, waitMs));
    EXPECT_EQ(model->failureMessage(),
              CleanupExecutionCoordinatorError(CleanupExecutionCoordinatorError::Case::itemSetMismatch).description());
}

TEST_F(ExecutionViewModelTest, StagingAgainReplacesTheCoordinator)
{
    build(store);
    stageAndAwait();
    // Holding on to the first coordinator keeps its address taken, so the comparison below cannot
    // be fooled by a new object in the same place.
    const auto first = model->coordinator();

    stageAndAwait();

    EXPECT_NE(model->coordinator(), first);
    EXPECT_EQ(machineryBuilt, 2);
}

TEST_F(ExecutionViewModelTest, ConfirmDoesNothingOutsideAwaitingConfirmationOrWhileConfirming)
{
    build(store);
    model->confirm(); // idle, no coordinator
    EXPECT_FALSE(model->isConfirming());

    stageAndAwait();
    diskWork.acquire(); // keeps the first confirmation waiting for its turn
    model->confirm();
    EXPECT_TRUE(model->isConfirming());
    // Comes while the first confirmation is still under way. The run and purge counts of 1 at the
    // end show that it started nothing.
    model->confirm();
    ASSERT_TRUE(QTest::qWaitFor([this] { return diskWork.waiterCount() == 1; }, waitMs));
    diskWork.release();
    ASSERT_TRUE(QTest::qWaitFor([this] { return !model->isConfirming(); }, waitMs));
    EXPECT_EQ(model->stateKind(), ProductionCleanupExecutionViewModel::StateKind::Completed);

    model->confirm(); // completed
    EXPECT_FALSE(model->isConfirming());
    EXPECT_EQ(service->runCount.load(), 1);
    EXPECT_EQ(purgeCount.load(), 1);
}

TEST_F(ExecutionViewModelTest, CancellingTheWaitForTheDiskTurnFailsAndReleasesNothing)
{
    build(store);
    stageAndAwait();
    diskWork.acquire();
    model->confirm();
    // Cancelling before the confirmation has queued would test another path, so the waiter must be
    // seen first.
    ASSERT_TRUE(QTest::qWaitFor([this] { return diskWork.waiterCount() == 1; }, waitMs));

    model->cancel();

    ASSERT_TRUE(QTest::qWaitFor([this] { return !model->isConfirming(); }, waitMs));
    EXPECT_EQ(model->stateKind(), ProductionCleanupExecutionViewModel::StateKind::Failed);
    // A cancelled wait is shown as a failure with the cancellation's own text, not as a return to
    // awaiting confirmation.
    EXPECT_EQ(model->failureMessage(), CancellationError().description());
    EXPECT_TRUE(diskWork.isOccupied()); // still the test's own turn
    EXPECT_EQ(diskWork.waiterCount(), 0);
    EXPECT_EQ(service->runCount.load(), 0);
    EXPECT_EQ(purgeCount.load(), 0);
    diskWork.release();
}

TEST_F(ExecutionViewModelTest, ARefusedConfirmationWhileCleaningKeepsShowingTheCleanup)
{
    build(store);
    stageAndAwait();
    diskWork.acquire();
    model->confirm();
    ASSERT_TRUE(QTest::qWaitFor([this] { return diskWork.waiterCount() == 1; }, waitMs));
    // The same staged cleanup is confirmed elsewhere while the view model waits for its turn.
    std::promise<void> finish;
    // std::function needs something it can copy and a plain future can only be moved, hence the
    // shared one. It is set before the other thread starts, so that run is sure to block.
    service->duringRun = [future = finish.get_future().share()] { future.wait(); };
    const auto coordinator = model->coordinator();
    std::thread elsewhere([coordinator] { coordinator->confirm(); });
    // The view model follows the coordinator's state even when the confirmation did not come
    // through itself.
    ASSERT_TRUE(QTest::qWaitFor([this] { return model->state().kind == Kind::cleaning; }, waitMs));

    // The view model now gets its turn and confirms a cleanup that is already running. The
    // coordinator refuses, and showing that refusal as a failure would hide the running cleanup.
    diskWork.release();
    ASSERT_TRUE(QTest::qWaitFor([this] { return !model->isConfirming(); }, waitMs));

    EXPECT_EQ(model->stateKind(), ProductionCleanupExecutionViewModel::StateKind::Cleaning);
    EXPECT_EQ(purgeCount.load(), 0);
    // Must come before the join: the other thread is still blocked in the fake and could not
    // finish.
    finish.set_value();
    elsewhere.join();
    ASSERT_TRUE(QTest::qWaitFor([this] { return model->state().kind == Kind::completed; }, waitMs));
}

TEST_F(ExecutionViewModelTest, AFailedCleanupShowsTheServiceError)
{
    build(store);
    stageAndAwait();
    service->duringRun = [] { throw CleanupExecutionError(CleanupExecutionError::Case::itemSetMismatch); };

    model->confirm();
    ASSERT_TRUE(QTest::qWaitFor([this] { return !model->isConfirming(); }, waitMs));

    EXPECT_EQ(model->stateKind(), ProductionCleanupExecutionViewModel::StateKind::Failed);
    EXPECT_EQ(model->failureMessage(),
              CleanupExecutionError(CleanupExecutionError::Case::itemSetMismatch).description());
    // The coordinator stored the transaction as failed and the failure shows it.
    ASSERT_TRUE(model->state().failure->transaction);
    EXPECT_EQ(model->state().failure->transaction->state, CleanupTransactionState::failed);
    // A failed run skips the purge but still gives the disk turn back.
    EXPECT_EQ(purgeCount.load(), 0);
    EXPECT_FALSE(diskWork.isOccupied());
}

TEST_F(ExecutionViewModelTest, ResetDropsTheCoordinatorAndShowsIdleEvenWhenItRefuses)
{
    build(store);
    stageAndAwait();
    // Read before the reset, which puts the model back to idle; the store is asked about this
    // identifier afterwards.
    const QUuid transaction = model->state().summary->transactionIdentifier;
    const auto coordinator = model->coordinator();

    model->reset();

    EXPECT_EQ(model->stateKind(), ProductionCleanupExecutionViewModel::StateKind::Idle);
    EXPECT_FALSE(model->coordinator());
    EXPECT_EQ(coordinator->state().kind, Kind::awaitingConfirmation); // it refused its reset
    EXPECT_EQ(store->transaction(transaction)->state, CleanupTransactionState::awaitingConfirmation);
    // With the coordinator gone there is nothing to confirm, although the stored transaction still
    // awaits confirmation.
    model->confirm();
    EXPECT_FALSE(model->isConfirming());
}

TEST_F(ExecutionViewModelTest, AStopDuringTheCleanupEndsCompletedAndStillPurges)
{
    build(store);
    stageAndAwait();
    std::promise<void> finish;
    std::atomic<bool> stopSeen{false};
    // Waits first and asks about the stop afterwards, so the answer reflects the request made in
    // between.
    service->duringRun = [this, &stopSeen, future = finish.get_future().share()] {
        future.wait();
        stopSeen = service->shouldStop();
    };
    model->confirm();
    ASSERT_TRUE(QTest::qWaitFor([this] { return model->state().kind == Kind::cleaning; }, waitMs));

    model->requestStop();
    // Lets the run go on only once the request is known to have arrived; otherwise the fake might
    // ask too early.
    ASSERT_TRUE(QTest::qWaitFor([this] { return model->state().kind == Kind::stoppingAfterCurrentItem; }, waitMs));
    finish.set_value();
    ASSERT_TRUE(QTest::qWaitFor([this] { return !model->isConfirming(); }, waitMs));

    EXPECT_TRUE(stopSeen.load());
    EXPECT_EQ(model->stateKind(), ProductionCleanupExecutionViewModel::StateKind::Completed);
    // A stopped run that ends completed is purged like any other completed one.
    EXPECT_EQ(purgeCount.load(), 1);
    EXPECT_FALSE(diskWork.isOccupied());
}

} // namespace
