#pragma once

// Internal to the sqlite area: the only header that sees SQLiteCpp and sqlite3.h.

#include "platform/sqlite/Database.h"
#include "platform/sqlite/DatabaseError.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Exception.h>

#include <sqlite3.h>

#include <QHash>
#include <QString>

#include <memory>
#include <vector>

namespace corvane {

// A raw statement rather than SQLiteCpp's: that one counts its columns once when prepared, and
// after SQLite re-prepares it for a schema change ("SELECT *" after ALTER TABLE) it refuses the new ones.
struct PreparedStatement {
    PreparedStatement(sqlite3* handle, const QString& text);
    ~PreparedStatement();
    PreparedStatement(const PreparedStatement&) = delete;
    PreparedStatement& operator=(const PreparedStatement&) = delete;

    sqlite3* connection;
    QString sql;
    sqlite3_stmt* statement = nullptr;
    // Lent to a DatabaseStatement; a second user of the same text gets its own statement.
    bool lent = false;
};

enum class DatabaseLocation { file, privateTemporary, inMemory };

class DatabaseConnection {
public:
    DatabaseConnection(const QString& path, DatabaseLocation location);
    ~DatabaseConnection();

    QString path() const { return path_; }
    // How messages name this database.
    QString displayName() const;
    SQLite::Database& sqlite() { return *database_; }
    sqlite3* handle() const { return database_->getHandle(); }

    // The cached statement for a single statement text, or null when the text holds
    // no statement or more than one.
    std::shared_ptr<PreparedStatement> statementFor(const QString& sql);
    // Runs a text of any number of statements without arguments.
    void executeBatch(const QString& sql);

    DatabaseCollation* keepCollation(DatabaseCollation compare);
    DatabaseFunction* keepFunction(DatabaseFunction function);

    // Rolls back an open transaction and ignores any failure of that: used on paths that already fail.
    void rollbackQuietly() noexcept;

private:
    QString path_;
    DatabaseLocation location_;
    // The callbacks outlive the connection that calls them: declared before it, destroyed after it.
    std::vector<std::unique_ptr<DatabaseCollation>> collations_;
    std::vector<std::unique_ptr<DatabaseFunction>> functions_;
    std::unique_ptr<SQLite::Database> database_;
    // Finalised before the connection closes.
    QHash<QString, std::shared_ptr<PreparedStatement>> statements_;
};

QString statementOperation(const QString& sql);
DatabaseError databaseError(const SQLite::Exception& exception, const QString& operation, const QString& sql = {});
DatabaseError lastError(sqlite3* handle, int resultCode, const QString& operation, const QString& sql = {});

} // namespace corvane
