/*
 * Builds test data for the permission tools: a small SQLite database with an `access` table, and
 * ready-made records that need no database. SQLite handles are held by smart pointers, so a
 * failure thrown at any step still releases them.
 */
#include "PermissionFixtures.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sqlite3.h>

#include <memory>
#include <stdexcept>

namespace corvane::test {

namespace {

// The message is copied into the exception before unwinding closes the connection that owns it.
void failTCCFixture(sqlite3* database, const char* what)
{
    throw std::runtime_error(std::string(what) + ": " + sqlite3_errmsg(database));
}

} // namespace

// The table is created unconditionally, so a path whose database already has an `access` table
// makes this throw.
void writeTCCFixtureDatabase(const QString& path, const QList<TCCFixtureRow>& rows)
{
    if (!QDir().mkpath(QFileInfo(path).path()))
        throw std::runtime_error("could not make the database's folder");
    sqlite3* opened = nullptr;
    const int result = sqlite3_open_v2(QFile::encodeName(path).constData(), &opened,
                                       SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    // Owned before the result is checked, because SQLite usually hands back a handle even when
    // opening fails, and it must still be closed.
    const std::unique_ptr<sqlite3, decltype(&sqlite3_close)> database(opened, &sqlite3_close);
    if (result != SQLITE_OK)
        failTCCFixture(opened, "open");
    // The columns the reader uses and one it does not.
    if (sqlite3_exec(database.get(),
                     "CREATE TABLE access (service TEXT NOT NULL, client TEXT, client_type INTEGER, "
                     "auth_value INTEGER, auth_reason INTEGER, last_modified INTEGER)",
                     nullptr, nullptr, nullptr)
        != SQLITE_OK)
        failTCCFixture(database.get(), "create");
    sqlite3_stmt* prepared = nullptr;
    if (sqlite3_prepare_v2(database.get(),
                           "INSERT INTO access (service, client, client_type, auth_value, auth_reason, last_modified) "
                           "VALUES (?, ?, ?, ?, 4, ?)",
                           -1, &prepared, nullptr)
        != SQLITE_OK)
        failTCCFixture(database.get(), "prepare");
    // Declared after the connection so that it is finalized first; sqlite3_close refuses to close
    // while a statement is outstanding.
    const std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)> insert(prepared, &sqlite3_finalize);
    for (const TCCFixtureRow& row : rows) {
        const QByteArray service = row.service.toUtf8();
        const QByteArray client = row.client.value_or(QString()).toUtf8();
        // A statement that has been stepped must be reset before it can be bound again. Resetting
        // keeps old bindings, which is why missing values are bound to NULL explicitly below.
        sqlite3_reset(insert.get());
        sqlite3_bind_text(insert.get(), 1, service.constData(), int(service.size()), SQLITE_TRANSIENT);
        if (row.client)
            sqlite3_bind_text(insert.get(), 2, client.constData(), int(client.size()), SQLITE_TRANSIENT);
        else
            sqlite3_bind_null(insert.get(), 2);
        sqlite3_bind_int64(insert.get(), 3, row.clientType);
        sqlite3_bind_int(insert.get(), 4, row.authValue);
        if (row.lastModified)
            sqlite3_bind_int64(insert.get(), 5, *row.lastModified);
        else
            sqlite3_bind_null(insert.get(), 5);
        if (sqlite3_step(insert.get()) != SQLITE_DONE)
            failTCCFixture(database.get(), "insert");
    }
}

// The display name is the part after the last dot, so com.zoom.us becomes "us". The modification
// date is not set.
ApplicationPermissionRecord bundlePermission(ApplicationPermissionKind kind, const QString& bundleIdentifier,
                                             ApplicationPermissionGrant grant)
{
    ApplicationPermissionRecord record;
    record.kind = kind;
    // Needs at least one service for the kind; the first is used.
    record.tccService = tccServices(kind).constFirst();
    record.clientIdentifier = bundleIdentifier;
    record.clientType = 0;
    record.bundleIdentifier = bundleIdentifier;
    record.displayName = bundleIdentifier.section(QLatin1Char('.'), -1);
    record.grant = grant;
    return record;
}

} // namespace corvane::test
