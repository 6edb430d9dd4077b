/*
 * Keeps partial and full SHA-256 digests and photo fingerprints under text keys, in one SQLite
 * table or, without a database, in three hash tables in memory. The public methods take mutex_ and
 * hand over to helpers that expect it to be held, so the callbacks they are given run under that
 * lock too. A lookup turns its keys into fixed-size stored keys, reads the matching rows of the
 * current algorithm version and counts hits and misses by distinct key. A store upserts its rows
 * and trims to the limits, and a byte cap of zero turns storing off. Once construction is over, a
 * database error is logged and dropped: a lookup then answers as if nothing were stored, and a
 * store loses its batch.
 */
#include "storage/fingerprints/ContentFingerprintCache.h"

#include "storage/fingerprints/FingerprintCacheKey.h"
#include "storage/fingerprints/FingerprintDigestEncoding.h"
#include "storage/fingerprints/FingerprintLogging.h"
#include "storage/fingerprints/LegacyFingerprintImport.h"
#include "storage/fingerprints/PhotoFingerprintBytes.h"

#include "platform/foundation/DatabaseValues.h"
#include "platform/foundation/Logging.h"
#include "platform/sqlite/Database.h"
#include "platform/sqlite/DatabaseMigrator.h"
#include "platform/sqlite/DatabaseQueue.h"
#include "platform/sqlite/DatabaseStatement.h"

#include <QFileInfo>
#include <QSet>

#include <algorithm>
#include <cstring>
#include <exception>

namespace corvane {

// The category logDropped writes to, so dropped database errors can be filtered by this name.
CORVANE_LOGGING_CATEGORY(lcFingerprints, "Fingerprints")

namespace {

// Keys bound in one IN list, because SQLite limits the parameters of a statement. 1,200 distinct
// keys go out as three statements of 500, 500 and 200.
constexpr qsizetype lookupBatchSize = 500;
// From this many keys on, and when they are at least a sixteenth of the rows, the table is read
// whole instead of searched key by key.
constexpr qsizetype wholeTableLookupKeys = 2000;

// The update branch names just the partial columns and the time, so a full digest or photo
// fingerprint already in the row survives. Replacing the whole row instead would lose them.
const QString partialUpsert = QStringLiteral(
    "INSERT INTO contentFingerprint\n"
    "    (cacheKey, partialSHA256, partialAlgorithmVersion, lastVerifiedAt)\n"
    "VALUES (?, ?, ?, ?)\n"
    "ON CONFLICT(cacheKey) DO UPDATE SET\n"
    "    partialSHA256 = excluded.partialSHA256,\n"
    "    partialAlgorithmVersion = excluded.partialAlgorithmVersion,\n"
    "    lastVerifiedAt = excluded.lastVerifiedAt");

// The counterpart for full digests, with the parameters in the same order (key, digest, version,
// time), so storeDigests and storeDigestBytes can bind either statement with the same code.
const QString fullUpsert = QStringLiteral(
    "INSERT INTO contentFingerprint\n"
    "    (cacheKey, fullSHA256, fullAlgorithmVersion, lastVerifiedAt)\n"
    "VALUES (?, ?, ?, ?)\n"
    "ON CONFLICT(cacheKey) DO UPDATE SET\n"
    "    fullSHA256 = excluded.fullSHA256,\n"
    "    fullAlgorithmVersion = excluded.fullAlgorithmVersion,\n"
    "    lastVerifiedAt = excluded.lastVerifiedAt");

// A row's partial and full digests at once: what the two upserts above give one after the other.
const QString bothUpsert = QStringLiteral(
    "INSERT INTO contentFingerprint\n"
    "    (cacheKey, partialSHA256, partialAlgorithmVersion, fullSHA256, fullAlgorithmVersion, lastVerifiedAt)\n"
    "VALUES (?, ?, ?, ?, ?, ?)\n"
    "ON CONFLICT(cacheKey) DO UPDATE SET\n"
    "    partialSHA256 = excluded.partialSHA256,\n"
    "    partialAlgorithmVersion = excluded.partialAlgorithmVersion,\n"
    "    fullSHA256 = excluded.fullSHA256,\n"
    "    fullAlgorithmVersion = excluded.fullAlgorithmVersion,\n"
    "    lastVerifiedAt = excluded.lastVerifiedAt");

// Ten parameters, bound by position in storePhotoFingerprints: a column added or moved here has to
// be added or moved there as well. The digest columns of an existing row are left alone.
const QString photoUpsert = QStringLiteral(
    "INSERT INTO contentFingerprint\n"
    "    (cacheKey, imageDHash, imageWidth, imageHeight,\n"
    "     imageAverageRed, imageAverageGreen, imageAverageBlue,\n"
    "     imageVisualSignature,\n"
    "     imageAlgorithmVersion, lastVerifiedAt)\n"
    "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)\n"
    "ON CONFLICT(cacheKey) DO UPDATE SET\n"
    "    imageDHash = excluded.imageDHash,\n"
    "    imageWidth = excluded.imageWidth,\n"
    "    imageHeight = excluded.imageHeight,\n"
    "    imageAverageRed = excluded.imageAverageRed,\n"
    "    imageAverageGreen = excluded.imageAverageGreen,\n"
    "    imageAverageBlue = excluded.imageAverageBlue,\n"
    "    imageVisualSignature = excluded.imageVisualSignature,\n"
    "    imageAlgorithmVersion = excluded.imageAlgorithmVersion,\n"
    "    lastVerifiedAt = excluded.lastVerifiedAt");

// Every fingerprint column may be NULL, because a row can hold any mix of the three kinds. A
// missing kind has a NULL version, which equals no number in SQL, so the version tests in the
// lookups pass over it. The table keeps its implicit rowid, which the size estimate in the lookups
// reads.
void createSchema(Database& database)
{
    database.execute(
        QStringLiteral("CREATE TABLE contentFingerprint (\n"
                       "    cacheKey BLOB PRIMARY KEY,\n"
                       "    partialSHA256 BLOB,\n"
                       "    partialAlgorithmVersion INTEGER,\n"
                       "    fullSHA256 BLOB,\n"
                       "    fullAlgorithmVersion INTEGER,\n"
                       "    imageDHash BLOB,\n"
                       "    imageWidth INTEGER,\n"
                       "    imageHeight INTEGER,\n"
                       "    imageAverageRed INTEGER,\n"
                       "    imageAverageGreen INTEGER,\n"
                       "    imageAverageBlue INTEGER,\n"
                       "    imageVisualSignature BLOB,\n"
                       "    imageAlgorithmVersion INTEGER,\n"
                       "    lastVerifiedAt DATETIME NOT NULL\n"
                       ")"));
    // Lets rows be found by age without sorting the whole table.
    database.execute(
        QStringLiteral("CREATE INDEX idx_contentFingerprint_lastVerifiedAt ON contentFingerprint (lastVerifiedAt)"));
}

// The name goes straight into the statement text, since SQL cannot bind a column name as a
// parameter. It is one of two fixed words, not input.
QString digestColumn(bool partial)
{
    return partial ? QStringLiteral("partialSHA256") : QStringLiteral("fullSHA256");
}

// Every row of the current version with a digest of the kind.
QString wholeTableStatement(bool partial)
{
    // The key comes first and the digest second: the row handlers read them by position, as
    // blob(0) and blob(1).
    return QStringLiteral("SELECT cacheKey, ") + digestColumn(partial)
        + QStringLiteral(" AS hash\nFROM contentFingerprint\nWHERE ")
        + (partial ? QStringLiteral("partialAlgorithmVersion") : QStringLiteral("fullAlgorithmVersion"))
        + QStringLiteral(" = ")
        + QString::number(partial ? ContentFingerprintCache::partialAlgorithmVersion
                                  : ContentFingerprintCache::fullAlgorithmVersion);
}

// The statement for one batch, with a placeholder per key: keyCount 3 ends in IN (?,?,?). The
// callers pass at least one key and at most lookupBatchSize. The columns come in the same order as
// in wholeTableStatement, so one row handler serves both.
QString lookupStatement(bool partial, qsizetype keyCount)
{
    QStringList placeholders;
    placeholders.reserve(keyCount);
    for (qsizetype i = 0; i < keyCount; ++i)
        placeholders.append(QStringLiteral("?"));
    // The version is part of the text so the statement only ever matches current rows.
    return QStringLiteral("SELECT cacheKey, ") + digestColumn(partial)
        + QStringLiteral(" AS hash\nFROM contentFingerprint\nWHERE ")
        + (partial ? QStringLiteral("partialAlgorithmVersion") : QStringLiteral("fullAlgorithmVersion"))
        + QStringLiteral(" = ")
        + QString::number(partial ? ContentFingerprintCache::partialAlgorithmVersion
                                  : ContentFingerprintCache::fullAlgorithmVersion)
        + QStringLiteral("\n  AND cacheKey IN (") + placeholders.join(QLatin1Char(',')) + QStringLiteral(")");
}

std::optional<qint64> integerColumn(const DatabaseRow& row, const QString& column)
{
    return row.value(column).integerValue();
}

// Narrowing alone would wrap: a stored 300 would turn into 44. Clamped, it becomes 255, and -5
// becomes 0.
quint8 clampedAverage(qint64 value)
{
    return quint8(std::clamp<qint64>(value, 0, 255));
}

// All or nothing: if one of the columns is NULL or the hash bytes cannot be read, the row gives no
// fingerprint and the lookup counts as a miss, rather than returning one with made-up parts.
std::optional<PhotoFingerprint> photoFromRow(const DatabaseRow& row)
{
    const std::optional<QByteArray> hashBytes = row.value(QStringLiteral("imageDHash")).blobValue();
    const std::optional<quint64> hash = hashBytes ? differenceHashFromBytes(*hashBytes) : std::nullopt;
    const auto width = integerColumn(row, QStringLiteral("imageWidth"));
    const auto height = integerColumn(row, QStringLiteral("imageHeight"));
    const auto red = integerColumn(row, QStringLiteral("imageAverageRed"));
    const auto green = integerColumn(row, QStringLiteral("imageAverageGreen"));
    const auto blue = integerColumn(row, QStringLiteral("imageAverageBlue"));
    const auto signature = row.value(QStringLiteral("imageVisualSignature")).blobValue();
    if (!hash || !width || !height || !red || !green || !blue || !signature)
        return std::nullopt;
    return PhotoFingerprint{
        .hash = *hash,
        .width = *width,
        .height = *height,
        .averageRed = clampedAverage(*red),
        .averageGreen = clampedAverage(*green),
        .averageBlue = clampedAverage(*blue),
        .visualSignature = *signature,
    };
}

// Keeps the first of equal keys, so that a key asked for twice is searched and counted once.
QStringList uniqueKeys(const QStringList& keys)
{
    QStringList unique = keys;
    unique.removeDuplicates();
    return unique;
}

// The bytes of a stored SHA-256 digest: the hexadecimal marker and 32 bytes.
std::optional<FingerprintDigestBytes> digestBytesOf(QByteArrayView stored)
{
    // The length is tested first, since front() must not be called on an empty view. A digest in
    // this form is 33 bytes long; other lengths or another first byte give nothing, and the caller
    // then tries to read it as text.
    FingerprintDigestBytes bytes{};
    if (stored.size() != qsizetype(bytes.size()) + 1 || stored.front() != 0x01)
        return std::nullopt;
    std::memcpy(bytes.data(), stored.data() + 1, bytes.size());
    return bytes;
}

// A SHA-256 digest as it is stored: the hexadecimal marker and the 32 bytes.
QByteArray storedDigestBytes(const FingerprintDigestBytes& digest)
{
    // Left uninitialized because the next two steps fill all 33 bytes: the marker at 0 and the
    // digest from 1 on.
    QByteArray stored(qsizetype(1 + digest.size()), Qt::Uninitialized);
    stored[0] = 0x01;
    std::memcpy(stored.data() + 1, digest.data(), digest.size());
    return stored;
}

// Goes through the stored form, so a text counts as a SHA-256 digest here exactly when it would be
// stored as the marker and 32 bytes. Other texts give nothing, and the caller keeps them as text.
std::optional<FingerprintDigestBytes> digestBytesOfText(const QString& digest)
{
    return digestBytesOf(encodeFingerprintDigest(digest));
}

// The common end of the catch blocks below. The cache can be filled again, so an error costs
// repeated work and does not reach the caller.
void logDropped(const char* operation, const std::exception& error)
{
    qCWarning(lcFingerprints, "%s failed and was dropped: %s", operation, error.what());
}

} // namespace

// Without a database the tables in memory are used. At least one entry is allowed, so a limit of 0
// or -5 becomes 1; a negative byte cap becomes 0, which means that nothing is stored.
ContentFingerprintCache::ContentFingerprintCache(int maximumEntryCount, qint64 maximumPhysicalBytes)
    : maximumEntryCount_(std::max(maximumEntryCount, 1))
    , maximumPhysicalBytes_(std::max<qint64>(maximumPhysicalBytes, 0))
{
}

// Sets the limits through the other constructor, then prepares the file: vacuum mode, tables,
// import, in that order. Nothing here catches errors, so a file that cannot be prepared makes
// construction throw, unlike the later operations.
ContentFingerprintCache::ContentFingerprintCache(std::unique_ptr<DatabaseQueue> database,
                                                 ContentFingerprintCacheOptions options)
    : ContentFingerprintCache(options.maximumEntryCount, options.maximumPhysicalBytes)
{
    // Both functions are set before the import below, which is handed databaseBytes_.
    now_ = std::move(options.now);
    databaseBytes_ = std::move(options.databaseBytes);

    // Only takes effect on a file whose tables do not exist yet, hence before the migrations.
    database->writeWithoutTransaction(
        [](Database& db) { db.execute(QStringLiteral("PRAGMA auto_vacuum = INCREMENTAL")); });
    // Has to run before the import, which needs the table to write to.
    DatabaseMigrator migrator;
    migrator.registerMigration(QStringLiteral("v1-compact-content-fingerprints"), createSchema);
    migrator.migrate(*database);

    // Skipped when no path was given or no file is there, which leaves the cache with whatever its
    // own file holds.
    if (options.legacyDatabasePath && QFileInfo::exists(*options.legacyDatabasePath)) {
        importLegacyFingerprints(*database, *options.legacyDatabasePath, maximumEntryCount_, maximumPhysicalBytes_,
                                 databaseBytes_);
    }
    // Taken over last, when the file is ready. From here on a non-null database_ is what sends the
    // methods to SQLite instead of the hash tables.
    database_ = std::move(database);
}

// In memory the byte cap is just compared with zero, to tell whether storing is on; the size is
// held down by the entry count, in trimInMemory.
std::unique_ptr<ContentFingerprintCache> ContentFingerprintCache::inMemory(int maximumEntryCount)
{
    return std::unique_ptr<ContentFingerprintCache>(
        new ContentFingerprintCache(maximumEntryCount, inMemoryMaximumPhysicalBytes));
}

// Defined here, where DatabaseQueue is a complete type, as the unique_ptr needs in order to delete
// it.
ContentFingerprintCache::~ContentFingerprintCache() = default;

bool ContentFingerprintCache::usesDatabase() const
{
    std::lock_guard lock(mutex_);
    return database_ != nullptr;
}

int ContentFingerprintCache::maximumEntryCount() const
{
    std::lock_guard lock(mutex_);
    return maximumEntryCount_;
}

// Locked because updateMaximumPhysicalBytes can change the value while other threads ask for it.
qint64 ContentFingerprintCache::maximumPhysicalBytes() const
{
    std::lock_guard lock(mutex_);
    return maximumPhysicalBytes_;
}

// Returns a copy made under the lock, so the counters belong together and do not move while the
// caller reads them.
FingerprintCacheStatistics ContentFingerprintCache::statistics() const
{
    std::lock_guard lock(mutex_);
    return statistics_;
}

// A key without a current digest is simply absent from the result. The lock is held through the
// database read, so a long lookup holds up other callers.
QHash<QString, QString> ContentFingerprintCache::partialHashes(const QStringList& keys)
{
    std::lock_guard lock(mutex_);
    return lookUpDigests(DigestKind::partial, keys);
}

QHash<QString, QString> ContentFingerprintCache::fullHashes(const QStringList& keys)
{
    std::lock_guard lock(mutex_);
    return lookUpDigests(DigestKind::full, keys);
}

// Expects mutex_ to be held, since it reads the tables and changes the statistics.
QHash<QString, QString> ContentFingerprintCache::lookUpDigests(DigestKind kind, const QStringList& keys)
{
    const QStringList unique = uniqueKeys(keys);
    if (unique.isEmpty())
        return {};

    QHash<QString, QString> found;
    if (database_) {
        found = lookUpDigestsInDatabase(kind, unique);
    } else {
        const QHash<QString, QString>& table =
            kind == DigestKind::partial ? fallbackPartialHashes_ : fallbackFullHashes_;
        for (const QString& key : unique) {
            const auto entry = table.constFind(key);
            if (entry != table.constEnd())
                found.insert(key, *entry);
        }
    }

    // A failed database read comes back empty, so its keys are counted as misses. For the keys a,
    // a, b with just a stored, this adds one hit and one miss.
    countLookups(kind, found.size(), unique.size());
    return found;
}

// Takes counts of distinct keys, not of questions asked. Five keys with three hits add 3 and 2;
// the lower bound of zero keeps the miss counter from going down.
void ContentFingerprintCache::countLookups(DigestKind kind, qint64 hits, qint64 uniqueKeys)
{
    const qint64 misses = std::max<qint64>(uniqueKeys - hits, 0);
    if (kind == DigestKind::partial) {
        statistics_.partialHits += hits;
        statistics_.partialMisses += misses;
    } else {
        statistics_.fullHits += hits;
        statistics_.fullMisses += misses;
    }
}

// Writes lower-case digits, the form fingerprintDigestBytes accepts, so the two convert back and
// forth without change. The wrapped bytes are not copied, which is fine because toHex makes its
// own array while digest is still alive.
QString fingerprintDigestHex(const FingerprintDigestBytes& digest)
{
    return QString::fromLatin1(
        QByteArray::fromRawData(reinterpret_cast<const char*>(digest.data()), qsizetype(digest.size())).toHex());
}

// Takes exactly 64 lower-case hexadecimal digits. Another length, an upper-case digit or any other
// character gives nothing rather than a partly read digest.
std::optional<FingerprintDigestBytes> fingerprintDigestBytes(const QString& digest)
{
    FingerprintDigestBytes bytes{};
    if (digest.size() != 2 * qsizetype(bytes.size()))
        return std::nullopt;
    // Read in place through a table: every digest a scan works out passes through here, and
    // tests on random digits mispredict. Only lower-case digits are taken, so that the bytes
    // write out as the same text.
    static constexpr std::array<signed char, 128> nibbles = [] {
        // Filled with -1 first, so each character that is not set below counts as no digit. The
        // table is worked out at compile time.
        std::array<signed char, 128> table{};
        table.fill(-1);
        for (int digit = 0; digit < 10; ++digit)
            table[std::size_t('0' + digit)] = static_cast<signed char>(digit);
        for (int digit = 0; digit < 6; ++digit)
            table[std::size_t('a' + digit)] = static_cast<signed char>(10 + digit);
        return table;
    }();
    const char16_t* digits = reinterpret_cast<const char16_t*>(digest.utf16());
    // Collects faults as bits and is tested once after the loop, which keeps the loop free of
    // branches that depend on the digits.
    int refused = 0;
    for (std::size_t index = 0; index < bytes.size(); ++index) {
        const char16_t highDigit = digits[2 * index];
        const char16_t lowDigit = digits[2 * index + 1];
        // The mask keeps the index inside the 128 entries whatever the character is. It also folds
        // higher characters onto ASCII ones: U+0130 becomes 0x30, the digit 0, which is why the
        // unmasked characters are tested below.
        const int high = nibbles[highDigit & 0x7f];
        const int low = nibbles[lowDigit & 0x7f];
        // Catches characters above 0x7f, which the masked table lookup may have taken for digits.
        refused |= (highDigit | lowDigit) & ~0x7f;
        // The values 0 to 15 leave bit 0x80 clear, while -1 has it set, so one test covers both
        // digits.
        refused |= (high | low) & 0x80;
        // The digits a and f give 10 and 15, hence 0xaf. With a refused digit the byte means
        // nothing, but then the array is not returned.
        bytes[index] = static_cast<unsigned char>(high << 4 | (low & 0x0f));
    }
    if (refused != 0)
        return std::nullopt;
    return bytes;
}

// The temporary UTF-8 array lives until the end of the full expression, so the view stays valid
// throughout the call.
FingerprintDigestBytes fingerprintStoredKeyBytes(const QString& keyText)
{
    return fingerprintStoredKeyBytes(QByteArrayView(keyText.toUtf8()));
}

// Written straight into the array, which saves a QByteArray per key where many keys are prepared
// at once.
FingerprintDigestBytes fingerprintStoredKeyBytes(QByteArrayView keyUtf8)
{
    FingerprintDigestBytes bytes{};
    writeFingerprintStoredKey(keyUtf8, bytes.data());
    return bytes;
}

// A digest held as bytes is turned into text on request; one that did not fit the byte form is
// kept in texts under the same place. A place found in neither, or beyond the end, gives nothing,
// which means the key was not found.
std::optional<QString> FingerprintDigestAnswers::textAt(std::size_t place) const
{
    if (place < bytes.size() && bytes[place])
        return fingerprintDigestHex(*bytes[place]);
    const auto text = texts.constFind(place);
    if (text == texts.cend())
        return std::nullopt;
    return *text;
}

// The answers go by place: the one for keyAt(i) is at i, and a key given at several places is
// answered at each of them. The callbacks run while mutex_ is held.
FingerprintDigestAnswers ContentFingerprintCache::partialDigestBytes(std::size_t count,
                                                                     const std::function<QString(std::size_t)>& keyAt,
                                                                     const FingerprintStoredKeyAt& storedKeyAt)
{
    std::lock_guard lock(mutex_);
    return lookUpDigestBytes(DigestKind::partial, count, keyAt, storedKeyAt);
}

FingerprintDigestAnswers ContentFingerprintCache::fullDigestBytes(std::size_t count,
                                                                  const std::function<QString(std::size_t)>& keyAt,
                                                                  const FingerprintStoredKeyAt& storedKeyAt)
{
    std::lock_guard lock(mutex_);
    return lookUpDigestBytes(DigestKind::full, count, keyAt, storedKeyAt);
}

// Expects mutex_ to be held. storedKeyAt serves the database alone; the hash tables are keyed by
// text and ask keyAt.
FingerprintDigestAnswers ContentFingerprintCache::lookUpDigestBytes(DigestKind kind, std::size_t count,
                                                                    const std::function<QString(std::size_t)>& keyAt,
                                                                    const FingerprintStoredKeyAt& storedKeyAt)
{
    if (database_) {
        // Both start at zero because the database lookup adds to uniqueHits and, on failure,
        // leaves it as it was.
        qint64 uniqueCount = 0;
        qint64 uniqueHits = 0;
        FingerprintDigestAnswers found =
            lookUpDigestBytesInDatabase(kind, count, keyAt, storedKeyAt, &uniqueCount, &uniqueHits);
        countLookups(kind, uniqueHits, uniqueCount);
        return found;
    }
    const QHash<QString, QString>& table = kind == DigestKind::partial ? fallbackPartialHashes_ : fallbackFullHashes_;
    FingerprintDigestAnswers found;
    found.bytes.resize(count);
    QSet<QString> unique;
    qint64 hits = 0;
    for (std::size_t index = 0; index < count; ++index) {
        const QString key = keyAt(index);
        const auto entry = table.constFind(key);
        if (entry != table.constEnd()) {
            // The tables in memory hold text. What cannot be turned into 32 bytes is handed out
            // through texts, just as the database lookup does.
            found.bytes[index] = digestBytesOfText(*entry);
            if (!found.bytes[index])
                found.texts.insert(index, *entry);
        }
        // Repeated keys are answered above but counted once. For a, b, a with a stored, places 0
        // and 2 are filled, and one hit and one miss are counted.
        if (!unique.contains(key)) {
            unique.insert(key);
            hits += entry != table.constEnd() ? 1 : 0;
        }
    }
    countLookups(kind, hits, unique.size());
    return found;
}

// Sorts the wanted keys, runs one whole-table read or several batches, and lets take put each
// row's digest at the places that asked for its key. The row order does not matter. uniqueCount is
// set before the read, so that a failed read still counts its keys as misses.
FingerprintDigestAnswers ContentFingerprintCache::lookUpDigestBytesInDatabase(
    DigestKind kind, std::size_t count, const std::function<QString(std::size_t)>& keyAt,
    const FingerprintStoredKeyAt& storedKeyAt, qint64* uniqueCount, qint64* uniqueHits)
{
    const bool partial = kind == DigestKind::partial;
    FingerprintDigestAnswers found;
    found.bytes.resize(count);
    // The stored keys in key order beside the places that asked for them: a row's key is found
    // by a binary search, with no allocation per key or per row.
    // The key's first eight bytes as one number in the same order: most keys differ there, so
    // most comparisons are one.
    const auto headOf = [](const FingerprintDigestBytes& key) {
        // The first byte ends up in the highest bits, so comparing the numbers gives the same
        // order as comparing the bytes. Eight bytes ending in 01 00 after zeros give 256, and
        // ending in 00 ff give 255.
        std::uint64_t head = 0;
        for (std::size_t index = 0; index < sizeof head; ++index)
            head = head << 8 | key[index];
        return head;
    };
    // One question: the key, its head, and the caller's place, which sorting would otherwise lose.
    // head has to be headOf(key), or the order and the search break.
    struct Wanted {
        std::uint64_t head;
        FingerprintDigestBytes key;
        std::size_t index;

        bool precedes(std::uint64_t otherHead, const FingerprintDigestBytes& otherKey) const
        {
            // Equal heads say nothing about the rest of the key, so the whole keys decide then.
            return head != otherHead ? head < otherHead : key < otherKey;
        }
    };
    std::vector<Wanted> wanted(count);
    for (std::size_t index = 0; index < count; ++index) {
        wanted[index].index = index;
        // storedKeyAt spares building and converting the text. Its bytes have to equal those the
        // row was stored under, or the row will not be found.
        wanted[index].key = storedKeyAt ? storedKeyAt(index) : fingerprintStoredKeyBytes(keyAt(index));
        wanted[index].head = headOf(wanted[index].key);
    }
    // Puts equal keys side by side, which both the search for distinct keys and the loop over
    // matches in take rely on. The order among equal keys is of no account.
    std::sort(wanted.begin(), wanted.end(),
              [](const Wanted& left, const Wanted& right) { return left.precedes(right.head, right.key); });
    // The first place of each distinct key.
    std::vector<std::size_t> uniquePlaces;
    // These are positions in the sorted list, not the caller's. For the keys b, a, b, sorted as a,
    // b, b, the list holds 0 and 1.
    for (std::size_t place = 0; place < wanted.size(); ++place) {
        if (place == 0 || wanted[place].key != wanted[place - 1].key)
            uniquePlaces.push_back(place);
    }
    *uniqueCount = qint64(uniquePlaces.size());
    // With nothing asked for, the database is not touched, and no statement with an empty key list
    // is built.
    if (uniquePlaces.empty())
        return found;
    // Handles one row of either statement. The row gives views, so whatever is kept in found is
    // copied out of them here.
    const auto take = [&](const DatabaseRowView& row) {
        const std::optional<QByteArrayView> storedKey = row.blob(0);
        const std::optional<QByteArrayView> storedDigest = row.blob(1);
        FingerprintDigestBytes key{};
        // The length has to be right before the copy below, which reads a full key's worth of
        // bytes. Rows with other keys or without a digest are passed over.
        if (!storedKey || !storedDigest || storedKey->size() != qsizetype(key.size()))
            return;
        std::memcpy(key.data(), storedKey->data(), key.size());
        const std::uint64_t head = headOf(key);
        // Finds the first of the equal keys. The head of the sought key is captured because
        // lower_bound hands the comparison just the key.
        auto match = std::lower_bound(
            wanted.cbegin(), wanted.cend(), key,
            [head](const Wanted& entry, const FingerprintDigestBytes& sought) { return entry.precedes(head, sought); });
        // Expected often when the table is read whole, as that also brings rows nobody asked for.
        if (match == wanted.cend() || match->key != key)
            return;
        // A digest that is not the marker and 32 bytes is decoded to text instead. If that fails
        // too, both stay empty and the key counts as a miss.
        const std::optional<FingerprintDigestBytes> digest = digestBytesOf(*storedDigest);
        const std::optional<QString> text =
            digest ? std::nullopt : decodeFingerprintDigest(storedDigest->toByteArray());
        // Goes on through the equal keys, so one row answers every place that asked for it.
        for (; match != wanted.cend() && match->key == key; ++match) {
            found.bytes[match->index] = digest;
            if (text)
                found.texts.insert(match->index, *text);
        }
    };
    try {
        database_->read([&](Database& database) {
            // The highest rowid is found at the end of the table without counting rows. Deleted
            // rows leave gaps, so it tends to be above the real count, which favours searching by
            // key. An empty table gives NULL, hence the 0.
            const qint64 rowEstimate = database.fetchValue(QStringLiteral("SELECT max(rowid) FROM contentFingerprint"))
                                           .integerValue()
                                           .value_or(0);
            // 2,000 distinct keys times 16 are 32,000: with a highest rowid up to that the table
            // is read whole, while at 40,000 the keys are searched in batches. 1,999 keys are
            // searched in batches whatever the size.
            if (qsizetype(uniquePlaces.size()) >= wholeTableLookupKeys
                && qint64(uniquePlaces.size()) * 16 >= rowEstimate) {
                database.forEachRow(wholeTableStatement(partial), {}, take);
                return;
            }
            // Steps through the distinct keys, so a key asked for many times is bound once. The
            // last batch may be shorter, and the statement is built for its real length.
            for (std::size_t start = 0; start < uniquePlaces.size(); start += lookupBatchSize) {
                const std::size_t end = std::min(uniquePlaces.size(), start + std::size_t(lookupBatchSize));
                DatabaseArguments arguments;
                arguments.reserve(end - start);
                for (std::size_t index = start; index < end; ++index) {
                    const FingerprintDigestBytes& key = wanted[uniquePlaces[index]].key;
                    arguments.emplace_back(
                        QByteArray(reinterpret_cast<const char*>(key.data()), qsizetype(key.size())));
                }
                database.forEachRow(lookupStatement(partial, qsizetype(end - start)), arguments, take);
            }
        });
    } catch (const std::exception& error) {
        // Rows taken before the error are thrown away with found, so the caller gets an answer of
        // the right size with nothing in it, not a partial one. uniqueHits is still zero, which
        // makes every key a miss.
        logDropped("Looking up digests", error);
        FingerprintDigestAnswers none;
        none.bytes.resize(count);
        return none;
    }
    // Equal keys received the same answer, so looking at the first place of each is enough to
    // count it.
    for (const std::size_t place : uniquePlaces) {
        if (found.bytes[wanted[place].index] || found.texts.contains(wanted[place].index))
            ++*uniqueHits;
    }
    return found;
}

// The text form of the lookup. It expects keys without duplicates, as uniqueKeys gives them, and
// answers under the caller's own key texts, since the table holds just the stored keys.
QHash<QString, QString> ContentFingerprintCache::lookUpDigestsInDatabase(DigestKind kind, const QStringList& uniqueKeys)
{
    const bool partial = kind == DigestKind::partial;
    try {
        return database_->read([&](Database& database) {
            // The pointers refer to the elements of uniqueKeys, which outlives the read and is not
            // changed during it.
            QHash<QByteArray, const QString*> keyTextByStoredKey;
            keyTextByStoredKey.reserve(uniqueKeys.size());
            for (const QString& key : uniqueKeys)
                keyTextByStoredKey.insert(fingerprintStoredKey(key), &key);
            QHash<QString, QString> found;
            const auto take = [&](const DatabaseRowView& row) {
                const std::optional<QByteArrayView> storedKey = row.blob(0);
                const std::optional<QByteArrayView> storedDigest = row.blob(1);
                if (!storedKey || !storedDigest)
                    return;
                // Looked up without a copy: most rows of a table read whole are not asked for.
                const auto keyText =
                    keyTextByStoredKey.constFind(QByteArray::fromRawData(storedKey->data(), storedKey->size()));
                if (keyText == keyTextByStoredKey.constEnd())
                    return;
                // A digest that cannot be decoded leaves its key out of the result, so it counts
                // as a miss and can be worked out again.
                if (const std::optional<QString> digest = decodeFingerprintDigest(storedDigest->toByteArray()))
                    found.insert(**keyText, *digest);
            };

            // Keys are hashes, so each lookup lands on pages of its own: for many keys one pass
            // over the table reads far fewer pages than a search per key.
            const qint64 rowEstimate = database.fetchValue(QStringLiteral("SELECT max(rowid) FROM contentFingerprint"))
                                           .integerValue()
                                           .value_or(0);
            // The same limits as in the byte form: from 2,000 keys on, and when 16 times their
            // number reaches the highest rowid.
            if (uniqueKeys.size() >= wholeTableLookupKeys && uniqueKeys.size() * 16 >= rowEstimate) {
                database.forEachRow(wholeTableStatement(partial), {}, take);
                return found;
            }
            std::vector<QByteArray> storedKeys;
            storedKeys.reserve(std::size_t(keyTextByStoredKey.size()));
            for (auto entry = keyTextByStoredKey.keyBegin(); entry != keyTextByStoredKey.keyEnd(); ++entry)
                storedKeys.push_back(*entry);
            // In key order the searches of one batch share the upper pages of the index.
            std::sort(storedKeys.begin(), storedKeys.end());
            // Batches of lookupBatchSize as above; the answers of all batches gather in the same
            // found.
            for (std::size_t start = 0; start < storedKeys.size(); start += lookupBatchSize) {
                const std::size_t end = std::min(storedKeys.size(), start + std::size_t(lookupBatchSize));
                DatabaseArguments arguments;
                arguments.reserve(end - start);
                for (std::size_t index = start; index < end; ++index)
                    arguments.emplace_back(storedKeys[index]);
                database.forEachRow(lookupStatement(partial, qsizetype(end - start)), arguments, take);
            }
            return found;
        });
    } catch (const std::exception& error) {
        logDropped("Looking up digests", error);
        return {};
    }
}

// One key per call, so each call adds exactly one hit or one miss. A failed read counts as a miss.
std::optional<PhotoFingerprint> ContentFingerprintCache::photoFingerprint(const QString& key)
{
    std::lock_guard lock(mutex_);
    std::optional<PhotoFingerprint> found;
    if (database_) {
        found = lookUpPhotoInDatabase(key);
    } else {
        const auto entry = fallbackPhotoFingerprints_.constFind(key);
        if (entry != fallbackPhotoFingerprints_.constEnd())
            found = *entry;
    }
    if (found)
        ++statistics_.photoHits;
    else
        ++statistics_.photoMisses;
    return found;
}

// The version is part of the condition, so a fingerprint made by another version of the algorithm
// is not returned, though its row stays until it is overwritten or removed.
std::optional<PhotoFingerprint> ContentFingerprintCache::lookUpPhotoInDatabase(const QString& key)
{
    try {
        return database_->read([&](Database& database) -> std::optional<PhotoFingerprint> {
            const std::optional<DatabaseRow> row =
                database.fetchOne(QStringLiteral("SELECT imageDHash, imageWidth, imageHeight,\n"
                                                 "       imageAverageRed, imageAverageGreen, imageAverageBlue,\n"
                                                 "       imageVisualSignature\n"
                                                 "FROM contentFingerprint\n"
                                                 "WHERE cacheKey = ? AND imageAlgorithmVersion = ?"),
                                  {fingerprintStoredKey(key), photoAlgorithmVersion});
            return row ? photoFromRow(*row) : std::nullopt;
        });
    } catch (const std::exception& error) {
        logDropped("Looking up a photo fingerprint", error);
        return std::nullopt;
    }
}

// An existing digest under the same key is replaced, and its verification time is renewed.
void ContentFingerprintCache::storePartialHashes(const QHash<QString, QString>& digests)
{
    std::lock_guard lock(mutex_);
    storeDigests(DigestKind::partial, digests);
}

void ContentFingerprintCache::storeFullHashes(const QHash<QString, QString>& digests)
{
    std::lock_guard lock(mutex_);
    storeDigests(DigestKind::full, digests);
}

// digestAt has to give a digest for every index below count; there is no way to leave one out
// here.
void ContentFingerprintCache::storePartialDigestBytes(
    std::size_t count, const std::function<QString(std::size_t)>& keyAt,
    const std::function<FingerprintDigestBytes(std::size_t)>& digestAt, const FingerprintStoredKeyAt& storedKeyAt)
{
    std::lock_guard lock(mutex_);
    storeDigestBytes(DigestKind::partial, count, keyAt, digestAt, storedKeyAt);
}

void ContentFingerprintCache::storeFullDigestBytes(std::size_t count, const std::function<QString(std::size_t)>& keyAt,
                                                   const std::function<FingerprintDigestBytes(std::size_t)>& digestAt,
                                                   const FingerprintStoredKeyAt& storedKeyAt)
{
    std::lock_guard lock(mutex_);
    storeDigestBytes(DigestKind::full, count, keyAt, digestAt, storedKeyAt);
}

// Expects mutex_ to be held. Works on bytes from end to end with a database, while the tables in
// memory still hold text, so that text and byte lookups find the same entries.
void ContentFingerprintCache::storeDigestBytes(DigestKind kind, std::size_t count,
                                               const std::function<QString(std::size_t)>& keyAt,
                                               const std::function<FingerprintDigestBytes(std::size_t)>& digestAt,
                                               const FingerprintStoredKeyAt& storedKeyAt)
{
    if (count == 0 || maximumPhysicalBytes_ == 0)
        return;
    const bool partial = kind == DigestKind::partial;
    if (!database_) {
        QHash<QString, QString>& table = partial ? fallbackPartialHashes_ : fallbackFullHashes_;
        for (std::size_t index = 0; index < count; ++index)
            table.insert(keyAt(index), fingerprintDigestHex(digestAt(index)));
        trimInMemory();
        return;
    }
    try {
        // Taken once, so that all rows of the batch carry the same time.
        const QString verifiedAt = databaseDateText(now());
        // The stored key and the stored digest (the hexadecimal marker and the bytes) of each row,
        // in key order so that each insert lands next to the previous one in the index.
        struct Row {
            FingerprintDigestBytes key;
            FingerprintDigestBytes digest;
        };
        // The callbacks are all asked before the write begins, which keeps slow ones out of the
        // transaction.
        std::vector<Row> rows(count);
        for (std::size_t index = 0; index < count; ++index) {
            rows[index].key = storedKeyAt ? storedKeyAt(index) : fingerprintStoredKeyBytes(keyAt(index));
            rows[index].digest = digestAt(index);
        }
        // Stable, so equal keys stay in the order given. For a key given with d1 and then d2, the
        // loop below skips d1, because its neighbour has the same key, and writes d2.
        std::stable_sort(rows.begin(), rows.end(),
                         [](const Row& left, const Row& right) { return left.key < right.key; });
        database_->write([&](Database& database) {
            DatabaseStatement upsert = database.cachedStatement(partial ? partialUpsert : fullUpsert);
            const int version = partial ? partialAlgorithmVersion : fullAlgorithmVersion;
            // One buffer for all rows: the marker is written once, and each row overwrites the 32
            // bytes after it. The statement receives a copy, so reusing the buffer cannot change a
            // bound value.
            QByteArray storedDigest(qsizetype(1 + FingerprintDigestBytes{}.size()), Qt::Uninitialized);
            storedDigest[0] = 0x01;
            for (std::size_t index = 0; index < rows.size(); ++index) {
                // Equal keys give one row, with the digest given last.
                if (index + 1 < rows.size() && rows[index + 1].key == rows[index].key)
                    continue;
                const Row& row = rows[index];
                std::memcpy(storedDigest.data() + 1, row.digest.data(), row.digest.size());
                upsert.execute({QByteArray(reinterpret_cast<const char*>(row.key.data()), qsizetype(row.key.size())),
                                QByteArray(storedDigest.constData(), storedDigest.size()), version, verifiedAt});
            }
            // Trimmed in the same write as the inserts, so that both take effect together or not
            // at all.
            trimDatabase(database, maximumPhysicalBytes_);
        });
    } catch (const std::exception& error) {
        logDropped("Storing digests", error);
    }
}

// Asks nextPart again and again until it reports complete or abandoned, and keeps either
// everything or nothing. The calls run with mutex_ held and, with a database, inside the open
// write. When storing is off, nextPart is not called at all, so a producer must not depend on
// being asked.
void ContentFingerprintCache::storeFullDigestBytesInParts(const FingerprintDigestParts& nextPart)
{
    std::lock_guard lock(mutex_);
    if (maximumPhysicalBytes_ == 0)
        return;
    if (!database_) {
        // Collected aside first, so that an abandoned run leaves the tables as they were. This
        // stands in for the rollback of the database.
        QHash<QString, QString> digests;
        QHash<QString, QString> partials;
        FingerprintDigestPart part;
        FingerprintPartOutcome outcome = FingerprintPartOutcome::part;
        // The same part object is passed each time, so fields that a call does not set still hold
        // those of the part before.
        while ((outcome = nextPart(part)) == FingerprintPartOutcome::part) {
            for (std::size_t index = 0; index < part.count; ++index) {
                const QString key = part.keyAt(index);
                digests.insert(key, fingerprintDigestHex(part.digestAt(index)));
                // Partial digests are optional twice over: the part may have no such function, and
                // the function may give nothing for a single index.
                if (const std::optional<FingerprintDigestBytes> partial =
                        part.partialDigestAt ? part.partialDigestAt(index) : std::nullopt)
                    partials.insert(key, fingerprintDigestHex(*partial));
            }
        }
        // Merging replaces the entries of equal keys, as the upserts do, and the trim runs once
        // for the whole run.
        if (outcome == FingerprintPartOutcome::complete) {
            fallbackPartialHashes_.insert(partials);
            fallbackFullHashes_.insert(digests);
            trimInMemory();
        }
        return;
    }
    // Thrown out of the transaction so that it rolls back.
    struct Abandoned {};
    try {
        const QString verifiedAt = databaseDateText(now());
        database_->write([&](Database& database) {
            DatabaseStatement upsert = database.cachedStatement(fullUpsert);
            std::optional<DatabaseStatement> upsertBoth;
            struct Row {
                FingerprintDigestBytes key;
                FingerprintDigestBytes digest;
                std::optional<FingerprintDigestBytes> partial;
            };
            std::vector<Row> rows;
            FingerprintDigestPart part;
            for (;;) {
                const FingerprintPartOutcome outcome = nextPart(part);
                // Leaves the write by an exception, since a plain return would keep the parts
                // written so far. Abandoned is not a std::exception and has its own handler, so
                // giving up is not logged as a failure.
                if (outcome == FingerprintPartOutcome::abandoned)
                    throw Abandoned{};
                if (outcome == FingerprintPartOutcome::complete)
                    break;
                // Each part in key order, as a whole batch goes; a key given again later
                // takes the later digest, as within a batch.
                rows.resize(part.count);
                for (std::size_t index = 0; index < part.count; ++index) {
                    rows[index] =
                        Row{part.storedKeyAt ? part.storedKeyAt(index) : fingerprintStoredKeyBytes(part.keyAt(index)),
                            part.digestAt(index), part.partialDigestAt ? part.partialDigestAt(index) : std::nullopt};
                }
                // Stable, so that of equal keys the one given last stays last and wins below.
                std::stable_sort(rows.begin(), rows.end(),
                                 [](const Row& left, const Row& right) { return left.key < right.key; });
                for (std::size_t index = 0; index < rows.size(); ++index) {
                    // The later full digest wins, but a partial digest is not lost with the
                    // skipped row. For the same key given as (d1, p1) and then (d2, none), p1
                    // moves on and the row is written with d2 and p1.
                    if (index + 1 < rows.size() && rows[index + 1].key == rows[index].key) {
                        if (!rows[index + 1].partial)
                            rows[index + 1].partial = rows[index].partial;
                        continue;
                    }
                    const Row& row = rows[index];
                    const QByteArray key(reinterpret_cast<const char*>(row.key.data()), qsizetype(row.key.size()));
                    // Without a partial digest the full upsert is used, which leaves a partial
                    // digest already stored in that row untouched.
                    if (!row.partial) {
                        upsert.execute({key, storedDigestBytes(row.digest), fullAlgorithmVersion, verifiedAt});
                        continue;
                    }
                    // Prepared at the first row that has a partial digest, so a run without any
                    // does not need it.
                    if (!upsertBoth)
                        upsertBoth.emplace(database.cachedStatement(bothUpsert));
                    upsertBoth->execute({key, storedDigestBytes(*row.partial), partialAlgorithmVersion,
                                         storedDigestBytes(row.digest), fullAlgorithmVersion, verifiedAt});
                }
            }
            // Once, after the last part. Until then the table may stand above its limits within
            // the transaction.
            trimDatabase(database, maximumPhysicalBytes_);
        });
    } catch (const Abandoned&) {
    } catch (const std::exception& error) {
        logDropped("Storing digests", error);
    }
}

// The text form of storing, with mutex_ held by the caller. The keys come from a hash, so they are
// distinct and no row has to be dropped.
void ContentFingerprintCache::storeDigests(DigestKind kind, const QHash<QString, QString>& digests)
{
    if (digests.isEmpty() || maximumPhysicalBytes_ == 0)
        return;
    const bool partial = kind == DigestKind::partial;
    if (!database_) {
        QHash<QString, QString>& table = partial ? fallbackPartialHashes_ : fallbackFullHashes_;
        // Kept as the database would give them back, so both forms answer alike.
        for (auto entry = digests.constBegin(); entry != digests.constEnd(); ++entry)
            table.insert(entry.key(),
                         decodeFingerprintDigest(encodeFingerprintDigest(entry.value())).value_or(entry.value()));
        trimInMemory();
        return;
    }
    try {
        const QString verifiedAt = databaseDateText(now());
        // In key order each insert lands next to the previous one in the index.
        std::vector<std::pair<QByteArray, QByteArray>> rows;
        rows.reserve(std::size_t(digests.size()));
        // Encoded before the write begins, so the transaction covers little more than the inserts.
        for (auto entry = digests.constBegin(); entry != digests.constEnd(); ++entry)
            rows.emplace_back(fingerprintStoredKey(entry.key()), encodeFingerprintDigest(entry.value()));
        std::sort(rows.begin(), rows.end());
        database_->write([&](Database& database) {
            DatabaseStatement upsert = database.cachedStatement(partial ? partialUpsert : fullUpsert);
            const int version = partial ? partialAlgorithmVersion : fullAlgorithmVersion;
            for (const auto& [storedKey, storedDigest] : rows)
                upsert.execute({storedKey, storedDigest, version, verifiedAt});
            trimDatabase(database, maximumPhysicalBytes_);
        });
    } catch (const std::exception& error) {
        logDropped("Storing digests", error);
    }
}

// Replaces the photo part of a row and renews its time. An empty batch returns at once, without
// trimming.
void ContentFingerprintCache::storePhotoFingerprints(const QHash<QString, PhotoFingerprint>& fingerprints)
{
    std::lock_guard lock(mutex_);
    if (fingerprints.isEmpty() || maximumPhysicalBytes_ == 0)
        return;
    if (!database_) {
        // Trimmed before the merge, so the tables may hold one batch more than the limit
        // until the next store.
        trimInMemory();
        // Entries with the same key are replaced; the others stay.
        fallbackPhotoFingerprints_.insert(fingerprints);
        return;
    }
    try {
        const QString verifiedAt = databaseDateText(now());
        database_->write([&](Database& database) {
            DatabaseStatement upsert = database.cachedStatement(photoUpsert);
            for (auto entry = fingerprints.constBegin(); entry != fingerprints.constEnd(); ++entry) {
                const PhotoFingerprint& photo = entry.value();
                // The order has to follow the parameters of photoUpsert. The averages are widened
                // from quint8 to int to be bound as integers.
                upsert.execute({fingerprintStoredKey(entry.key()), differenceHashBytes(photo.hash), photo.width,
                                photo.height, int(photo.averageRed), int(photo.averageGreen), int(photo.averageBlue),
                                photo.visualSignature, photoAlgorithmVersion, verifiedAt});
            }
            trimDatabase(database, maximumPhysicalBytes_);
        });
    } catch (const std::exception& error) {
        logDropped("Storing photo fingerprints", error);
    }
}

// A cap of zero, or a negative one, also empties the cache, and nothing is stored until a later
// call raises it. Without a database other values are just remembered, as memory is not measured
// in bytes.
void ContentFingerprintCache::updateMaximumPhysicalBytes(qint64 bytes)
{
    std::lock_guard lock(mutex_);
    maximumPhysicalBytes_ = std::max<qint64>(bytes, 0);
    if (!database_) {
        if (maximumPhysicalBytes_ == 0)
            emptyInMemory();
        return;
    }
    if (maximumPhysicalBytes_ == 0) {
        deleteEverythingFromDatabase();
        return;
    }
    try {
        // Applies the new cap at once instead of waiting for the next store.
        database_->write([&](Database& database) { trimDatabase(database, maximumPhysicalBytes_); });
        // Outside a transaction, because SQLite cannot checkpoint while the same connection is
        // writing. It moves the log into the database file and cuts the log to zero length, so the
        // space it took is given back.
        database_->writeWithoutTransaction(
            [](Database& database) { database.execute(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)")); });
    } catch (const std::exception& error) {
        logDropped("Keeping to a new size cap", error);
    }
}

// Empties both forms but keeps the statistics and the limits, so storing goes on as before.
void ContentFingerprintCache::removeAll()
{
    std::lock_guard lock(mutex_);
    emptyInMemory();
    if (database_)
        deleteEverythingFromDatabase();
}

// Called from inside a write, so that trimming belongs to the caller's transaction. It adds the
// entry limit and the size function to the cap given.
void ContentFingerprintCache::trimDatabase(Database& database, qint64 byteCap) const
{
    trimFingerprintDatabase(database, maximumEntryCount_, byteCap, databaseBytes_);
}

// Counts distinct keys over the three tables, as the database counts rows: a with a partial and a
// full digest and b with a photo are two entries, so a limit of 1 removes one of them.
void ContentFingerprintCache::trimInMemory()
{
    QSet<QString> keys;
    for (auto it = fallbackPartialHashes_.keyBegin(); it != fallbackPartialHashes_.keyEnd(); ++it)
        keys.insert(*it);
    for (auto it = fallbackFullHashes_.keyBegin(); it != fallbackFullHashes_.keyEnd(); ++it)
        keys.insert(*it);
    for (auto it = fallbackPhotoFingerprints_.keyBegin(); it != fallbackPhotoFingerprints_.keyEnd(); ++it)
        keys.insert(*it);
    // Zero or negative while the limit is kept, and then the loop does not run.
    qsizetype surplus = keys.size() - maximumEntryCount_;
    // Memory has no verification times to go by; any keys will do.
    for (auto key = keys.constBegin(); surplus > 0 && key != keys.constEnd(); ++key, --surplus) {
        // Removed from all three tables, since the key was counted once for all of them; leaving
        // it in one would keep the count above the limit.
        fallbackPartialHashes_.remove(*key);
        fallbackFullHashes_.remove(*key);
        fallbackPhotoFingerprints_.remove(*key);
    }
}

void ContentFingerprintCache::emptyInMemory()
{
    fallbackPartialHashes_.clear();
    fallbackFullHashes_.clear();
    fallbackPhotoFingerprints_.clear();
}

void ContentFingerprintCache::deleteEverythingFromDatabase()
{
    // Each step outside a transaction, stopping at the first that fails: VACUUM cannot run
    // inside one, and it only runs when the rows are gone.
    try {
        database_->writeWithoutTransaction([](Database& database) {
            // Committed on its own, so the rows stay deleted even if a later step fails.
            database.execute(QStringLiteral("DELETE FROM contentFingerprint"));
            database.execute(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
            // Rewrites the file without the pages the rows had used; after the delete alone these
            // would stay in the file as free pages.
            database.execute(QStringLiteral("VACUUM"));
        });
    } catch (const std::exception& error) {
        logDropped("Emptying the fingerprint database", error);
    }
}

// Uses the function from the options if one was given, which lets the verification times be
// controlled; otherwise the current time in UTC.
QDateTime ContentFingerprintCache::now() const
{
    return now_ ? now_() : QDateTime::currentDateTimeUtc();
}

} // namespace corvane
