/*
 * Checks how the cache deletes its oldest rows to stay within a row limit and a file size cap. The
 * arithmetic is tested first on its own, then through updateMaximumPhysicalBytes on real
 * databases, which are filled before the cap is lowered. The stepping clock gives later batches
 * later times, so the surviving rows can be predicted.
 */
#include "FingerprintTestSupport.h"

#include "storage/fingerprints/FingerprintDatabaseTrimming.h"

#include "support/TemporaryDirectory.h"
#include "support/TestConstants.h"

#include <QFileInfo>

#include <gtest/gtest.h>

using namespace corvane;

namespace {

using corvane::test::MiB;

TEST(FingerprintRowsToTrim, KeepsToTheRowLimitAndAimsAtThreeQuartersOfTheCap)
{
    // A file over its cap is cut towards three quarters of that cap: for 40 MiB and a 32 MiB cap
    // the target is 24 MiB, 60 % of the file, so 4000 of 10000 rows go. One byte over 32 MiB
    // leaves just under 750 of 1000 rows, counted as 749, hence 251. With 300 rows the row limit
    // asks for 200 deletions and the cap for 188, so 200 wins.
    const struct {
        const char* name;
        qint64 rows, fileBytes, rowLimit, cap, expected;
    } cases[] = {
        {"40 MiB under a 32 MiB cap keeps 60 %", 10000, 40 * MiB, 250000, 32 * MiB, 4000},
        {"under both limits", 1000, 10 * MiB, 250000, 32 * MiB, 0},
        {"file exactly at the cap", 1000, 32 * MiB, 250000, 32 * MiB, 0},
        {"one row over the limit", 250001, 1 * MiB, 250000, 32 * MiB, 1},
        {"the larger of the two excesses wins", 300, 2 * MiB, 100, 1 * MiB, 200},
        {"just over the cap deletes about a quarter", 1000, 32 * MiB + 1, 250000, 32 * MiB, 251},
        {"an empty table deletes nothing", 0, 40 * MiB, 250000, 32 * MiB, 0},
        {"a cap of 0 deletes every row", 1000, 4096, 250000, 0, 1000},
        // Rounding would keep every row; one row still goes so that the file shrinks.
        {"a sliver over the cap still deletes one", 3, 1001, 250000, 1000, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A negative result counts as nothing to delete, so it is raised to 0 before comparing.
        EXPECT_EQ(std::max<qint64>(fingerprintRowsToTrim(c.rows, c.fileBytes, c.rowLimit, c.cap), 0), c.expected);
    }
}

QString keyOf(int batch, int index)
{
    return QStringLiteral("/Users/me/Pictures/%1/%2.heic|mtime").arg(batch).arg(index);
}

class FingerprintDatabaseTrimming : public ::testing::Test {
protected:
    // Stores `batches` batches of `perBatch` photo fingerprints, each batch one millisecond
    // newer than the one before.
    void fill(ContentFingerprintCache& cache, int batches, int perBatch, qsizetype signatureBytes)
    {
        const QByteArray signature(signatureBytes, 'x');
        for (int batch = 0; batch < batches; ++batch) {
            QHash<QString, PhotoFingerprint> photos;
            for (int index = 0; index < perBatch; ++index)
                photos.insert(
                    keyOf(batch, index),
                    PhotoFingerprint{.hash = quint64(batch), .width = 1, .height = 1, .visualSignature = signature});
            cache.storePhotoFingerprints(photos);
        }
    }

    test::TemporaryDirectory directory;
    // The initializer uses directory, so this member must stay declared after it.
    QString path = directory.filePath(QStringLiteral("Fingerprints-v2.sqlite"));
    test::SteppingClock clock;
};

TEST_F(FingerprintDatabaseTrimming, A32MiBCapOverTenThousandRowsOfAbout4KiBKeepsTheNewest6000)
{
    ContentFingerprintCacheOptions options;
    // High enough that filling trims nothing before the cap is lowered.
    options.maximumPhysicalBytes = 1024 * MiB;
    options.now = clock.function();
    // Stands in for a 40 MiB file: 10,000 rows of about 4 KiB each, without writing 40 MiB.
    options.databaseBytes = [](Database& database) {
        const qint64 rows =
            database.fetchValue(QStringLiteral("SELECT COUNT(*) FROM contentFingerprint")).integerValue().value_or(0);
        // Multiplying before dividing keeps the fraction of bytes per row, so 10000 rows give
        // exactly 40 MiB.
        return rows * 40 * MiB / 10000;
    };
    auto cache = test::openDatabaseCache(path, options);
    fill(*cache, 100, 100, 16);
    ASSERT_EQ(test::rowCount(path), 10000);

    cache->updateMaximumPhysicalBytes(32 * MiB);

    EXPECT_EQ(test::rowCount(path), 6000);
    // The 4000 deleted rows are batches 0 to 39, so this key and the next sit on either side of
    // the cut.
    EXPECT_EQ(cache->photoFingerprint(keyOf(39, 99)), std::nullopt);
    EXPECT_TRUE(cache->photoFingerprint(keyOf(40, 0)));
    EXPECT_TRUE(cache->photoFingerprint(keyOf(99, 99)));
}

TEST_F(FingerprintDatabaseTrimming, ARealFileShrinksBelowItsCapAndKeepsItsNewestRows)
{
    ContentFingerprintCacheOptions options;
    options.maximumPhysicalBytes = 1024 * MiB;
    options.now = clock.function();
    auto cache = test::openDatabaseCache(path, options);
    // About one page per row, so the file is measured by what it really holds.
    fill(*cache, 30, 10, 3000);
    const qint64 filledBytes = QFileInfo(path).size();
    ASSERT_GT(filledBytes, 300 * 3000);

    const qint64 cap = filledBytes / 2;
    cache->updateMaximumPhysicalBytes(cap);

    const qint64 remaining = test::rowCount(path);
    // Three quarters of half the file is 3/8, about 112 of the 300 rows; the extra 10 leave room
    // for pages that do not map exactly to rows.
    EXPECT_LT(remaining, 300 * 3 / 8 + 10);
    EXPECT_GT(remaining, 0);
    // The incremental vacuum gave the freed pages back to the file system.
    EXPECT_LE(QFileInfo(path).size(), cap);
    EXPECT_TRUE(cache->photoFingerprint(keyOf(29, 9)));
    EXPECT_EQ(cache->photoFingerprint(keyOf(0, 0)), std::nullopt);

    // Stores keep to the cap too: the file never ends a store above it.
    fill(*cache, 30, 10, 3000);
    // The second fill stores the same 300 keys with later times, enough data to pass the cap again
    // without trimming.
    EXPECT_LE(QFileInfo(path).size(), cap);
}

TEST_F(FingerprintDatabaseTrimming, ACapOfZeroDeletesEveryRowAndVacuumsTheFile)
{
    ContentFingerprintCacheOptions options;
    options.now = clock.function();
    auto cache = test::openDatabaseCache(path, options);
    fill(*cache, 5, 20, 3000);
    const qint64 filledBytes = QFileInfo(path).size();

    cache->updateMaximumPhysicalBytes(0);

    EXPECT_EQ(test::rowCount(path), 0);
    // The table's definition still takes up pages, so the file shrinks but does not reach zero
    // bytes.
    EXPECT_LT(QFileInfo(path).size(), filledBytes / 10);
}

} // namespace
