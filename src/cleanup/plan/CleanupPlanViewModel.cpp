/*
 * Finds the records of a plan, checks them in batches and prepares the ticked ones, with slow work
 * on a thread pool and view model state changed on the GUI thread. `loadPlan` queues the search,
 * `receivePlanSource` publishes the rows and starts the first batches, and `receiveBatch` stores
 * verdicts and refills until `finishChecks` publishes them together. `prepareCleanup` is a
 * separate chain with its own stop source. Each chain is identified by a shared pointer held by
 * its callbacks; a result whose pointer is no longer the member's is dropped, so signal handlers
 * may cancel or restart between steps.
 */
#include "cleanup/plan/CleanupPlanViewModel.h"

#include "access/AuthorizedScanRoot.h"
#include "cleanup/execution/LocalCleanupTransactionPreparationService.h"
#include "cleanup/execution/PreparedCleanupExecutionError.h"
#include "cleanup/plan/CleanupPlanRows.h"
#include "cleanup/plan/CleanupWorkPool.h"
#include "cleanup/preflight/LocalCleanupPreflightService.h"
#include "cleanup/preflight/PreflightWorkers.h"
#include "platform/concurrency/BackgroundThreadPriority.h"
#include "platform/concurrency/GuiThread.h"
#include "platform/foundation/AppError.h"
#include "platform/foundation/StandardCompare.h"
#include "storage/FileInventoryStore.h"

#include <QHash>
#include <QPointer>
#include <QThread>
#include <QThreadPool>

#include <algorithm>
#include <mutex>
#include <stop_token>
#include <vector>

namespace corvane {
namespace {

QString authorizationUnavailableMessage()
{
    return QStringLiteral("The saved folder authorization is unavailable. Choose the folder again.");
}

// Shown for records whose batch ended before reaching them.
QString notCheckedMessage()
{
    return QStringLiteral("This item could not be checked.");
}

// Exactly "low" or "moderate": a risk that differs only in case is not cleanable.
bool isEligible(const FileInventoryRecord& record)
{
    // Both parts matter: `finishChecks` dereferences the rule identifier of plan records without
    // testing it, relying on this filter.
    return record.cleanupRuleIdentifier.has_value()
        && (record.cleanupRisk == QLatin1String("low") || record.cleanupRisk == QLatin1String("moderate"));
}

// Paths and prefixes arrive in canonical composed form, so equal texts compare equal however
// they were spelled.
bool isExcluded(const QString& relativePath, const QStringList& prefixes)
{
    // The size test comes first so that `at(prefix.size())` stays in range. With the prefix
    // "Library/Caches", "Library/Caches/a" is excluded because index 14 holds a slash.
    for (const QString& prefix : prefixes) {
        if (relativePath == prefix)
            return true;
        // Only whole components: a prefix "Caches" leaves "CachesOld" alone.
        if (relativePath.size() > prefix.size() && relativePath.startsWith(prefix)
            && relativePath.at(prefix.size()) == QLatin1Char('/'))
            return true;
    }
    return false;
}

// Categories in standard order; within one category the largest first. Stable, so records
// equal on both keys keep the store's order.
void sortIntoPlanOrder(std::vector<FileInventoryRecord>& records)
{
    // Equal categories are settled by size before `standardCompare` is asked, so sizes 5 and 9 in
    // one category come out as 9, 5.
    std::stable_sort(records.begin(), records.end(), [](const FileInventoryRecord& a, const FileInventoryRecord& b) {
        if (a.category == b.category)
            return a.allocatedSize > b.allocatedSize;
        return standardCompare(a.category, b.category) < 0;
    });
}

// Runs `work` on the pool and hands its value to `done` on the GUI thread, always later from
// the event loop, and only while `context` still exists: whether it does is asked there, on
// the thread that destroys it.
template <typename T>
void runInPool(QThreadPool* pool, QObject* context, std::function<T()> work, std::function<void(T)> done)
{
    // `work` must not let an exception escape, since that would end the process from a pool
    // thread. `context` is captured as a QPointer, which turns null when the object is destroyed,
    // so a late result is discarded instead of reaching a dead view model.
    pool->start([context = QPointer<QObject>(context), work = std::move(work), done = std::move(done)] {
        lowerCurrentThreadBelowGuiThread();
        // The shared pointer lets the inner lambda, whose captures are const, still move the value
        // out to `done`.
        auto value = std::make_shared<T>(work());
        runOnGuiThread([context, done, value] {
            if (context)
                done(std::move(*value));
        });
    });
}

// One preflight service of a load's pool. A worker checks one batch at a time, as the
// batches handed to it queue behind each other.
struct PreflightWorker {
    // Either the view model's own service or one built by `makeWorker_` for this load.
    std::shared_ptr<CleanupPreflightService> service;
    // Held for a whole batch, so a service is not entered by two of this load's batches at once
    // even when both have pool threads.
    std::mutex turn;
};

} // namespace

// The state of one load. The pool tasks copy the shared pointers and the stop token they need,
// while the GUI callbacks hold the load itself, so it outlives `load_` being reset.
struct CleanupPlanViewModel::PlanLoad {
    std::stop_source stop;
    // Const once built, so batches on several threads can look roots up without a lock.
    std::shared_ptr<const QHash<QUuid, AuthorizedScanRoot>> roots;
    QSet<QString> selectedRuleIdentifiers;
    // The rest is set once the plan's rows are known; touched only on the GUI thread.
    std::shared_ptr<const std::vector<FileInventoryRecord>> records;
    // Indexed by the round-robin in `receiveBatch`, and therefore not empty while batches are
    // running.
    std::vector<std::shared_ptr<PreflightWorker>> workers;
    // One slot per record, at the same index as in `records`. A slot still empty at the end means
    // that its check gave no verdict.
    std::vector<std::optional<CleanupPlanSafetyState>> results;
    // Index of the first record not yet handed to a batch. It moves when a batch is queued, not
    // when it finishes.
    std::size_t cursor = 0;
    // Counts batches whose results were accepted, and picks the worker for the next refill.
    std::size_t completedBatches = 0;
    int batchesInFlight = 0;
    // Sums the verdicts received, which can be fewer than the records handed out when a batch
    // stops early.
    qint64 checkedTotal = 0;
};

struct CleanupPlanViewModel::Preparation {
    std::stop_source stop;
};

// What the search hands back. A session with no records means a scan was chosen but every eligible
// record in it was excluded; no session means none qualified.
struct CleanupPlanViewModel::PlanSource {
    bool cancelled = false;
    std::optional<QString> failure;
    std::optional<InventoryScanSession> session;
    std::vector<FileInventoryRecord> records; // the kept records in plan order
};

struct CleanupPlanViewModel::BatchResult {
    // Index in the load's records that `states[0]` belongs to; the following states belong to the
    // following records.
    std::size_t first = 0;
    std::vector<CleanupPlanSafetyState> states; // shorter than the batch when it was stopped
};

namespace {

// At most one of failure and draft is set. A stop that arrives late can set `cancelled` beside
// either, so the receiver tests `cancelled` first.
struct PreparationOutcome {
    bool cancelled = false;
    std::optional<QString> failure;
    std::optional<PreparedCleanupTransaction> draft;
};

} // namespace

// `store` and `preflightService` must not be null, as a load dereferences both without a test. The
// two callables are given defaults here, so later calls need no test either.
CleanupPlanViewModel::CleanupPlanViewModel(std::shared_ptr<FileInventoryStore> store,
                                           std::shared_ptr<CleanupPreflightService> preflightService,
                                           std::shared_ptr<CleanupTransactionPreparationService> preparationService,
                                           QString applicationVersion, DistributionEdition edition,
                                           ActiveProcessorCount activeProcessorCount, MakeWorker makeWorker,
                                           QThreadPool* pool, QObject* parent)
    : QObject(parent)
    , store_(std::move(store))
    , preflightService_(std::move(preflightService))
    , preparationService_(std::move(preparationService))
    , applicationVersion_(std::move(applicationVersion))
    , edition_(edition)
    , activeProcessorCount_(activeProcessorCount ? std::move(activeProcessorCount)
                                                 : ActiveProcessorCount(&QThread::idealThreadCount))
    , makeWorker_(makeWorker ? std::move(makeWorker) : MakeWorker([] { return makeApplicationPreflightService(); }))
    , pool_(pool ? pool : cleanupWorkPool())
    , rows_(new CleanupPlanRows(this))
{
    // Uses the member, because the `preflightService` parameter has already been moved from.
    if (!preparationService_)
        preparationService_ = std::make_shared<LocalCleanupTransactionPreparationService>(preflightService_);
}

CleanupPlanViewModel::~CleanupPlanViewModel()
{
    // Tasks already queued hold their own shared pointers, so there is no need to wait for them
    // here; their results are dropped once this object is gone.
    stopRunningWork();
}

// Emits no signals, which makes it usable from the destructor. The stop is requested before the
// pointer is dropped because running tasks see only their token, while the callbacks notice the
// changed pointer.
void CleanupPlanViewModel::stopRunningWork()
{
    if (load_) {
        load_->stop.request_stop();
        load_.reset();
    }
    if (preparation_) {
        preparation_->stop.request_stop();
        preparation_.reset();
    }
}

// Asked at the start of a callback and again after setters that emit, since a slot may call
// `cancel` or `loadPlan` on the spot. `load` must not be null.
bool CleanupPlanViewModel::isCurrent(const std::shared_ptr<PlanLoad>& load) const
{
    return load_ == load && !load->stop.stop_requested();
}

void CleanupPlanViewModel::cancel()
{
    // Read before the stop, which clears `load_`. While the search is still running `isChecking_`
    // is false, so cancelling then publishes nothing.
    const bool wasChecking = load_ && isChecking_;
    stopRunningWork();
    if (wasChecking)
        setChecking(false);
}

void CleanupPlanViewModel::loadPlan(const QList<AuthorizedScanRoot>& roots, const QSet<QString>& excludedPrefixes,
                                    const QSet<QString>& selectedRuleIdentifiers)
{
    // Also stops a preparation, since its records come from the plan about to be replaced.
    stopRunningWork();

    auto load = std::make_shared<PlanLoad>();
    auto rootIndex = std::make_shared<QHash<QUuid, AuthorizedScanRoot>>();
    for (const AuthorizedScanRoot& root : roots) {
        // A repeated id is not expected; the first root with it is the one used.
        if (!rootIndex->contains(root.id))
            rootIndex->insert(root.id, root);
    }
    load->roots = std::move(rootIndex);
    load->selectedRuleIdentifiers = selectedRuleIdentifiers;
    // Set before the first setter below emits, so that a slot calling `cancel` or `loadPlan` finds
    // this load and can stop it.
    load_ = load;

    // Clears what the previous plan published, confirmation included, before the search begins.
    // The setters skip values that are already in place, so a first load emits little.
    setState(CleanupPlanLoadState::loading());
    setSession(std::nullopt);
    setItems({});
    setSelectedItemIdentifiers({});
    setChecking(false);
    setCheckedItemCount(0);
    setConfirmationState(CleanupConfirmationState::idle());

    // Composed form is needed because matching compares code units: an accented letter may be
    // stored as one unit or as a letter plus a combining mark. Record paths get the same treatment
    // during the search.
    QStringList prefixes;
    for (const QString& prefix : excludedPrefixes)
        prefixes.append(prefix.normalized(QString::NormalizationForm_C));

    // Runs on a pool thread, so it captures copies and not `this`.
    std::function<PlanSource()> find = [store = store_, prefixes, stop = load->stop.get_token()] {
        PlanSource source;
        try {
            // Sessions are tried in the order the store returns them, and the first that qualifies
            // ends the search.
            const QList<InventoryScanSession> sessions = store->sessions();
            if (stop.stop_requested()) {
                source.cancelled = true;
                return source;
            }
            for (const InventoryScanSession& session : sessions) {
                // Any status other than `scanning` is accepted.
                if (session.status == InventoryScanStatus::scanning)
                    continue;
                const QList<FileInventoryRecord> records = store->records(session.id);
                // Eligibility alone chooses the session. If the first candidate has eligible
                // records that are all excluded, the search still ends there and gives an empty
                // plan; it does not fall back to an older scan.
                if (std::none_of(records.begin(), records.end(), isEligible))
                    continue;
                if (stop.stop_requested()) {
                    source.cancelled = true;
                    return source;
                }
                for (const FileInventoryRecord& record : records) {
                    if (isEligible(record)
                        && !isExcluded(record.relativePath.normalized(QString::NormalizationForm_C), prefixes))
                        source.records.push_back(record);
                }
                sortIntoPlanOrder(source.records);
                source.session = session;
                return source;
            }
        } catch (...) {
            // Nothing may leave the task, so every exception becomes text for the failed state.
            source.failure = describeCurrentException();
        }
        // Reached when no session qualified or the search threw. A stop takes precedence over both
        // outcomes in `receivePlanSource`.
        source.cancelled = stop.stop_requested();
        return source;
    };
    runInPool<PlanSource>(pool_, this, std::move(find),
                          [this, load](PlanSource source) { receivePlanSource(load, std::move(source)); });
}

void CleanupPlanViewModel::receivePlanSource(const std::shared_ptr<PlanLoad>& load, PlanSource source)
{
    if (!isCurrent(load) || source.cancelled)
        return;
    if (source.failure) {
        // The load is over, so `load_` is dropped before publishing; a slot that starts a new load
        // then has nothing old to stop.
        load_.reset();
        setChecking(false);
        setState(CleanupPlanLoadState::failed(*source.failure));
        return;
    }
    if (!source.session) {
        load_.reset();
        setState(CleanupPlanLoadState::empty());
        return;
    }
    // Published even when no rows follow, so an empty plan caused by exclusions still names its
    // scan.
    setSession(source.session);
    if (source.records.empty()) {
        load_.reset();
        setState(CleanupPlanLoadState::empty());
        return;
    }

    // Rows appear at once in the checking state; their verdicts replace them in one go at the end.
    QList<CleanupPlanItem> checking;
    checking.reserve(static_cast<qsizetype>(source.records.size()));
    for (const FileInventoryRecord& record : source.records)
        checking.append(CleanupPlanItem{record, CleanupPlanSafetyState::checking()});
    // Sized before the next line moves the records away.
    load->results.resize(source.records.size());
    load->records = std::make_shared<const std::vector<FileInventoryRecord>>(std::move(source.records));
    // Items go out before the loaded state, so a slot reacting to `stateChanged` already finds the
    // rows.
    setItems(std::move(checking));
    setState(CleanupPlanLoadState::loaded());
    setChecking(true);
    // An observer may have cancelled or started another load from one of those signals.
    if (!isCurrent(load))
        return;

    const int extraWorkers = sideBySidePreflightWorkerCount(*preflightService_, activeProcessorCount_());
    // With no extra workers, the view model's own service does the checks, one batch at a time.
    // Otherwise the batches go to fresh services and the own one takes none of them.
    if (extraWorkers == 0) {
        load->workers.push_back(std::make_shared<PreflightWorker>());
        load->workers.back()->service = preflightService_;
    }
    for (int index = 0; index < extraWorkers; ++index) {
        load->workers.push_back(std::make_shared<PreflightWorker>());
        load->workers.back()->service = makeWorker_();
    }

    // One batch per worker to begin with, the last worker taking the first batch.
    for (std::size_t index = load->workers.size(); index-- > 0 && load->cursor < load->records->size();)
        startBatch(load, index);
}

// Takes the next slice of records for one worker; the caller makes sure the cursor is not at the
// end. For 1000 records the slices are 0 to 399, 400 to 799 and 800 to 999, the last with a count
// of 200. With three workers at the start, worker 2 gets the first slice, worker 1 the second and
// worker 0 the third.
void CleanupPlanViewModel::startBatch(const std::shared_ptr<PlanLoad>& load, std::size_t workerIndex)
{
    const std::size_t first = load->cursor;
    const std::size_t count = std::min<std::size_t>(batchSize, load->records->size() - first);
    // Advanced on the GUI thread before the task is queued, so no two batches overlap and the
    // cursor needs no lock.
    load->cursor += count;
    ++load->batchesInFlight;

    std::function<BatchResult()> check = [worker = load->workers[workerIndex], records = load->records,
                                          roots = load->roots, stop = load->stop.get_token(), first, count] {
        BatchResult result;
        result.first = first;
        result.states.reserve(count);
        // Waits here while an earlier batch of the same worker is running, keeping its pool thread
        // occupied. A stop is noticed once the turn comes.
        const std::lock_guard<std::mutex> turn(worker->turn);
        for (std::size_t index = first; index < first + count; ++index) {
            // Asked before every record, so a stop waits for at most the check in progress.
            if (stop.stop_requested())
                break;
            const FileInventoryRecord& record = (*records)[index];
            const auto root = roots->constFind(record.authorizedRootIdentifier);
            if (root == roots->constEnd()) {
                // Every pass of the loop adds exactly one state or leaves the loop. That keeps
                // `states[n]` matched to record `first + n`, so a record without a root needs a
                // state of its own and cannot just be skipped.
                result.states.push_back(CleanupPlanSafetyState::unavailable(authorizationUnavailableMessage()));
                continue;
            }
            try {
                result.states.push_back(CleanupPlanSafetyState::fromReport(worker->service->check(record, *root)));
            } catch (const std::exception&) {
                // The service promises not to throw; should it, the rest of the batch shows as
                // not checked rather than ending the process.
                break;
            }
        }
        return result;
    };
    runInPool<BatchResult>(pool_, this, std::move(check),
                           [this, load](BatchResult result) { receiveBatch(load, std::move(result)); });
}

void CleanupPlanViewModel::receiveBatch(const std::shared_ptr<PlanLoad>& load, BatchResult result)
{
    if (!isCurrent(load))
        return;
    // Lowered before any refill raises it again, so that zero below really means nothing is queued
    // or running.
    --load->batchesInFlight;
    // Batches may finish in any order; `first` puts the verdicts in their places. Slots past a
    // shortened batch stay empty.
    for (std::size_t offset = 0; offset < result.states.size(); ++offset)
        load->results[result.first + offset] = std::move(result.states[offset]);
    load->checkedTotal += static_cast<qint64>(result.states.size());
    // The setter emits, and a slot may end this load, hence the second test before more work is
    // queued.
    setCheckedItemCount(load->checkedTotal);
    if (!isCurrent(load))
        return;

    // Refills go round the workers, so a worker may queue a second batch behind its first.
    if (load->cursor < load->records->size())
        startBatch(load, load->completedBatches % load->workers.size());
    // Raised after use, so with three workers the refills go to 0, 1, 2, then 0 again, whichever
    // worker finished.
    ++load->completedBatches;

    // Zero also implies the cursor has reached the end, because otherwise the refill above would
    // have raised the count.
    if (load->batchesInFlight == 0)
        finishChecks(load);
}

// Merges the records with their verdicts and publishes the result. The caller's `load` keeps the
// data alive after `load_` is cleared.
void CleanupPlanViewModel::finishChecks(const std::shared_ptr<PlanLoad>& load)
{
    load_.reset();
    // Releases the services of this load now, without waiting for the last holder of the load to
    // let go.
    load->workers.clear();

    QList<CleanupPlanItem> finalItems;
    finalItems.reserve(static_cast<qsizetype>(load->records->size()));
    QSet<QString> selection;
    for (std::size_t index = 0; index < load->records->size(); ++index) {
        const FileInventoryRecord& record = (*load->records)[index];
        CleanupPlanSafetyState safety = load->results[index] ? std::move(*load->results[index])
                                                             : CleanupPlanSafetyState::unavailable(notCheckedMessage());
        // A row is ticked only when it passed and its rule was requested; blocked and unavailable
        // rows stay unticked.
        if (safety.kind() == CleanupPlanSafetyState::Case::passed
            && load->selectedRuleIdentifiers.contains(*record.cleanupRuleIdentifier))
            selection.insert(record.id);
        finalItems.append(CleanupPlanItem{record, std::move(safety)});
    }

    // Taken before the list is moved away. It can jump here: if one batch of 400 stopped after 9
    // verdicts, the running count lacks 391 that the final count includes.
    setCheckedItemCount(finalItems.size());
    setItems(std::move(finalItems));
    // Follows the items, so the row model already holds the final rows when the selection arrives.
    setSelectedItemIdentifiers(selection);
    setChecking(false);
}

void CleanupPlanViewModel::prepareCleanup(const QList<AuthorizedScanRoot>& roots)
{
    if (state_.kind() != CleanupPlanLoadState::Case::loaded || !session_)
        return;

    // Built by walking the items, so records keep plan order and selected identifiers that match
    // no row are ignored.
    std::vector<FileInventoryRecord> records;
    for (const CleanupPlanItem& item : std::as_const(items_)) {
        if (selectedItemIdentifiers_.contains(item.id()))
            records.push_back(item.record);
    }
    // Kept to detect ticks that change while the preparation runs.
    const QSet<QString> snapshot = selectedItemIdentifiers_;

    if (preparation_)
        preparation_->stop.request_stop();
    // A new object per call serves as identity: an older preparation's callback finds a different
    // pointer and returns.
    auto preparation = std::make_shared<Preparation>();
    preparation_ = preparation;
    setConfirmationState(CleanupConfirmationState::preparing());
    // A slot on the signal above may have cancelled or begun another preparation.
    if (preparation_ != preparation)
        return;

    // Captures copies of everything it needs, as the members may change on the GUI thread
    // meanwhile.
    std::function<PreparationOutcome()> prepare = [service = preparationService_, records, session = *session_, roots,
                                                   version = applicationVersion_, edition = edition_,
                                                   stop = preparation->stop.get_token()] {
        PreparationOutcome outcome;
        try {
            outcome.draft = service->prepare(records, session, roots, version, edition, stop);
        } catch (const CancellationError&) {
            // Caught ahead of the general handler, so that a cancellation is not shown as a
            // failure.
            outcome.cancelled = true;
        } catch (...) {
            outcome.failure = describeCurrentException();
        }
        // Covers a stop that came too late for the service to act on; the finished draft is then
        // ignored.
        if (stop.stop_requested())
            outcome.cancelled = true;
        return outcome;
    };
    runInPool<PreparationOutcome>(
        pool_, this, std::move(prepare), [this, preparation, records, roots, snapshot](PreparationOutcome outcome) {
            if (preparation_ != preparation || preparation->stop.stop_requested())
                return;
            // Cleared before publishing, so a slot may start the next preparation from the signal.
            preparation_.reset();
            if (outcome.cancelled)
                return;
            if (outcome.failure) {
                setConfirmationState(CleanupConfirmationState::failed(*outcome.failure));
                return;
            }
            // If A and B were ticked at the start and B has since been unticked, the draft covers
            // a set the user no longer sees, so it is refused and not offered for confirmation.
            if (selectedItemIdentifiers_ != snapshot) {
                setConfirmationState(CleanupConfirmationState::failed(
                    PreparedCleanupExecutionError(PreparedCleanupExecutionError::Case::itemSetMismatch).description()));
                return;
            }
            try {
                // The draft is present here, since the cancelled and failed outcomes have returned
                // above. `checked` compares it with the same records and roots the preparation was
                // given, and a refusal becomes the failure text.
                setConfirmationState(
                    CleanupConfirmationState::ready(PreparedCleanupExecution::checked(*outcome.draft, records, roots)));
            } catch (const AppError& error) {
                setConfirmationState(CleanupConfirmationState::failed(error.description()));
            }
        });
}

void CleanupPlanViewModel::setSelectedItemIdentifiers(const QSet<QString>& identifiers)
{
    if (selectedItemIdentifiers_ == identifiers)
        return;
    selectedItemIdentifiers_ = identifiers;
    // The row model is updated before the signal, so both agree when slots run.
    rows_->setSelection(selectedItemIdentifiers_);
    Q_EMIT selectedItemIdentifiersChanged();
}

QStringList CleanupPlanViewModel::selectedIdentifierList() const
{
    QStringList identifiers(selectedItemIdentifiers_.begin(), selectedItemIdentifiers_.end());
    // A QSet has no dependable order; sorting gives equal selections equal lists.
    identifiers.sort();
    return identifiers;
}

void CleanupPlanViewModel::setSelectedIdentifierList(const QStringList& identifiers)
{
    // Order and duplicates in the list are lost, so a reordered list with the same members emits
    // nothing.
    setSelectedItemIdentifiers(QSet<QString>(identifiers.begin(), identifiers.end()));
}

CleanupPlanViewModel::LoadState CleanupPlanViewModel::publishedLoadState() const
{
    switch (state_.kind()) {
    case CleanupPlanLoadState::Case::loading:
        return LoadState::Loading;
    case CleanupPlanLoadState::Case::empty:
        return LoadState::Empty;
    case CleanupPlanLoadState::Case::loaded:
        return LoadState::Loaded;
    case CleanupPlanLoadState::Case::failed:
        return LoadState::Failed;
    }
    return LoadState::Loading;
}

CleanupPlanViewModel::ConfirmationState CleanupPlanViewModel::publishedConfirmationState() const
{
    switch (confirmationState_.kind()) {
    case CleanupConfirmationState::Case::idle:
        return ConfirmationState::Idle;
    case CleanupConfirmationState::Case::preparing:
        return ConfirmationState::Preparing;
    case CleanupConfirmationState::Case::ready:
        return ConfirmationState::Ready;
    case CleanupConfirmationState::Case::failed:
        return ConfirmationState::Failed;
    }
    return ConfirmationState::Idle;
}

void CleanupPlanViewModel::setState(CleanupPlanLoadState state)
{
    // This setter and those below share one rule: an equal value emits nothing, and a new one is
    // stored before the signal, so slots read the new value.
    if (state_ == state)
        return;
    state_ = std::move(state);
    Q_EMIT stateChanged();
}

void CleanupPlanViewModel::setSession(std::optional<InventoryScanSession> session)
{
    if (session_ == session)
        return;
    session_ = std::move(session);
    Q_EMIT sessionChanged();
}

void CleanupPlanViewModel::setItems(QList<CleanupPlanItem> items)
{
    if (items_ == items)
        return;
    items_ = std::move(items);
    // Rows are refreshed ahead of `itemsChanged`, so a slot can use either view of the items.
    rows_->setItems(items_);
    Q_EMIT itemsChanged();
}

void CleanupPlanViewModel::setChecking(bool checking)
{
    if (isChecking_ == checking)
        return;
    isChecking_ = checking;
    Q_EMIT isCheckingChanged();
}

void CleanupPlanViewModel::setCheckedItemCount(qint64 count)
{
    if (checkedItemCount_ == count)
        return;
    checkedItemCount_ = count;
    Q_EMIT checkedItemCountChanged();
}

void CleanupPlanViewModel::setConfirmationState(CleanupConfirmationState state)
{
    if (confirmationState_ == state)
        return;
    confirmationState_ = std::move(state);
    Q_EMIT confirmationStateChanged();
}

} // namespace corvane
