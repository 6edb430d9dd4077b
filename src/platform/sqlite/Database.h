#pragma once

#include "platform/sqlite/DatabaseRow.h"
#include "platform/sqlite/DatabaseRowView.h"
#include "platform/sqlite/DatabaseValue.h"

#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

struct sqlite3;

namespace corvane {

class DatabaseConnection;
class DatabaseStatement;

// Orders two texts like strcmp: negative, zero or positive.
using DatabaseCollation = std::function<int(const QString& left, const QString& right)>;
// A scalar SQL function; what it throws becomes the statement's error.
using DatabaseFunction = std::function<DatabaseValue(const DatabaseArguments& arguments)>;

// The connection as the closures of a DatabaseQueue see it. Valid only inside the closure
// that received it, and so are the statements it hands out.
class Database {
public:
    explicit Database(DatabaseConnection& connection);
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // The path the queue was opened at; empty for the private temporary database.
    QString path() const;

    // Runs a statement with its "?" arguments, or, without arguments, a batch of statements.
    void execute(const QString& sql, const DatabaseArguments& arguments = {});
    std::vector<DatabaseRow> fetchAll(const QString& sql, const DatabaseArguments& arguments = {});
    std::optional<DatabaseRow> fetchOne(const QString& sql, const DatabaseArguments& arguments = {});
    // The rows one at a time, read in place: for results too large to hold at once.
    void forEachRow(const QString& sql, const DatabaseArguments& arguments,
                    const std::function<void(const DatabaseRowView&)>& visit);
    // The first column of the first row; NULL when there is no row.
    DatabaseValue fetchValue(const QString& sql, const DatabaseArguments& arguments = {});

    // A single statement prepared once for this connection and reused while its text stays the same.
    DatabaseStatement cachedStatement(const QString& sql);

    qint64 lastInsertRowId() const;
    // Rows changed by the latest INSERT, UPDATE or DELETE.
    int changesCount() const;
    qint64 totalChangesCount() const;
    bool isInsideTransaction() const;
    bool tableExists(const QString& name);

    // Registered on this connection only, typically from the queue's preparation step.
    void addCollation(const QString& name, DatabaseCollation compare);
    // argumentCount -1 accepts any number of arguments.
    void addFunction(const QString& name, int argumentCount, DatabaseFunction function, bool deterministic = true);

    // For what this layer does not cover; the queue still serialises every use.
    sqlite3* sqliteHandle() const;

private:
    DatabaseConnection& connection_;
};

} // namespace corvane
