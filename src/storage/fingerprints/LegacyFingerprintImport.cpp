/*
 * Fills an empty fingerprint table from an older database file. The rows are read newest first and
 * held in memory, then each is converted to the current column forms or dropped, and the kept ones
 * are inserted in one write on the target that ends with trimming. That write runs inside the read
 * of the older file. The row count is checked before the older file is opened, so a table that
 * already has rows costs one query.
 */
#include "storage/fingerprints/LegacyFingerprintImport.h"

#include "storage/fingerprints/FingerprintCacheKey.h"
#include "storage/fingerprints/FingerprintDigestEncoding.h"
#include "storage/fingerprints/PhotoFingerprintBytes.h"

#include "platform/sqlite/Database.h"
#include "platform/sqlite/DatabaseQueue.h"
#include "platform/sqlite/DatabaseStatement.h"

#include <vector>

namespace corvane {

namespace {

const QString legacyTable = QStringLiteral("contentFingerprint");

DatabaseValue columnOrNull(const DatabaseRow& row, const QString& column)
{
    // An older file may lack a column added later; that column then imports as NULL.
    return row.hasColumn(column) ? row.value(column) : DatabaseValue();
}

// A value that yields no text becomes NULL instead of dropping the row, so its other columns are
// still imported.
DatabaseValue encodedDigest(const DatabaseValue& legacyDigest)
{
    if (const std::optional<QString> text = legacyDigest.textOrUtf8Blob())
        return encodeFingerprintDigest(*text);
    return {};
}

// Goes from hexadecimal text through a number to bytes: "ff" becomes seven zero bytes and 0xFF.
// Text that does not parse becomes NULL and the row is kept.
DatabaseValue encodedDifferenceHash(const DatabaseValue& legacyHash)
{
    if (const std::optional<QString> text = legacyHash.textOrUtf8Blob()) {
        if (const std::optional<quint64> hash = parseLegacyDifferenceHash(*text))
            return differenceHashBytes(*hash);
    }
    return {};
}

// The arguments of one imported row, or none for a row that cannot be kept: without a key
// it cannot be found, and without a verification time it cannot be trimmed.
std::optional<DatabaseArguments> importedRow(const DatabaseRow& row)
{
    const std::optional<QString> key = columnOrNull(row, QStringLiteral("cacheKey")).textOrUtf8Blob();
    const DatabaseValue lastVerifiedAt = columnOrNull(row, QStringLiteral("lastVerifiedAt"));
    if (!key || lastVerifiedAt.isNull())
        return std::nullopt;
    // The order must match the column list of the INSERT in importLegacyFingerprints, as its
    // placeholders have no names.
    return DatabaseArguments{
        fingerprintStoredKey(*key),
        encodedDigest(columnOrNull(row, QStringLiteral("partialSHA256"))),
        columnOrNull(row, QStringLiteral("partialAlgorithmVersion")),
        encodedDigest(columnOrNull(row, QStringLiteral("fullSHA256"))),
        columnOrNull(row, QStringLiteral("fullAlgorithmVersion")),
        encodedDifferenceHash(columnOrNull(row, QStringLiteral("imageDHash"))),
        columnOrNull(row, QStringLiteral("imageWidth")),
        columnOrNull(row, QStringLiteral("imageHeight")),
        columnOrNull(row, QStringLiteral("imageAverageRed")),
        columnOrNull(row, QStringLiteral("imageAverageGreen")),
        columnOrNull(row, QStringLiteral("imageAverageBlue")),
        columnOrNull(row, QStringLiteral("imageVisualSignature")),
        columnOrNull(row, QStringLiteral("imageAlgorithmVersion")),
        lastVerifiedAt,
    };
}

// Gives 0 to 15, or -1 for any other character; 'b' gives 1 + 10 = 11.
int hexadecimalDigitValue(char16_t c)
{
    if (c >= u'0' && c <= u'9')
        return c - u'0';
    if (c >= u'a' && c <= u'f')
        return c - u'a' + 10;
    if (c >= u'A' && c <= u'F')
        return c - u'A' + 10;
    return -1;
}

} // namespace

std::optional<quint64> parseLegacyDifferenceHash(const QString& text)
{
    if (text.isEmpty())
        return std::nullopt;
    quint64 value = 0;
    for (const QChar character : text) {
        const int digit = hexadecimalDigitValue(character.unicode());
        // The shift below pushes out the top four bits, so they must still be zero. Sixteen digits
        // therefore fit, while a seventeenth is refused unless the text began with a zero.
        if (digit < 0 || value > (~quint64(0) >> 4))
            return std::nullopt;
        // For "1f" the value goes from 1 to (1 << 4) | 15 = 31.
        value = (value << 4) | quint64(digit);
    }
    return value;
}

void importLegacyFingerprints(DatabaseQueue& target, const QString& legacyDatabasePath, qint64 rowLimit, qint64 byteCap,
                              const FingerprintDatabaseSizeReader& databaseBytes)
{
    const qint64 existingRows = target.read([](Database& database) {
        return database.fetchValue(QStringLiteral("SELECT COUNT(*) FROM contentFingerprint"))
            .integerValue()
            .value_or(0);
    });
    if (existingRows > 0)
        return;

    DatabaseQueue legacy(legacyDatabasePath);
    legacy.read([&](Database& legacyDatabase) {
        if (!legacyDatabase.tableExists(legacyTable))
            return;
        // Newest first, so the row limit cuts off the rows verified longest ago. Selecting all
        // columns instead of naming them keeps the query valid for a file that lacks some.
        const std::vector<DatabaseRow> rows =
            legacyDatabase.fetchAll(QStringLiteral("SELECT * FROM contentFingerprint ORDER BY lastVerifiedAt DESC"));
        target.write([&](Database& database) {
            DatabaseStatement insert =
                database.cachedStatement(QStringLiteral("INSERT OR REPLACE INTO contentFingerprint\n"
                                                        "(cacheKey, partialSHA256, partialAlgorithmVersion,\n"
                                                        " fullSHA256, fullAlgorithmVersion, imageDHash,\n"
                                                        " imageWidth, imageHeight, imageAverageRed,\n"
                                                        " imageAverageGreen, imageAverageBlue,\n"
                                                        " imageVisualSignature, imageAlgorithmVersion,\n"
                                                        " lastVerifiedAt)\n"
                                                        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
            qint64 imported = 0;
            for (const DatabaseRow& row : rows) {
                // Only inserted rows are counted, so a dropped row does not use up the limit; a
                // limit of 0 imports nothing.
                if (imported >= rowLimit)
                    break;
                if (const std::optional<DatabaseArguments> arguments = importedRow(row)) {
                    insert.execute(*arguments);
                    ++imported;
                }
            }
            // The loop bounds the number of rows but not their bytes, so the size cap is applied
            // here, within the same write as the inserts.
            trimFingerprintDatabase(database, rowLimit, byteCap, databaseBytes);
        });
    });
}

} // namespace corvane
