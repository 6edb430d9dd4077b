#include "platform/sqlite/DatabaseConnection.h"

#include <utility>

namespace corvane {

namespace {

// Texts built from varying parts (lists of "?") must not grow the cache without bound.
constexpr qsizetype statementCacheLimit = 128;

enum class StatementShape { none, single, several };

// Prepares the text once without keeping it, to tell one statement from a batch: a single
// statement given arguments must not silently drop what follows it.
StatementShape shapeOf(sqlite3* handle, const QByteArray& utf8)
{
    const char* const end = utf8.constData() + utf8.size();
    sqlite3_stmt* first = nullptr;
    const char* tail = nullptr;
    const int firstResult = sqlite3_prepare_v2(handle, utf8.constData(), int(utf8.size()), &first, &tail);
    const bool hasFirst = first != nullptr;
    sqlite3_finalize(first);
    if (firstResult != SQLITE_OK)
        return StatementShape::single; // preparing it for real reports the error
    while (tail != nullptr && tail < end) {
        sqlite3_stmt* next = nullptr;
        const char* nextTail = nullptr;
        const int result = sqlite3_prepare_v2(handle, tail, int(end - tail), &next, &nextTail);
        const bool hasNext = next != nullptr;
        sqlite3_finalize(next);
        // A later statement that cannot be prepared yet may depend on an earlier one (CREATE TABLE, then its index).
        if (result != SQLITE_OK || hasNext)
            return hasFirst ? StatementShape::several : StatementShape::single;
        if (nextTail == tail)
            break;
        tail = nextTail;
    }
    return hasFirst ? StatementShape::single : StatementShape::none;
}

} // namespace

PreparedStatement::PreparedStatement(sqlite3* handle, const QString& text)
    : connection(handle)
    , sql(text)
{
    const QByteArray utf8 = text.toUtf8();
    const int result = sqlite3_prepare_v2(handle, utf8.constData(), int(utf8.size()), &statement, nullptr);
    const QString operation = QStringLiteral("Preparing the statement \"%1\"").arg(text.simplified());
    if (result != SQLITE_OK)
        throw lastError(handle, result, operation, text);
    if (statement == nullptr)
        throw DatabaseError(operation, QStringLiteral("the text holds no statement"), SQLITE_MISUSE, text);
}

PreparedStatement::~PreparedStatement()
{
    sqlite3_finalize(statement);
}

DatabaseConnection::DatabaseConnection(const QString& path, DatabaseLocation location)
    : path_(path)
    , location_(location)
{
    const QString operation = QStringLiteral("Opening %1").arg(displayName());
    const std::string name = location == DatabaseLocation::inMemory ? std::string(":memory:")
        : location == DatabaseLocation::privateTemporary            ? std::string()
                                                                    : path.toStdString();
    try {
        // No URI flag: a path is always a file name, never a set of options.
        database_ = std::make_unique<SQLite::Database>(
            name, SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE | SQLite::OPEN_FULLMUTEX);
    } catch (const SQLite::Exception& exception) {
        throw databaseError(exception, operation);
    }
    sqlite3_extended_result_codes(handle(), 1);
    // SQLite reads the file lazily; reading the schema now turns a foreign or damaged file
    // into an error of the opening instead of one of some later statement.
    const int probe = sqlite3_exec(handle(), "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
    if (probe != SQLITE_OK)
        throw lastError(handle(), probe, operation);
}

DatabaseConnection::~DatabaseConnection()
{
    statements_.clear();
}

QString DatabaseConnection::displayName() const
{
    switch (location_) {
    case DatabaseLocation::privateTemporary:
        return QStringLiteral("the private temporary database");
    case DatabaseLocation::inMemory:
        return QStringLiteral("the in-memory database");
    case DatabaseLocation::file:
        break;
    }
    return QStringLiteral("the database at \"%1\"").arg(path_);
}

std::shared_ptr<PreparedStatement> DatabaseConnection::statementFor(const QString& sql)
{
    const auto cached = statements_.constFind(sql);
    if (cached != statements_.constEnd() && !(*cached)->lent)
        return *cached;
    if (cached == statements_.constEnd() && shapeOf(handle(), sql.toUtf8()) != StatementShape::single)
        return nullptr;

    auto prepared = std::make_shared<PreparedStatement>(handle(), sql);
    if (cached != statements_.constEnd())
        return prepared; // the cached one is in use further up the stack
    if (statements_.size() >= statementCacheLimit) {
        for (auto it = statements_.begin(); it != statements_.end();)
            it = (*it)->lent ? std::next(it) : statements_.erase(it);
    }
    statements_.insert(sql, prepared);
    return prepared;
}

void DatabaseConnection::executeBatch(const QString& sql)
{
    try {
        database_->exec(sql.toStdString());
    } catch (const SQLite::Exception& exception) {
        throw databaseError(exception, statementOperation(sql), sql);
    }
}

DatabaseCollation* DatabaseConnection::keepCollation(DatabaseCollation compare)
{
    collations_.push_back(std::make_unique<DatabaseCollation>(std::move(compare)));
    return collations_.back().get();
}

DatabaseFunction* DatabaseConnection::keepFunction(DatabaseFunction function)
{
    functions_.push_back(std::make_unique<DatabaseFunction>(std::move(function)));
    return functions_.back().get();
}

void DatabaseConnection::rollbackQuietly() noexcept
{
    // SQLite may have rolled back by itself (a full disk, an interrupt); then there is nothing to do.
    if (sqlite3_get_autocommit(handle()) == 0)
        sqlite3_exec(handle(), "ROLLBACK", nullptr, nullptr, nullptr);
}

QString statementOperation(const QString& sql)
{
    constexpr qsizetype shownLength = 80;
    QString shown = sql.simplified();
    if (shown.size() > shownLength)
        shown = shown.left(shownLength) + QChar(0x2026);
    return QStringLiteral("Running the statement \"%1\"").arg(shown);
}

DatabaseError databaseError(const SQLite::Exception& exception, const QString& operation, const QString& sql)
{
    // SQLiteCpp's own checks (a bad column index, a null statement) carry no SQLite code.
    int code = exception.getExtendedErrorCode();
    if (code == -1)
        code = exception.getErrorCode() != -1 ? exception.getErrorCode() : SQLITE_ERROR;
    return DatabaseError(operation, QString::fromUtf8(exception.what()), code, sql);
}

DatabaseError lastError(sqlite3* handle, int resultCode, const QString& operation, const QString& sql)
{
    const char* message = handle != nullptr ? sqlite3_errmsg(handle) : sqlite3_errstr(resultCode);
    const int code = handle != nullptr ? sqlite3_extended_errcode(handle) : resultCode;
    return DatabaseError(operation, QString::fromUtf8(message), code != SQLITE_OK ? code : resultCode, sql);
}

} // namespace corvane
