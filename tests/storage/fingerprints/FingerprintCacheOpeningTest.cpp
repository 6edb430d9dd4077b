/*
 * Tests how the fingerprint cache is opened: where its database goes, when it falls back to
 * memory, and what becomes of an older text-based database. The fixture tests go through
 * openContentFingerprintCache with paths under a temporary directory, while the import tests call
 * test::openDatabaseCache directly and so see the import without the opener's deletion step. Older
 * databases are built with plain SQL before the cache is opened, because the import runs during
 * opening. Results are read through the cache and in places through a second connection, which
 * shows what was really written to the file.
 */
#include "FingerprintTestSupport.h"

#include "platform/sqlite/DatabaseMigrator.h"
#include "storage/fingerprints/ContentFingerprintCacheOpening.h"
#include "storage/fingerprints/FingerprintCacheKey.h"

#include "support/TemporaryDirectory.h"

#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace corvane;

namespace {

// Written in upper case, while the cache hands digests back in lower case, so expectations compare
// with openingSha.toLower().
const QString openingSha = QStringLiteral("BA7816BF8F01CFEA414140DE5DAE2223B00361A396177A9CB410FF61F20015AD");

// The digest and hash fields are DatabaseValue so that a row can pass nullptr and store SQL NULL.
// The key is a plain QString, so a row with a NULL key needs its own INSERT.
struct LegacyRow {
    QString key;
    DatabaseValue partial;
    DatabaseValue full;
    DatabaseValue differenceHash;
    QString lastVerifiedAt;
};

// The older cache kept keys, digests and the difference hash as text.
void writeLegacyDatabase(const QString& path, const std::vector<LegacyRow>& rows)
{
    // The queue is local, so this connection is gone before a test opens the same file through the
    // cache.
    DatabaseQueue legacy(path);
    legacy.write([&](Database& database) {
        database.execute(QStringLiteral(
            "CREATE TABLE contentFingerprint (cacheKey TEXT PRIMARY KEY, partialSHA256 TEXT, partialAlgorithmVersion "
            "INTEGER, fullSHA256 TEXT, fullAlgorithmVersion INTEGER, imageDHash TEXT, imageWidth INTEGER, imageHeight "
            "INTEGER, imageAverageRed INTEGER, imageAverageGreen INTEGER, imageAverageBlue INTEGER, "
            "imageVisualSignature BLOB, imageAlgorithmVersion INTEGER, lastVerifiedAt DATETIME)"));
        for (const LegacyRow& row : rows) {
            // Five values are bound and the rest are fixed: 640 by 480 pixels, average colour 1,
            // 2, 3 and signature bytes that read back as "SI". The import expectations repeat
            // these numbers, so change both together.
            database.execute(QStringLiteral("INSERT INTO contentFingerprint VALUES (?, ?, 2, ?, 1, ?, 640, 480, 1, 2, "
                                            "3, x'5349', 2, ?)"),
                             {row.key, row.partial, row.full, row.differenceHash, row.lastVerifiedAt});
        }
    });
}

class FingerprintCacheOpening : public ::testing::Test {
protected:
    QString caches() const { return directory.filePath(QStringLiteral("Caches/app.corvane.Corvane")); }
    QString databasePath() const { return caches() + QStringLiteral("/Fingerprints-v2.sqlite"); }
    QString legacyPath() const { return directory.filePath(QStringLiteral("Support/Corvane/Fingerprints.sqlite")); }

    void writeLegacyWithCompanions()
    {
        directory.makeDirectory(QStringLiteral("Support/Corvane"));
        writeLegacyDatabase(legacyPath(),
                            {{QStringLiteral("old|1"), openingSha, QStringLiteral("abc"),
                              QStringLiteral("00000000000000ff"), QStringLiteral("2024-05-01 10:00:00.000")}});
        // The companion files are added after the database connection has closed, so SQLite does
        // not meet them while the rows are written.
        directory.writeFile(QStringLiteral("Support/Corvane/Fingerprints.sqlite-wal"));
        directory.writeFile(QStringLiteral("Support/Corvane/Fingerprints.sqlite-shm"));
    }

    // True if at least one of the three files is left, so a false result proves that the database
    // and both companions are gone.
    bool legacyFilesRemain() const
    {
        return QFileInfo::exists(legacyPath()) || QFileInfo::exists(legacyPath() + QStringLiteral("-wal"))
            || QFileInfo::exists(legacyPath() + QStringLiteral("-shm"));
    }

    ContentFingerprintCacheSetup setup(bool importsLegacy, qint64 cap = 33554432) const
    {
        return ContentFingerprintCacheSetup{.cachesFolder = caches(),
                                            .legacyDatabasePath = legacyPath(),
                                            .maximumPhysicalBytes = cap,
                                            .importsLegacyDatabase = importsLegacy};
    }

    test::TemporaryDirectory directory;
};

TEST_F(FingerprintCacheOpening, CreatesAnOwnerOnlyCachesFolderAndItsDatabase)
{
    auto cache = openContentFingerprintCache(setup(true));

    ASSERT_TRUE(cache->usesDatabase());
    EXPECT_EQ(cache->maximumEntryCount(), 250000);
    EXPECT_EQ(cache->maximumPhysicalBytes(), 33554432);
    struct stat info {};
    ASSERT_EQ(::stat(QFile::encodeName(caches()).constData(), &info), 0);
    // The mask drops the file type bits from st_mode; 0700 leaves group and others with no access.
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    cache->storeFullHashes({{QStringLiteral("k"), openingSha}});
    // Counting through a separate connection shows that the row reached the file, which a read
    // through the cache alone would not.
    EXPECT_EQ(test::rowCount(databasePath()), 1);
}

TEST_F(FingerprintCacheOpening, ADatabaseItCannotUseFallsBackToMemoryAndKeepsWorking)
{
    directory.makeDirectory(QStringLiteral("Caches/app.corvane.Corvane"));
    // Not damage: what a newer version wrote is neither read nor set aside.
    {
        // The inner block closes this connection before the file's bytes are read for the later
        // comparison.
        DatabaseQueue newer(databasePath());
        DatabaseMigrator migrator;
        migrator.registerMigration(QStringLiteral("v2-from-a-newer-version"), [](Database&) {});
        migrator.migrate(newer);
    }
    QFile written(databasePath());
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    const QByteArray newerBytes = written.readAll();
    written.close();
    writeLegacyWithCompanions();

    // The requested cap is 160 MiB, so the 32 MiB expected below cannot be the request passed
    // through.
    auto cache = openContentFingerprintCache(setup(true, 167772160));

    ASSERT_FALSE(cache->usesDatabase());
    // Memory works with its own fixed limits whatever the mode asked for.
    EXPECT_EQ(cache->maximumPhysicalBytes(), 33554432);
    cache->storePartialHashes({{QStringLiteral("k"), openingSha}});
    EXPECT_EQ(cache->partialHashes({QStringLiteral("k")}).value(QStringLiteral("k")), openingSha.toLower());
    cache->removeAll();
    EXPECT_TRUE(cache->partialHashes({QStringLiteral("k")}).isEmpty());
    // Nothing was imported, so the older files wait for a launch that can.
    EXPECT_TRUE(QFileInfo::exists(legacyPath()));
    QFile unused(databasePath());
    ASSERT_TRUE(unused.open(QIODevice::ReadOnly));
    EXPECT_EQ(unused.readAll(), newerBytes);
}

TEST_F(FingerprintCacheOpening, AnUnusableCachesFolderFallsBackToMemory)
{
    // A regular file named Caches blocks the path, since no subfolder can be created beneath it.
    directory.writeFile(QStringLiteral("Caches"), "a file where the folder should be");
    auto cache = openContentFingerprintCache(setup(true));
    EXPECT_FALSE(cache->usesDatabase());
}

TEST_F(FingerprintCacheOpening, TheOlderCacheIsImportedOnlyIntoAnEmptyTableAndDeletedEitherWay)
{
    // In the second case the import is allowed but the table has a row; in the third the table is
    // empty but the import is off. Each condition is therefore tested alone.
    const struct {
        const char* name;
        bool importsLegacy;
        bool tableAlreadyHasRows;
        bool expectImported;
    } cases[] = {
        {"first launch after the update", true, false, true},
        {"the new table already has rows", true, true, false},
        {"minimal mode imports nothing", false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one temporary directory, so the new database is removed to start without
        // rows. The older file must already have been deleted by the previous pass, or CREATE
        // TABLE would fail on the existing table.
        QFile::remove(databasePath());
        writeLegacyWithCompanions();
        if (c.tableAlreadyHasRows) {
            directory.makeDirectory(QStringLiteral("Caches/app.corvane.Corvane"));
            // The temporary cache is destroyed at the end of this statement, so it is closed
            // before the opener runs. Its row has a different key, which fills the table without
            // supplying old|1.
            test::openDatabaseCache(databasePath(), {})->storeFullHashes({{QStringLiteral("new"), openingSha}});
        }

        auto cache = openContentFingerprintCache(setup(c.importsLegacy));

        ASSERT_TRUE(cache->usesDatabase());
        EXPECT_FALSE(legacyFilesRemain());
        const QHash<QString, QString> partial = cache->partialHashes({QStringLiteral("old|1")});
        // A missing key gives a null QString from value(), which is what the cases without an
        // import expect.
        EXPECT_EQ(partial.value(QStringLiteral("old|1")), c.expectImported ? openingSha.toLower() : QString());
        if (c.expectImported) {
            EXPECT_EQ(cache->fullHashes({QStringLiteral("old|1")}).value(QStringLiteral("old|1")),
                      QStringLiteral("abc"));
            EXPECT_EQ(cache->photoFingerprint(QStringLiteral("old|1")),
                      (PhotoFingerprint{.hash = 255,
                                        .width = 640,
                                        .height = 480,
                                        .averageRed = 1,
                                        .averageGreen = 2,
                                        .averageBlue = 3,
                                        .visualSignature = QByteArray("SI")}));
        }
    }
}

TEST(LegacyFingerprintImport, TakesTheNewestRowsUpToTheLimitAndConvertsTextColumns)
{
    test::TemporaryDirectory directory;
    const QString legacyPath = directory.filePath(QStringLiteral("Fingerprints.sqlite"));
    // The rows are inserted out of time order, so insertion order alone cannot pick the newest
    // ones.
    writeLegacyDatabase(legacyPath,
                        {
                            {QStringLiteral("oldest"), openingSha, nullptr, QStringLiteral("1"),
                             QStringLiteral("2024-01-01 00:00:00.000")},
                            {QStringLiteral("newest"), nullptr, openingSha, QStringLiteral("not hex"),
                             QStringLiteral("2024-03-01 00:00:00.000")},
                            {QStringLiteral("middle"), QStringLiteral("xyz"), nullptr, nullptr,
                             QStringLiteral("2024-02-01 00:00:00.000")},
                        });
    // A row without a key cannot be looked up again and is left out rather than failing the import.
    DatabaseQueue(legacyPath).write([](Database& database) {
        // SQLite accepts NULL in a TEXT PRIMARY KEY. This row is also the most recent, so if it
        // used up one of the two places the count below would be 1 instead of 2.
        database.execute(QStringLiteral(
            "INSERT INTO contentFingerprint (cacheKey, lastVerifiedAt) VALUES (NULL, '2025-01-01 00:00:00.000')"));
    });

    ContentFingerprintCacheOptions options;
    options.maximumEntryCount = 2;
    options.legacyDatabasePath = legacyPath;
    const QString path = directory.filePath(QStringLiteral("Fingerprints-v2.sqlite"));
    auto cache = test::openDatabaseCache(path, options);

    EXPECT_EQ(test::rowCount(path), 2);
    EXPECT_EQ(cache->fullHashes({QStringLiteral("newest")}).value(QStringLiteral("newest")), openingSha.toLower());
    EXPECT_EQ(cache->partialHashes({QStringLiteral("middle")}).value(QStringLiteral("middle")), QStringLiteral("xyz"));
    EXPECT_TRUE(cache->partialHashes({QStringLiteral("oldest")}).isEmpty());

    // An unparsable difference hash is NULL, so that row has no photo fingerprint.
    EXPECT_EQ(cache->photoFingerprint(QStringLiteral("newest")), std::nullopt);
    DatabaseQueue raw(path);
    // Rows are stored under the hashed key, so a raw query must bind the bytes from
    // fingerprintStoredKey and not the text.
    const QByteArray newestKey = fingerprintStoredKey(QStringLiteral("newest"));
    EXPECT_TRUE(raw.read([&](Database& database) {
                       return database.fetchValue(
                           QStringLiteral("SELECT imageDHash FROM contentFingerprint WHERE cacheKey = ?"), {newestKey});
                   })
                    .isNull());
    // Opening a cache never deletes the older file itself; that is the opener's step.
    EXPECT_TRUE(QFileInfo::exists(legacyPath));
}

TEST(LegacyFingerprintImport, ALegacyFileWithoutTheTableImportsNothing)
{
    test::TemporaryDirectory directory;
    const QString legacyPath = directory.filePath(QStringLiteral("Fingerprints.sqlite"));
    // This is a valid SQLite file with an unrelated table; the missing source table must count as
    // nothing to import and not keep the new database from being used.
    DatabaseQueue(legacyPath).write([](Database& database) {
        database.execute(QStringLiteral("CREATE TABLE other (x)"));
    });

    ContentFingerprintCacheOptions options;
    options.legacyDatabasePath = legacyPath;
    const QString path = directory.filePath(QStringLiteral("Fingerprints-v2.sqlite"));
    auto cache = test::openDatabaseCache(path, options);
    EXPECT_TRUE(cache->usesDatabase());
    EXPECT_EQ(test::rowCount(path), 0);
}

} // namespace
