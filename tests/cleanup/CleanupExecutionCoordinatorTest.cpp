/*
 * Drives the cleanup coordinator through stage, confirm, stop and reset, and checks the state
 * notices it sends, the errors it throws and the records it leaves. The coordinator writes through
 * a store wrapper that can refuse calls, while a simulated service works directly on the in-memory
 * database beneath it, so faults and write counts concern the coordinator alone. Both share one
 * stop controller, which carries a stop request from the coordinator to the service's item loop.
 * Table tests build a new coordinator for each case, since one that has left idle refuses to
 * stage. The last test checks which folders the temporary-directory variant accepts.
 */
#include "cleanup/execution/CleanupExecutionCoordinator.h"

#include "CleanupTestSupport.h"
#include "RecoveryFixtures.h"
#include "cleanup/execution/CleanupExecutionCoordinatorError.h"
#include "cleanup/execution/CleanupExecutionError.h"
#include "cleanup/execution/CleanupService.h"
#include "cleanup/execution/CleanupStopController.h"
#include "cleanup/execution/TemporaryDirectoryCleanupExecutionCoordinator.h"
#include "cleanup/recovery/SQLiteRecoveryVaultStore.h"
#include "platform/sqlite/DatabaseQueue.h"

#include <QDir>
#include <QTimeZone>

#include <gtest/gtest.h>

#include <future>
#include <mutex>
#include <thread>

using namespace corvane;

namespace corvane {
// Names instead of bytes in failure messages.
inline void PrintTo(CleanupExecutionCoordinatorState::Kind kind, std::ostream* out)
{
    *out << toString(kind).toStdString();
}
} // namespace corvane

namespace {

using State = CleanupExecutionCoordinatorState;
using Kind = State::Kind;
using CoordinatorError = CleanupExecutionCoordinatorError;

// Errors are compared by their full description, so these two texts must match the coordinator's
// messages word for word.
const QString notReady = QStringLiteral("The cleanup coordinator is not ready for that action.");
const QString mismatch = QStringLiteral("The cleanup request does not match the prepared transaction.");

// The hour tells who stamped a record: the coordinator's clock gives at(2, 8) and the simulated
// service's gives at(2, 9).
QDateTime at(int day, int hour)
{
    return QDateTime(QDate(2025, 3, day), QTime(hour, 0), QTimeZone::utc());
}

// Derives from AppError so that failureOf() catches it, and its text shows whether the store's
// error or another one reached the caller.
class StoreFault final : public AppError {
public:
    QString description() const override { return QStringLiteral("The recovery database refused the write."); }
};

// The recovery store with faults a test can switch on; everything else goes to the real store.
class ScriptedStore final : public RecoveryVaultStore {
public:
    explicit ScriptedStore(std::shared_ptr<RecoveryVaultStore> inner)
        : inner_(std::move(inner))
    {
    }

    bool failCreate = false;
    // Counts from the last time updateCount was set to 0, not from when the fault is switched on.
    int failingUpdateNumber = 0; // 1 for the first updateTransaction call, 0 for none
    bool failReads = false;
    bool hideTransaction = false;
    int updateCount = 0;

    void createTransaction(const CleanupTransactionRecord& transaction, const CleanupReceiptRecord& receipt,
                           const std::vector<RecoveryVaultItemRecord>& items) override
    {
        if (failCreate)
            throw StoreFault();
        inner_->createTransaction(transaction, receipt, items);
    }
    void updateTransaction(const CleanupTransactionRecord& transaction, const CleanupReceiptRecord& receipt) override
    {
        // The count goes up before the comparison, so a refused call is counted as well. It is at
        // least 1 by then, which is why 0 never matches.
        if (++updateCount == failingUpdateNumber)
            throw StoreFault();
        inner_->updateTransaction(transaction, receipt);
    }
    void updateItem(const RecoveryVaultItemRecord& item, const CleanupReceiptRecord& receipt) override
    {
        inner_->updateItem(item, receipt);
    }
    void updateItems(const std::vector<RecoveryVaultItemRecord>& items, const CleanupReceiptRecord& receipt) override
    {
        inner_->updateItems(items, receipt);
    }
    std::vector<CleanupTransactionRecord> transactions() override { return inner_->transactions(); }
    std::optional<CleanupTransactionRecord> transaction(const QUuid& identifier) override
    {
        // failReads covers the lookups of one transaction and one receipt; the list calls still
        // work. hideTransaction affects the transaction alone, so its receipt can still be read.
        if (failReads)
            throw StoreFault();
        return hideTransaction ? std::nullopt : inner_->transaction(identifier);
    }
    std::optional<CleanupReceiptRecord> receipt(const QUuid& identifier) override
    {
        if (failReads)
            throw StoreFault();
        return inner_->receipt(identifier);
    }
    std::vector<RecoveryVaultItemRecord> items(const QUuid& identifier) override { return inner_->items(identifier); }

private:
    std::shared_ptr<RecoveryVaultStore> inner_;
};

// A cleanup service that keeps the service contract over the real store without touching
// files: every item is recorded as deleted, the stop flag is read between items.
class SimulatedCleanupService final : public CleanupService {
public:
    SimulatedCleanupService(std::shared_ptr<RecoveryVaultStore> store, std::shared_ptr<CleanupStopController> stop)
        : store_(std::move(store))
        , stop_(std::move(stop))
    {
    }

    std::function<void()> beforeRun; // may throw or wait
    std::function<void(CleanupTransactionRecord, CleanupReceiptRecord)> afterCleaningStored; // may throw
    std::function<void(qint64 handled)> afterItem; // after the item's progress report
    QDateTime now = at(2, 9);
    int runCount = 0;

    // Follows one transaction from awaitingConfirmation through cleaning to completed, writing
    // each step to the store before going on. Progress is reported once before the first item,
    // after each deleted item, and once at the end if a stop skipped the rest.
    CleanupExecutionResult execute(const QUuid& identifier, const std::vector<CleanupExecutionItem>& items,
                                   const ProgressHandler& progress) override
    {
        ++runCount;
        // Runs before anything is read or written, so a hook that throws here leaves the
        // transaction exactly as staging stored it.
        if (beforeRun)
            beforeRun();
        std::optional<CleanupTransactionRecord> transaction = store_->transaction(identifier);
        if (!transaction)
            throw CleanupExecutionError(CleanupExecutionError::Case::transactionUnavailable);
        std::optional<CleanupReceiptRecord> receipt = store_->receipt(identifier);
        if (!receipt)
            throw CleanupExecutionError(CleanupExecutionError::Case::receiptUnavailable);
        // A transaction can be run once: after the first run it is no longer awaitingConfirmation.
        if (transaction->state != CleanupTransactionState::awaitingConfirmation)
            throw CleanupExecutionError(CleanupExecutionError::Case::invalidTransactionState);
        transaction->state = CleanupTransactionState::cleaning;
        store_->updateTransaction(*transaction, *receipt);
        // The hook gets copies, so changing them affects neither this run's records nor the store
        // unless the hook writes them itself.
        if (afterCleaningStored)
            afterCleaningStored(*transaction, *receipt);

        const std::vector<RecoveryVaultItemRecord> stored = store_->items(identifier);
        // The stored items set the order, and the name comes from the execution item with the same
        // record id. An index past the end gives no name, which is how the last report says that
        // nothing comes next.
        const auto nameAt = [&](std::size_t index) -> std::optional<QString> {
            if (index >= stored.size())
                return std::nullopt;
            for (const CleanupExecutionItem& item : items)
                if (item.record.id == stored[index].inventoryRecordIdentifier)
                    return item.record.displayName;
            return std::nullopt;
        };
        // Reads the receipt's counters at the moment of the call, so they must be raised before
        // reporting. After the first of three items it sends 1 of 3, next "item-1", 1 processed.
        const auto report = [&](qint64 completed, std::optional<QString> next) {
            progress(CleanupExecutionProgress{identifier, completed, qint64(stored.size()), std::move(next),
                                              receipt->processedItemCount, receipt->skippedItemCount,
                                              receipt->failedItemCount});
        };

        report(0, nameAt(0));
        bool stopped = false;
        for (std::size_t index = 0; index < stored.size(); ++index) {
            RecoveryVaultItemRecord item = stored[index];
            // The first item is handled even if a stop is already set, so a stopped run of three
            // items ends with 1 deleted and 2 skipped.
            if (index > 0 && stop_->isStopRequested()) {
                stopped = true;
                item.restorationState = RecoveryVaultItemState::skipped;
                item.statusMessage = QStringLiteral("Cleanup stopped before this item.");
                ++receipt->skippedItemCount;
            } else {
                item.restorationState = RecoveryVaultItemState::deleted;
                item.removalDate = now;
                ++receipt->processedItemCount;
                receipt->verifiedReclaimedBytes += item.allocatedSize;
                receipt->permanentBytes += item.allocatedSize;
            }
            store_->updateItem(item, *receipt);
            // Skipped items send no report of their own. With three items and a stop after the
            // first, the completed counts reported are 0, 1 and then 3.
            if (!stopped) {
                report(qint64(index) + 1, nameAt(index + 1));
                if (afterItem)
                    afterItem(qint64(index) + 1);
            }
        }
        if (stopped)
            report(qint64(stored.size()), std::nullopt);

        // A stopped run also ends as completed; the receipt's skipped count is what sets it apart.
        transaction->state = CleanupTransactionState::completed;
        transaction->completedAt = now;
        receipt->completedAt = now;
        store_->updateTransaction(*transaction, *receipt);
        return CleanupExecutionResult{*transaction, *receipt, store_->items(identifier)};
    }

private:
    std::shared_ptr<RecoveryVaultStore> store_;
    std::shared_ptr<CleanupStopController> stop_;
};

// The two arguments of stage(). They describe the same files twice, and the mismatch cases spoil
// one side while the other stays sound.
struct Execution {
    PreparedCleanupTransaction draft;
    std::vector<CleanupExecutionItem> items;
};

// A sound draft of `count` items under `root`, with the records it was made from.
Execution executionOf(int count, const AuthorizedScanRoot& root)
{
    test::RecoveryDraft recovery(count);
    Execution execution;
    // Taken by reference, because the root id has to be written into the draft's own items as well
    // as into the records. Size, path and id are then copied across so that both sides agree.
    for (RecoveryVaultItemRecord& planned : recovery.items) {
        planned.originalAuthorizedRootIdentifier = root.id;
        FileInventoryRecord record;
        record.id = planned.inventoryRecordIdentifier;
        record.scanIdentifier = recovery.transaction.scanIdentifier;
        // The last path segment becomes the name: a path that ends in "/item-0" gives "item-0",
        // the name the progress checks expect.
        record.displayName = planned.originalRelativePath.section(QLatin1Char('/'), -1);
        record.authorizedRootIdentifier = root.id;
        record.relativePath = planned.originalRelativePath;
        record.logicalSize = planned.logicalSize;
        record.allocatedSize = planned.allocatedSize;
        execution.items.push_back(CleanupExecutionItem{record, root});
    }
    execution.draft = PreparedCleanupTransaction{recovery.transaction, recovery.receipt, recovery.items, {}};
    return execution;
}

// Turns a thrown AppError into its description and gives nullopt when nothing was thrown.
// Exceptions of other types pass through and fail the test.
template <typename Action>
std::optional<QString> failureOf(Action&& action)
{
    try {
        action();
    } catch (const AppError& error) {
        return error.description();
    }
    return std::nullopt;
}

// Members are public so that tables of cases can reach them from their lambdas.
class CleanupExecutionCoordinatorTest : public ::testing::Test {
public:
    // The root comes first because executionOf() copies its id into the draft and the records.
    CleanupExecutionCoordinatorTest()
    {
        root = roots.addRoot(dir.makeDirectory("Root"));
        execution = executionOf(3, root);
        rebuild();
    }

    // Replaces the coordinator with a new idle one over the current store, service and stop
    // controller. The database, the stop flag, the notices and the service's hooks carry over, so
    // a table test must clear what its next case depends on.
    void rebuild()
    {
        coordinator = std::make_unique<CleanupExecutionCoordinator>(
            store, service, stop, [] { return at(2, 8); },
            [this](const State& state) {
                // The hook is copied under the lock and called after it is released. Hooks call
                // requestStop(), which can send another notice, and that would lock this
                // non-recursive mutex again and hang.
                std::function<void(const State&)> hook;
                {
                    std::lock_guard lock(noticesMutex);
                    notices.push_back(state);
                    hook = onNotice;
                }
                if (hook)
                    hook(state);
            },
            [this](const std::vector<AuthorizedScanRoot>& list) {
                // Called from inside root validation, so the hook runs while the coordinator is
                // staging. The real validation follows, with the fake access in place of the
                // platform's.
                if (duringStaging)
                    duringStaging();
                CleanupExecutionCoordinator::validateAuthorizedRoots(list, roots.access());
            });
    }

    std::vector<Kind> noticeKinds()
    {
        std::lock_guard lock(noticesMutex);
        std::vector<Kind> kinds;
        for (const State& state : notices)
            kinds.push_back(state.kind);
        return kinds;
    }

    std::size_t noticeCount()
    {
        std::lock_guard lock(noticesMutex);
        return notices.size();
    }

    // Needs at least one notice, since back() on an empty vector is undefined.
    State lastNotice()
    {
        std::lock_guard lock(noticesMutex);
        return notices.back();
    }

    // Asks the database directly, so the result is what was really stored even while the wrapper
    // hides transactions or refuses reads.
    std::optional<CleanupTransactionRecord> stored() { return database->transaction(execution.draft.transaction.id); }

    test::TemporaryDirectory dir;
    test::FakeRootAccess roots;
    AuthorizedScanRoot root;
    Execution execution;
    // Initialised in this order, as the store wraps the database and the service needs the stop
    // controller.
    std::shared_ptr<SQLiteRecoveryVaultStore> database = SQLiteRecoveryVaultStore::migrated(DatabaseQueue::inMemory());
    std::shared_ptr<ScriptedStore> store = std::make_shared<ScriptedStore>(database);
    std::shared_ptr<CleanupStopController> stop = std::make_shared<CleanupStopController>();
    // Given the database and not the wrapper: the service's updates never raise updateCount and
    // never meet a scripted fault.
    std::shared_ptr<SimulatedCleanupService> service = std::make_shared<SimulatedCleanupService>(database, stop);
    std::mutex noticesMutex;
    std::vector<State> notices;
    std::function<void(const State&)> onNotice;
    std::function<void()> duringStaging;
    // Declared last and so destroyed first, while the mutex and the notices its callback writes to
    // still exist.
    std::unique_ptr<CleanupExecutionCoordinator> coordinator;
};

TEST_F(CleanupExecutionCoordinatorTest, AStagedAndConfirmedCleanupReportsEveryStateInOrder)
{
    const CleanupExecutionReadySummary summary = coordinator->stage(execution.draft, execution.items);

    EXPECT_EQ(summary,
              (CleanupExecutionReadySummary{execution.draft.transaction.id, 3, execution.draft.receipt.selectedBytes,
                                            std::nullopt}));
    ASSERT_TRUE(stored());
    EXPECT_EQ(stored()->state, CleanupTransactionState::awaitingConfirmation);
    // The staged pair stays readable until the run ends; the check at the end of the test expects
    // it to be gone.
    EXPECT_EQ(coordinator->stagedExecution(),
              (CleanupExecutionCoordinator::StagedExecution{execution.draft, execution.items}));

    const CleanupExecutionResult result = coordinator->confirm();

    EXPECT_EQ(result.transaction.state, CleanupTransactionState::completed);
    EXPECT_EQ(result.receipt.processedItemCount, 3);
    // The coordinator's own first progress, the service's first report, then one per item.
    EXPECT_EQ(noticeKinds(),
              (std::vector<Kind>{Kind::staging, Kind::awaitingConfirmation, Kind::cleaning, Kind::cleaning,
                                 Kind::cleaning, Kind::cleaning, Kind::cleaning, Kind::completed}));
    // Taken after noticeKinds(), which locks the same mutex. From here on the notices are read
    // directly.
    std::lock_guard lock(noticesMutex);
    EXPECT_EQ(notices[1], State::awaitingConfirmation(summary));
    // The first cleaning notice already names the first item with every count at 0.
    EXPECT_EQ(notices[2],
              State::cleaning(
                  CleanupExecutionProgress{execution.draft.transaction.id, 0, 3, QStringLiteral("item-0"), 0, 0, 0}));
    EXPECT_EQ(notices.back(), State::completed(result));
    EXPECT_FALSE(coordinator->stagedExecution());
}

TEST_F(CleanupExecutionCoordinatorTest, ConfirmWithNoItemsSendsAnEmptyFirstProgress)
{
    // The coordinator from the constructor can be kept: it learns of a draft only through stage().
    execution = executionOf(0, root);
    coordinator->stage(execution.draft, execution.items);

    coordinator->confirm();

    std::lock_guard lock(noticesMutex);
    ASSERT_GE(notices.size(), 3u);
    // Follows the staging and awaitingConfirmation notices. With no items the total is 0 and there
    // is no next name, yet the run still goes on to completed.
    EXPECT_EQ(notices[2],
              State::cleaning(CleanupExecutionProgress{execution.draft.transaction.id, 0, 0, std::nullopt, 0, 0, 0}));
    EXPECT_EQ(notices.back().kind, Kind::completed);
}

TEST_F(CleanupExecutionCoordinatorTest, StageOutsideIdleIsRefusedWithoutAnyChange)
{
    struct Case {
        const char* name;
        std::function<void(CleanupExecutionCoordinatorTest&)> reach;
    };
    const Case cases[] = {
        {"awaiting confirmation", [](auto& t) { t.coordinator->stage(t.execution.draft, t.execution.items); }},
        {"completed",
         [](auto& t) {
             t.coordinator->stage(t.execution.draft, t.execution.items);
             t.coordinator->confirm();
         }},
        {"failed",
         [](auto& t) {
             // Two items for a draft of three make the stage fail, which is the shortest way to
             // the failed state.
             std::vector<CleanupExecutionItem> fewer(t.execution.items.begin(), t.execution.items.end() - 1);
             EXPECT_TRUE(failureOf([&] { t.coordinator->stage(t.execution.draft, fewer); }));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        execution = executionOf(3, root);
        notices.clear();
        rebuild();
        c.reach(*this);
        const State before = coordinator->state();
        const std::size_t noticesBefore = noticeCount();
        // The database outlives rebuild() and keeps the transactions of earlier cases, so the
        // count is compared with its earlier value and not with zero.
        const std::size_t transactionsBefore = database->transactions().size();
        // A sound pair under a usable root, so the refusal can come only from the coordinator's
        // state.
        const Execution other = executionOf(2, root);

        EXPECT_EQ(failureOf([&] { coordinator->stage(other.draft, other.items); }), notReady);

        EXPECT_EQ(coordinator->state(), before);
        EXPECT_EQ(noticeCount(), noticesBefore);
        EXPECT_EQ(database->transactions().size(), transactionsBefore);
    }
}

TEST_F(CleanupExecutionCoordinatorTest, ItemsThatDoNotMatchTheDraftFailTheStageAndStoreNothing)
{
    struct Case {
        const char* name;
        std::function<void(Execution&)> change;
    };
    // A second root that really exists, so the cases that use it fail because the ids disagree and
    // not because the folder is unusable.
    const AuthorizedScanRoot otherRoot = roots.addRoot(dir.makeDirectory("Other"));
    // Each case spoils one thing in an otherwise sound set. The duplicate id keeps the count at
    // three, so comparing sizes alone would miss it, and the two size cases are off by a single
    // byte.
    const Case cases[] = {
        {"two items with one record id", [](Execution& e) { e.items[1].record.id = e.items[0].record.id; }},
        {"an item too few", [](Execution& e) { e.items.pop_back(); }},
        {"an item too many", [](Execution& e) { e.items.push_back(e.items.front()); }},
        {"a draft item without its record", [](Execution& e) { e.items[2].record.id = QStringLiteral("elsewhere"); }},
        {"the record's root differs", [&](Execution& e) { e.items[1].record.authorizedRootIdentifier = otherRoot.id; }},
        {"the item's grant differs", [&](Execution& e) { e.items[1].authorizedRoot = otherRoot; }},
        {"the scan differs", [](Execution& e) { e.items[0].record.scanIdentifier = QUuid::createUuid(); }},
        {"the relative path differs", [](Execution& e) { e.items[0].record.relativePath += QStringLiteral("x"); }},
        {"the logical size differs", [](Execution& e) { ++e.items[2].record.logicalSize; }},
        {"the allocated size differs", [](Execution& e) { --e.items[2].record.allocatedSize; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Execution changed = executionOf(3, root);
        c.change(changed);
        notices.clear();
        rebuild();

        EXPECT_EQ(failureOf([&] { coordinator->stage(changed.draft, changed.items); }), mismatch);

        // The comparison happens after staging has been announced, so a mismatch ends in failed
        // instead of leaving the coordinator idle.
        EXPECT_EQ(noticeKinds(), (std::vector<Kind>{Kind::staging, Kind::failed}));
        // The failure carries no transaction or receipt, because nothing had been stored by then.
        EXPECT_EQ(lastNotice(), State::failed(CleanupExecutionFailure{mismatch, std::nullopt, std::nullopt}));
        EXPECT_TRUE(database->transactions().empty());
    }
}

TEST_F(CleanupExecutionCoordinatorTest, AFolderThatIsNoLongerUsableFailsTheStageAndGivesAccessBack)
{
    struct Case {
        const char* name;
        std::function<void(CleanupExecutionCoordinatorTest&, const QString& folder)> breakFolder;
        QString message;
    };
    const AuthorizedRootError unresolvable(AuthorizedRootError::Case::bookmarkCouldNotBeResolved);
    const Case cases[] = {
        {"the folder became a file",
         [](auto& t, const QString& folder) {
             // The folder was sound when the root was granted; it is replaced at the same path
             // afterwards, so the check has to look at the disk again while staging.
             QDir(folder).removeRecursively();
             t.dir.writeFile(QDir(t.dir.path()).relativeFilePath(folder), "x");
         },
         mismatch},
        {"the folder became a symbolic link",
         [](auto& t, const QString& folder) {
             QDir(folder).removeRecursively();
             // The link leads to a real directory, so a check that follows links would accept it.
             test::makeLink(folder, t.dir.makeDirectory("Target"));
         },
         mismatch},
        {"the grant no longer resolves", [&](auto& t, const QString&) { t.roots.failure = unresolvable; },
         unresolvable.description()},
    };
    int caseNumber = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own path, such as Case1/Root and then Case2/Root, because the case
        // before may have left a file or a link at its path.
        const QString folder = dir.makeDirectory(QStringLiteral("Case%1/Root").arg(++caseNumber));
        // The failure set by a case and both counters live in the shared fake, so they are cleared
        // before the next root is added.
        roots.failure.reset();
        roots.resolveCount = roots.stopCount = 0;
        root = roots.addRoot(folder, /*securityScoped=*/true);
        execution = executionOf(2, root);
        notices.clear();
        rebuild();
        c.breakFolder(*this, folder);

        EXPECT_EQ(failureOf([&] { coordinator->stage(execution.draft, execution.items); }), c.message);

        EXPECT_EQ(coordinator->state().kind, Kind::failed);
        EXPECT_EQ(coordinator->state().failure->message, c.message);
        EXPECT_TRUE(database->transactions().empty());
        EXPECT_EQ(roots.resolveCount, 1);
        // Access that was opened must be given back even though the stage fails: one resolve, one
        // stop. A grant that does not resolve opened nothing, so there is nothing to stop.
        EXPECT_EQ(roots.stopCount, roots.failure ? 0 : 1);
    }
}

TEST_F(CleanupExecutionCoordinatorTest, FiftyItemsUnderOneFolderResolveItOnce)
{
    // All fifty records share one root id, so the folder has to be resolved per distinct root and
    // not per item.
    execution = executionOf(50, root);

    coordinator->stage(execution.draft, execution.items);

    EXPECT_EQ(roots.resolveCount, 1);
    EXPECT_EQ(coordinator->state().kind, Kind::awaitingConfirmation);
}

TEST_F(CleanupExecutionCoordinatorTest, AStoreFailureWhileStagingLeavesTheRecordsTheTableSays)
{
    struct Case {
        const char* name;
        bool failCreate;
        int failingUpdateNumber;
        std::optional<CleanupTransactionState> storedState;
        bool storedCompletion;
        // What the thrown-away stage reports, which can differ from what the database holds.
        std::optional<CleanupTransactionState> reportedState; // none: the failure carries no records
    };
    // Staging creates the transaction as reviewing, then updates it twice: to preflighting and to
    // awaitingConfirmation. When the second update is refused, a third one marks the stored
    // transaction failed; it goes through because only update number 2 is scripted to fail.
    const Case cases[] = {
        {"storing the draft fails", true, 0, std::nullopt, false, std::nullopt},
        {"the first update fails", false, 1, CleanupTransactionState::reviewing, false, std::nullopt},
        {"the second update fails", false, 2, CleanupTransactionState::failed, true,
         CleanupTransactionState::preflighting},
    };
    const QString refused = StoreFault().description();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        execution = executionOf(2, root);
        store->failCreate = c.failCreate;
        store->failingUpdateNumber = c.failingUpdateNumber;
        // The store is shared by the cases, so the count starts again for failingUpdateNumber to
        // mean this case's calls.
        store->updateCount = 0;
        notices.clear();
        rebuild();

        EXPECT_EQ(failureOf([&] { coordinator->stage(execution.draft, execution.items); }), refused);

        ASSERT_EQ(stored().has_value(), c.storedState.has_value());
        if (c.storedState) {
            EXPECT_EQ(stored()->state, *c.storedState);
            // A stored completion time comes from the coordinator's clock, as the service has not
            // run.
            EXPECT_EQ(stored()->completedAt, c.storedCompletion ? std::optional(at(2, 8)) : std::nullopt);
            EXPECT_EQ(database->receipt(execution.draft.transaction.id)->completedAt, stored()->completedAt);
        }
        const CleanupExecutionFailure failure = *coordinator->state().failure;
        EXPECT_EQ(failure.message, refused);
        ASSERT_EQ(failure.transaction.has_value(), c.reportedState.has_value());
        EXPECT_EQ(failure.receipt.has_value(), c.reportedState.has_value());
        if (c.reportedState) {
            EXPECT_EQ(failure.transaction->state, *c.reportedState);
            // The reported transaction is still the preflighting one without a completion time,
            // while the reported receipt already carries at(2, 8).
            EXPECT_FALSE(failure.transaction->completedAt);
            EXPECT_EQ(failure.receipt->completedAt, at(2, 8));
        }
        EXPECT_FALSE(coordinator->stagedExecution());
    }
}

TEST_F(CleanupExecutionCoordinatorTest, ConfirmAndResetRefuseTheWrongStates)
{
    EXPECT_EQ(failureOf([&] { coordinator->confirm(); }), notReady);
    EXPECT_TRUE(notices.empty());

    coordinator->stage(execution.draft, execution.items);
    const std::size_t staged = noticeCount();
    // The refused reset must leave the staged cleanup intact; the confirm that follows depends on
    // it.
    EXPECT_EQ(failureOf([&] { coordinator->reset(); }), notReady);
    EXPECT_EQ(noticeCount(), staged);
    EXPECT_EQ(coordinator->state().kind, Kind::awaitingConfirmation);

    coordinator->confirm();
    const std::size_t confirmed = noticeCount();
    EXPECT_EQ(failureOf([&] { coordinator->confirm(); }), notReady);
    EXPECT_EQ(noticeCount(), confirmed);
    // The second confirm is turned away before it reaches the service, so the items are not run
    // twice.
    EXPECT_EQ(service->runCount, 1);
}

TEST_F(CleanupExecutionCoordinatorTest, AStopOutsideCleaningChangesNothing)
{
    struct Case {
        const char* name;
        std::function<void(CleanupExecutionCoordinatorTest&)> reach;
    };
    const Case cases[] = {
        {"idle", [](auto&) {}},
        {"awaiting confirmation", [](auto& t) { t.coordinator->stage(t.execution.draft, t.execution.items); }},
        {"completed",
         [](auto& t) {
             t.coordinator->stage(t.execution.draft, t.execution.items);
             t.coordinator->confirm();
         }},
        {"failed",
         [](auto& t) {
             // One item for a draft of two is a mismatch, so the stage fails; the returned text is
             // of no interest here.
             t.execution.items.pop_back();
             failureOf([&] { t.coordinator->stage(t.execution.draft, t.execution.items); });
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        execution = executionOf(2, root);
        notices.clear();
        rebuild();
        c.reach(*this);
        const State before = coordinator->state();
        const std::size_t noticesBefore = noticeCount();

        coordinator->requestStop();

        EXPECT_EQ(coordinator->state(), before);
        EXPECT_EQ(noticeCount(), noticesBefore);
        // The service reads this same flag between items, so a request outside cleaning must not
        // leave it set.
        EXPECT_FALSE(stop->isStopRequested());
    }
}

TEST_F(CleanupExecutionCoordinatorTest, AStopWhileStagingOrStoppingIsIgnored)
{
    // The request is made on the staging thread, from inside stage() itself, so requestStop() must
    // be callable while a stage is under way.
    duringStaging = [this] { coordinator->requestStop(); };
    coordinator->stage(execution.draft, execution.items);
    EXPECT_EQ(noticeKinds(), (std::vector<Kind>{Kind::staging, Kind::awaitingConfirmation}));
    duringStaging = nullptr;

    std::size_t stoppingNotices = 0;
    service->afterItem = [&](qint64 handled) {
        if (handled != 1)
            return;
        // The first request may send a notice, as it changes the state; the second finds the
        // coordinator already stopping and must add none.
        coordinator->requestStop();
        stoppingNotices = noticeCount();
        coordinator->requestStop();
        EXPECT_EQ(noticeCount(), stoppingNotices);
    };
    coordinator->confirm();
    // Shows that the hook really ran, since otherwise the comparison inside it would have checked
    // nothing.
    EXPECT_GT(stoppingNotices, 0u);
}

TEST_F(CleanupExecutionCoordinatorTest, AStopDuringCleaningFinishesTheItemInHandAndCompletes)
{
    coordinator->stage(execution.draft, execution.items);
    service->afterItem = [this](qint64 handled) {
        if (handled == 1)
            coordinator->requestStop();
    };

    const CleanupExecutionResult result = coordinator->confirm();

    const QUuid id = execution.draft.transaction.id;
    const CleanupExecutionProgress afterFirst{id, 1, 3, QStringLiteral("item-1"), 1, 0, 0};
    const CleanupExecutionProgress last{id, 3, 3, std::nullopt, 1, 2, 0};
    std::lock_guard lock(noticesMutex);
    // The stop is announced at once with the progress of the first item. The two skipped items
    // then arrive together in one report, 3 of 3 with 1 processed and 2 skipped, before completed.
    const std::vector<State> tail(notices.end() - 4, notices.end());
    EXPECT_EQ(tail,
              (std::vector<State>{State::cleaning(afterFirst), State::stoppingAfterCurrentItem(afterFirst),
                                  State::stoppingAfterCurrentItem(last), State::completed(result)}));
    EXPECT_EQ(result.receipt.skippedItemCount, 2);
    EXPECT_EQ(result.transaction.state, CleanupTransactionState::completed);
}

TEST_F(CleanupExecutionCoordinatorTest, AStopRequestedDuringTheFirstCleaningNoticeStillStops)
{
    coordinator->stage(execution.draft, execution.items);
    // The request comes from another thread while the notice is being delivered; the service
    // starts its items only once that request has been served.
    std::promise<void> stopServed;
    std::thread requester;
    // More than one notice can carry 0 completed items. joinable() keeps a second one from
    // assigning over the running thread, which would end the program.
    onNotice = [&](const State& state) {
        if (state.kind == Kind::cleaning && state.progress->completedItemCount == 0 && !requester.joinable())
            requester = std::thread([&] {
                coordinator->requestStop();
                stopServed.set_value();
            });
    };
    // std::function needs a callable that can be copied and a plain future cannot be, hence
    // share(). The wait comes before the service reads the transaction, so the stop is set before
    // its first item.
    service->beforeRun = [future = stopServed.get_future().share()] { future.wait(); };

    const CleanupExecutionResult result = coordinator->confirm();
    // A std::thread must be joined before it is destroyed, and after this no other thread touches
    // the coordinator.
    requester.join();

    // The first item is handled in spite of the early stop, so 1 of 3 is processed and 2 are
    // skipped.
    EXPECT_EQ(result.receipt.processedItemCount, 1);
    EXPECT_EQ(result.receipt.skippedItemCount, 2);
    EXPECT_EQ(coordinator->state(), State::completed(result));
}

TEST_F(CleanupExecutionCoordinatorTest, AServiceFailureEndsFailedWithTheRecordsAsStored)
{
    const QString serviceMessage =
        CleanupExecutionError(CleanupExecutionError::Case::persistenceFailedAfterMove).description();
    const QString itemSetMismatch = CleanupExecutionError(CleanupExecutionError::Case::itemSetMismatch).description();
    struct Case {
        const char* name;
        std::function<void(CleanupExecutionCoordinatorTest&)> arrange;
        QString message;
        std::optional<CleanupTransactionState> reportedState;
        std::optional<QDateTime> reportedCompletion;
        bool receiptReported;
        // Calls to updateTransaction made during confirm(), including a refused one.
        int coordinatorWrites;
    };
    const Case cases[] = {
        {"before the service wrote anything",
         [](auto& t) {
             // The transaction is still awaitingConfirmation when the service throws, so the
             // coordinator marks it failed itself: one write, stamped at(2, 8).
             t.service->beforeRun = [] { throw CleanupExecutionError(CleanupExecutionError::Case::itemSetMismatch); };
         },
         itemSetMismatch, CleanupTransactionState::failed, at(2, 8), true, 1},
        {"after the service stored failed itself",
         [](auto& t) {
             t.service->afterCleaningStored = [&t](CleanupTransactionRecord transaction, CleanupReceiptRecord receipt) {
                 transaction.state = CleanupTransactionState::failed;
                 transaction.completedAt = receipt.completedAt = at(2, 9);
                 // Written straight to the database, so it is not counted. The coordinator finds
                 // the transaction already failed, adds no write and keeps the service's time,
                 // at(2, 9).
                 t.database->updateTransaction(transaction, receipt);
                 throw CleanupExecutionError(CleanupExecutionError::Case::persistenceFailedAfterMove);
             };
         },
         serviceMessage, CleanupTransactionState::failed, at(2, 9), true, 0},
        {"for a transaction the store no longer holds",
         [](auto& t) {
             // Only the transaction is hidden. The failure therefore still carries the receipt,
             // and with no transaction to mark there is no write.
             t.store->hideTransaction = true;
             t.service->beforeRun = [] {
                 throw CleanupExecutionError(CleanupExecutionError::Case::transactionUnavailable);
             };
         },
         CleanupExecutionError(CleanupExecutionError::Case::transactionUnavailable).description(), std::nullopt,
         std::nullopt, true, 0},
        {"when the records cannot be read",
         [](auto& t) {
             // With both reads refused there are no records to report, but the caller must still
             // get the service's error and not the store's.
             t.store->failReads = true;
             t.service->beforeRun = [] { throw CleanupExecutionError(CleanupExecutionError::Case::itemSetMismatch); };
         },
         itemSetMismatch, std::nullopt, std::nullopt, false, 0},
        {"when marking it failed is refused",
         [](auto& t) {
             // Staging has used updates 1 and 2, so number 3 is the one that would mark the
             // transaction failed. It is counted though refused, and the failure reports the
             // record as it stands: awaitingConfirmation with no completion time.
             t.store->failingUpdateNumber = 3;
             t.service->beforeRun = [] { throw CleanupExecutionError(CleanupExecutionError::Case::itemSetMismatch); };
         },
         itemSetMismatch, CleanupTransactionState::awaitingConfirmation, std::nullopt, true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        execution = executionOf(2, root);
        // A new wrapper clears every fault and the update count in one go; rebuild() then hands it
        // to the new coordinator.
        store = std::make_shared<ScriptedStore>(database);
        service->beforeRun = nullptr;
        service->afterCleaningStored = nullptr;
        rebuild();
        coordinator->stage(execution.draft, execution.items);
        // Arranged after staging, so the faults and hooks meet confirm() and not stage().
        c.arrange(*this);
        const int writesBefore = store->updateCount;

        EXPECT_EQ(failureOf([&] { coordinator->confirm(); }), c.message);

        EXPECT_EQ(store->updateCount - writesBefore, c.coordinatorWrites);
        const CleanupExecutionFailure failure = *coordinator->state().failure;
        EXPECT_EQ(failure.message, c.message);
        ASSERT_EQ(failure.transaction.has_value(), c.reportedState.has_value());
        ASSERT_EQ(failure.receipt.has_value(), c.receiptReported);
        if (c.reportedState) {
            EXPECT_EQ(failure.transaction->state, *c.reportedState);
            EXPECT_EQ(failure.transaction->completedAt, c.reportedCompletion);
            EXPECT_EQ(failure.receipt->completedAt, c.reportedCompletion);
            // The reported transaction has to equal the database's own record, not a copy from
            // before the failure.
            EXPECT_EQ(failure.transaction, stored());
        }
        EXPECT_FALSE(coordinator->stagedExecution());
    }
}

TEST_F(CleanupExecutionCoordinatorTest, ResetFromAFinalStateSendsOneIdleNoticeAndClearsTheStop)
{
    struct Case {
        const char* name;
        std::function<void(CleanupExecutionCoordinatorTest&)> reach;
    };
    const Case cases[] = {
        {"idle", [](auto&) {}},
        {"completed after a stop",
         [](auto& t) {
             t.coordinator->stage(t.execution.draft, t.execution.items);
             // Asks for a stop after the first item, so the second of the two is skipped and the
             // run ends as completed with the flag used.
             t.service->afterItem = [&t](qint64) { t.coordinator->requestStop(); };
             t.coordinator->confirm();
             t.service->afterItem = nullptr;
         }},
        {"failed",
         [](auto& t) {
             t.execution.items.pop_back();
             failureOf([&] { t.coordinator->stage(t.execution.draft, t.execution.items); });
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        execution = executionOf(2, root);
        notices.clear();
        rebuild();
        c.reach(*this);
        // Set directly on the controller, so that the idle and failed cases too have a flag for
        // reset() to clear.
        stop->requestStop();
        const std::size_t before = noticeCount();

        coordinator->reset();

        // Exactly one notice, even when the coordinator was idle already.
        EXPECT_EQ(noticeCount(), before + 1);
        EXPECT_EQ(lastNotice(), State::idle());
        EXPECT_FALSE(stop->isStopRequested());
        EXPECT_FALSE(coordinator->stagedExecution());
    }
}

TEST(TemporaryDirectoryCleanupExecutionCoordinator, StagesOnlyFoldersStrictlyBelowTheTemporaryFolder)
{
    struct Case {
        const char* name;
        const char* folder; // relative to the fixture; the temporary folder is "Temporary"
        bool staged;
    };
    // "TemporaryOther" begins with the same letters as "Temporary", so comparing path text without
    // a separator would accept it. "Temporary/Out" lies below by its path but leads to
    // TemporaryOther, so links have to be resolved before comparing.
    const Case cases[] = {
        {"a folder below it", "Temporary/Cleanup", true},
        {"the temporary folder itself", "Temporary", false},
        {"a folder beside it", "TemporaryOther", false},
        {"a folder reached through a link that leads out", "Temporary/Out", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::TemporaryDirectory dir;
        const QString temporary = dir.makeDirectory("Temporary");
        dir.makeDirectory("Temporary/Cleanup");
        dir.makeDirectory("TemporaryOther");
        test::makeLink(dir.filePath("Temporary/Out"), dir.filePath("TemporaryOther"));
        test::FakeRootAccess roots;
        const AuthorizedScanRoot root = roots.addRoot(dir.filePath(c.folder));
        const Execution execution = executionOf(1, root);
        const auto database = SQLiteRecoveryVaultStore::migrated(DatabaseQueue::inMemory());
        const auto stop = std::make_shared<CleanupStopController>();
        // Receives the fixture's folder as its temporary folder, so the test does not depend on
        // where the system keeps its own.
        TemporaryDirectoryCleanupExecutionCoordinator coordinator(
            database, std::make_shared<SimulatedCleanupService>(database, stop), stop, [] { return at(2, 8); }, {},
            roots.access(), temporary);

        const std::optional<QString> failure = failureOf([&] { coordinator.stage(execution.draft, execution.items); });

        if (c.staged) {
            EXPECT_FALSE(failure);
            // An accepted folder is also taken through confirm, to show that the variant completes
            // a run and does not just stage it.
            EXPECT_EQ(coordinator.confirm().transaction.state, CleanupTransactionState::completed);
        } else {
            EXPECT_EQ(failure, CoordinatorError(CoordinatorError::Case::unsafeTestLocation).description());
            EXPECT_EQ(coordinator.state().kind, Kind::failed);
            // The location is judged before the draft is stored, so a refused folder leaves no
            // record behind.
            EXPECT_TRUE(database->transactions().empty());
        }
    }
}

} // namespace
