#pragma once

#include <QtGlobal>

#include <functional>

namespace corvane {

class Database;

// The database file's size in bytes as trimming measures it.
using FingerprintDatabaseSizeReader = std::function<qint64(Database&)>;

// Page count times page size: no file-system call, and it counts what the file holds.
qint64 fingerprintDatabasePageBytes(Database& database);

// How many of `rowCount` rows to delete so the table keeps to `rowLimit` rows and a file of
// `fileBytes` falls to about three quarters of `byteCap`; 0 or less means none.
qint64 fingerprintRowsToTrim(qint64 rowCount, qint64 fileBytes, qint64 rowLimit, qint64 byteCap);

// Deletes the rows verified longest ago (the smaller stored key first among equal times) and
// hands the freed pages back. Runs inside the caller's write transaction; throws DatabaseError.
void trimFingerprintDatabase(Database& database, qint64 rowLimit, qint64 byteCap,
                             const FingerprintDatabaseSizeReader& fileBytes);

} // namespace corvane
