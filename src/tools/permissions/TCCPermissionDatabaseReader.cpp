/*
 * Reads the grants of one privacy database through SQLite and turns each result row into a record.
 * The file is opened read-only, one fixed query is prepared, and its rows are stepped through
 * until SQLite reports the end. Owning pointers hold the connection and the statement, so every
 * exit, by return or by exception, releases both. One row that cannot be understood fails the
 * whole read.
 */
#include "tools/permissions/TCCPermissionDatabaseReader.h"

#include "platform/concurrency/StopToken.h"
#include "tools/permissions/ApplicationPermissionScanError.h"

#include <QFile>

#include <sqlite3.h>

#include <memory>

namespace corvane {

namespace {

struct PermissionDatabaseCloser {
    void operator()(sqlite3* database) const { sqlite3_close_v2(database); }
};
struct PermissionStatementFinalizer {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
// The statement is declared after the database, so it is finalized before the database closes.
using PermissionDatabase = std::unique_ptr<sqlite3, PermissionDatabaseCloser>;
using PermissionStatement = std::unique_ptr<sqlite3_stmt, PermissionStatementFinalizer>;

// A fixed text: the service names come from the kinds' table, never from outside.
const QByteArray& tccPermissionQuery()
{
    // Built on the first call and kept for the life of the program; the language makes this
    // initialization happen once even when several threads arrive together.
    static const QByteArray query = [] {
        QStringList quoted;
        for (const QString& service : scannedServices())
            quoted.append(QLatin1Char('\'') + service + QLatin1Char('\''));
        // The order of the selected columns is a contract with permissionRecordOfRow, which reads
        // them by the indexes 0 to 4. Grouping leaves one row per service, client, client type and
        // value, with its latest date: rows dated 100, 300 and NULL that agree in those four
        // become one row dated 300. A client stored with both values still gives two rows.
        const QStringList lines{
            QStringLiteral("SELECT service, client, client_type, auth_value, MAX(last_modified)"),
            QStringLiteral("FROM access"),
            QStringLiteral("WHERE auth_value IN (2, 3)"),
            QStringLiteral("  AND service IN (") + quoted.join(QLatin1Char(',')) + QLatin1Char(')'),
            QStringLiteral("GROUP BY service, client, client_type, auth_value"),
            QStringLiteral("ORDER BY service, client"),
        };
        return lines.join(QLatin1Char('\n')).toUtf8();
    }();
    return query;
}

ApplicationPermissionScanError permissionOpenFailure(int resultCode)
{
    // The low byte of a SQLite result is its primary code, so extended codes fall into the same
    // cases. For example, SQLITE_CANTOPEN_ISDIR is 526, and 526 & 0xff is 14, which is
    // SQLITE_CANTOPEN.
    switch (resultCode & 0xff) {
    case SQLITE_PERM:
    case SQLITE_READONLY:
    case SQLITE_CANTOPEN:
    case SQLITE_AUTH:
        return ApplicationPermissionScanError(ApplicationPermissionScanError::Case::fullDiskAccessRequired);
    default:
        return ApplicationPermissionScanError(ApplicationPermissionScanError::Case::invalidDatabase);
    }
}

[[noreturn]] void failPermissionQuery()
{
    throw ApplicationPermissionScanError(ApplicationPermissionScanError::Case::queryFailed);
}

std::optional<QString> permissionColumnText(sqlite3_stmt* statement, int column)
{
    // The type is asked for before the text, because reading a column as text may convert it and
    // leave its type undefined.
    if (sqlite3_column_type(statement, column) == SQLITE_NULL)
        return std::nullopt;
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    if (!text)
        return std::nullopt;
    // The byte count is read after sqlite3_column_text, so it is the length of the UTF-8 form just
    // fetched. Passing it keeps any zero byte inside the text from cutting it short.
    return QString::fromUtf8(text, sqlite3_column_bytes(statement, column));
}

ApplicationPermissionRecord permissionRecordOfRow(sqlite3_stmt* statement,
                                                  const RegisteredApplicationLookup& registered)
{
    const std::optional<QString> service = permissionColumnText(statement, 0);
    if (!service)
        failPermissionQuery();
    // The query selects only services from scannedServices(), so each of those must map back to a
    // kind here, or the read fails on its first such row.
    const std::optional<ApplicationPermissionKind> kind = applicationPermissionKindFromTCCService(*service);
    if (!kind)
        failPermissionQuery();
    const std::optional<QString> client = permissionColumnText(statement, 1);
    if (!client)
        failPermissionQuery();
    const std::optional<ApplicationPermissionGrant> grant =
        applicationPermissionGrantFromValue(sqlite3_column_int(statement, 3));
    if (!grant)
        failPermissionQuery();
    // SQLite gives 0 for a NULL read as an integer, so a row without a client type is taken as
    // type 0 and not refused.
    const qint64 clientType = sqlite3_column_int(statement, 2);
    ResolvedPermissionClient resolved = resolvePermissionClient(*client, clientType, registered);

    ApplicationPermissionRecord record;
    record.kind = *kind;
    record.tccService = *service;
    record.clientIdentifier = *client;
    record.clientType = clientType;
    record.bundleIdentifier = std::move(resolved.bundleIdentifier);
    record.displayName = std::move(resolved.displayName);
    record.applicationURL = std::move(resolved.applicationURL);
    record.grant = *grant;
    // Without this test a NULL date would be read as 0 and become the start of 1970; left unset,
    // it stays distinguishable from a real date.
    if (sqlite3_column_type(statement, 4) != SQLITE_NULL)
        record.lastModified = QDateTime::fromSecsSinceEpoch(sqlite3_column_int64(statement, 4), Qt::UTC);
    return record;
}

} // namespace

QList<ApplicationPermissionRecord>
readTCCPermissionDatabase(const QString& path, const RegisteredApplicationLookup& registered, std::stop_token stop)
{
    sqlite3* opened = nullptr;
    const int openResult = sqlite3_open_v2(QFile::encodeName(path).constData(), &opened,
                                           SQLITE_OPEN_READONLY | SQLITE_OPEN_FULLMUTEX, nullptr);
    // SQLite usually hands back a connection even when the open fails, and it has to be closed
    // too, so it gets its owner before the result is looked at.
    PermissionDatabase database(opened);
    if (openResult != SQLITE_OK)
        throw permissionOpenFailure(openResult);
    // The code said success, but a null connection cannot be queried.
    if (!database)
        throw ApplicationPermissionScanError(ApplicationPermissionScanError::Case::invalidDatabase);

    sqlite3_stmt* prepared = nullptr;
    const QByteArray& query = tccPermissionQuery();
    // The length of -1 lets SQLite read up to the terminating zero, which QByteArray keeps after
    // its data. Success with a null statement is also refused, since there would be nothing to
    // step.
    if (sqlite3_prepare_v2(database.get(), query.constData(), -1, &prepared, nullptr) != SQLITE_OK || !prepared) {
        sqlite3_finalize(prepared);
        failPermissionQuery();
    }
    PermissionStatement statement(prepared);
    throwIfStopped(stop);

    QList<ApplicationPermissionRecord> records;
    for (;;) {
        const int step = sqlite3_step(statement.get());
        // Reaching the end is the only way out with records; any step result other than a row, a
        // busy database included, throws and drops those already read.
        if (step == SQLITE_DONE)
            return records;
        if (step != SQLITE_ROW)
            failPermissionQuery();
        records.append(permissionRecordOfRow(statement.get(), registered));
        throwIfStopped(stop);
    }
}

} // namespace corvane
