/*
 * Gives closures their SQL calls on one connection and lets C++ callables serve as SQL collations
 * and functions. The fetch calls go through cachedStatement, which accepts exactly one statement,
 * while execute falls back to a batch when the text is not a single one. Registration hands the
 * callable to the connection to keep and gives SQLite a raw pointer to it. SQLite passes that
 * pointer back to the callbacks at the top, which convert the values and turn exceptions into
 * results SQLite understands.
 */
#include "platform/sqlite/Database.h"

#include "platform/sqlite/DatabaseConnection.h"
#include "platform/sqlite/DatabaseStatement.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <utility>

namespace corvane {

namespace {

// SQLite calls these from inside a statement, on the thread that holds the queue.
// Nothing may be thrown through SQLite's C frames.

int compareWithCollation(void* context, int leftLength, const void* left, int rightLength, const void* right)
{
    const auto& compare = *static_cast<const DatabaseCollation*>(context);
    try {
        const int order = compare(QString::fromUtf8(static_cast<const char*>(left), leftLength),
                                  QString::fromUtf8(static_cast<const char*>(right), rightLength));
        return (order > 0) - (order < 0);
    } catch (...) {
        // A collation cannot fail; byte order keeps the sort a consistent total order.
        const int order = std::memcmp(left, right, std::size_t(std::min(leftLength, rightLength)));
        // When one text is a prefix of the other, the shorter sorts first: "ab" against "abc" is
        // equal over 2 bytes, then gives 0 - 1 = -1.
        return order != 0 ? order : (leftLength > rightLength) - (leftLength < rightLength);
    }
}

DatabaseValue argumentValue(sqlite3_value* value)
{
    switch (sqlite3_value_type(value)) {
    case SQLITE_INTEGER:
        return DatabaseValue(qint64(sqlite3_value_int64(value)));
    case SQLITE_FLOAT:
        return DatabaseValue(sqlite3_value_double(value));
    case SQLITE_TEXT: {
        // The text is fetched before its byte count, because fetching may convert the value to
        // UTF-8 and so change the count.
        const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(value));
        return DatabaseValue(QString::fromUtf8(text, sqlite3_value_bytes(value)));
    }
    case SQLITE_BLOB: {
        const auto* bytes = static_cast<const char*>(sqlite3_value_blob(value));
        return DatabaseValue(QByteArray(bytes, sqlite3_value_bytes(value)));
    }
    default:
        return DatabaseValue();
    }
}

void setResult(sqlite3_context* context, const DatabaseValue& result)
{
    switch (result.type()) {
    case DatabaseValueType::null:
        sqlite3_result_null(context);
        break;
    case DatabaseValueType::integer:
        sqlite3_result_int64(context, *result.integerValue());
        break;
    case DatabaseValueType::real:
        sqlite3_result_double(context, *result.realValue());
        break;
    case DatabaseValueType::text: {
        const QByteArray utf8 = result.textValue()->toUtf8();
        // SQLITE_TRANSIENT makes SQLite copy the bytes before the call returns, as utf8 is gone at
        // the end of this block.
        sqlite3_result_text(context, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
        break;
    }
    case DatabaseValueType::blob: {
        const QByteArray bytes = *result.blobValue();
        if (bytes.isEmpty())
            sqlite3_result_zeroblob(context, 0);
        else
            sqlite3_result_blob(context, bytes.constData(), int(bytes.size()), SQLITE_TRANSIENT);
        break;
    }
    }
}

void callFunction(sqlite3_context* context, int argumentCount, sqlite3_value** arguments)
{
    const auto& function = *static_cast<const DatabaseFunction*>(sqlite3_user_data(context));
    try {
        DatabaseArguments values;
        values.reserve(std::size_t(argumentCount));
        for (int index = 0; index < argumentCount; ++index)
            values.push_back(argumentValue(arguments[index]));
        setResult(context, function(values));
    } catch (const std::bad_alloc&) {
        // bad_alloc derives from std::exception, so this handler has to stand before the next one
        // for SQLite to report running out of memory as such.
        sqlite3_result_error_nomem(context);
    } catch (const std::exception& error) {
        sqlite3_result_error(context, error.what(), -1);
    } catch (...) {
        sqlite3_result_error(context, "the function failed", -1);
    }
}

} // namespace

Database::Database(DatabaseConnection& connection)
    : connection_(connection)
{
}

QString Database::path() const
{
    return connection_.path();
}

void Database::execute(const QString& sql, const DatabaseArguments& arguments)
{
    // Null means the text holds no statement or several, as in "BEGIN; DELETE FROM t", and it then
    // runs as a batch. A text whose first statement cannot be prepared throws from here instead.
    if (auto prepared = connection_.statementFor(sql)) {
        DatabaseStatement(std::move(prepared)).execute(arguments);
        return;
    }
    if (!arguments.empty()) {
        throw DatabaseError(statementOperation(sql),
                            QStringLiteral("arguments can only be given to a single statement"), SQLITE_MISUSE, sql);
    }
    connection_.executeBatch(sql);
}

DatabaseStatement Database::cachedStatement(const QString& sql)
{
    auto prepared = connection_.statementFor(sql);
    if (!prepared) {
        throw DatabaseError(QStringLiteral("Preparing the statement \"%1\"").arg(sql.simplified()),
                            QStringLiteral("the text must hold exactly one statement"), SQLITE_MISUSE, sql);
    }
    return DatabaseStatement(std::move(prepared));
}

std::vector<DatabaseRow> Database::fetchAll(const QString& sql, const DatabaseArguments& arguments)
{
    return cachedStatement(sql).fetchAll(arguments);
}

void Database::forEachRow(const QString& sql, const DatabaseArguments& arguments,
                          const std::function<void(const DatabaseRowView&)>& visit)
{
    cachedStatement(sql).forEachRow(arguments, visit);
}

std::optional<DatabaseRow> Database::fetchOne(const QString& sql, const DatabaseArguments& arguments)
{
    return cachedStatement(sql).fetchOne(arguments);
}

DatabaseValue Database::fetchValue(const QString& sql, const DatabaseArguments& arguments)
{
    return cachedStatement(sql).fetchValue(arguments);
}

qint64 Database::lastInsertRowId() const
{
    // The value belongs to the connection, not to a statement, so read it before another insert
    // runs.
    return connection_.sqlite().getLastInsertRowid();
}

int Database::changesCount() const
{
    return connection_.sqlite().getChanges();
}

qint64 Database::totalChangesCount() const
{
    // Counts from the opening of the connection and includes rows changed by triggers, which
    // changesCount leaves out.
    return sqlite3_total_changes64(connection_.handle());
}

bool Database::isInsideTransaction() const
{
    // SQLite turns autocommit off from BEGIN until the COMMIT or ROLLBACK, so a transaction that
    // SQLite rolled back by itself already counts as ended.
    return sqlite3_get_autocommit(connection_.handle()) == 0;
}

bool Database::tableExists(const QString& name)
{
    // Table names are case-insensitive in SQL.
    const QString sql = QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ? COLLATE NOCASE");
    // sqlite_master describes the main database, so temporary tables are not found, and the type
    // filter leaves out views. NOCASE folds ASCII letters only.
    return fetchOne(sql, {name}).has_value();
}

void Database::addCollation(const QString& name, DatabaseCollation compare)
{
    // SQLite stores just the raw pointer, so the callable must keep its address for as long as the
    // connection can call it. The connection holds it in a heap object of its own, and the null
    // destructor argument below leaves freeing it to the connection.
    DatabaseCollation* kept = connection_.keepCollation(std::move(compare));
    const int result = sqlite3_create_collation_v2(connection_.handle(), name.toUtf8().constData(), SQLITE_UTF8, kept,
                                                   compareWithCollation, nullptr);
    if (result != SQLITE_OK)
        throw lastError(connection_.handle(), result, QStringLiteral("Registering the collation \"%1\"").arg(name));
}

void Database::addFunction(const QString& name, int argumentCount, DatabaseFunction function, bool deterministic)
{
    DatabaseFunction* kept = connection_.keepFunction(std::move(function));
    // SQLITE_DETERMINISTIC promises the same result for the same arguments, which lets SQLite
    // reuse results within a statement and accept the function in an index. A function that reads
    // a clock or changing state must be registered with false, since the default is true.
    const int flags = SQLITE_UTF8 | (deterministic ? SQLITE_DETERMINISTIC : 0);
    const int result = sqlite3_create_function_v2(connection_.handle(), name.toUtf8().constData(), argumentCount, flags,
                                                  kept, callFunction, nullptr, nullptr, nullptr);
    if (result != SQLITE_OK)
        throw lastError(connection_.handle(), result, QStringLiteral("Registering the function \"%1\"").arg(name));
}

sqlite3* Database::sqliteHandle() const
{
    // The connection still owns the handle, so callers must not close it.
    return connection_.handle();
}

} // namespace corvane
