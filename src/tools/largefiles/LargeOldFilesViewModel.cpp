/*
 * Keeps what the Large & Old Files page shows, from sessions, loaded records and ticks to the
 * query and the list derived from them, and runs its loads, scans and removals. Slow work runs on
 * a worker over copies of the members, and a second function then applies the result. Because the
 * page can change meanwhile, a result carries the query or serial number it started from; if that
 * no longer matches, the result is worked out again from the present members. Each replacement of
 * the records is followed by a new derivation of the list, which also prunes the ticks.
 */
#include "tools/largefiles/LargeOldFilesViewModel.h"

#include "access/AuthorizedScanRootBuiltIns.h"
#include "cleanup/removal/RemovalProgress.h"
#include "disk/DiskIndex.h"
#include "disk/DiskWorkCoordinator.h"
#include "disk/FallbackDirectoryReader.h"
#include "platform/concurrency/BackgroundRelease.h"
#include "platform/concurrency/BackgroundWork.h"
#include "platform/foundation/AppError.h"
#include "platform/foundation/UserDefaults.h"
#include "storage/UnavailableFileInventoryStore.h"
#include "tools/largefiles/LargeOldFileTrashServicing.h"
#include "tools/largefiles/LargeOldFilesInventoryRead.h"
#include "tools/largefiles/LargeOldPersonalScanRun.h"
#include "tools/largefiles/LargeOldRecordValues.h"
#include "tools/largefiles/LargeOldRemovalMessage.h"
#include "tools/largefiles/LargeOldRootFolders.h"
#include "tools/largefiles/LocalLargeOldFileTrashService.h"
#include "tools/largefiles/PersonalLargeFileScanService.h"
#include "tools/largefiles/PersonalScanPathRules.h"
#include "tools/lifecycle/LastScanFigure.h"
#include "ui/LastScanSummary.h"

#include <QPromise>
#include <QThreadPool>

#include <algorithm>
#include <chrono>
#include <memory>
#include <utility>

namespace corvane {

namespace {

// The scan used when the environment brings none. Each call makes a new service, so cancelling one
// scan cannot touch the next.
LargeOldFilesScanFactory standardLargeOldFilesScan()
{
    return [](const AuthorizedScanRoot& root, const QList<AuthorizedScanRoot>& extraRoots,
              const std::shared_ptr<FileInventoryStore>& store) -> std::shared_ptr<ScanService> {
        return std::make_shared<PersonalLargeFileScanService>(root, extraRoots, std::chrono::seconds(3), store,
                                                              QStringList{}, personalScanMinimumFileSize,
                                                              makeStandardDirectoryReader(), DiskIndex::home());
    };
}

// Lets a removal with nothing to do return a future that its caller can wait on like any other.
QFuture<void> largeOldFinishedFuture()
{
    QPromise<void> promise;
    promise.start();
    promise.finish();
    return promise.future();
}

// The outcome of a removal whose service broke its promise and threw: nothing counts as removed.
LargeOldFileRemovalOutcome largeOldRemovalThatThrew(const QList<FileInventoryRecord>& records)
{
    LargeOldFileRemovalOutcome outcome;
    // Reads the exception being handled, so this function may be called only from inside a catch
    // block. The one reason is repeated for every record.
    const QString reason = describeCurrentException();
    for (const FileInventoryRecord& record : records)
        outcome.failures.append(record.displayName + QStringLiteral(": ") + reason);
    return outcome;
}

} // namespace

// A missing store becomes one that reports itself as unavailable, so store_ is never null and the
// loads need no check. The scan factory, disk work, paths and system locations fall back to the
// standard ones. Missing defaults stay missing, and the last-scan methods have to allow for that.
LargeOldFilesViewModel::LargeOldFilesViewModel(std::shared_ptr<FileInventoryStore> store,
                                               std::function<QDateTime()> referenceDate,
                                               std::shared_ptr<LargeOldFileTrashServicing> trashService,
                                               Environment environment, QObject* parent)
    : QObject(parent)
    , store_(store ? std::move(store)
                   : std::make_shared<UnavailableFileInventoryStore>(
                       QStringLiteral("The local inventory could not be opened.")))
    , referenceDate_(std::move(referenceDate))
    , trashService_(std::move(trashService))
    , makeScanService_(environment.makeScanService ? std::move(environment.makeScanService)
                                                   : standardLargeOldFilesScan())
    , diskWork_(environment.diskWork ? *environment.diskWork : DiskWorkCoordinator::shared())
    , paths_(environment.paths.value_or(AppPaths::fromEnvironment()))
    , system_(environment.system.value_or(SystemLocations::production()))
    , lastScanDefaults_(environment.defaults)
    , eventReaders_(std::make_unique<QThreadPool>())
{
    // These two have no fallback: every derivation asks for the reference date, and every removal
    // needs the service.
    Q_ASSERT(referenceDate_);
    Q_ASSERT(trashService_);
    whenLastScanFigureChanges(lastScanDefaults_, lastScanDateKey(), lastScanBytesKey(), this,
                              [this] { Q_EMIT lastScanChanged(); });
}

LargeOldFilesViewModel::~LargeOldFilesViewModel()
{
    // Only asks the load to stop and does not wait for it. The worker has its own share of the
    // store, so it can finish its read after this object is gone.
    cancelLoadTask();
    // Wakes a reader that waits for the next event, so the readers can be waited for.
    if (personalScanTask_)
        personalScanTask_->cancel();
}

// Plain assignments, each announced only when it changes something.

void LargeOldFilesViewModel::setState(State state, const QString& failureMessage)
{
    // State and message are compared together, so a second failure with another sentence is
    // announced as well.
    if (state_ == state && failureMessage_ == failureMessage)
        return;
    state_ = state;
    failureMessage_ = failureMessage;
    Q_EMIT stateChanged();
}

void LargeOldFilesViewModel::setSessions(QList<InventoryScanSession> sessions)
{
    if (sessions_ == sessions)
        return;
    sessions_ = std::move(sessions);
    Q_EMIT sessionsChanged();
}

// Counts over all records of a set, whatever the page's query is. It uses no member of the view
// model, so the workers call it as well as setRecords.
LargeOldFilesViewModel::RecordTallies LargeOldFilesViewModel::talliesOf(const LargeOldRecordSet& records)
{
    RecordTallies tallies;
    for (const FileInventoryRecord& record : records.records()) {
        if (!isCloudOnlyLargeOldFile(record))
            tallies.tickableIDs.insert(record.id);
    }
    // As a query of the kind alone finds them: the kind's records of any size, age or name.
    for (qsizetype index = 0; index < records.size(); ++index) {
        const LargeOldRecordSet::Facts& facts = records.facts(index);
        // `all` is no record's own group, and the minimum of `any` is 0, so the size test drops
        // only negative sizes.
        if (facts.kind == InventoryFileKind::all || facts.size < storedValue(LargeFileMinimum::any))
            continue;
        KindTotals& totals = tallies.kindTotals[size_t(facts.kind)];
        ++totals.count;
        totals.bytes += facts.size;
    }
    return tallies;
}

void LargeOldFilesViewModel::setRecords(LargeOldRecordSet records, LargeOldTileTextsByID tileTexts,
                                        std::optional<RecordTallies> tallies)
{
    // Equal records keep their set, texts, tallies and serial, so work that was started from them
    // still counts as current.
    if (records_ == records.records())
        return;
    releaseInBackground(std::make_shared<LargeOldTileTextsByID>(std::exchange(tileTexts_, std::move(tileTexts))));
    // The records shown until now are freed on a worker: thousands of them take a while.
    QList<FileInventoryRecord> previousRecords = std::exchange(records_, records.records());
    // Tells one loaded list from the next. Workers and the cached sum of the ticked bytes carry
    // the serial they were made with, and a different one marks them as outdated.
    ++recordsSerial_;
    releaseInBackground(
        std::make_shared<std::pair<QList<FileInventoryRecord>, std::shared_ptr<const LargeOldRecordSet>>>(
            std::move(previousRecords),
            std::exchange(recordSet_, std::make_shared<const LargeOldRecordSet>(std::move(records)))));
    // Has to come after the new set is in place, because talliesOf reads it when the caller
    // brought no tallies. A worker that has already counted passes its own and spares this thread
    // the walk.
    releaseInBackground(std::make_shared<RecordTallies>(
        std::exchange(tallies_, tallies ? std::move(*tallies) : talliesOf(*recordSet_))));
    Q_EMIT recordsChanged();
}

void LargeOldFilesViewModel::setSelectedSessionID(const std::optional<QUuid>& id)
{
    // Only notes the choice and announces it; the session's records come with loadRecords.
    setSelectedSessionIDValue(id);
}

void LargeOldFilesViewModel::setSelectedSessionIDValue(const std::optional<QUuid>& id)
{
    if (selectedSessionID_ == id)
        return;
    selectedSessionID_ = id;
    Q_EMIT selectedSessionIDChanged();
}

void LargeOldFilesViewModel::announceTicks(bool changed)
{
    // Takes the answer of the tick set's own methods, so that a call which changed no tick sends
    // no signal.
    if (changed)
        Q_EMIT selectionChanged();
}

void LargeOldFilesViewModel::setScanningPersonalFiles(bool scanning)
{
    if (isScanningPersonalFiles_ == scanning)
        return;
    isScanningPersonalFiles_ = scanning;
    Q_EMIT isScanningPersonalFilesChanged();
}

void LargeOldFilesViewModel::setPersonalScanProgress(std::optional<ScanProgress> progress)
{
    if (personalScanProgress_ == progress)
        return;
    personalScanProgress_ = std::move(progress);
    Q_EMIT personalScanProgressChanged();
}

void LargeOldFilesViewModel::setPersonalScanMessage(std::optional<QString> message)
{
    if (personalScanMessage_ == message)
        return;
    personalScanMessage_ = std::move(message);
    Q_EMIT personalScanMessageChanged();
}

void LargeOldFilesViewModel::setPersonalScanFailure(const QString& failure)
{
    if (personalScanFailure_ == failure)
        return;
    personalScanFailure_ = failure;
    Q_EMIT personalScanFailureChanged();
}

void LargeOldFilesViewModel::dismissPersonalScanFailure()
{
    setPersonalScanFailure(QString());
}

void LargeOldFilesViewModel::setTrashMessage(std::optional<QString> message)
{
    if (trashMessage_ == message)
        return;
    trashMessage_ = std::move(message);
    Q_EMIT trashMessageChanged();
}

void LargeOldFilesViewModel::setMovingToTrash(bool moving)
{
    if (isMovingToTrash_ == moving)
        return;
    isMovingToTrash_ = moving;
    Q_EMIT isMovingToTrashChanged();
}

void LargeOldFilesViewModel::setLastRemovalFigures(qint64 bytes, int count, bool permanent, int failureCount,
                                                   int goneCount)
{
    // The bytes go first: whoever sees the count change reads the bytes of the same removal.
    if (lastRemovedBytes_ != bytes) {
        lastRemovedBytes_ = bytes;
        Q_EMIT lastRemovedBytesChanged();
    }
    if (lastRemovedCount_ != count) {
        lastRemovedCount_ = count;
        Q_EMIT lastRemovedCountChanged();
    }
    if (lastRemovalWasPermanent_ != permanent) {
        lastRemovalWasPermanent_ = permanent;
        Q_EMIT lastRemovalWasPermanentChanged();
    }
    if (lastRemovalFailureCount_ != failureCount) {
        lastRemovalFailureCount_ = failureCount;
        Q_EMIT lastRemovalFailureCountChanged();
    }
    if (lastRemovalGoneCount_ != goneCount) {
        lastRemovalGoneCount_ = goneCount;
        Q_EMIT lastRemovalGoneCountChanged();
    }
}

// The query.

void LargeOldFilesViewModel::setQueryField(const std::function<bool()>& assign)
{
    // The list is derived again even when the value stays the same, since the reference date may
    // have moved on; only the signal depends on a change.
    if (assign())
        Q_EMIT queryChanged();
    refreshDerivedRecords();
}

void LargeOldFilesViewModel::setMinimumSize(LargeFileMinimum minimum)
{
    // The exchange stores the new value and returns the old one, so one expression both assigns
    // and tells whether anything changed: from `any` to `oneGB` it is true, from `oneGB` to
    // `oneGB` false. The setters below work the same way.
    setQueryField([&] { return std::exchange(minimumSize_, minimum) != minimum; });
}

void LargeOldFilesViewModel::setMinimumAge(FileAgeMinimum minimum)
{
    setQueryField([&] { return std::exchange(minimumAge_, minimum) != minimum; });
}

void LargeOldFilesViewModel::setFileKind(InventoryFileKind kind)
{
    setQueryField([&] { return std::exchange(fileKind_, kind) != kind; });
}

void LargeOldFilesViewModel::setActiveFilter(const LargeOldFilesFilter& filter)
{
    setQueryField([&] { return std::exchange(activeFilter_, filter) != filter; });
}

void LargeOldFilesViewModel::setSort(LargeOldFilesSort sort)
{
    setQueryField([&] { return std::exchange(sort_, sort) != sort; });
}

void LargeOldFilesViewModel::setSearchText(const QString& text)
{
    setQueryField([&] { return std::exchange(searchText_, text) != text; });
}

LargeOldFilesQuery LargeOldFilesViewModel::currentQuery() const
{
    LargeOldFilesQuery query;
    query.minimumSize = minimumSize_;
    query.minimumAge = minimumAge_;
    query.fileKind = fileKind_;
    query.searchText = searchText_;
    query.filter = activeFilter_;
    query.sort = sort_;
    // The ticks are always copied in, even when the filter does not read them. Two queries can
    // therefore differ by ticks alone, which the refresh with a worker's list has to allow for.
    query.selectedRecordIDs = ticks_.identifiers();
    return query;
}

std::optional<InventoryScanSession> LargeOldFilesViewModel::selectedSession() const
{
    if (!selectedSessionID_)
        return std::nullopt;
    // An id can outlive its session, for example after a load that no longer lists it. The answer
    // is then none, and a load takes this as the sign to choose another session.
    for (const InventoryScanSession& session : sessions_) {
        if (session.id == *selectedSessionID_)
            return session;
    }
    return std::nullopt;
}

QList<FileInventoryRecord> LargeOldFilesViewModel::selectedOf(const QList<FileInventoryRecord>& records,
                                                              const QSet<QString>& ticks)
{
    // Works on the list and ticks passed in rather than on the members, so a removal can gather
    // its records on the worker from a snapshot. Cloud-only records are left out even if their id
    // is ticked.
    QList<FileInventoryRecord> selected;
    for (const FileInventoryRecord& record : records) {
        if (ticks.contains(record.id) && !isCloudOnlyLargeOldFile(record))
            selected.append(record);
    }
    return selected;
}

QList<FileInventoryRecord> LargeOldFilesViewModel::selectedRecords() const
{
    return selectedOf(records_, ticks_.identifiers());
}

qint64 LargeOldFilesViewModel::selectedBytes() const
{
    // The sum holds only for the same loaded list and the same ticks, so both are compared. A call
    // with nothing changed costs one set comparison in place of a walk over all records.
    if (tickedBytes_ && tickedBytes_->recordsSerial == recordsSerial_ && tickedBytes_->ticks == ticks_.identifiers())
        return tickedBytes_->bytes;
    qint64 sum = 0;
    for (const FileInventoryRecord& record : records_) {
        if (ticks_.contains(record.id) && !isCloudOnlyLargeOldFile(record))
            sum += record.allocatedSize;
    }
    // The ticks of before are freed on a worker.
    if (tickedBytes_)
        releaseInBackground(std::make_shared<QSet<QString>>(std::move(tickedBytes_->ticks)));
    tickedBytes_ = TickedBytes{ticks_.identifiers(), recordsSerial_, sum};
    return sum;
}

LargeOldFilesViewModel::KindTotals LargeOldFilesViewModel::kindTotals(InventoryFileKind kind) const
{
    // The enum's value is the index, as in talliesOf. The totals cover all loaded records, so they
    // do not move when the query changes, and no record is counted under `all`.
    return tallies_.kindTotals[size_t(kind)];
}

LargeOldFilesViewModel::DerivedRecords LargeOldFilesViewModel::derive(const LargeOldRecordSet& records,
                                                                      const LargeOldFilesQuery& query,
                                                                      const QDateTime& referenceDate)
{
    // Runs on a worker or on the caller's thread, since it reads only its arguments. The reference
    // date is passed in so that the list and its age sections can be made for the same moment.
    DerivedRecords derived;
    derived.records = records.recordsAt(query.apply(records, referenceDate));
    for (const FileInventoryRecord& record : std::as_const(derived.records)) {
        derived.logicalBytes += record.logicalSize;
        derived.allocatedBytes += record.allocatedSize;
        if (isCloudOnlyLargeOldFile(record))
            ++derived.cloudOnlyCount;
    }
    return derived;
}

void LargeOldFilesViewModel::refreshDerivedRecords()
{
    // The ticks are pruned first, so a list of the ticked records never shows one just dropped.
    announceTicks(ticks_.keepOnly(tallies_.tickableIDs));
    // The sections are left open here and worked out when derivedSections is asked, so typing in
    // the search field does not pay for them each time.
    setDerived(derive(*recordSet_, currentQuery(), referenceDate_()), std::nullopt);
}

void LargeOldFilesViewModel::refreshDerivedRecords(const LargeOldFilesQuery& query, DerivedRecords derived,
                                                   QList<LargeOldAgeSection> sections)
{
    // Pruned before the comparison: the worker pruned the ticks in its query in the same way, and
    // unpruned ones would make the two queries differ.
    announceTicks(ticks_.keepOnly(tallies_.tickableIDs));
    // The ticks matter to the list only under the ticked records' filter.
    LargeOldFilesQuery now = currentQuery();
    // Takes over the worker's ticks so that a tick set during the load does not throw away a list
    // it cannot have changed.
    if (query.filter.filterCase() != LargeOldFilesFilter::Case::selected)
        now.selectedRecordIDs = query.selectedRecordIDs;
    // The query changed while the worker ran, for example by another letter in the search field.
    // Its list answers an old question, so it is dropped and derived here from the records now
    // loaded.
    if (now != query) {
        refreshDerivedRecords();
        return;
    }
    setDerived(std::move(derived), std::move(sections));
}

void LargeOldFilesViewModel::setDerived(DerivedRecords derived, std::optional<QList<LargeOldAgeSection>> sections)
{
    // The list and sections shown until now are freed on a worker.
    releaseInBackground(std::make_shared<std::pair<DerivedRecords, std::optional<QList<LargeOldAgeSection>>>>(
        std::exchange(derivedRecords_, std::move(derived)), std::exchange(derivedSections_, std::move(sections))));
    // Sent on every call without comparing the lists. List and sections are replaced together
    // before it, so a handler never meets the sections of another list.
    Q_EMIT derivedRecordsChanged();
}

QList<LargeOldAgeSection> LargeOldFilesViewModel::derivedSections() const
{
    // Without sections from a worker they are made anew on each call and not kept, so a caller
    // that needs them several times should hold on to the result.
    return derivedSections_ ? *derivedSections_ : largeOldAgeSections(derivedRecords_.records, referenceDate_());
}

// Ticks.

void LargeOldFilesViewModel::toggleSelection(const QString& recordID)
{
    // The loaded records that are not cloud-only, counted with them.
    if (!tallies_.tickableIDs.contains(recordID))
        return;
    announceTicks(ticks_.toggle(recordID));
    refreshWhenTheListShowsTicks();
}

void LargeOldFilesViewModel::setSelection(const QList<FileInventoryRecord>& records, bool selected)
{
    QSet<QString> ids;
    for (const FileInventoryRecord& record : records) {
        if (!isCloudOnlyLargeOldFile(record))
            ids.insert(record.id);
    }
    // The records are not checked against the loaded ones. An id from elsewhere stays ticked until
    // the next derivation prunes the ticks to the tickable records.
    announceTicks(selected ? ticks_.tick(ids) : ticks_.untick(ids));
    refreshWhenTheListShowsTicks();
}

void LargeOldFilesViewModel::setSelectedRecordIDs(const QSet<QString>& ids)
{
    // Replaces all ticks instead of adding to them. Ids that are not loaded or belong to
    // cloud-only records are dropped without notice.
    QSet<QString> chosen;
    for (const FileInventoryRecord& record : std::as_const(records_)) {
        if (ids.contains(record.id) && !isCloudOnlyLargeOldFile(record))
            chosen.insert(record.id);
    }
    if (!ticks_.replace(std::move(chosen)))
        return;
    Q_EMIT selectionChanged();
    refreshWhenTheListShowsTicks();
}

void LargeOldFilesViewModel::selectAll()
{
    QSet<QString> ids;
    // Only the records in the derived list are ticked, so those hidden by the query gain no tick
    // from this.
    ids.reserve(derivedRecords_.records.size());
    for (const FileInventoryRecord& record : std::as_const(derivedRecords_.records)) {
        if (!isCloudOnlyLargeOldFile(record))
            ids.insert(record.id);
    }
    announceTicks(ticks_.tick(std::move(ids)));
    refreshWhenTheListShowsTicks();
}

void LargeOldFilesViewModel::refreshWhenTheListShowsTicks()
{
    // Only the ticked records' filter reads the ticks: any other list stays as it is.
    if (activeFilter_.filterCase() == LargeOldFilesFilter::Case::selected)
        refreshDerivedRecords();
}

// Loading.

void LargeOldFilesViewModel::cancelLoadTask()
{
    if (loadTask_) {
        // The worker's token keeps the stop state alive, so the source can be dropped at once.
        // Only reload makes such a source; loads started by loadInventory or loadRecords are not
        // reached by this.
        loadTask_->request_stop();
        loadTask_.reset();
    }
}

void LargeOldFilesViewModel::reload()
{
    // The newest reload wins: a result of the one before is dropped when it arrives, even if its
    // read was already done.
    cancelLoadTask();
    // Nothing is read until a personal scan has started since the last start over.
    if (startedOver_) {
        setState(State::emptyInventory);
        return;
    }
    // A page with results keeps them while the load runs.
    if (state_ == State::failed)
        setState(State::loading);
    // Emplaced anew each time, because a stop source that was asked to stop stays stopped.
    loadTask_.emplace();
    runInventoryLoad(SessionChoice::keepsChosen, loadTask_->get_token(), [] {});
}

QFuture<void> LargeOldFilesViewModel::loadInventory()
{
    auto promise = std::make_shared<QPromise<void>>();
    promise->start();
    // The empty token is never asked to stop. The future finishes on failure too, so a caller has
    // to read the state to learn how the load ended.
    runInventoryLoad(SessionChoice::keepsChosen, {}, [promise] { promise->finish(); });
    return promise->future();
}

QFuture<void> LargeOldFilesViewModel::loadRecords(const QUuid& sessionID)
{
    auto promise = std::make_shared<QPromise<void>>();
    promise->start();
    runRecordsLoad(sessionID, {}, [promise] { promise->finish(); });
    return promise->future();
}

void LargeOldFilesViewModel::runInventoryLoad(SessionChoice choice, std::stop_token stop,
                                              std::function<void()> finished)
{
    // Two steps in a row: first the sessions, then the records of one of them. Each way out must
    // either call `finished` or pass it on to runRecordsLoad, or the future of loadInventory would
    // never finish.
    runInBackground<LargeOldSessionsRead>(
        this, WorkPriority::userInitiated,
        [store = store_, removed = removedBySession_, stop] { return readLargeOldSessions(*store, removed, stop); },
        [this, choice, stop, finished = std::move(finished)](LargeOldSessionsRead read) {
            // A stopped load changes nothing, so it cannot overwrite what the load after it has
            // shown.
            if (stop.stop_requested() || read.stopped) {
                finished();
                return;
            }
            if (read.failure) {
                // Sessions and records of the load before stay in place; only the state turns to
                // failed.
                setState(State::failed, *read.failure);
                finished();
                return;
            }
            setSessions(std::move(read.sessions));
            std::optional<QUuid> chosen;
            // Has to follow setSessions, since selectedSession searches the new list. A chosen
            // session that is gone gives way to the first one in the store's order.
            if (choice == SessionChoice::keepsChosen && selectedSession())
                chosen = selectedSessionID_;
            else if (!sessions_.isEmpty())
                chosen = sessions_.first().id;
            if (!chosen) {
                setSelectedSessionIDValue(std::nullopt);
                setRecords(LargeOldRecordSet(), {});
                // With no records there are no tickable ids, so this also clears the ticks left
                // from the session shown before.
                refreshDerivedRecords();
                setState(State::emptyInventory);
                finished();
                return;
            }
            runRecordsLoad(*chosen, stop, finished);
        });
}

void LargeOldFilesViewModel::runRecordsLoad(const QUuid& sessionID, std::stop_token stop,
                                            std::function<void()> finished)
{
    // What the query reads of the records is worked out on the worker too.
    // So are the tallies, and the list under the query as it stands now.
    struct Loaded {
        LargeOldRecordsRead read;
        LargeOldRecordSet set;
        LargeOldTileTextsByID tileTexts;
        RecordTallies tallies;
        LargeOldFilesQuery query;
        DerivedRecords derived;
        QList<LargeOldAgeSection> sections;
    };
    runInBackground<Loaded>(
        this, WorkPriority::userInitiated,
        [store = store_, sessionID, removed = removedBySession_.value(sessionID), query = currentQuery(),
         referenceDate = referenceDate_()] {
            LargeOldRecordsRead read = readLargeOldRecords(*store, sessionID, removed);
            // After a failed read the set is empty and the rest is quick; none of it is used,
            // because the failure is handled first.
            LargeOldRecordSet set(read.failure ? QList<FileInventoryRecord>() : read.records);
            LargeOldTileTextsByID tileTexts = largeOldTileTexts(set.records());
            RecordTallies tallies = talliesOf(set);
            // The ticks the list shows are those left once the records' tallies pruned them.
            LargeOldFilesQuery pruned = query;
            // Makes the query equal to the one currentQuery gives once the ticks are pruned, so
            // that the worker's list is accepted instead of derived a second time.
            pruned.selectedRecordIDs.intersect(tallies.tickableIDs);
            DerivedRecords derived = derive(set, pruned, referenceDate);
            QList<LargeOldAgeSection> sections = largeOldAgeSections(derived.records, referenceDate);
            return Loaded{std::move(read),   std::move(set),     std::move(tileTexts), std::move(tallies),
                          std::move(pruned), std::move(derived), std::move(sections)};
        },
        [this, sessionID, stop, finished = std::move(finished)](Loaded loaded) {
            LargeOldRecordsRead& read = loaded.read;
            // Asked only now and not during the read: a load that was replaced runs to its end and
            // is dropped here.
            if (stop.stop_requested()) {
                finished();
                return;
            }
            if (read.failure) {
                setState(State::failed, *read.failure);
                finished();
                return;
            }
            // What was removed while the store was read stays out as well.
            const QSet<QString> removed = removedBySession_.value(sessionID);
            // The worker left out what was removed before it started. If a removal landed since,
            // its tallies and list still include those records, so only the set is used and the
            // rest is worked out again.
            const bool removedMeanwhile =
                std::any_of(read.records.cbegin(), read.records.cend(),
                            [&](const FileInventoryRecord& record) { return removed.contains(record.id); });
            // Goes before the records, so a handler for recordsChanged already finds the id of the
            // session they belong to.
            setSelectedSessionIDValue(sessionID);
            if (removedMeanwhile) {
                setRecords(loaded.set.without(removed), std::move(loaded.tileTexts));
                refreshDerivedRecords();
            } else {
                setRecords(std::move(loaded.set), std::move(loaded.tileTexts), std::move(loaded.tallies));
                refreshDerivedRecords(loaded.query, std::move(loaded.derived), std::move(loaded.sections));
            }
            // Comes last, so the page turns to its results only when records, ticks and list are
            // all in place.
            setState(State::loaded);
            finished();
        });
}

// The personal scan.

void LargeOldFilesViewModel::startPersonalScan()
{
    // One moment is used for both roots. The shared folder is an extra: if no root can be made for
    // it, the scan covers the personal files alone.
    const QDateTime now = QDateTime::currentDateTimeUtc();
    QList<AuthorizedScanRoot> extraRoots;
    if (std::optional<AuthorizedScanRoot> shared = makeSharedFolderRoot(system_, now))
        extraRoots.append(std::move(*shared));
    startPersonalScan(makePersonalFilesRoot(paths_, now), extraRoots);
}

void LargeOldFilesViewModel::startPersonalScan(const AuthorizedScanRoot& root,
                                               const QList<AuthorizedScanRoot>& extraRoots)
{
    // A second start during a scan is ignored, so the running scan keeps its service and its
    // progress.
    if (isScanningPersonalFiles_)
        return;
    // From here on reload reads the store again; startOver had switched that off.
    startedOver_ = false;
    if (personalScanTask_) {
        // The run of an earlier scan can still be held here after that scan ended, so it is
        // cancelled before it is replaced.
        personalScanTask_->cancel();
        personalScanTask_.reset();
    }
    setScanningPersonalFiles(true);
    setPersonalScanProgress(ScanProgress{std::nullopt, QStringLiteral("Preparing personal folders"), {}, 0});
    setPersonalScanMessage(std::nullopt);
    setPersonalScanFailure(QString());
    // Held beside the run, because stopPersonalScan has to cancel the service itself as well as
    // the run.
    activePersonalScanService_ = makeScanService_(root, extraRoots, store_);
    personalScanTask_ = std::make_shared<PersonalScanRun>(*this, activePersonalScanService_);
    personalScanTask_->start();
}

QString LargeOldFilesViewModel::lastScanSummary() const
{
    if (!lastScanDefaults_)
        return QStringLiteral("never checked");
    // The qualified name is needed: the member of the same name hides the free function here.
    return corvane::lastScanSummary(*lastScanDefaults_, lastScanDateKey(), lastScanBytesKey(), referenceDate_());
}

void LargeOldFilesViewModel::keepLandedScan()
{
    // A scan whose results could not be read found nothing to show.
    if (!lastScanDefaults_ || state_ == State::failed)
        return;
    // Reads the derived list and the state, so it gives the right figure only after the scan's
    // results have been loaded. Bytes and date are both stored before the signal, so a listener
    // sees them as a pair.
    lastScanDefaults_->setValue(lastScanBytesKey(), static_cast<double>(derivedRecords_.allocatedBytes));
    lastScanDefaults_->setValue(lastScanDateKey(), referenceDate_());
    Q_EMIT lastScanChanged();
}

void LargeOldFilesViewModel::lowerLastScan(qint64 goneBytes)
{
    // Does nothing visible when the helper reports no change, as there is then no new summary to
    // show.
    if (takeFromLastScanFigure(lastScanDefaults_, lastScanDateKey(), lastScanBytesKey(), goneBytes))
        Q_EMIT lastScanChanged();
}

void LargeOldFilesViewModel::finishPersonalScan(std::optional<QString> message)
{
    // The sentence is in place before the scan reads as over.
    setPersonalScanMessage(std::move(message));
    setPersonalScanProgress(std::nullopt);
    // Last, so whoever reacts to the end of the scan finds the message set and the progress
    // cleared.
    setScanningPersonalFiles(false);
}

void LargeOldFilesViewModel::stopPersonalScan()
{
    // Only the service's own cancel stops its work; the request goes on a later turn and the
    // page does not wait for it.
    if (activePersonalScanService_)
        runOnGuiThread([service = activePersonalScanService_] { service->cancel(); });
    // The queued call has its own share of the service, so the service lives until its cancel has
    // run even though it is let go here.
    activePersonalScanService_.reset();
    if (personalScanTask_) {
        personalScanTask_->cancel();
        personalScanTask_.reset();
    }
    finishPersonalScan(std::nullopt);
    setState(State::emptyInventory);
}

void LargeOldFilesViewModel::startOver()
{
    if (isScanningPersonalFiles_)
        return;
    // Stops a reload under way, which would otherwise fill the emptied page again when it lands. A
    // running scan is refused above instead of being stopped.
    cancelLoadTask();
    startedOver_ = true;
    setRecords(LargeOldRecordSet(), {});
    // As after a removal: the list is derived once, with the ticks already gone.
    const bool cleared = ticks_.clear();
    refreshDerivedRecords();
    announceTicks(cleared);
    setState(State::emptyInventory);
}

// Removal.

QFuture<void> LargeOldFilesViewModel::moveSelectedToTrash(const QList<AuthorizedScanRoot>& roots, bool permanently)
{
    // The ticked records are gathered on the worker: thousands of them take a while.
    const bool anyChosen = std::any_of(records_.cbegin(), records_.cend(), [this](const FileInventoryRecord& record) {
        return ticks_.contains(record.id) && !isCloudOnlyLargeOldFile(record);
    });
    // One removal at a time: a second call during a removal, or one with nothing but cloud-only or
    // unloaded ticks, returns a finished future and changes nothing.
    if (!anyChosen || isMovingToTrash_)
        return largeOldFinishedFuture();
    setMovingToTrash(true);
    setTrashMessage(std::nullopt);
    auto progress = std::make_shared<RemovalProgress>();
    removalProgress_.start(progress);
    // The worker works out what stays, and the list the query then shows, from the records as
    // they are now.
    return removals_.start<Removal>(
        [service = trashService_, roots, permanently, set = recordSet_, serial = recordsSerial_,
         ticks = ticks_.identifiers(), query = currentQuery(), referenceDate = referenceDate_(),
         removedBySession = removedBySession_, removalSerial = removalSerial_, progress](const ToolRunLifecycle::Run&) {
            const RemovalProgress::Watched watched(progress);
            Removal removal;
            // Gathered from the ticks as they were at the start, so ticking or unticking during
            // the removal does not change which files go.
            removal.handed = selectedOf(set->records(), ticks);
            const QList<FileInventoryRecord>& chosen = removal.handed;
            try {
                removal.outcome = service->removeRecords(chosen, roots, permanently);
            } catch (...) {
                removal.outcome = largeOldRemovalThatThrew(chosen);
            }
            // A file found already gone leaves the list as a removed one does, without its bytes.
            const QSet<QString> leaving = removal.outcome.removedIDs | removal.outcome.goneIDs;
            removal.left = recordsLeft(*set, serial, leaving, query, referenceDate);
            // The tally is a full copy of the removed ids with this removal's added, so that the
            // whole map can be swapped in later. The serial says which map it was copied from.
            RemovedTally& tally = removal.tally;
            tally.removalSerial = removalSerial;
            tally.removedBySession = removedBySession;
            for (const FileInventoryRecord& record : set->records()) {
                if (removal.outcome.removedIDs.contains(record.id))
                    tally.removedBytes += largeOldFileSize(record);
            }
            for (const FileInventoryRecord& record : chosen) {
                // Files already gone are noted here as well, or the next load would list their
                // records again; their bytes were not added above.
                if (leaving.contains(record.id))
                    tally.removedBySession[record.scanIdentifier].insert(record.id);
            }
            return removal;
        },
        [this, permanently](ToolRunEnd<Removal> end) {
            removalProgress_.stop();
            // What threw became a failure line for each record, so a removal always ends with its value.
            if (end.hasValue()) {
                Removal& removal = end.value();
                applyRemoval(removal.handed, removal.outcome, permanently, std::move(removal.left),
                             std::move(removal.tally));
                // Sent after applyRemoval, so a listener finds this page already without the
                // records. The outcome can still be read, because only `left` and `tally` were
                // moved from.
                if (!removal.outcome.removedPaths.isEmpty())
                    Q_EMIT removedFromDisk(RemovedPaths(removal.outcome.removedPaths));
                // The ticked records handed over may be the last holders of the list loaded before.
                releaseInBackground(std::make_shared<Removal>(std::move(removal)));
            }
        });
}

void LargeOldFilesViewModel::applyRemoval(const QList<FileInventoryRecord>& handed,
                                          const LargeOldFileRemovalOutcome& outcome, bool permanently, RecordsLeft left,
                                          RemovedTally tally)
{
    const QSet<QString>& removedIDs = outcome.removedIDs;
    const QStringList& failures = outcome.failures;
    const QSet<QString> leaving = removedIDs | outcome.goneIDs;
    setMovingToTrash(false);
    // The store keeps the records of removed files; their session's later loads leave them out.
    // The worker counted both from the records it started from, while those are still loaded.
    qint64 removedBytes = tally.removedBytes;
    // Swapping the whole map would lose ids that were added meanwhile. If the worker started at
    // removal serial 4 and forgetRemoved has raised it to 5, the copy lacks the ids noted in
    // between, so this removal's ids are merged one by one instead.
    if (tally.removalSerial == removalSerial_ && left.recordsSerial == recordsSerial_) {
        releaseInBackground(std::make_shared<QHash<QUuid, QSet<QString>>>(
            std::exchange(removedBySession_, std::move(tally.removedBySession))));
    } else {
        removedBytes = 0;
        for (const FileInventoryRecord& record : std::as_const(records_)) {
            if (removedIDs.contains(record.id))
                removedBytes += largeOldFileSize(record);
        }
        // Goes by the records handed over and not by those loaded now, so the ids reach the right
        // session even if the page has moved to another one.
        for (const FileInventoryRecord& record : handed) {
            if (leaving.contains(record.id))
                removedBySession_[record.scanIdentifier].insert(record.id);
        }
    }
    // The map has changed, so a tally copied before this point must no longer be swapped in.
    ++removalSerial_;
    // A file removed or found already gone no longer waits on the start page's tag.
    qint64 leftBytes = 0;
    for (const FileInventoryRecord& record : handed) {
        if (leaving.contains(record.id))
            leftBytes += record.allocatedSize;
    }
    // Counts allocated sizes and includes files found already gone, unlike the removed bytes
    // reported below: both kinds have stopped waiting to be cleaned up.
    lowerLastScan(leftBytes);
    setLastRemovalFigures(removedBytes, static_cast<int>(removedIDs.size()), permanently,
                          static_cast<int>(failures.size()), static_cast<int>(outcome.goneIDs.size()));

    // The texts of the files gone are never read again. What the worker worked out holds while
    // the records it started from are still the ones loaded.
    const bool workedOut = left.recordsSerial == recordsSerial_;
    // The comparison is made once, above, because setRecords raises the serial and a later one
    // would fail. The removal serial does not matter here, since the list depends only on the
    // loaded records.
    if (workedOut)
        setRecords(std::move(left.set), tileTexts_, std::move(left.tallies));
    else
        setRecords(recordSet_->without(leaving), tileTexts_);
    // The removed files' ticks go before the list is derived again, so the list is made once.
    const bool unticked = ticks_.untick(leaving);
    // The worker's query has the leaving ids taken out already. With the ticks removed above, the
    // two queries agree even under the ticked records' filter, and the prepared list can be used.
    if (workedOut)
        refreshDerivedRecords(left.query, std::move(left.derived), std::move(left.sections));
    else
        refreshDerivedRecords();
    announceTicks(unticked);
    // Only files already gone: there is nothing to report, and the list no longer offers them.
    if (removedIDs.isEmpty() && failures.isEmpty() && !outcome.goneIDs.isEmpty())
        return;
    setTrashMessage(largeOldRemovalMessage(removedIDs.size(), failures, permanently));
}

LargeOldFilesViewModel::RecordsLeft LargeOldFilesViewModel::recordsLeft(const LargeOldRecordSet& set, quint64 serial,
                                                                        const QSet<QString>& removedIDs,
                                                                        const LargeOldFilesQuery& query,
                                                                        const QDateTime& referenceDate)
{
    // Shared by both ways in which records leave the list. It reads only its arguments, so it runs
    // on a worker, and passes the serial through unchanged for the check on return.
    RecordsLeft left;
    left.recordsSerial = serial;
    left.set = set.without(removedIDs);
    left.tallies = talliesOf(left.set);
    left.query = query;
    // Repeats on the query what untick and the pruning will do to the real ticks: first the ids
    // that leave go, then those that are not tickable. Any difference would have the list derived
    // twice.
    left.query.selectedRecordIDs.subtract(removedIDs);
    left.query.selectedRecordIDs.intersect(left.tallies.tickableIDs);
    left.derived = derive(left.set, left.query, referenceDate);
    left.sections = largeOldAgeSections(left.derived.records, referenceDate);
    return left;
}

void LargeOldFilesViewModel::forgetRemoved(const RemovedPaths& removed, const QList<AuthorizedScanRoot>& roots)
{
    if (removed.isEmpty() || records_.isEmpty())
        return;
    struct Gone {
        QSet<QString> ids;
        RecordsLeft left;
    };
    // Each record is matched on the worker, its root's folder found once; the records that stay,
    // their tallies and the list the query then shows are worked out there too.
    runInBackground<Gone>(
        this, WorkPriority::userInitiated,
        [removed, roots, set = recordSet_, serial = recordsSerial_, query = currentQuery(),
         referenceDate = referenceDate_()] {
            const QHash<QUuid, std::optional<QString>> folderOf = largeOldRootFolders(roots);
            Gone gone;
            for (const FileInventoryRecord& record : set->records()) {
                const std::optional<QString> folder = folderOf.value(record.authorizedRootIdentifier);
                // A record whose root is not among those passed in cannot be tied to a path, so it
                // stays in the list; the same goes for a relative path that gives none.
                if (!folder)
                    continue;
                const std::optional<QString> path = largeOldFilePathBelow(*folder, record.relativePath);
                if (path && removed.covers(*path))
                    gone.ids.insert(record.id);
            }
            // Left empty when nothing matched, which is fine because the function below returns
            // before it reads it.
            if (!gone.ids.isEmpty())
                gone.left = recordsLeft(*set, serial, gone.ids, query, referenceDate);
            return gone;
        },
        [this](Gone gone) {
            if (gone.ids.isEmpty())
                return;
            qint64 goneBytes = 0;
            // Walks the records loaded now and not those the worker saw. A record that a removal
            // has taken out in the meantime is not found again, so its bytes are not taken from
            // the last scan's figure twice.
            for (const FileInventoryRecord& record : std::as_const(records_)) {
                if (gone.ids.contains(record.id)) {
                    removedBySession_[record.scanIdentifier].insert(record.id);
                    goneBytes += record.allocatedSize;
                }
            }
            lowerLastScan(goneBytes);
            // A removal under way counted from the sessions as they were: its tally no longer holds.
            ++removalSerial_;
            // As in applyRemoval: the worker's set, tallies and list count only while the same
            // records are loaded; otherwise the ids are taken out of the present set and the list
            // is derived here.
            const bool workedOut = gone.left.recordsSerial == recordsSerial_;
            if (workedOut)
                setRecords(std::move(gone.left.set), tileTexts_, std::move(gone.left.tallies));
            else
                setRecords(recordSet_->without(gone.ids), tileTexts_);
            const bool unticked = ticks_.untick(gone.ids);
            if (workedOut)
                refreshDerivedRecords(gone.left.query, std::move(gone.left.derived), std::move(gone.left.sections));
            else
                refreshDerivedRecords();
            announceTicks(unticked);
        });
}

void LargeOldFilesViewModel::dismissRemovalResult()
{
    setTrashMessage(std::nullopt);
    // Passing the present value back leaves the permanent flag as it is and sends no signal for
    // it; the four numbers go to 0.
    setLastRemovalFigures(0, 0, lastRemovalWasPermanent_, 0, 0);
}

} // namespace corvane
