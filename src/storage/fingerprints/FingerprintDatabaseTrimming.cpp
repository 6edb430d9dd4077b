/*
 * Keeps the fingerprint table within a row limit and a byte cap. A trim measures rows and bytes,
 * works out how many rows must go, deletes those verified longest ago and then gives the freed
 * pages back.
 */
#include "storage/fingerprints/FingerprintDatabaseTrimming.h"

#include "platform/sqlite/Database.h"

#include <algorithm>

namespace corvane {

namespace {

qint64 integerOr(const DatabaseValue& value, qint64 fallback)
{
    return value.integerValue().value_or(fallback);
}

} // namespace

qint64 fingerprintDatabasePageBytes(Database& database)
{
    const qint64 pages = integerOr(database.fetchValue(QStringLiteral("PRAGMA page_count")), 0);
    const qint64 pageSize = integerOr(database.fetchValue(QStringLiteral("PRAGMA page_size")), 4096);
    return pages * pageSize;
}

// The larger of the two excesses wins; zero or less means nothing to delete. With 1000 rows, a
// limit of 900, 40000 bytes and a cap of 30000, the target is 22500 bytes, so 562 rows stay and
// 438 go, not just 100. A cap of 0 removes every row.
qint64 fingerprintRowsToTrim(qint64 rowCount, qint64 fileBytes, qint64 rowLimit, qint64 byteCap)
{
    qint64 sizeExcess = 0;
    if (byteCap < fileBytes && rowCount > 0) {
        // Aim below the cap so that the next few stores do not trim again at once.
        const double keptFraction = std::clamp(double((3 * byteCap) / 4) / double(fileBytes), 0.0, 1.0);
        const auto kept = qint64(keptFraction * double(rowCount));
        sizeExcess = std::max<qint64>(rowCount - kept, 1);
    }
    return std::max(rowCount - rowLimit, sizeExcess);
}

void trimFingerprintDatabase(Database& database, qint64 rowLimit, qint64 byteCap,
                             const FingerprintDatabaseSizeReader& fileBytes)
{
    const qint64 rowCount =
        integerOr(database.fetchValue(QStringLiteral("SELECT COUNT(*) FROM contentFingerprint")), 0);
    const qint64 bytes = fileBytes ? fileBytes(database) : fingerprintDatabasePageBytes(database);
    const qint64 rowsToDelete = fingerprintRowsToTrim(rowCount, bytes, rowLimit, byteCap);
    if (rowsToDelete <= 0)
        return;
    // Rows with the same timestamp are ordered by key, which keeps the choice repeatable.
    database.execute(QStringLiteral("    DELETE FROM contentFingerprint\n"
                                    "    WHERE cacheKey IN (\n"
                                    "        SELECT cacheKey\n"
                                    "        FROM contentFingerprint\n"
                                    "        ORDER BY lastVerifiedAt ASC, cacheKey ASC\n"
                                    "        LIMIT ?\n"
                                    "    )"),
                     {rowsToDelete});
    // Deleted rows leave free pages that page_count still includes; unless they are released, the
    // next trim would measure the old size and delete again.
    database.execute(QStringLiteral("PRAGMA incremental_vacuum"));
}

} // namespace corvane
