/*
 * Keeps a row in removalInProgress for each act of removal, written before the act begins, so that
 * a later launch can find what was cut short. New acts go in through insertActs; finish() only
 * queues row ids in memory, and the rows are deleted with the next insert, endRun or
 * forgetFinished, which spares a commit per act. Acts that belong to a run are held back until
 * endRun. The queue and the run maps are guarded by finishedMutex_, which is not held during a
 * database write.
 */
#include "cleanup/recovery/SQLiteRemovalJournal.h"

#include "cleanup/CleanupLogging.h"
#include "cleanup/execution/RecordedIdentity.h"
#include "cleanup/recovery/RecoveryVaultValidationError.h"
#include "cleanup/recovery/SQLiteRecoveryVaultStore.h"
#include "platform/foundation/DatabaseValues.h"
#include "platform/sqlite/Database.h"
#include "platform/sqlite/DatabaseError.h"
#include "platform/sqlite/DatabaseQueue.h"

#include <QDateTime>

#include <algorithm>
#include <utility>

namespace corvane {

namespace {

// File names are bytes and need not be valid UTF-8, so they are stored as blobs. An empty string
// gives an empty array that is not null, which change() tells apart from no value.
QByteArray bytes(const std::string& text)
{
    return QByteArray(text.data(), static_cast<qsizetype>(text.size()));
}

std::string text(const QByteArray& bytes)
{
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

// These words are stored in the table and outlive the process. removalFromRow reads the same ones
// back and the SQL in commitStaging names two of them, so they have to change together.
QString kindText(RemovalInProgress::Kind kind)
{
    switch (kind) {
    case RemovalInProgress::Kind::trashMove:
        return QStringLiteral("trashMove");
    case RemovalInProgress::Kind::staging:
        return QStringLiteral("staging");
    case RemovalInProgress::Kind::unlink:
        return QStringLiteral("unlink");
    case RemovalInProgress::Kind::gathering:
        return QStringLiteral("gathering");
    }
    return {};
}

// Gives nothing when a column is null or unreadable or the kind is unknown, so recovery never acts
// on a half-read row.
std::optional<RemovalInProgress> removalFromRow(const DatabaseRow& row)
{
    try {
        const std::optional<qint64> id = row.integer(QStringLiteral("id"));
        const std::optional<QString> kind = row.text(QStringLiteral("kind"));
        const std::optional<QByteArray> folder = row.blob(QStringLiteral("folderPath"));
        const std::optional<QByteArray> entry = row.blob(QStringLiteral("entryName"));
        const std::optional<QByteArray> original = row.blob(QStringLiteral("original"));
        // Both numbers were written as decimal text by insertActs, and the identity counts as
        // missing unless recordedIdentity can rebuild it.
        const std::optional<FileIdentity> identity = recordedIdentity(
            row.text(QStringLiteral("volumeIdentifier")), row.text(QStringLiteral("fileResourceIdentifier")));
        const std::optional<bool> committed = row.boolean(QStringLiteral("committed"));
        const std::optional<qint64> run = row.integer(QStringLiteral("run"));
        const std::optional<qint64> counted = row.integer(QStringLiteral("countedBytes"));
        if (!id || !kind || !folder || !entry || !original || !identity || !committed || !run || !counted)
            return std::nullopt;
        RemovalInProgress removal;
        if (*kind == QLatin1String("trashMove"))
            removal.kind = RemovalInProgress::Kind::trashMove;
        else if (*kind == QLatin1String("staging"))
            removal.kind = RemovalInProgress::Kind::staging;
        else if (*kind == QLatin1String("unlink"))
            removal.kind = RemovalInProgress::Kind::unlink;
        else if (*kind == QLatin1String("gathering"))
            removal.kind = RemovalInProgress::Kind::gathering;
        else
            return std::nullopt;
        removal.id = *id;
        removal.folder = text(*folder);
        removal.entryName = text(*entry);
        removal.original = text(*original);
        removal.identity = *identity;
        removal.committed = *committed;
        removal.run = *run;
        removal.countedBytes = *counted;
        return removal;
    } catch (const DatabaseError&) {
        return std::nullopt;
    }
}

} // namespace

// The identifier belongs to the instance, not the process: a second journal over the same store
// would take this one's open rows for those of an earlier launch.
SQLiteRemovalJournal::SQLiteRemovalJournal(std::shared_ptr<SQLiteRecoveryVaultStore> store)
    : store_(std::move(store))
    , launch_(QUuid::createUuid())
{
}

qint64 SQLiteRemovalJournal::begin(RemovalInProgress::Kind kind, const std::string& folder,
                                   const std::string& entryName, const std::string& original,
                                   const FileIdentity& identity, qint64 run, qint64 countedBytes)
{
    return insertActs(kind, {Act{folder, entryName, original, identity, countedBytes}}, run).front();
}

// The identifiers come back in the order of the files. An empty list makes no commit, and ended
// acts then stay queued.
std::vector<qint64> SQLiteRemovalJournal::beginUnlinks(const std::vector<PlannedUnlink>& files, qint64 run)
{
    if (files.empty())
        return {};
    std::vector<Act> acts;
    acts.reserve(files.size());
    // An unlink renames nothing, so the entry name and the original name are the same.
    for (const PlannedUnlink& file : files)
        acts.push_back({file.folderPath, file.name, file.name, file.identity, file.countedBytes});
    return insertActs(RemovalInProgress::Kind::unlink, acts, run);
}

std::vector<qint64> SQLiteRemovalJournal::insertActs(RemovalInProgress::Kind kind, const std::vector<Act>& acts,
                                                     qint64 run)
{
    // Taken out of the shared list before the write, so that acts other threads finish meanwhile
    // gather in a fresh list and are not lost.
    const std::vector<qint64> forgotten = takeFinished();
    std::vector<qint64> ids;
    try {
        store_->database().write([&](Database& database) {
            // Starts afresh whenever the closure runs, so that ids never holds more than the rows
            // of that run of it.
            ids.clear();
            // The acts that ended since the last write go with this one's commit.
            for (const qint64 ended : forgotten)
                database.execute(QStringLiteral("DELETE FROM removalInProgress WHERE id = ?"), {ended});
            const QString started = databaseDateText(QDateTime::currentDateTimeUtc());
            for (const Act& act : acts) {
                // A negative byte count is stored as 0. Parameters are bound by position and must
                // keep the order of the column list.
                database.execute(
                    QStringLiteral("INSERT INTO removalInProgress\n(launchIdentifier, kind, folderPath, entryName, "
                                   "original,\n volumeIdentifier, fileResourceIdentifier, committed, startedAt, run, "
                                   "countedBytes)\n"
                                   "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                    {databaseUuidText(launch_), kindText(kind), bytes(act.folder), bytes(act.entryName),
                     bytes(act.original), QString::number(act.identity.device), QString::number(act.identity.inode),
                     false, started, run, std::max<qint64>(act.countedBytes, 0)});
                ids.push_back(database.lastInsertRowId());
            }
        });
    } catch (...) {
        // The rows may still be there, so their ids return to the queue for the next write to
        // delete.
        keepFinished(forgotten);
        throw;
    }
    // Run 0 means no run: such acts are not mapped, and finish() queues them directly. The caller
    // learns the ids only from the return value, so it cannot finish an act before it is mapped
    // here.
    if (run != 0) {
        const std::lock_guard lock(finishedMutex_);
        for (const qint64 id : ids)
            runOfAct_[id] = run;
    }
    return ids;
}

// The first run is 1, which leaves 0 free for acts without a run. Counting starts again in each
// instance, so a run number identifies rows only together with the launch identifier.
qint64 SQLiteRemovalJournal::beginRun()
{
    const std::lock_guard lock(finishedMutex_);
    return ++lastRun_;
}

// Releases the acts the run kept and detaches those still open. If run 3 finished acts 10 and 11
// but not 12, rows 10 and 11 are deleted and row 12 stays with run 0.
void SQLiteRemovalJournal::endRun(qint64 run)
{
    std::vector<qint64> ended;
    {
        const std::lock_guard lock(finishedMutex_);
        if (const auto found = endedInRun_.find(run); found != endedInRun_.end()) {
            ended = std::move(found->second);
            endedInRun_.erase(found);
        }
        // Acts still open lose their run, so a later finish() queues them at once instead of under
        // a run that has already ended.
        std::erase_if(runOfAct_, [run](const auto& act) { return act.second == run; });
        finished_.insert(finished_.end(), ended.begin(), ended.end());
    }
    // Called after the block above has released the mutex, because takeFinished locks it again and
    // std::mutex is not recursive. The list may also hold acts from outside this run.
    const std::vector<qint64> forgotten = takeFinished();
    try {
        store_->database().write([&](Database& database) {
            for (const qint64 act : forgotten)
                database.execute(QStringLiteral("DELETE FROM removalInProgress WHERE id = ?"), {act});
            // What still waits for a later launch was reported by its run as not removed.
            database.execute(
                QStringLiteral("UPDATE removalInProgress SET run = 0 WHERE launchIdentifier = ? AND run = ?"),
                {databaseUuidText(launch_), run});
        });
    } catch (...) {
        // The run's acts have already left endedInRun_, so this queue is the one place that still
        // knows they ended.
        keepFinished(forgotten);
        throw;
    }
}

// Empties the queue and makes the caller responsible for the ids: it deletes the rows or hands the
// ids back through keepFinished. Otherwise the rows would remain and look unfinished to the next
// launch.
std::vector<qint64> SQLiteRemovalJournal::takeFinished()
{
    const std::lock_guard lock(finishedMutex_);
    return std::exchange(finished_, {});
}

// Appends instead of assigning, since finish() may have queued more ids in the meantime.
void SQLiteRemovalJournal::keepFinished(const std::vector<qint64>& ids)
{
    const std::lock_guard lock(finishedMutex_);
    finished_.insert(finished_.end(), ids.begin(), ids.end());
}

// What the original column holds depends on the kind: here the item's path before the move, for
// staging the bare name within folderPath, for gathering the placePath.
qint64 SQLiteRemovalJournal::beginTrashMove(const std::string& trashFolder, const std::string& nameInTrash,
                                            const std::string& originalPath, const FileIdentity& identity, qint64 run,
                                            qint64 countedBytes)
{
    return begin(RemovalInProgress::Kind::trashMove, trashFolder, nameInTrash, originalPath, identity, run,
                 countedBytes);
}

qint64 SQLiteRemovalJournal::beginStaging(const std::string& folderPath, const std::string& stagingName,
                                          const std::string& originalName, const FileIdentity& identity, qint64 run,
                                          qint64 countedBytes)
{
    return begin(RemovalInProgress::Kind::staging, folderPath, stagingName, originalName, identity, run, countedBytes);
}

qint64 SQLiteRemovalJournal::beginGathering(const std::string& folderPath, const std::string& name,
                                            const std::string& placePath, const FileIdentity& identity, qint64 run,
                                            qint64 countedBytes)
{
    return begin(RemovalInProgress::Kind::gathering, folderPath, name, placePath, identity, run, countedBytes);
}

// Runs an update that must touch exactly one row. With a null value the statement has a single
// placeholder, the id; otherwise the value is bound first and the id second.
void SQLiteRemovalJournal::change(qint64 id, const QString& statement, const QByteArray& value)
{
    store_->database().write([&](Database& database) {
        if (value.isNull())
            database.execute(statement, {id});
        else
            database.execute(statement, {value, id});
        // No match means the row is gone, or is of a kind the statement excludes, and the caller
        // must not go on as if the change were recorded.
        if (database.changesCount() != 1)
            throw RecoveryVaultValidationError(RecoveryVaultValidationError::Case::itemNotFound);
    });
}

void SQLiteRemovalJournal::renameTrashMove(qint64 id, const std::string& nameInTrash)
{
    change(id, QStringLiteral("UPDATE removalInProgress SET entryName = ? WHERE id = ?"), bytes(nameInTrash));
}

// The kind filter makes a trash move or unlink id fail with itemNotFound. The empty braces pass a
// null value, which selects the form with one placeholder.
void SQLiteRemovalJournal::commitStaging(qint64 id)
{
    change(
        id,
        QStringLiteral("UPDATE removalInProgress SET committed = 1 WHERE id = ? AND kind IN ('staging', 'gathering')"),
        {});
}

// Touches memory only. If the process ends before the next write, the row survives and the next
// launch finds it, so recovery has to cope with acts that were in fact complete.
void SQLiteRemovalJournal::finish(qint64 id)
{
    const std::lock_guard lock(finishedMutex_);
    if (const auto run = runOfAct_.find(id); run != runOfAct_.end()) {
        endedInRun_[run->second].push_back(id);
        runOfAct_.erase(run);
        return;
    }
    finished_.push_back(id);
}

// Deletes queued rows without waiting for a new act. Those held for an open run are not among
// them.
void SQLiteRemovalJournal::forgetFinished()
{
    const std::vector<qint64> forgotten = takeFinished();
    if (forgotten.empty())
        return;
    try {
        store_->database().write([&](Database& database) {
            for (const qint64 ended : forgotten)
                database.execute(QStringLiteral("DELETE FROM removalInProgress WHERE id = ?"), {ended});
        });
    } catch (...) {
        keepFinished(forgotten);
        throw;
    }
}

// Rows that cannot be read are logged and skipped but not deleted, so they turn up again on the
// next call.
std::vector<RemovalInProgress> SQLiteRemovalJournal::leftByEarlierLaunches()
{
    const std::vector<DatabaseRow> rows = store_->database().read([&](Database& database) {
        return database.fetchAll(
            QStringLiteral("SELECT * FROM removalInProgress WHERE launchIdentifier != ? ORDER BY id"),
            {databaseUuidText(launch_)});
    });
    std::vector<RemovalInProgress> removals;
    for (const DatabaseRow& row : rows) {
        if (std::optional<RemovalInProgress> removal = removalFromRow(row))
            removals.push_back(std::move(*removal));
        else
            qCWarning(lcCleanup, "A removal record that cannot be read was left as it is");
    }
    return removals;
}

void SQLiteRemovalJournal::forget(qint64 id)
{
    forgetNow({id});
}

// Deletes in its own commit instead of through the queue.
void SQLiteRemovalJournal::forgetNow(const std::vector<qint64>& ids)
{
    if (ids.empty())
        return;
    store_->database().write([&](Database& database) {
        for (const qint64 id : ids)
            database.execute(QStringLiteral("DELETE FROM removalInProgress WHERE id = ?"), {id});
    });
    // Done after the write, so that a failed deletion leaves the acts tied to their run.
    const std::lock_guard lock(finishedMutex_);
    for (const qint64 id : ids)
        runOfAct_.erase(id);
}

} // namespace corvane
