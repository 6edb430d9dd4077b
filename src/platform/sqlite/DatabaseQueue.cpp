/*
 * Lets one caller at a time use a single SQLite connection and puts its work in a transaction.
 * Read, write and plain accesses first take the mutex through AccessGuard and hold it until the
 * closure and its commit or rollback are over. Reads add query_only and a deferred transaction,
 * writes use an immediate one, and plain accesses run the closure bare, then check that it left no
 * transaction open. The constructors configure the connection without the guard, as no other
 * caller has the queue yet.
 */
#include "platform/sqlite/DatabaseQueue.h"

#include "platform/sqlite/Database.h"
#include "platform/sqlite/DatabaseConnection.h"

#include <atomic>
#include <mutex>
#include <thread>

namespace corvane {

struct DatabaseQueue::State {
    State(const QString& path, DatabaseLocation location)
        : connection(path, location)
        , database(connection)
    {
    }

    // Declared before database, which is constructed from it and must be destroyed first.
    DatabaseConnection connection;
    Database database;
    std::mutex mutex;
    // The thread inside an access, so that a nested access fails instead of waiting for itself.
    std::atomic<std::thread::id> owner;
};

namespace {

// Holds the mutex for one access and marks the current thread as its owner.
class AccessGuard {
public:
    AccessGuard(std::mutex& mutex, std::atomic<std::thread::id>& owner, const QString& databaseName)
        : owner_(owner)
    {
        // Only this thread can have stored its own id, so the check cannot race.
        if (owner_.load() == std::this_thread::get_id()) {
            // Throwing from the constructor means this guard's destructor never runs, so the outer
            // access keeps its owner mark.
            throw DatabaseError(QStringLiteral("Accessing %1").arg(databaseName),
                                QStringLiteral("a read or write was started inside another access to the same "
                                               "database on the same thread"),
                                SQLITE_MISUSE);
        }
        // Locked in the body, not the initialiser list, because the owner check must come first:
        // locking a std::mutex again on the thread that holds it is undefined.
        lock_ = std::unique_lock(mutex);
        owner_.store(std::this_thread::get_id());
    }
    // The body runs before lock_ is destroyed, so the mark is cleared while the mutex is still
    // held and cannot wipe out the next owner's id.
    ~AccessGuard() { owner_.store(std::thread::id()); }
    AccessGuard(const AccessGuard&) = delete;
    AccessGuard& operator=(const AccessGuard&) = delete;

private:
    std::unique_lock<std::mutex> lock_;
    std::atomic<std::thread::id>& owner_;
};

void runControlStatement(DatabaseConnection& connection, const char* sql, const QString& operation)
{
    const int result = sqlite3_exec(connection.handle(), sql, nullptr, nullptr, nullptr);
    if (result != SQLITE_OK)
        throw lastError(connection.handle(), result, operation, QString::fromUtf8(sql));
}

DatabaseError transactionEndedEarly(const DatabaseConnection& connection)
{
    return DatabaseError(QStringLiteral("Committing a transaction on %1").arg(connection.displayName()),
                         QStringLiteral("the transaction was already ended inside the access"), SQLITE_MISUSE);
}

void commit(DatabaseConnection& connection)
{
    // Autocommit is on whenever no transaction is open. That happens here when the closure ran
    // COMMIT or ROLLBACK itself, or when SQLite rolled back on its own after an error the closure
    // swallowed.
    if (sqlite3_get_autocommit(connection.handle()) != 0)
        throw transactionEndedEarly(connection);
    try {
        runControlStatement(connection, "COMMIT",
                            QStringLiteral("Committing a transaction on %1").arg(connection.displayName()));
    } catch (...) {
        // A COMMIT that fails, for instance as busy, can leave the transaction open, and the next
        // BEGIN on this connection would then fail.
        connection.rollbackQuietly();
        throw;
    }
}

// Keeps a read from writing: SQLite itself refuses every change while query_only is on.
class QueryOnlyScope {
public:
    explicit QueryOnlyScope(DatabaseConnection& connection)
        : connection_(connection)
    {
        runControlStatement(connection_, "PRAGMA query_only = 1",
                            QStringLiteral("Starting a read on %1").arg(connection_.displayName()));
    }
    // A destructor must not throw, so the result is ignored here, unlike in the constructor.
    ~QueryOnlyScope() { sqlite3_exec(connection_.handle(), "PRAGMA query_only = 0", nullptr, nullptr, nullptr); }
    QueryOnlyScope(const QueryOnlyScope&) = delete;
    QueryOnlyScope& operator=(const QueryOnlyScope&) = delete;

private:
    DatabaseConnection& connection_;
};

// Runs body between begin and COMMIT. If body throws, the changes are rolled back and the same
// exception goes on to the caller; commit() stays outside the try because it does its own
// rollback.
void runInTransaction(DatabaseConnection& connection, Database& database, const char* begin,
                      const std::function<void(Database&)>& body)
{
    runControlStatement(connection, begin,
                        QStringLiteral("Beginning a transaction on %1").arg(connection.displayName()));
    try {
        body(database);
    } catch (...) {
        connection.rollbackQuietly();
        throw;
    }
    commit(connection);
}

DatabaseLocation locationOf(const QString& path)
{
    if (path.isEmpty())
        return DatabaseLocation::privateTemporary;
    // The match is exact; ":MEMORY:" would be classed as a file.
    if (path == QLatin1String(":memory:"))
        return DatabaseLocation::inMemory;
    return DatabaseLocation::file;
}

void configure(DatabaseConnection& connection, Database& database, const DatabaseConfiguration& configuration)
{
    const QString operation = QStringLiteral("Preparing %1").arg(connection.displayName());
    runControlStatement(connection,
                        configuration.foreignKeysEnabled ? "PRAGMA foreign_keys = ON" : "PRAGMA foreign_keys = OFF",
                        operation);
    try {
        connection.sqlite().setBusyTimeout(configuration.busyTimeoutMilliseconds);
    } catch (const SQLite::Exception& exception) {
        // Turned into a DatabaseError so that callers need not know SQLiteCpp's exception type.
        throw databaseError(exception, operation);
    }
    // Runs last, with foreign keys and the busy timeout already in force, and outside any
    // transaction.
    if (configuration.prepareDatabase)
        configuration.prepareDatabase(database);
}

} // namespace

DatabaseQueue::DatabaseQueue(const QString& path, DatabaseConfiguration configuration)
    : state_(std::make_unique<State>(path, locationOf(path)))
{
    configure(state_->connection, state_->database, configuration);
}

DatabaseQueue::DatabaseQueue(InMemory, DatabaseConfiguration configuration)
    : state_(std::make_unique<State>(QStringLiteral(":memory:"), DatabaseLocation::inMemory))
{
    configure(state_->connection, state_->database, configuration);
}

std::unique_ptr<DatabaseQueue> DatabaseQueue::inMemory(DatabaseConfiguration configuration)
{
    // std::make_unique cannot reach the private constructor, hence the plain new.
    return std::unique_ptr<DatabaseQueue>(new DatabaseQueue(InMemory{}, std::move(configuration)));
}

// Defined here because unique_ptr needs the complete State to delete it.
DatabaseQueue::~DatabaseQueue() = default;

QString DatabaseQueue::path() const
{
    return state_->connection.path();
}

void DatabaseQueue::readAccess(const std::function<void(Database&)>& body)
{
    AccessGuard guard(state_->mutex, state_->owner, state_->connection.displayName());
    // Locals are destroyed in reverse order: query_only goes off after the transaction has ended
    // but before the guard releases the mutex, so no later write finds it still on.
    QueryOnlyScope queryOnly(state_->connection);
    runInTransaction(state_->connection, state_->database, "BEGIN DEFERRED TRANSACTION", body);
}

void DatabaseQueue::writeAccess(const std::function<void(Database&)>& body)
{
    AccessGuard guard(state_->mutex, state_->owner, state_->connection.displayName());
    // IMMEDIATE takes the write lock at once, so a conflict with another connection shows up at
    // BEGIN, before the closure has done any work.
    runInTransaction(state_->connection, state_->database, "BEGIN IMMEDIATE TRANSACTION", body);
}

void DatabaseQueue::plainAccess(const std::function<void(Database&)>& body)
{
    AccessGuard guard(state_->mutex, state_->owner, state_->connection.displayName());
    DatabaseConnection& connection = state_->connection;
    try {
        body(state_->database);
    } catch (...) {
        // This undoes only a transaction the closure opened itself; statements it ran outside one
        // are already permanent.
        connection.rollbackQuietly();
        throw;
    }
    // A transaction left open here would swallow the next write's changes into it.
    if (sqlite3_get_autocommit(connection.handle()) == 0) {
        connection.rollbackQuietly();
        throw DatabaseError(QStringLiteral("Writing to %1").arg(connection.displayName()),
                            QStringLiteral("the access began a transaction and left it open; it was rolled back"),
                            SQLITE_MISUSE);
    }
}

} // namespace corvane
