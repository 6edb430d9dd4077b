/*
 * Drives the cleanup plan view model through loading, checking, ticking and preparing, with fakes
 * behind it. A load reads sessions and records from the store, publishes rows still marked as
 * checking, runs the preflight checks on a thread pool, then publishes the verdicts and the
 * default ticks. Preparing hands the ticked records to a preparation service away from the test
 * thread. The preflight and preparation fakes can hold a call at a gate, so a test can act while
 * work is under way; the gate has to open before anything waits for the pool. Results arrive
 * through the event loop, so tests run it before they look.
 */
#include "PlanTestSupport.h"

#include "access/AuthorizedScanRoot.h"
#include "cleanup/execution/CleanupTransactionPreparationService.h"
#include "cleanup/execution/PreparedCleanupTransaction.h"
#include "cleanup/plan/CleanupPlanRows.h"
#include "cleanup/plan/CleanupPlanViewModel.h"
#include "cleanup/preflight/CleanupPreflightService.h"
#include "cleanup/preflight/LocalCleanupPreflightService.h"
#include "cleanup/preflight/PreflightWorkers.h"
#include "cleanup/rules/BundledRuleProvider.h"
#include "platform/foundation/AppError.h"
#include "storage/FileInventoryStore.h"
#include "storage/StorageDirectoryNode.h"
#include "support/ItemModelCheck.h"
#include "support/TestConstants.h"

#include <QCoreApplication>
#include <QSignalSpy>
#include <QTest>
#include <QThreadPool>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>

using namespace corvane;
using namespace corvane::test;

namespace {

using corvane::test::waitMs;

// Thrown by the fake store when sessions() is told to fail. The load puts description() into the
// failed state, and the "store fails" case compares that text word for word.
class StoreClosedError final : public AppError {
public:
    QString description() const override { return QStringLiteral("The inventory is closed."); }
};

// Sessions newest first, each with its records; only the two reads the plan uses do anything.
class FakeInventoryStore final : public FileInventoryStore {
public:
    QList<InventoryScanSession> sessionList;
    QHash<QUuid, QList<FileInventoryRecord>> recordsBySession;
    bool failSessions = false;

    QUuid beginSession(const QUuid&, const QString&, const QDateTime&) override { return {}; }
    void appendRecords(const QList<FileInventoryRecord>&) override {}
    void storeDirectoryNodes(const QList<StorageDirectoryNode>&) override {}
    void completeSession(const QUuid&, InventoryScanStatus, qint64, qint64, const QDateTime&) override {}
    void saveVevirOduzSnapshot(const VevirOduzSnapshotMetadata&) override {}
    QList<InventoryScanSession> sessions() override
    {
        if (failSessions)
            throw StoreClosedError();
        return sessionList;
    }
    // A session without an entry yields an empty list, since QHash::value() returns a default
    // value for a missing key.
    QList<FileInventoryRecord> records(const QUuid& session) override { return recordsBySession.value(session); }
    QList<FileInventoryRecord> recordPage(const QUuid&, const std::optional<QString>&, const QString&, qint64,
                                          qint64) override
    {
        return {};
    }
    QList<StorageDirectoryNode> directoryNodes(const QUuid&) override { return {}; }

    void add(const QUuid& id, InventoryScanStatus status, QList<FileInventoryRecord> records)
    {
        InventoryScanSession session;
        session.id = id;
        session.authorizedRootIdentifier = planRootId();
        // Each added session starts a day before the one added before it: 1 March 2026, then 28
        // February, then 27 February. Tests therefore add the newest session first, which keeps
        // the list in its stated order.
        session.startedAt = QDateTime(QDate(2026, 3, 1), QTime(10, 0), Qt::UTC).addDays(-sessionList.size());
        session.status = status;
        // The list was passed by value, so stamping the session id does not touch the caller's
        // records. Writing to recordsBySession directly skips this step.
        for (FileInventoryRecord& record : records)
            record.scanIdentifier = id;
        sessionList.append(session);
        recordsBySession.insert(id, std::move(records));
    }
};

// Passes every record except the ones named in `blocked`; while closed, holds the checks of
// the records in `held` (of every record when `held` is empty) until opened.
class FakePreflightService final : public CleanupPreflightService {
public:
    QSet<QString> blocked;
    // Like `blocked`, this set is read on pool threads without the mutex, so a test fills it
    // before starting the load. The gate itself may change at any time through setOpen().
    QSet<QString> held;
    std::atomic<int> calls{0};
    std::atomic<int> running{0};
    std::atomic<int> mostAtOnce{0};

    CleanupPreflightReport check(const FileInventoryRecord& record, const AuthorizedScanRoot&) override
    {
        // Counted before the gate, so running == 1 tells a test that a check has been entered,
        // even if it is now held.
        const int now = ++running;
        int seen = mostAtOnce.load();
        // Raises the maximum without a lock. A failed exchange reloads `seen`, so the loop ends
        // when this thread has stored its value or another has stored one at least as large. With
        // 2 running and a maximum of 1, it stores 2.
        while (now > seen && !mostAtOnce.compare_exchange_weak(seen, now)) {}
        ++calls;
        if (held.isEmpty() || held.contains(record.id)) {
            std::unique_lock<std::mutex> lock(mutex_);
            // The condition is tested before sleeping and after each wake-up, so a gate that is
            // already open lets the check straight through and a spurious wake-up does not.
            gateChanged_.wait(lock, [this] { return open_; });
        }
        --running;
        if (blocked.contains(record.id))
            return planReport(record.id,
                              {failedCheck(PreflightCheckKind::rule, "No validated cleanup rule matches this item.")});
        return planReport(record.id, {passedCheck(PreflightCheckKind::rule)});
    }

    void setOpen(bool open)
    {
        {
            // Changing open_ under the mutex keeps a waiter from seeing it closed and then missing
            // the notification just before it falls asleep. All waiters are woken because several
            // checks may be held at once.
            const std::lock_guard<std::mutex> lock(mutex_);
            open_ = open;
        }
        gateChanged_.notify_all();
    }

private:
    std::mutex mutex_;
    std::condition_variable gateChanged_;
    bool open_ = true;
};

// Makes a draft of exactly the given records; can hold the call until the test lets it go.
class FakePreparationService final : public CleanupTransactionPreparationService {
public:
    std::atomic<int> calls{0};
    std::atomic<bool> entered{false};
    // Read without a lock by the thread that runs prepare(), so set it before calling
    // prepareCleanup().
    bool holds = false;

    PreparedCleanupTransaction prepare(const std::vector<FileInventoryRecord>& records,
                                       const InventoryScanSession& session, const QList<AuthorizedScanRoot>&,
                                       const QString& applicationVersion, DistributionEdition edition,
                                       std::stop_token) override
    {
        ++calls;
        // Set before the wait, so a test can see that the call has begun and change the model
        // while the draft is still outstanding.
        entered = true;
        if (holds) {
            std::unique_lock<std::mutex> lock(mutex_);
            released_.wait(lock, [this] { return release_; });
        }
        // One new transaction id is repeated in the receipt and in every item, and the items keep
        // the order and number of the records: two records give a planned count of 2 and two
        // items, each naming its record, root and path.
        PreparedCleanupTransaction draft;
        draft.transaction.id = QUuid::createUuid();
        draft.transaction.scanIdentifier = session.id;
        draft.transaction.plannedItemCount = static_cast<qint64>(records.size());
        draft.receipt.transactionIdentifier = draft.transaction.id;
        draft.receipt.applicationVersion = applicationVersion;
        draft.receipt.edition = edition;
        for (const FileInventoryRecord& record : records) {
            RecoveryVaultItemRecord item;
            item.id = QUuid::createUuid();
            item.transactionIdentifier = draft.transaction.id;
            item.inventoryRecordIdentifier = record.id;
            item.originalAuthorizedRootIdentifier = record.authorizedRootIdentifier;
            item.originalRelativePath = record.relativePath;
            draft.items.push_back(item);
        }
        return draft;
    }

    void release()
    {
        {
            const std::lock_guard<std::mutex> lock(mutex_);
            // Nothing sets this back, so a release that comes before the wait still lets that call
            // through, as it does any later one.
            release_ = true;
        }
        released_.notify_all();
    }

private:
    std::mutex mutex_;
    std::condition_variable released_;
    bool release_ = false;
};

// Every call gives the same values, so a root handed to the model compares equal to one built
// afresh for the expectation. Its id is also the one the fake store puts on its sessions.
AuthorizedScanRoot planRoot()
{
    AuthorizedScanRoot root;
    root.id = planRootId();
    root.displayName = QStringLiteral("Home");
    root.addedAt = QDateTime(QDate(2026, 1, 1), QTime(0, 0), Qt::UTC);
    return root;
}

QStringList itemIds(const CleanupPlanViewModel& model)
{
    QStringList ids;
    for (const CleanupPlanItem& item : model.items())
        ids.append(item.id());
    return ids;
}

const QString cacheRule = QStringLiteral("general.application-cache.v1");
const QString logsRule = QStringLiteral("general.old-logs.v1");

class CleanupPlanViewModelTest : public ::testing::Test {
protected:
    // A null service is replaced by the fixture's fake, so a test that wants the model's own
    // default has to construct the model itself. The current `store` is handed over here, so a
    // test that swaps the store does so before this call.
    void makeModel(std::shared_ptr<CleanupTransactionPreparationService> preparation = {},
                   std::shared_ptr<CleanupPreflightService> preflightService = {}, int processors = 2,
                   CleanupPlanViewModel::MakeWorker makeWorker = {})
    {
        if (!preparation)
            preparation = preparationService;
        if (!preflightService)
            preflightService = preflight;
        // Judges the row changes of the previous model before replacing it, so a test that makes
        // several models in a loop has each of them checked.
        dropModel();
        model = std::make_unique<CleanupPlanViewModel>(
            store, preflightService, preparation, QStringLiteral("1.0"), DistributionEdition::direct,
            [processors] { return processors; }, std::move(makeWorker), &pool);
        rowsCheck = std::make_unique<ItemModelCheck>(model->rows());
    }

    // Every change of the rows along the way must have been one the model tester accepts.
    void dropModel()
    {
        // There is no check to read when no model was made, or when a test built its model without
        // makeModel().
        if (rowsCheck) {
            EXPECT_TRUE(rowsCheck->failures().isEmpty()) << rowsCheck->text();
        }
        // Released before the model because it was built on the rows obtained from that model.
        rowsCheck.reset();
        model.reset();
    }

    // Whatever the pool was doing has finished and handed its results to the event loop, which
    // has delivered them: anything that was going to arrive has arrived.
    void settle()
    {
        // This waits without a time limit and blocks the event loop meanwhile, so any gate must be
        // open before settle() is called. The order of the two steps matters: work that ends
        // during the wait posts its results first, and the flush then delivers them. Flushing
        // first would leave those results in the queue.
        pool.waitForDone();
        QCoreApplication::sendPostedEvents();
    }

    // Loads and waits until the plan settles: empty, failed, or every row checked.
    void load(const QSet<QString>& excluded = {}, const QSet<QString>& rules = {cacheRule},
              const QList<AuthorizedScanRoot>& roots = {planRoot()})
    {
        model->loadPlan(roots, excluded, rules);
        // A failed assertion leaves only this helper, and the calling test carries on with a plan
        // that has not settled. The state becomes loaded while the rows are still being checked,
        // so the condition also asks for !isChecking(); otherwise tests would read verdicts and
        // ticks too early.
        ASSERT_TRUE(QTest::qWaitFor(
            [this] {
                const auto kind = model->state().kind();
                return kind == CleanupPlanLoadState::Case::empty || kind == CleanupPlanLoadState::Case::failed
                    || (kind == CleanupPlanLoadState::Case::loaded && !model->isChecking());
            },
            waitMs));
    }

    std::shared_ptr<FakeInventoryStore> store = std::make_shared<FakeInventoryStore>();
    std::shared_ptr<FakePreflightService> preflight = std::make_shared<FakePreflightService>();
    std::shared_ptr<FakePreparationService> preparationService = std::make_shared<FakePreparationService>();
    // Declared after the fakes and so destroyed before them. Its destructor waits for running
    // work, which is why TearDown() opens both gates first: a check still held would block that
    // wait for good.
    QThreadPool pool;
    std::unique_ptr<CleanupPlanViewModel> model;
    std::unique_ptr<ItemModelCheck> rowsCheck;

    // A failed test may leave a check or a preparation waiting; let them go so the process can end.
    void TearDown() override
    {
        preflight->setOpen(true);
        preparationService->release();
        dropModel();
    }
};

// Categories come first, then size from large to small, then names with their numbers compared as
// numbers, so file9 precedes file10 although plain text order would reverse them. The two records
// of size 20 in category "a" are expected in the order the store gave them.
TEST_F(CleanupPlanViewModelTest, OrdersByCategoryThenLargestFirst)
{
    store->add(planScanId(), InventoryScanStatus::completed,
               {planRecord(QStringLiteral("b"), QStringLiteral("b"), 5),
                planRecord(QStringLiteral("a10"), QStringLiteral("a"), 10),
                planRecord(QStringLiteral("a20"), QStringLiteral("a"), 20),
                planRecord(QStringLiteral("file10"), QStringLiteral("file10"), 1),
                planRecord(QStringLiteral("file9"), QStringLiteral("file9"), 1),
                planRecord(QStringLiteral("a20-second"), QStringLiteral("a"), 20)});
    makeModel();
    load();

    EXPECT_EQ(itemIds(*model),
              (QStringList{QStringLiteral("a20"), QStringLiteral("a20-second"), QStringLiteral("a10"),
                           QStringLiteral("b"), QStringLiteral("file9"), QStringLiteral("file10")}));
}

TEST_F(CleanupPlanViewModelTest, PublishesTheCheckedCountOncePerBatch)
{
    QList<FileInventoryRecord> records;
    // One record more than a batch of 400, so the load needs a full batch and a second batch of
    // one: the counts are 400 and 401. A count sent per record would give 401 events instead of
    // two.
    for (int index = 0; index < 401; ++index)
        records.append(planRecord(QStringLiteral("r%1").arg(index)));
    store->add(planScanId(), InventoryScanStatus::completed, records);
    makeModel();

    // What an observer sees, in order: the rows all checking, one count per batch, the final rows.
    QStringList events;
    QObject::connect(model.get(), &CleanupPlanViewModel::checkedItemCountChanged, model.get(), [&] {
        // The suffix records whether checking had already ended when the count was announced.
        // Neither expected count carries " done", so an observer of count 401 must still find
        // isChecking() true; the final rows follow afterwards.
        events.append(
            QStringLiteral("count %1%2").arg(model->checkedItemCount()).arg(model->isChecking() ? "" : " done"));
    });
    QObject::connect(model.get(), &CleanupPlanViewModel::itemsChanged, model.get(),
                     [&] { events.append(QStringLiteral("rows")); });
    load();

    EXPECT_EQ(events,
              (QStringList{QStringLiteral("rows"), QStringLiteral("count 400"), QStringLiteral("count 401"),
                           QStringLiteral("rows")}));
    EXPECT_EQ(preflight->mostAtOnce.load(), 1); // one worker: the batches ran one after the other
    EXPECT_EQ(preflight->calls.load(), 401);
    EXPECT_EQ(model->selectedItemIdentifiers().size(), 401);
}

TEST_F(CleanupPlanViewModelTest, RecordWithoutItsRootIsUnavailableAndNeverTicked)
{
    FileInventoryRecord orphan = planRecord(QStringLiteral("orphan"));
    // A random id matches none of the roots given to load(), which holds planRoot() alone.
    orphan.authorizedRootIdentifier = QUuid::createUuid();
    store->add(planScanId(), InventoryScanStatus::completed, {planRecord(QStringLiteral("kept")), orphan});
    makeModel();
    load();

    ASSERT_EQ(model->items().size(), 2);
    for (const CleanupPlanItem& item : model->items()) {
        if (item.id() == QLatin1String("orphan")) {
            EXPECT_EQ(item.safety,
                      CleanupPlanSafetyState::unavailable(
                          QStringLiteral("The saved folder authorization is unavailable. Choose the folder again.")));
        } else {
            EXPECT_EQ(item.safety.kind(), CleanupPlanSafetyState::Case::passed);
        }
    }
    EXPECT_EQ(model->selectedItemIdentifiers(), QSet<QString>{QStringLiteral("kept")});
    EXPECT_EQ(preflight->calls.load(), 1); // the orphan was never checked
}

TEST_F(CleanupPlanViewModelTest, DefaultTicksArePassedItemsOfSelectedRules)
{
    // A default tick needs both a passed check and a selected rule. The first record has both, the
    // second passes under a rule that was not selected, and the third has the selected rule but is
    // blocked. The checked count is still 3, because a blocked item has been checked too.
    store->add(
        planScanId(), InventoryScanStatus::completed,
        {planRecord(QStringLiteral("passed-selected")),
         planRecord(QStringLiteral("passed-other-rule"), QStringLiteral("cache"), 10, QStringLiteral("low"), logsRule),
         planRecord(QStringLiteral("blocked-selected"))});
    preflight->blocked = {QStringLiteral("blocked-selected")};
    makeModel();
    load();

    EXPECT_EQ(model->selectedItemIdentifiers(), QSet<QString>{QStringLiteral("passed-selected")});
    EXPECT_EQ(model->checkedItemCount(), 3);
    EXPECT_EQ(model->state(), CleanupPlanLoadState::loaded());
}

// The newest session is still scanning and is skipped. The next is completed but holds nothing
// eligible: a high risk, a record without a rule, and "Low", which fails because the risk text is
// compared with its case. The search goes on to the limited session, which counts as finished;
// there "moderate" is kept and "protected" is dropped.
TEST_F(CleanupPlanViewModelTest, UsesTheNewestFinishedSessionWithEligibleRecords)
{
    const QUuid scanning = QUuid::createUuid();
    const QUuid ineligible = QUuid::createUuid();
    const QUuid older = QUuid::createUuid();
    store->add(scanning, InventoryScanStatus::scanning, {planRecord(QStringLiteral("in-running-scan"))});
    store->add(ineligible, InventoryScanStatus::completed,
               {planRecord(QStringLiteral("high"), QStringLiteral("c"), 1, QStringLiteral("high")),
                planRecord(QStringLiteral("no-rule"), QStringLiteral("c"), 1, QStringLiteral("low"), std::nullopt),
                planRecord(QStringLiteral("capital-low"), QStringLiteral("c"), 1, QStringLiteral("Low"))});
    store->add(older, InventoryScanStatus::limited,
               {planRecord(QStringLiteral("moderate"), QStringLiteral("c"), 2, QStringLiteral("moderate")),
                planRecord(QStringLiteral("protected"), QStringLiteral("c"), 1, QStringLiteral("protected"))});
    makeModel();
    load();

    ASSERT_TRUE(model->session().has_value());
    EXPECT_EQ(model->session()->id, older);
    EXPECT_EQ(itemIds(*model), QStringList{QStringLiteral("moderate")});
}

TEST_F(CleanupPlanViewModelTest, ExcludedPrefixesMatchWholeComponents)
{
    const auto at = [](const char* id, const char* path) {
        FileInventoryRecord record = planRecord(QString::fromLatin1(id));
        record.relativePath = QString::fromLatin1(path);
        return record;
    };
    // Excluding Caches/App removes that path and whatever lies below it. Caches/AppOld/data begins
    // with the same characters but has a different component, so a bare prefix comparison would
    // wrongly drop it.
    store->add(planScanId(), InventoryScanStatus::completed,
               {at("equal", "Caches/App"), at("below", "Caches/App/data"), at("longer-name", "Caches/AppOld/data"),
                at("shorter-name", "Caches/Ap"), at("elsewhere", "Logs/App")});
    makeModel();
    load({QStringLiteral("Caches/App")});

    QStringList ids = itemIds(*model);
    // Sorted because this test is about which records remain, not about the order of the plan.
    ids.sort();
    EXPECT_EQ(
        ids, (QStringList{QStringLiteral("elsewhere"), QStringLiteral("longer-name"), QStringLiteral("shorter-name")}));
}

TEST_F(CleanupPlanViewModelTest, EmptyAndFailedPlans)
{
    struct Case {
        const char* name;
        std::function<void(FakeInventoryStore&)> arrange;
        QSet<QString> excluded;
        CleanupPlanLoadState expected;
        bool hasSession;
    };
    // An empty plan can still have a session. When the excluded folders remove every eligible
    // record, the session that held them stays available, whereas with no finished scan there is
    // none.
    const Case cases[] = {
        {"no sessions", [](FakeInventoryStore&) {}, {}, CleanupPlanLoadState::empty(), false},
        {"only a running scan",
         [](FakeInventoryStore& s) {
             s.add(planScanId(), InventoryScanStatus::scanning, {planRecord(QStringLiteral("x"))});
         },
         {},
         CleanupPlanLoadState::empty(),
         false},
        {"every eligible record pinned",
         [](FakeInventoryStore& s) {
             s.add(planScanId(), InventoryScanStatus::completed, {planRecord(QStringLiteral("x"))});
         },
         {QStringLiteral("Library")},
         CleanupPlanLoadState::empty(),
         true},
        {"store fails",
         [](FakeInventoryStore& s) { s.failSessions = true; },
         {},
         CleanupPlanLoadState::failed(QStringLiteral("The inventory is closed.")),
         false},
    };
    for (const Case& c : cases) {
        // Each case gets a new store, so records and the failure switch do not carry over. It is
        // filled before makeModel() and load(), which then read from it.
        store = std::make_shared<FakeInventoryStore>();
        c.arrange(*store);
        makeModel();
        load(c.excluded);
        EXPECT_EQ(model->state(), c.expected) << c.name;
        EXPECT_EQ(model->session().has_value(), c.hasSession) << c.name;
        EXPECT_TRUE(model->items().isEmpty()) << c.name;
        EXPECT_FALSE(model->isChecking()) << c.name;
    }
}

TEST(CleanupPlanWorkers, CountFollowsTheActiveProcessors)
{
    // One processor is left free and the count stops at 8: 4 gives 3, 9 gives 8 and 16 still gives
    // 8. Two processors would leave a single worker, which gains nothing side by side, so the
    // result is 0 there and below.
    const std::pair<int, int> cases[] = {{16, 8}, {10, 8}, {9, 8}, {4, 3}, {3, 2}, {2, 0}, {1, 0}, {0, 0}};
    const std::shared_ptr<LocalCleanupPreflightService> local = makeApplicationPreflightService();
    for (const auto& [processors, workers] : cases)
        EXPECT_EQ(sideBySidePreflightWorkerCount(*local, processors), workers) << processors;
}

TEST_F(CleanupPlanViewModelTest, LocalServiceIsReplacedByAPoolOfFreshWorkers)
{
    QList<FileInventoryRecord> records;
    for (int index = 0; index < 900; ++index)
        records.append(planRecord(QStringLiteral("r%1").arg(index)));
    store->add(planScanId(), InventoryScanStatus::completed, records);
    // This is the real local service rather than a fake, as in the worker count test above. With
    // four processors that count is 3, so the factory is expected to be called three times.
    auto local = std::make_shared<LocalCleanupPreflightService>(std::make_shared<BundledRuleProvider>());
    std::vector<std::shared_ptr<FakePreflightService>> made;
    makeModel({}, local, 4, [&made] {
        made.push_back(std::make_shared<FakePreflightService>());
        return made.back();
    });
    load();

    ASSERT_EQ(made.size(), 3u);
    // How the records are shared out depends on thread timing, so the test looks at the sum of the
    // workers' calls and not at each worker's part.
    int checked = 0;
    for (const auto& worker : made)
        checked += worker->calls.load();
    EXPECT_EQ(checked, 900); // the configured local service checked nothing itself
    EXPECT_EQ(model->checkedItemCount(), 900);
}

TEST_F(CleanupPlanViewModelTest, CancelledWhileCheckingKeepsRowsChecking)
{
    store->add(planScanId(), InventoryScanStatus::completed,
               {planRecord(QStringLiteral("one")), planRecord(QStringLiteral("two"))});
    // Closed before the load starts, so the first check is certain to be held. `held` is empty,
    // which makes the gate apply to every record.
    preflight->setOpen(false);
    makeModel();
    model->loadPlan({planRoot()}, {}, {cacheRule});
    // Both conditions are needed: the rows have been published as checking, and a worker is inside
    // a check that cancel() cannot interrupt at the gate.
    ASSERT_TRUE(QTest::qWaitFor([this] { return model->isChecking() && preflight->running.load() == 1; }, waitMs));

    QSignalSpy counts(model.get(), &CleanupPlanViewModel::checkedItemCountChanged);
    model->cancel();
    EXPECT_FALSE(model->isChecking());
    preflight->setOpen(true);
    settle(); // a stray batch result, were one still delivered, would have arrived now

    EXPECT_EQ(model->state(), CleanupPlanLoadState::loaded());
    // Cancelling ends the checking but keeps the loaded plan. Its rows stay in the checking state,
    // with no verdict, count or tick from the batch that finished afterwards.
    for (const CleanupPlanItem& item : model->items())
        EXPECT_EQ(item.safety, CleanupPlanSafetyState::checking());
    EXPECT_EQ(counts.count(), 0);
    EXPECT_TRUE(model->selectedItemIdentifiers().isEmpty());
}

TEST_F(CleanupPlanViewModelTest, PreparesTheTickedRecordsInPlanOrder)
{
    store->add(planScanId(), InventoryScanStatus::completed,
               {planRecord(QStringLiteral("small"), QStringLiteral("a"), 1),
                planRecord(QStringLiteral("large"), QStringLiteral("a"), 9),
                planRecord(QStringLiteral("unticked"), QStringLiteral("a"), 5)});
    makeModel();
    load();
    // The ticks are a set and carry no order, so the order expected below has to come from the
    // plan: "large" with 9 before "small" with 1. The default ticks are replaced, which leaves
    // "unticked" out.
    model->setSelectedItemIdentifiers({QStringLiteral("small"), QStringLiteral("large")});

    model->prepareCleanup({planRoot()});
    EXPECT_EQ(model->confirmationState(), CleanupConfirmationState::preparing());
    ASSERT_TRUE(QTest::qWaitFor(
        [this] { return model->confirmationState().kind() != CleanupConfirmationState::Case::preparing; }, waitMs));

    // Must hold before execution() is dereferenced below; on failure the message of the
    // confirmation state is printed to show why.
    ASSERT_EQ(model->confirmationState().kind(), CleanupConfirmationState::Case::ready)
        << model->confirmationFailureMessage().toStdString();
    const PreparedCleanupExecution& execution = *model->confirmationState().execution();
    ASSERT_EQ(execution.items.size(), 2u);
    EXPECT_EQ(execution.items[0].record.id, QStringLiteral("large"));
    EXPECT_EQ(execution.items[1].record.id, QStringLiteral("small"));
    EXPECT_EQ(execution.items[0].authorizedRoot, planRoot());
}

TEST_F(CleanupPlanViewModelTest, SelectionChangedDuringPreparationFails)
{
    store->add(planScanId(), InventoryScanStatus::completed,
               {planRecord(QStringLiteral("one")), planRecord(QStringLiteral("two"))});
    preparationService->holds = true;
    makeModel();
    load();
    ASSERT_EQ(model->selectedItemIdentifiers().size(), 2);

    model->prepareCleanup({planRoot()});
    // Waiting for `entered` makes sure the request already holds both ticked records. Changing the
    // ticks earlier could merely alter what is requested instead of making it out of date.
    ASSERT_TRUE(QTest::qWaitFor([this] { return preparationService->entered.load(); }, waitMs));
    model->setSelectedItemIdentifiers({QStringLiteral("one")});
    preparationService->release();
    ASSERT_TRUE(QTest::qWaitFor(
        [this] { return model->confirmationState().kind() != CleanupConfirmationState::Case::preparing; }, waitMs));

    // The fake returns a valid draft for both records, so the failure comes from the model
    // comparing the ticks when the draft arrives. Without that comparison the user could confirm
    // items that are no longer ticked.
    EXPECT_EQ(model->confirmationState(),
              CleanupConfirmationState::failed(
                  QStringLiteral("The selected items changed while the cleanup was being prepared.")));
    EXPECT_EQ(model->items().size(), 2); // the plan is left as it was
}

TEST_F(CleanupPlanViewModelTest, PrepareDoesNothingUnlessAPlanIsLoaded)
{
    makeModel();
    model->prepareCleanup({planRoot()}); // still loading: never loaded
    load(); // no sessions: empty
    // The spy starts after the first prepareCleanup(), so it covers the call on the empty plan.
    // The idle state and the call count of 0 at the end cover both.
    QSignalSpy confirmations(model.get(), &CleanupPlanViewModel::confirmationStateChanged);
    model->prepareCleanup({planRoot()});
    settle();

    EXPECT_EQ(confirmations.count(), 0);
    EXPECT_EQ(model->confirmationState(), CleanupConfirmationState::idle());
    EXPECT_EQ(preparationService->calls.load(), 0);
}

TEST_F(CleanupPlanViewModelTest, EmptySelectionIsRefusedByTheDefaultPreparation)
{
    store->add(planScanId(), InventoryScanStatus::completed, {planRecord(QStringLiteral("one"))});
    // Built directly because makeModel() would replace the null preparation service with the fake,
    // which accepts an empty list. No row check is attached to this model, and dropModel() allows
    // for that.
    model = std::make_unique<CleanupPlanViewModel>(store, preflight, nullptr, QStringLiteral("1.0"),
                                                   DistributionEdition::direct);
    load();
    model->setSelectedItemIdentifiers({});
    model->prepareCleanup({planRoot()});
    ASSERT_TRUE(QTest::qWaitFor(
        [this] { return model->confirmationState().kind() != CleanupConfirmationState::Case::preparing; }, waitMs));

    EXPECT_EQ(model->confirmationState(),
              CleanupConfirmationState::failed(
                  QStringLiteral("Select at least one eligible item before reviewing the confirmation.")));
}

TEST_F(CleanupPlanViewModelTest, NewerLoadDropsTheOlderOnesResults)
{
    store->add(planScanId(), InventoryScanStatus::completed, {planRecord(QStringLiteral("old"))});
    // Holding just this record lets the newer load's check of "new" pass while the gate is still
    // closed for the older one.
    preflight->held = {QStringLiteral("old")};
    preflight->setOpen(false);
    makeModel();
    model->loadPlan({planRoot()}, {}, {cacheRule});
    // By now the older load has read its records and is inside a check, so replacing the store's
    // records affects just the newer load.
    ASSERT_TRUE(QTest::qWaitFor([this] { return preflight->running.load() == 1; }, waitMs));

    // The older load is stuck in its check; the newer one sees a new plan and finishes first.
    store->recordsBySession[planScanId()] = {planRecord(QStringLiteral("new"))};
    // No rule is selected here, so "new" passes its check but is not ticked. Any tick found at the
    // end could therefore only have come from the older load, which had the cache rule selected.
    load({}, {});
    ASSERT_EQ(itemIds(*model), QStringList{QStringLiteral("new")});

    QSignalSpy counts(model.get(), &CleanupPlanViewModel::checkedItemCountChanged);
    QSignalSpy rows(model.get(), &CleanupPlanViewModel::itemsChanged);
    preflight->setOpen(true);
    settle(); // the older result, were it still delivered, would have arrived now

    EXPECT_EQ(counts.count(), 0);
    EXPECT_EQ(rows.count(), 0);
    EXPECT_EQ(itemIds(*model), QStringList{QStringLiteral("new")});
    EXPECT_TRUE(model->selectedItemIdentifiers().isEmpty()); // the older load's ticks never arrived
}

TEST_F(CleanupPlanViewModelTest, AViewModelGoneWhileItsChecksRunIsNotCalledBack)
{
    store->add(planScanId(), InventoryScanStatus::completed, {planRecord(QStringLiteral("held"))});
    preflight->setOpen(false);
    makeModel();
    model->loadPlan({planRoot()}, {}, {cacheRule});
    ASSERT_TRUE(QTest::qWaitFor([this] { return preflight->running.load() == 1; }, waitMs));

    // The model goes while its check is held on the pool. The fixture still owns the preflight
    // fake and the pool, so the check can finish once the gate opens.
    dropModel();
    preflight->setOpen(true);
    settle(); // the finished batch's result reaches the event loop and finds nobody
    // Shows that the held check really ran to its end, so its result had been produced after the
    // model was gone.
    EXPECT_EQ(preflight->running.load(), 0);
}

} // namespace
