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

#include <utility>

namespace corvane {

namespace {

QByteArray bytes(const std::string& text)
{
    return QByteArray(text.data(), static_cast<qsizetype>(text.size()));
}

std::string text(const QByteArray& bytes)
{
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

QString kindText(RemovalInProgress::Kind kind)
{
    return kind == RemovalInProgress::Kind::trashMove ? QStringLiteral("trashMove") : QStringLiteral("staging");
}

std::optional<RemovalInProgress> removalFromRow(const DatabaseRow& row)
{
    try {
        const std::optional<qint64> id = row.integer(QStringLiteral("id"));
        const std::optional<QString> kind = row.text(QStringLiteral("kind"));
        const std::optional<QByteArray> folder = row.blob(QStringLiteral("folderPath"));
        const std::optional<QByteArray> entry = row.blob(QStringLiteral("entryName"));
        const std::optional<QByteArray> original = row.blob(QStringLiteral("original"));
        const std::optional<FileIdentity> identity = recordedIdentity(
            row.text(QStringLiteral("volumeIdentifier")), row.text(QStringLiteral("fileResourceIdentifier")));
        const std::optional<bool> committed = row.boolean(QStringLiteral("committed"));
        if (!id || !kind || !folder || !entry || !original || !identity || !committed)
            return std::nullopt;
        RemovalInProgress removal;
        if (*kind == QLatin1String("trashMove"))
            removal.kind = RemovalInProgress::Kind::trashMove;
        else if (*kind == QLatin1String("staging"))
            removal.kind = RemovalInProgress::Kind::staging;
        else
            return std::nullopt;
        removal.id = *id;
        removal.folder = text(*folder);
        removal.entryName = text(*entry);
        removal.original = text(*original);
        removal.identity = *identity;
        removal.committed = *committed;
        return removal;
    } catch (const DatabaseError&) {
        return std::nullopt;
    }
}

} // namespace

SQLiteRemovalJournal::SQLiteRemovalJournal(std::shared_ptr<SQLiteRecoveryVaultStore> store)
    : store_(std::move(store))
    , launch_(QUuid::createUuid())
{
}

qint64 SQLiteRemovalJournal::begin(RemovalInProgress::Kind kind, const std::string& folder,
                                   const std::string& entryName, const std::string& original,
                                   const FileIdentity& identity)
{
    const std::vector<qint64> forgotten = takeFinished();
    qint64 id = 0;
    try {
        store_->database().write([&](Database& database) {
            // The acts that ended since the last write go with this one's commit.
            for (const qint64 ended : forgotten)
                database.execute(QStringLiteral("DELETE FROM removalInProgress WHERE id = ?"), {ended});
            database.execute(
                QStringLiteral("INSERT INTO removalInProgress\n(launchIdentifier, kind, folderPath, entryName, "
                               "original,\n volumeIdentifier, fileResourceIdentifier, committed, startedAt)\n"
                               "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                {databaseUuidText(launch_), kindText(kind), bytes(folder), bytes(entryName), bytes(original),
                 QString::number(identity.device), QString::number(identity.inode), false,
                 databaseDateText(QDateTime::currentDateTimeUtc())});
            id = database.lastInsertRowId();
        });
    } catch (...) {
        keepFinished(forgotten);
        throw;
    }
    return id;
}

std::vector<qint64> SQLiteRemovalJournal::takeFinished()
{
    const std::lock_guard lock(finishedMutex_);
    return std::exchange(finished_, {});
}

void SQLiteRemovalJournal::keepFinished(const std::vector<qint64>& ids)
{
    const std::lock_guard lock(finishedMutex_);
    finished_.insert(finished_.end(), ids.begin(), ids.end());
}

qint64 SQLiteRemovalJournal::beginTrashMove(const std::string& trashFolder, const std::string& nameInTrash,
                                            const std::string& originalPath, const FileIdentity& identity)
{
    return begin(RemovalInProgress::Kind::trashMove, trashFolder, nameInTrash, originalPath, identity);
}

qint64 SQLiteRemovalJournal::beginStaging(const std::string& folderPath, const std::string& stagingName,
                                          const std::string& originalName, const FileIdentity& identity)
{
    return begin(RemovalInProgress::Kind::staging, folderPath, stagingName, originalName, identity);
}

void SQLiteRemovalJournal::change(qint64 id, const QString& statement, const QByteArray& value)
{
    store_->database().write([&](Database& database) {
        if (value.isNull())
            database.execute(statement, {id});
        else
            database.execute(statement, {value, id});
        if (database.changesCount() != 1)
            throw RecoveryVaultValidationError(RecoveryVaultValidationError::Case::itemNotFound);
    });
}

void SQLiteRemovalJournal::renameTrashMove(qint64 id, const std::string& nameInTrash)
{
    change(id, QStringLiteral("UPDATE removalInProgress SET entryName = ? WHERE id = ?"), bytes(nameInTrash));
}

void SQLiteRemovalJournal::commitStaging(qint64 id)
{
    change(id, QStringLiteral("UPDATE removalInProgress SET committed = 1 WHERE id = ? AND kind = 'staging'"), {});
}

void SQLiteRemovalJournal::finish(qint64 id)
{
    const std::lock_guard lock(finishedMutex_);
    finished_.push_back(id);
}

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
    store_->database().write([&](Database& database) {
        database.execute(QStringLiteral("DELETE FROM removalInProgress WHERE id = ?"), {id});
    });
}

} // namespace corvane
