/*
 * Keeps the records and directory nodes of scans in memory, within one byte budget shared by all
 * sessions, and passes completed sessions with their category totals to the StorageStateStore.
 * Requests lock the one mutex and settle the legacy import before their own work; the methods of
 * State rely on that lock being held and do not take it. When a session's next item does not fit
 * the budget, the whole session moves to a TemporaryInventoryStorage, and its later reads and
 * writes go there. Completing a session records it and then drops older completed ones of the same
 * root.
 */
#include "storage/LiveFileInventoryStore.h"

#include "platform/foundation/AppError.h"
#include "platform/foundation/StandardCompare.h"
#include "platform/foundation/UuidText.h"
#include "storage/InventorySummaryAccumulator.h"
#include "storage/InventoryTextComparison.h"
#include "storage/StandardRecordOrder.h"
#include "storage/StorageLogging.h"
#include "storage/StorageStateStore.h"
#include "storage/TemporaryInventoryStorage.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <algorithm>
#include <mutex>
#include <unordered_map>
#include <utility>
#include <vector>

namespace corvane {

const QString LiveFileInventoryStore::legacyInventoryFileName = QStringLiteral("Inventory.sqlite");
const QString LiveFileInventoryStore::legacyMigrationKey = QStringLiteral("legacy-inventory-v1");

namespace {

// The two values of the migration marker: imported is written after an import, complete once the
// files are gone too. Only complete stops a further import.
const QString markerImported = QStringLiteral("imported");
const QString markerComplete = QStringLiteral("complete");
// Fixed share of the estimate for each record or node, on top of its texts.
constexpr qint64 recordBaseBytes = 512;
constexpr qint64 nodeBaseBytes = 256;
constexpr qint64 largestPage = 1000;

// Counts the bytes the text would take in UTF-8 without converting it, because this runs for
// several texts of each item. For "aé€😀" the units add 1, 2, 3 and 4, together 10; the last
// character is a surrogate pair, so the loop skips its second unit.
qint64 utf8Length(const QString& text)
{
    qint64 length = 0;
    const qsizetype size = text.size();
    for (qsizetype i = 0; i < size; ++i) {
        const char16_t unit = text.at(i).unicode();
        if (unit < 0x80) {
            length += 1;
        } else if (unit < 0x800) {
            length += 2;
        } else if (QChar::isHighSurrogate(unit) && i + 1 < size && QChar::isLowSurrogate(text.at(i + 1).unicode())) {
            length += 4;
            ++i;
        } else {
            length += 3; // a lone surrogate becomes the 3-byte replacement character
        }
    }
    return length;
}

qint64 utf8Length(const std::optional<QString>& text)
{
    return text ? utf8Length(*text) : 0;
}

// exists() follows links and is false for a link whose target is gone, so links are asked for
// separately.
bool pathExists(const QString& path)
{
    const QFileInfo info(path);
    return info.exists() || info.isSymLink();
}

// What a cached result list was built for. No category means all categories, which differs from an
// empty category. Texts compare exactly here; another spelling of the same search merely rebuilds
// the list.
struct RecordQuery {
    std::optional<QString> category;
    QString search;

    bool operator==(const RecordQuery&) const = default;
};

// A session's items in arrival order with an index by key: growth moves the small index
// entries, not the items, and a replaced key keeps its place.
template <typename Item>
struct KeyedItems {
    std::vector<Item> items;
    QHash<QString, qsizetype> indexByKey;

    // The pointer goes into the vector, so it holds only until the next put() or clear().
    const Item* find(const QString& key) const
    {
        const auto it = indexByKey.constFind(key);
        return it == indexByKey.cend() ? nullptr : &items[std::size_t(*it)];
    }
    // Putting a, b and then a again leaves two items, with the new a still at index 0.
    void put(const QString& key, const Item& item)
    {
        const auto it = indexByKey.constFind(key);
        if (it != indexByKey.cend()) {
            items[std::size_t(*it)] = item;
            return;
        }
        indexByKey.insert(key, qsizetype(items.size()));
        items.push_back(item);
    }
    const Item& at(qsizetype index) const { return items[std::size_t(index)]; }
    QList<Item> values() const { return QList<Item>(items.begin(), items.end()); }
    bool isEmpty() const { return items.empty(); }
    qsizetype size() const { return qsizetype(items.size()); }
    void clear()
    {
        items = {};
        indexByKey = {};
    }
};

// One scan as this store holds it. Once isSpilled is set it stays set, both item lists stay empty
// and estimatedMemoryBytes stays 0; only the session's own fields are still kept here.
struct LiveSession {
    InventoryScanSession session;
    KeyedItems<FileInventoryRecord> records;
    KeyedItems<StorageDirectoryNode> storageNodes;
    qint64 estimatedMemoryBytes = 0;
    bool isSpilled = false;
    // Indexes into records, valid until the records change.
    std::optional<std::vector<qsizetype>> sortedIndexes;
    // The last query and the indexes of its matches in sorted order, so that further pages of the
    // same query need no new search.
    std::optional<RecordQuery> query;
    std::vector<qsizetype> queryIndexes;

    void clearCaches()
    {
        sortedIndexes.reset();
        query.reset();
        queryIndexes.clear();
    }
};

struct UuidHash {
    size_t operator()(const QUuid& uuid) const { return qHash(uuid); }
};

// What appending records and storing nodes differ in; the budget and the spill are shared.
struct RecordItems {
    using Item = FileInventoryRecord;
    static QString key(const Item& record) { return record.id; }
    static qint64 estimate(const Item& record) { return LiveFileInventoryStore::estimatedRecordBytes(record); }
    static KeyedItems<Item>& map(LiveSession& live) { return live.records; }
    static QUuid session(const Item& record) { return record.scanIdentifier; }
    static void write(TemporaryInventoryStorage& overflow, const QList<Item>& records)
    {
        overflow.insertRecords(records);
    }
    static constexpr bool changesRecordOrder = true;
};

struct NodeItems {
    using Item = StorageDirectoryNode;
    static QString key(const Item& node) { return node.relativePath; }
    static qint64 estimate(const Item& node) { return LiveFileInventoryStore::estimatedNodeBytes(node); }
    static KeyedItems<Item>& map(LiveSession& live) { return live.storageNodes; }
    static QUuid session(const Item& node) { return node.scanIdentifier; }
    static void write(TemporaryInventoryStorage& overflow, const QList<Item>& nodes) { overflow.insertNodes(nodes); }
    static constexpr bool changesRecordOrder = false;
};

} // namespace

// Everything behind the mutex. Its methods neither lock nor may call the public methods of the
// store, since std::mutex cannot be locked twice by one thread.
struct LiveFileInventoryStore::State {
    explicit State(Configuration configuration)
        : stateStore(std::move(configuration.stateStore))
        , legacyInventoryPath(std::move(configuration.legacyInventoryPath))
        , removesLegacyInventory(configuration.removesLegacyInventory)
        , memoryBudgetBytes(configuration.memoryBudgetBytes)
        , overflowFactory(configuration.overflowFactory
                              ? std::move(configuration.overflowFactory)
                              : OverflowFactory([] { return std::make_unique<TemporaryInventoryStorage>(); }))
    {
    }

    std::unique_ptr<StorageStateStore> stateStore;
    std::optional<QString> legacyInventoryPath;
    bool removesLegacyInventory;
    qint64 memoryBudgetBytes;
    OverflowFactory overflowFactory;
    std::unordered_map<QUuid, std::unique_ptr<LiveSession>, UuidHash> liveSessions;
    bool migrationChecked = false;
    std::unique_ptr<TemporaryInventoryStorage> overflow;
    // The sum of estimatedMemoryBytes over all live sessions. Appending, spilling and dropping
    // must change both numbers together, or the budget check drifts.
    qint64 estimatedResidentBytes = 0;
    mutable std::mutex mutex;

    // Returns null for an identifier that was never begun here or has been dropped. The pointer
    // holds until drop() erases the session.
    LiveSession* live(const QUuid& id) const
    {
        const auto it = liveSessions.find(id);
        return it == liveSessions.end() ? nullptr : it->second.get();
    }

    void runLegacyStep();
    void importAndRemoveLegacyInventory(const QString& path, const std::optional<QString>& marker);

    template <typename Items>
    void append(const QList<typename Items::Item>& items);
    template <typename Items>
    void appendToSession(const QUuid& id, const QList<typename Items::Item>& group);
    void spill(LiveSession& live);

    const std::vector<qsizetype>& sortedRecordIndexes(LiveSession& live);
    QList<InventoryCategorySummary> categorySummaries(const QUuid& id);
    void pruneCompletedSessions(const QUuid& justCompleted);
    void drop(const QUuid& id);
};

void LiveFileInventoryStore::State::runLegacyStep()
{
    if (migrationChecked)
        return;
    // Set before the work, so the step is tried once per store even if it throws; later requests
    // go on without it.
    migrationChecked = true;
    if (!legacyInventoryPath)
        return;
    // A marker that cannot be read means the history itself is failing: that goes to the caller.
    const std::optional<QString> marker = stateStore->migrationValue(legacyMigrationKey);
    try {
        importAndRemoveLegacyInventory(*legacyInventoryPath, marker);
    } catch (const AppError& error) {
        // Old history is not worth a store that refuses every scan: keep the files for the
        // next launch and go on. Only an inventory that is there can have failed to import;
        // without one, what failed is recording that nothing is left to do.
        if (pathExists(*legacyInventoryPath)) {
            qCWarning(lcStorage).noquote() << "The earlier inventory at" << *legacyInventoryPath
                                           << "was not imported; it stays in place:" << error.description();
        } else {
            qCWarning(lcStorage).noquote() << "Could not record in the scan history that no earlier inventory is"
                                           << "left to import:" << error.description();
        }
    }
}

// Imports the old files unless the marker says complete, then removes them if configured, and
// writes complete last. Any failure on the way leaves the marker short of complete, so the next
// launch goes through the step again.
void LiveFileInventoryStore::State::importAndRemoveLegacyInventory(const QString& path,
                                                                   const std::optional<QString>& marker)
{
    // Companions left without their file are looked at too: one that is a link is set aside.
    const bool anyLeft =
        pathExists(path) || pathExists(path + QStringLiteral("-wal")) || pathExists(path + QStringLiteral("-shm"));
    if (marker != markerComplete && anyLeft) {
        stateStore->importLegacyInventory(path);
        // Recorded before any file is removed, so the history already shows the import if the
        // removal fails.
        stateStore->setMigrationValue(legacyMigrationKey, markerImported);
    }
    // Without removal the marker never reaches complete here, so files that stay are imported
    // again by the next store that opens them.
    if (!removesLegacyInventory)
        return;
    for (const QString& candidate : {path, path + QStringLiteral("-wal"), path + QStringLiteral("-shm")}) {
        if (!pathExists(candidate))
            continue;
        QFile file(candidate);
        if (!file.remove()) {
            qCWarning(lcStorage).noquote()
                << "The earlier inventory file" << candidate << "could not be removed:" << file.errorString();
            // Stops at the first file that resists and leaves the marker as it is, so that a later
            // launch tries again.
            return;
        }
    }
    // Written only when it changes, so a history that can only be read (a read-only home)
    // keeps working once the step is done.
    if (marker != markerComplete)
        stateStore->setMigrationValue(legacyMigrationKey, markerComplete);
}

// Splits a batch by session and passes each group to appendToSession(). Items A1, B1, A2 become
// A1, A2 for session A and then B1 for session B; order remembers which session came first,
// because the hash does not.
template <typename Items>
void LiveFileInventoryStore::State::append(const QList<typename Items::Item>& items)
{
    if (items.isEmpty())
        return;
    // A scan's batch belongs to one session: only a mixed batch is split up, each group
    // keeping the callers' order.
    const QUuid first = Items::session(items.front());
    const bool oneSession =
        std::all_of(items.begin(), items.end(), [&first](const auto& item) { return Items::session(item) == first; });
    if (oneSession) {
        appendToSession<Items>(first, items);
        return;
    }
    std::vector<QUuid> order;
    QHash<QUuid, QList<typename Items::Item>> groups;
    for (const auto& item : items) {
        const QUuid id = Items::session(item);
        auto it = groups.find(id);
        if (it == groups.end()) {
            order.push_back(id);
            it = groups.insert(id, {});
        }
        it->append(item);
    }
    for (const QUuid& id : order)
        appendToSession<Items>(id, groups[id]);
}

// Adds a group to one session, in memory while the budget allows and otherwise on disk. Items for
// an unknown or dropped session are ignored without an error.
template <typename Items>
void LiveFileInventoryStore::State::appendToSession(const QUuid& id, const QList<typename Items::Item>& group)
{
    LiveSession* session = live(id);
    if (!session)
        return;
    // A new or replaced record can change both the sort order and the matches, so the cached
    // indexes go before anything is stored. Nodes leave them valid.
    if constexpr (Items::changesRecordOrder)
        session->clearCaches();
    if (session->isSpilled) {
        if (overflow)
            Items::write(*overflow, group);
        return;
    }
    auto& map = Items::map(*session);
    for (qsizetype index = 0; index < group.size(); ++index) {
        const auto& item = group[index];
        const QString key = Items::key(item);
        const auto* existing = map.find(key);
        // A replaced item costs only its growth: 700 bytes in place of 600 count as 100, and a
        // smaller replacement gives a negative number.
        const qint64 difference = Items::estimate(item) - (existing ? Items::estimate(*existing) : 0);
        // With a budget of 2000 and 1500 resident, 500 are left, so an item of 600 triggers the
        // spill. The session that is growing moves, even if another one holds more.
        if (memoryBudgetBytes - estimatedResidentBytes < difference) {
            spill(*session);
            // The items before index are already in memory and went to disk with spill(); writing
            // from index on covers the rest, including the item that did not fit.
            Items::write(*overflow, group.mid(index));
            return;
        }
        map.put(key, item);
        session->estimatedMemoryBytes += difference;
        estimatedResidentBytes += difference;
    }
}

// Moves all records and nodes of a session to the overflow storage, creating that storage the
// first time.
void LiveFileInventoryStore::State::spill(LiveSession& live)
{
    if (!overflow)
        overflow = overflowFactory();
    // Comes before any change to the session: if the write throws, the items are still in memory
    // and the byte counts still match them.
    overflow->insertSession(live.records.values(), live.storageNodes.values());
    qCInfo(lcStorage).noquote() << "Session" << uuidText(live.session.id) << "moved to disk after"
                                << live.estimatedMemoryBytes << "estimated bytes";
    live.isSpilled = true;
    live.records.clear();
    live.storageNodes.clear();
    live.clearCaches();
    // The log line above and this subtraction need the session's own count, so it is set to zero
    // last.
    estimatedResidentBytes -= live.estimatedMemoryBytes;
    live.estimatedMemoryBytes = 0;
}

// Sorts indexes instead of the records, so no record is moved or copied. They start in arrival
// order and the sort is stable, so records that rank equal keep that order. The reference holds
// until the caches are cleared.
const std::vector<qsizetype>& LiveFileInventoryStore::State::sortedRecordIndexes(LiveSession& live)
{
    if (!live.sortedIndexes) {
        std::vector<qsizetype> indexes(std::size_t(live.records.size()));
        for (std::size_t index = 0; index < indexes.size(); ++index)
            indexes[index] = qsizetype(index);
        const auto& records = live.records;
        std::stable_sort(indexes.begin(), indexes.end(), [&records](qsizetype a, qsizetype b) {
            return precedesInStandardOrder(records.at(a), records.at(b));
        });
        live.sortedIndexes = std::move(indexes);
    }
    return *live.sortedIndexes;
}

// Takes the totals from wherever the session's records are: the overflow storage, memory, or else
// the state store. A live session without records in memory that has not spilled also asks the
// state store.
QList<InventoryCategorySummary> LiveFileInventoryStore::State::categorySummaries(const QUuid& id)
{
    LiveSession* session = live(id);
    if (session && session->isSpilled)
        return overflow ? overflow->categorySummaries(id) : QList<InventoryCategorySummary>();
    if (session && !session->records.isEmpty()) {
        InventorySummaryAccumulator accumulator;
        for (const FileInventoryRecord& record : session->records.items)
            accumulator.add(record.category, record.allocatedSize, record.isCleanupCandidate());
        return accumulator.summaries();
    }
    return stateStore->categorySummaries(id);
}

// Keeps the two latest completed sessions of each root in this store, and the one just completed
// in any case. With starts at 10, 11 and 12 o'clock the one from 10 is dropped, unless it is the
// one that just finished. Sessions still scanning are not counted.
void LiveFileInventoryStore::State::pruneCompletedSessions(const QUuid& justCompleted)
{
    QHash<QUuid, std::vector<const LiveSession*>> byRoot;
    for (const auto& [id, session] : liveSessions) {
        if (session->session.status != InventoryScanStatus::scanning)
            byRoot[session->session.authorizedRootIdentifier].push_back(session.get());
    }
    // Dropping waits until all groups are done, because it erases from liveSessions and frees the
    // sessions the groups point to.
    std::vector<QUuid> dropped;
    for (auto& group : byRoot) {
        std::stable_sort(group.begin(), group.end(), [](const LiveSession* a, const LiveSession* b) {
            return a->session.startedAt > b->session.startedAt;
        });
        for (std::size_t index = 2; index < group.size(); ++index) {
            if (group[index]->session.id != justCompleted)
                dropped.push_back(group[index]->session.id);
        }
    }
    for (const QUuid& id : dropped)
        drop(id);
}

void LiveFileInventoryStore::State::drop(const QUuid& id)
{
    LiveSession* session = live(id);
    if (!session)
        return;
    if (session->isSpilled && overflow)
        overflow->removeSession(id);
    // Must come before erase(), which frees the session. A spilled session subtracts 0, as its
    // bytes were given back when it moved.
    estimatedResidentBytes -= session->estimatedMemoryBytes;
    liveSessions.erase(id);
}

LiveFileInventoryStore::LiveFileInventoryStore(Configuration configuration)
    : state_(std::make_unique<State>(std::move(configuration)))
{
}

// Defined here because destroying state_ needs the complete State type, which only this file has.
LiveFileInventoryStore::~LiveFileInventoryStore() = default;

// Opens the state store in the application folder and looks for the old inventory file there too,
// to be imported and then removed. The import itself waits for the first request.
std::unique_ptr<LiveFileInventoryStore> LiveFileInventoryStore::openDefault(const QString& applicationFolder)
{
    Configuration configuration;
    configuration.stateStore = StorageStateStore::open(applicationFolder);
    configuration.legacyInventoryPath = QDir(applicationFolder).filePath(legacyInventoryFileName);
    configuration.removesLegacyInventory = true;
    configuration.memoryBudgetBytes = defaultMemoryBudgetBytes;
    return std::make_unique<LiveFileInventoryStore>(std::move(configuration));
}

// Keeps its state store in memory and sets no legacy path, so the legacy step ends at once. A
// budget below smallestIsolatedBudgetBytes is raised to it.
std::unique_ptr<LiveFileInventoryStore> LiveFileInventoryStore::openIsolated(qint64 memoryBudgetBytes)
{
    Configuration configuration;
    configuration.stateStore = StorageStateStore::inMemory();
    configuration.memoryBudgetBytes = std::max(memoryBudgetBytes, smallestIsolatedBudgetBytes);
    return std::make_unique<LiveFileInventoryStore>(std::move(configuration));
}

// Base amount plus the UTF-8 length of each text; absent texts add 0. ASCII texts of 36, 8 and 20
// letters give 512 + 64 = 576. The same record must always give the same number, because replacing
// it subtracts the estimate anew.
qint64 LiveFileInventoryStore::estimatedRecordBytes(const FileInventoryRecord& record)
{
    return recordBaseBytes + utf8Length(record.id) + utf8Length(record.volumeIdentifier)
        + utf8Length(record.fileResourceIdentifier) + utf8Length(record.displayName) + utf8Length(record.relativePath)
        + utf8Length(record.contentType) + utf8Length(record.ownerBundleIdentifier) + utf8Length(record.category)
        + utf8Length(record.cloudState) + utf8Length(record.cleanupRisk) + utf8Length(record.recoverability)
        + utf8Length(record.cleanupRuleIdentifier);
}

qint64 LiveFileInventoryStore::estimatedNodeBytes(const StorageDirectoryNode& node)
{
    return nodeBaseBytes + utf8Length(node.relativePath) + utf8Length(node.parentRelativePath)
        + utf8Length(node.displayName);
}

void LiveFileInventoryStore::importLegacyInventoryIfNeeded()
{
    const std::lock_guard lock(state_->mutex);
    state_->runLegacyStep();
}

// The new session exists only in memory; the state store learns of it when it completes.
QUuid LiveFileInventoryStore::beginSession(const QUuid& rootIdentifier, const QString& rootDisplayName,
                                           const QDateTime& startedAt)
{
    const std::lock_guard lock(state_->mutex);
    state_->runLegacyStep();
    auto live = std::make_unique<LiveSession>();
    const QUuid id = QUuid::createUuid();
    live->session = InventoryScanSession{
        id, rootIdentifier, rootDisplayName, startedAt, std::nullopt, InventoryScanStatus::scanning, 0, 0};
    state_->liveSessions.emplace(id, std::move(live));
    return id;
}

void LiveFileInventoryStore::appendRecords(const QList<FileInventoryRecord>& records)
{
    const std::lock_guard lock(state_->mutex);
    state_->runLegacyStep();
    state_->append<RecordItems>(records);
}

void LiveFileInventoryStore::storeDirectoryNodes(const QList<StorageDirectoryNode>& nodes)
{
    const std::lock_guard lock(state_->mutex);
    state_->runLegacyStep();
    state_->append<NodeItems>(nodes);
}

void LiveFileInventoryStore::completeSession(const QUuid& session, InventoryScanStatus status, qint64 scannedItemCount,
                                             qint64 inaccessibleItemCount, const QDateTime& completedAt)
{
    const std::lock_guard lock(state_->mutex);
    state_->runLegacyStep();
    LiveSession* live = state_->live(session);
    if (!live)
        return;
    // The fields are set first because the state store receives this session, and pruning counts
    // only sessions that are no longer scanning.
    live->session.status = status;
    live->session.completedAt = completedAt;
    live->session.scannedItemCount = scannedItemCount;
    live->session.inaccessibleItemCount = inaccessibleItemCount;
    const QList<InventoryCategorySummary> summaries = state_->categorySummaries(session);
    state_->stateStore->recordCompletedSession(live->session, summaries);
    // Runs after the session is recorded, so if recording throws, no older session is dropped.
    state_->pruneCompletedSessions(session);
}

// Goes straight to the state store and touches no live session.
void LiveFileInventoryStore::saveVevirOduzSnapshot(const VevirOduzSnapshotMetadata& snapshot)
{
    const std::lock_guard lock(state_->mutex);
    state_->runLegacyStep();
    state_->stateStore->saveVevirOduzSnapshotState(snapshot);
}

// Merges the history with the sessions held here, latest start first.
QList<InventoryScanSession> LiveFileInventoryStore::sessions()
{
    const std::lock_guard lock(state_->mutex);
    state_->runLegacyStep();
    QHash<QUuid, InventoryScanSession> byIdentifier;
    for (const InventoryScanSession& stored : state_->stateStore->sessions())
        byIdentifier.insert(stored.id, stored);
    // Inserted after the stored ones, so a session present in both appears once, in its live form.
    for (const auto& [id, live] : state_->liveSessions)
        byIdentifier.insert(id, live->session);
    QList<InventoryScanSession> result = byIdentifier.values();
    std::stable_sort(result.begin(), result.end(), [](const InventoryScanSession& a, const InventoryScanSession& b) {
        return a.startedAt > b.startedAt;
    });
    return result;
}

// Returns all records of a session in standard order. A session known only from the history gives
// an empty list, as its records are not looked up there.
QList<FileInventoryRecord> LiveFileInventoryStore::records(const QUuid& session)
{
    const std::lock_guard lock(state_->mutex);
    state_->runLegacyStep();
    LiveSession* live = state_->live(session);
    if (!live)
        return {};
    if (live->isSpilled) {
        if (!state_->overflow)
            return {};
        // No category, no search text, and -1 as the limit, which recordPage() never passes
        // because it clamps to at least 1.
        return state_->overflow->recordPage({session, std::nullopt, std::nullopt, -1, 0});
    }
    QList<FileInventoryRecord> result;
    const std::vector<qsizetype>& indexes = state_->sortedRecordIndexes(*live);
    result.reserve(qsizetype(indexes.size()));
    for (const qsizetype index : indexes)
        result.append(live->records.at(index));
    return result;
}

// Returns one page of the matching records in standard order. In memory, the matches of the last
// query are kept as indexes, so paging on costs only the copying of the page.
QList<FileInventoryRecord> LiveFileInventoryStore::recordPage(const QUuid& session,
                                                              const std::optional<QString>& category,
                                                              const QString& search, qint64 limit, qint64 offset)
{
    const std::lock_guard lock(state_->mutex);
    state_->runLegacyStep();
    const QString text = search.trimmed();
    // A negative offset counts as 0; a limit of 0 becomes 1 and one of 5000 becomes 1000.
    offset = std::max<qint64>(offset, 0);
    limit = std::clamp<qint64>(limit, 1, largestPage);

    LiveSession* live = state_->live(session);
    if (!live)
        return {};
    if (live->isSpilled) {
        if (!state_->overflow)
            return {};
        return state_->overflow->recordPage(
            {session, category, text.isEmpty() ? std::nullopt : std::optional<QString>(text), limit, offset});
    }

    const RecordQuery query{category, text};
    // Also true when nothing is cached, since an empty optional differs from any query. New
    // records empty it through clearCaches().
    if (live->query != query) {
        std::vector<qsizetype> matching;
        for (const qsizetype index : state_->sortedRecordIndexes(*live)) {
            const FileInventoryRecord& record = live->records.at(index);
            if (category && record.category != *category)
                continue;
            // The text may be in either the name or the path. An empty text matches everything.
            if (!text.isEmpty() && !inventoryContains(record.displayName, text)
                && !inventoryContains(record.relativePath, text))
                continue;
            matching.push_back(index);
        }
        live->queryIndexes = std::move(matching);
        // Set after the search, so the cached query never stands beside matches that were only
        // partly collected.
        live->query = query;
    }

    QList<FileInventoryRecord> page;
    const qint64 count = qint64(live->queryIndexes.size());
    // With offset 200 and limit 100 this copies entries 200 to 299. An offset past the end gives
    // an empty page, and testing count first keeps offset + limit from being computed for a huge
    // offset.
    for (qint64 index = offset; index < count && index < offset + limit; ++index)
        page.append(live->records.at(live->queryIndexes[std::size_t(index)]));
    return page;
}

// Nodes are sorted by relative path on each call; unlike the record order, this order is not
// cached.
QList<StorageDirectoryNode> LiveFileInventoryStore::directoryNodes(const QUuid& session)
{
    const std::lock_guard lock(state_->mutex);
    state_->runLegacyStep();
    LiveSession* live = state_->live(session);
    if (!live)
        return {};
    if (live->isSpilled)
        return state_->overflow ? state_->overflow->nodes(session) : QList<StorageDirectoryNode>();
    QList<StorageDirectoryNode> nodes = live->storageNodes.values();
    std::stable_sort(nodes.begin(), nodes.end(), [](const StorageDirectoryNode& a, const StorageDirectoryNode& b) {
        return standardCompare(a.relativePath, b.relativePath) < 0;
    });
    return nodes;
}

// Counts only items in memory, so it falls when a session spills or is dropped. It does not start
// the legacy step.
qint64 LiveFileInventoryStore::estimatedResidentBytes() const
{
    const std::lock_guard lock(state_->mutex);
    return state_->estimatedResidentBytes;
}

// An unknown or dropped session gives false, the same as one still in memory.
bool LiveFileInventoryStore::isSpilled(const QUuid& session) const
{
    const std::lock_guard lock(state_->mutex);
    const LiveSession* live = state_->live(session);
    return live && live->isSpilled;
}

} // namespace corvane
