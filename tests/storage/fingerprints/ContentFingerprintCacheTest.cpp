/*
 * Checks a cache that maps text keys to partial digests, full digests and photo fingerprints, in a
 * database form and a memory form. A parameterised suite runs the same stores and lookups against
 * both, so callers can rely on one behaviour. A second fixture opens its own connection to the
 * cache's file to inspect rows or spoil them between a store and a lookup. The closing tests cover
 * how the memory form trims surplus keys. A clock owned by the fixture supplies the verification
 * times, which decide the rows the database form drops first.
 */
#include "FingerprintTestSupport.h"

#include "platform/sqlite/DatabaseMigrator.h"
#include "storage/fingerprints/FingerprintCacheKey.h"

#include "support/TemporaryDirectory.h"

#include <QSet>

#include <stdexcept>

#include <gtest/gtest.h>

using namespace corvane;
using corvane::test::SteppingClock;

namespace {

// Sixty-four hex digits, the length of a SHA-256 digest, in upper case so that a lookup returning
// lower case shows the conversion.
const QString sha = QStringLiteral("BA7816BF8F01CFEA414140DE5DAE2223B00361A396177A9CB410FF61F20015AD");

// The signature starts with a zero byte, so its length of 5 is passed explicitly; without it
// QByteArray would stop at that byte and hold nothing.
PhotoFingerprint samplePhoto(quint64 hash = 0x0123456789abcdefULL)
{
    return PhotoFingerprint{.hash = hash,
                            .width = 4032,
                            .height = 3024,
                            .averageRed = 250,
                            .averageGreen = 0,
                            .averageBlue = 17,
                            .visualSignature = QByteArray("\x00\x01sig", 5)};
}

// The behaviour callers rely on, the same whether the cache has its database or works in memory.
class ContentFingerprintCacheBothModes : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override
    {
        if (GetParam()) {
            ContentFingerprintCacheOptions options;
            // Replaces the real time source, so that stored verification times depend on the test
            // alone.
            options.now = clock.function();
            cache = test::openDatabaseCache(directory.filePath(QStringLiteral("Fingerprints-v2.sqlite")), options);
        } else {
            cache = ContentFingerprintCache::inMemory();
        }
        // A cache in the wrong form would let a test pass without covering its mode, so the test
        // ends here in that case.
        ASSERT_EQ(cache->usesDatabase(), GetParam());
    }

    // Members are destroyed in reverse order: the cache goes first, while the clock it reads and
    // the directory holding its file still exist.
    test::TemporaryDirectory directory;
    SteppingClock clock;
    std::unique_ptr<ContentFingerprintCache> cache;
};

// Bool() supplies false and true; the name generator turns them into readable test suffixes
// instead of 0 and 1.
INSTANTIATE_TEST_SUITE_P(Modes, ContentFingerprintCacheBothModes, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Database" : "Memory"; });

TEST_P(ContentFingerprintCacheBothModes, DigestsComeBackUnderTheirKeysWithHexInLowercase)
{
    // A digest of 64 hex digits comes back in lower case, while other text such as "abc" or "not
    // hex" comes back exactly as given.
    cache->storePartialHashes({{QStringLiteral("a|1"), sha}, {QStringLiteral("b|1"), QStringLiteral("abc")}});
    cache->storeFullHashes({{QStringLiteral("a|1"), QStringLiteral("not hex")}});

    // A key without a digest is simply absent from the result; there is no empty entry for it.
    const QHash<QString, QString> partial =
        cache->partialHashes({QStringLiteral("a|1"), QStringLiteral("b|1"), QStringLiteral("missing")});
    EXPECT_EQ(partial,
              (QHash<QString, QString>{{QStringLiteral("a|1"), sha.toLower()},
                                       {QStringLiteral("b|1"), QStringLiteral("abc")}}));
    EXPECT_EQ(cache->fullHashes({QStringLiteral("a|1"), QStringLiteral("b|1")}),
              (QHash<QString, QString>{{QStringLiteral("a|1"), QStringLiteral("not hex")}}));
    // A partial digest is not a full one: the other kind's lookup misses.
    EXPECT_TRUE(cache->fullHashes({QStringLiteral("b|1")}).isEmpty());
}

TEST_P(ContentFingerprintCacheBothModes, CountersCountEachDistinctKeyOnce)
{
    cache->storePartialHashes({{QStringLiteral("k"), sha}});
    // Four requested keys are two distinct ones: "k" gives one hit and "x" one miss. The two empty
    // requests that follow add nothing.
    cache->partialHashes({QStringLiteral("k"), QStringLiteral("k"), QStringLiteral("x"), QStringLiteral("x")});
    cache->partialHashes({});
    cache->fullHashes({});
    // "k" has only a partial digest, so this counts as a full miss, and the photo lookup below as
    // a photo miss.
    cache->fullHashes({QStringLiteral("k")});
    cache->photoFingerprint(QStringLiteral("k"));

    EXPECT_EQ(
        cache->statistics(),
        (FingerprintCacheStatistics{
            .partialHits = 1, .partialMisses = 1, .fullHits = 0, .fullMisses = 1, .photoHits = 0, .photoMisses = 1}));
}

TEST_P(ContentFingerprintCacheBothModes, PhotoFingerprintsRoundTripEveryField)
{
    // The top bit of this hash is set, so it does not fit a signed 64-bit integer; a form that
    // stored it as one without care would return another value.
    const PhotoFingerprint photo = samplePhoto(0xfedcba9876543210ULL);
    cache->storePhotoFingerprints({{QStringLiteral("img"), photo}});

    EXPECT_EQ(cache->photoFingerprint(QStringLiteral("img")), photo);
    EXPECT_EQ(cache->photoFingerprint(QStringLiteral("other")), std::nullopt);
    EXPECT_EQ(cache->statistics().photoHits, 1);
    EXPECT_EQ(cache->statistics().photoMisses, 1);
}

TEST_P(ContentFingerprintCacheBothModes, ACapOfZeroTurnsStoresIntoNoOpsAndEmptiesTheCache)
{
    cache->storePartialHashes({{QStringLiteral("kept"), sha}});
    // Lowering the cap to zero takes effect at once: the digest stored before it is gone on the
    // next lookup, without another store in between.
    cache->updateMaximumPhysicalBytes(0);
    EXPECT_EQ(cache->maximumPhysicalBytes(), 0);
    EXPECT_TRUE(cache->partialHashes({QStringLiteral("kept")}).isEmpty());

    // With a cap of zero each kind of store returns normally and keeps nothing, so callers need no
    // check of their own.
    cache->storePartialHashes({{QStringLiteral("p"), sha}});
    cache->storeFullHashes({{QStringLiteral("f"), sha}});
    cache->storePhotoFingerprints({{QStringLiteral("i"), samplePhoto()}});
    EXPECT_TRUE(cache->partialHashes({QStringLiteral("p")}).isEmpty());
    EXPECT_TRUE(cache->fullHashes({QStringLiteral("f")}).isEmpty());
    EXPECT_EQ(cache->photoFingerprint(QStringLiteral("i")), std::nullopt);

    // A negative cap is clamped to zero, so it means the same as switched off.
    cache->updateMaximumPhysicalBytes(-5);
    EXPECT_EQ(cache->maximumPhysicalBytes(), 0);
    // Raising the cap to 1,048,576 bytes makes the same cache usable again. "p" must be stored
    // anew, since its earlier store was discarded.
    cache->updateMaximumPhysicalBytes(1 << 20);
    cache->storePartialHashes({{QStringLiteral("p"), sha}});
    EXPECT_EQ(cache->partialHashes({QStringLiteral("p")}).size(), 1);
}

TEST_P(ContentFingerprintCacheBothModes, RemoveAllEmptiesEveryKindButKeepsTheCounters)
{
    cache->storePartialHashes({{QStringLiteral("a"), sha}});
    cache->storeFullHashes({{QStringLiteral("a"), sha}});
    cache->storePhotoFingerprints({{QStringLiteral("a"), samplePhoto()}});
    // One hit makes the counters non-zero; otherwise a reset by removeAll would go unnoticed.
    cache->partialHashes({QStringLiteral("a")});
    const FingerprintCacheStatistics before = cache->statistics();

    cache->removeAll();

    // Compared before the lookups below, because each of those adds a miss.
    EXPECT_EQ(cache->statistics(), before);
    EXPECT_TRUE(cache->partialHashes({QStringLiteral("a")}).isEmpty());
    EXPECT_TRUE(cache->fullHashes({QStringLiteral("a")}).isEmpty());
    EXPECT_EQ(cache->photoFingerprint(QStringLiteral("a")), std::nullopt);
    // Still usable afterwards.
    cache->storeFullHashes({{QStringLiteral("b"), sha}});
    EXPECT_EQ(cache->fullHashes({QStringLiteral("b")}).size(), 1);
}

TEST_P(ContentFingerprintCacheBothModes, LookupsSpanningSeveralBatchesFindEveryKey)
{
    // Searched key by key, then many enough that the database reads its table whole.
    qint64 stored = 0;
    for (const int count : {1201, 2400}) {
        SCOPED_TRACE(count);
        QHash<QString, QString> digests;
        QStringList keys;
        for (int i = 0; i < count; ++i) {
            // The count is part of the key, so the second round adds new rows beside those of the
            // first instead of replacing them.
            const QString key = QStringLiteral("/Users/me/%1/file-%2|%3").arg(count).arg(i).arg(i * 7);
            keys.append(key);
            // Eight hex digits taken from the index, for example 2399 becomes "0000095f". Each key
            // in a round gets a different digest, so an answer under the wrong key fails the
            // comparison.
            digests.insert(key, QString::number(i, 16).rightJustified(8, QLatin1Char('0')));
        }
        cache->storeFullHashes(digests);
        stored += count;
        keys.append(QStringLiteral("absent"));

        // The counters run on for the life of the cache, so each round compares differences: all
        // its stored keys are hits and "absent" is the single miss.
        const FingerprintCacheStatistics before = cache->statistics();
        EXPECT_EQ(cache->fullHashes(keys), digests);
        EXPECT_EQ(cache->statistics().fullHits - before.fullHits, count);
        EXPECT_EQ(cache->statistics().fullMisses - before.fullMisses, 1);
    }
    EXPECT_EQ(stored, 3601);
}

TEST_P(ContentFingerprintCacheBothModes, DigestBytesAnswerEveryKeyInItsPlace)
{
    // A few keys are searched one by one, many make the database read its table whole.
    for (const int count : {6, 2400}) {
        SCOPED_TRACE(count);
        QHash<QString, QString> digests;
        QStringList keys;
        // Runs parallel to the keys: the answer at each position belongs to the key at that
        // position, and an empty optional means a miss.
        std::vector<std::optional<QString>> expected;
        for (int i = 0; i < count; ++i) {
            const QString key = QStringLiteral("%1:%2|%3|0").arg(count).arg(i).arg(i * 7);
            // Padding to 64 places with a hex letter makes a digest of full length: index 5
            // becomes 63 times "c" followed by "5". Such digests are answered as bytes, unlike the
            // two odd ones added below.
            const QString digest = QString::number(i, 16).rightJustified(64, QLatin1Char('c'));
            digests.insert(key, digest);
            keys.append(key);
            expected.push_back(digest);
        }
        // Neither text is 64 hex digits, so these two must come back through the text side of the
        // answers.
        digests.insert(QStringLiteral("short|1"), QStringLiteral("abcd"));
        digests.insert(QStringLiteral("text|1"), QStringLiteral("not hex"));
        cache->storePartialHashes(digests);
        cache->storeFullHashes({{QStringLiteral("full only|1"), sha}});
        // Asked twice, digests that are no SHA-256, another kind's and none at all.
        keys.append(QStringLiteral("short|1"));
        expected.push_back(QStringLiteral("abcd"));
        keys.append(QStringLiteral("text|1"));
        expected.push_back(QStringLiteral("not hex"));
        // The first of these keys has a digest of the other kind and the second has none; a
        // partial lookup must treat them alike.
        for (const char* other : {"full only|1", "absent|1"}) {
            keys.append(QString::fromLatin1(other));
            expected.push_back(std::nullopt);
        }
        // The first key returns at the end of the list, so one stored digest has to fill two
        // positions.
        keys.append(keys.front());
        expected.push_back(expected.front());

        const auto keyAt = [&keys](std::size_t index) { return keys[qsizetype(index)]; };
        // The same answers whether the caller works the row keys out or the cache does.
        for (const bool givesStoredKeys : {false, true}) {
            SCOPED_TRACE(givesStoredKeys ? "row keys given" : "row keys worked out by the cache");
            const FingerprintCacheStatistics before = cache->statistics();
            // An empty function as the last argument tells the cache to derive the row keys from
            // the key texts. When given, it must return the same derived key for the same index,
            // or the rows would not be found.
            const FingerprintDigestAnswers answers =
                cache->partialDigestBytes(std::size_t(keys.size()), keyAt,
                                          givesStoredKeys ? FingerprintStoredKeyAt([&keyAt](std::size_t index) {
                                              return fingerprintStoredKeyBytes(keyAt(index));
                                          })
                                                          : FingerprintStoredKeyAt());
            // textAt gives one view of both forms, so digests kept as bytes and those kept as text
            // can be compared with a single list.
            std::vector<std::optional<QString>> texts;
            for (std::size_t index = 0; index < expected.size(); ++index)
                texts.push_back(answers.textAt(index));
            EXPECT_EQ(texts, expected);
            // SHA-256 digests come as bytes only.
            EXPECT_EQ(answers.texts.size(), 2);
            // Hits are the generated keys plus "short|1" and "text|1", so 8 in the round of 6. The
            // repeated first key adds no second hit, and the two keys without a partial digest are
            // the misses.
            EXPECT_EQ(cache->statistics().partialHits - before.partialHits, count + 2);
            EXPECT_EQ(cache->statistics().partialMisses - before.partialMisses, 2);
        }
    }
    // With a count of zero the answers are empty, not a list of misses.
    EXPECT_TRUE(cache->partialDigestBytes(0, [](std::size_t) { return QString(); }).bytes.empty());
}

TEST_P(ContentFingerprintCacheBothModes, DigestBytesStoredInOneBatchReadBackAsTexts)
{
    // Byte values run upward from seed * 31 and wrap at 256: seed 7 starts at 217 and ends at 248,
    // and seed -1 starts at 225. Seeds 256 apart give equal bytes, but the ones compared below
    // differ.
    const auto bytesOf = [](int seed) {
        FingerprintDigestBytes bytes{};
        for (std::size_t index = 0; index < bytes.size(); ++index)
            bytes[index] = static_cast<unsigned char>(seed * 31 + int(index));
        return bytes;
    };
    const auto hexOf = [](const FingerprintDigestBytes& bytes) {
        return QString::fromLatin1(
            QByteArray(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size())).toHex());
    };
    // Enough keys for the database to read its table whole on the way back, one given twice.
    QStringList keys;
    std::vector<FingerprintDigestBytes> digests;
    for (int i = 0; i < 2100; ++i) {
        keys.append(QStringLiteral("7:%1|100|0").arg(i));
        digests.push_back(bytesOf(i));
    }
    // Makes 2101 entries for 2100 distinct keys. The repeat carries a different digest, which
    // shows the one that wins.
    keys.append(keys.front());
    digests.push_back(bytesOf(-1));
    const auto keyAt = [&keys](std::size_t index) { return keys[qsizetype(index)]; };
    // Row keys worked out by the caller land where the cache would put them.
    cache->storePartialDigestBytes(
        digests.size(), keyAt, [&digests](std::size_t index) { return digests[index]; },
        [&keyAt](std::size_t index) { return fingerprintStoredKeyBytes(keyAt(index)); });
    // Pairs the first key with the digest of seed 5, so a full digest differs from either partial
    // digest given for that key.
    cache->storeFullDigestBytes(1, keyAt, [&digests](std::size_t) { return digests[5]; });
    // The digest function throws when called, so this line passes only if a count of zero reads no
    // digest.
    cache->storeFullDigestBytes(0, keyAt,
                                [](std::size_t) -> FingerprintDigestBytes { throw std::logic_error("read"); });

    const QHash<QString, QString> partial = cache->partialHashes(keys);
    // Asserted first, so that a batch with lost or surplus keys stops here instead of failing in
    // the value checks.
    ASSERT_EQ(partial.size(), 2100);
    // The digest given last for a key is the one kept.
    EXPECT_EQ(partial.value(keys.front()), hexOf(bytesOf(-1)));
    EXPECT_EQ(partial.value(keys[7]), hexOf(bytesOf(7)));
    // Only the first key was given a full digest; the large partial batch must not make the others
    // appear as full ones.
    EXPECT_EQ(cache->fullHashes(keys), (QHash<QString, QString>{{keys.front(), hexOf(bytesOf(5))}}));
}

// A row may bring its partial digest along, kept or dropped with the batch like its full one.
TEST_P(ContentFingerprintCacheBothModes, FullDigestsGivenInPartsAreStoredOnlyWhenTheBatchIsComplete)
{
    // Fills the whole digest with one value, so seed 5 reads as "05" repeated and a mismatch names
    // its source at once.
    const auto bytesOf = [](int seed) {
        FingerprintDigestBytes bytes{};
        bytes.fill(static_cast<unsigned char>(seed));
        return bytes;
    };
    const auto hexOf = [](const FingerprintDigestBytes& bytes) { return fingerprintDigestHex(bytes); };
    const QStringList keys{QStringLiteral("k0"), QStringLiteral("k1"), QStringLiteral("k2"), QStringLiteral("k3")};
    // The second part gives k0 again.
    const std::vector<std::vector<std::pair<QString, FingerprintDigestBytes>>> parts{
        {{keys[0], bytesOf(1)}, {keys[1], bytesOf(2)}, {keys[2], bytesOf(3)}},
        {{keys[3], bytesOf(4)}, {keys[0], bytesOf(5)}}};
    // k2 comes with its partial digest too.
    const auto partialOf = [&](const QString& key) -> std::optional<FingerprintDigestBytes> {
        if (key == keys[2])
            return bytesOf(9);
        return std::nullopt;
    };
    // On completion k0 holds 5 from the second part rather than 1 from the first, and k2 gains its
    // partial digest. When abandoned, neither part leaves a trace, though both were handed over.
    // "old" and the partial digest of k1 predate the batch and survive in both cases.
    const struct {
        const char* name;
        FingerprintPartOutcome end;
        QHash<QString, QString> expected;
        QHash<QString, QString> expectedPartials;
    } cases[] = {
        {"complete",
         FingerprintPartOutcome::complete,
         {{QStringLiteral("old"), sha.toLower()},
          {keys[0], hexOf(bytesOf(5))},
          {keys[1], hexOf(bytesOf(2))},
          {keys[2], hexOf(bytesOf(3))},
          {keys[3], hexOf(bytesOf(4))}},
         {{keys[1], sha.toLower()}, {keys[2], hexOf(bytesOf(9))}}},
        {"abandoned after both parts",
         FingerprintPartOutcome::abandoned,
         {{QStringLiteral("old"), sha.toLower()}},
         {{keys[1], sha.toLower()}}},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        // Both cases share one cache, so it is emptied and given the same starting rows before
        // each batch.
        cache->removeAll();
        cache->storeFullHashes({{QStringLiteral("old"), sha}});
        cache->storePartialHashes({{keys[1], sha}});
        std::size_t given = 0;
        // The cache calls this repeatedly: each return of "part" hands over the rows just
        // described, and another outcome ends the batch. Here the calls go part, part, then the
        // end under test.
        cache->storeFullDigestBytesInParts([&](FingerprintDigestPart& part) {
            if (given == parts.size())
                return testCase.end;
            // The functions set below are used after this callback has returned, so they refer to
            // rows inside the outer list, which outlives the whole store call.
            const auto& rows = parts[given++];
            part.count = rows.size();
            part.keyAt = [&rows](std::size_t index) { return rows[index].first; };
            part.digestAt = [&rows](std::size_t index) { return rows[index].second; };
            part.partialDigestAt = [&rows, &partialOf](std::size_t index) { return partialOf(rows[index].first); };
            return FingerprintPartOutcome::part;
        });
        // Shows that the abandoned case also took both parts first, so the missing rows come from
        // the ending and not from an early stop.
        EXPECT_EQ(given, parts.size());
        EXPECT_EQ(cache->fullHashes(keys + QStringList{QStringLiteral("old")}), testCase.expected);
        // Whatever else the rows held stays.
        EXPECT_EQ(cache->partialHashes(keys), testCase.expectedPartials);
    }
}

// What only the database form shows.
class ContentFingerprintDatabase : public ::testing::Test {
protected:
    // Starts each test with default options; tests that need other limits open a cache again on
    // the same file.
    void SetUp() override { cache = open({}); }

    // The clock is set last and replaces one passed in, so caches opened through here all share
    // the fixture's time.
    std::unique_ptr<ContentFingerprintCache> open(ContentFingerprintCacheOptions options)
    {
        options.now = clock.function();
        return test::openDatabaseCache(path, std::move(options));
    }

    // Changes the file through a separate connection that closes on return, while the cache stays
    // open. The cache has to notice the change at its next lookup.
    void execute(const QString& sql, const DatabaseArguments& arguments = {})
    {
        DatabaseQueue raw(path);
        raw.write([&](Database& database) { database.execute(sql, arguments); });
    }

    // The table is keyed by a derived value and not by the caller's text, so the key goes through
    // the same derivation before the search.
    std::optional<DatabaseRow> rawRow(const QString& key)
    {
        DatabaseQueue raw(path);
        return raw.read([&](Database& database) {
            return database.fetchOne(QStringLiteral("SELECT * FROM contentFingerprint WHERE cacheKey = ?"),
                                     {fingerprintStoredKey(key)});
        });
    }

    // The order matters: the path is built from the directory, and the cache, declared last, is
    // destroyed first, before the clock and the directory.
    test::TemporaryDirectory directory;
    QString path = directory.filePath(QStringLiteral("Fingerprints-v2.sqlite"));
    SteppingClock clock;
    std::unique_ptr<ContentFingerprintCache> cache;
};

TEST_F(ContentFingerprintDatabase, AnUpperCaseDigestIsStoredAs33BytesBehindTheHexMarker)
{
    cache->storePartialHashes({{QStringLiteral("k"), sha}});

    const std::optional<DatabaseRow> row = rawRow(QStringLiteral("k"));
    ASSERT_TRUE(row);
    // A null column becomes an empty array, so the size check reports it instead of a bad
    // dereference. The 33 bytes are one marker and 32 digest bytes.
    const QByteArray stored = row->blob(QStringLiteral("partialSHA256")).value_or(QByteArray());
    ASSERT_EQ(stored.size(), 33);
    EXPECT_EQ(stored.at(0), '\x01');
    EXPECT_EQ(stored.mid(1).toHex(), sha.toLower().toLatin1());
    // Each kind of digest carries its own algorithm version: 2 for partial ones, and 1 for full
    // ones in the next test.
    EXPECT_EQ(row->integer(QStringLiteral("partialAlgorithmVersion")), 2);
    EXPECT_TRUE(row->isNull(QStringLiteral("fullSHA256")));
    // The row key takes 32 bytes here although the caller's key is a single character.
    EXPECT_EQ(row->blob(QStringLiteral("cacheKey"))->size(), 32);
}

TEST_F(ContentFingerprintDatabase, DigestsOfOneKeyShareARowStampedByTheLaterStore)
{
    cache->storeFullHashes({{QStringLiteral("k"), sha}});
    // Five seconds, given in milliseconds, separate the two stores, so the row's single time stamp
    // reveals the store that set it.
    clock.advance(5000);
    cache->storePartialHashes({{QStringLiteral("k"), QStringLiteral("abc")}});

    EXPECT_EQ(test::rowCount(path), 1);
    const std::optional<DatabaseRow> row = rawRow(QStringLiteral("k"));
    ASSERT_TRUE(row);
    EXPECT_EQ(row->integer(QStringLiteral("fullAlgorithmVersion")), 1);
    EXPECT_EQ(row->integer(QStringLiteral("partialAlgorithmVersion")), 2);
    EXPECT_EQ(row->text(QStringLiteral("lastVerifiedAt")), QStringLiteral("2025-01-01 00:00:05.001"));
    // The later partial store filled its own columns and moved the time stamp, but left the full
    // digest in place.
    EXPECT_EQ(cache->fullHashes({QStringLiteral("k")}).value(QStringLiteral("k")), sha.toLower());
}

TEST_F(ContentFingerprintDatabase, RowsThatDoNotReadBackAreMisses)
{
    cache->storePartialHashes({{QStringLiteral("old"), sha}, {QStringLiteral("garbled"), sha}});
    cache->storePhotoFingerprints({{QStringLiteral("noSignature"), samplePhoto()},
                                   {QStringLiteral("shortHash"), samplePhoto()},
                                   {QStringLiteral("textWidth"), samplePhoto()},
                                   {QStringLiteral("oldPhoto"), samplePhoto()}});
    const auto key = [](const char* text) { return fingerprintStoredKey(QString::fromLatin1(text)); };
    // Version 1 is not the current partial version 2, so the digest is ignored although its bytes
    // are intact.
    execute(QStringLiteral("UPDATE contentFingerprint SET partialAlgorithmVersion = 1 WHERE cacheKey = ?"),
            {key("old")});
    // The value begins with 07 instead of the hex marker 01 and is 2 bytes long instead of 33.
    execute(QStringLiteral("UPDATE contentFingerprint SET partialSHA256 = x'07AA' WHERE cacheKey = ?"),
            {key("garbled")});
    execute(QStringLiteral("UPDATE contentFingerprint SET imageVisualSignature = NULL WHERE cacheKey = ?"),
            {key("noSignature")});
    // Seven bytes are one too few for a 64-bit hash; the row is rejected instead of being padded.
    execute(QStringLiteral("UPDATE contentFingerprint SET imageDHash = x'01020304050607' WHERE cacheKey = ?"),
            {key("shortHash")});
    // SQLite keeps text that is no number even in an integer column, so reading must check the
    // type of the value it finds.
    execute(QStringLiteral("UPDATE contentFingerprint SET imageWidth = 'wide' WHERE cacheKey = ?"), {key("textWidth")});
    execute(QStringLiteral("UPDATE contentFingerprint SET imageAlgorithmVersion = 1 WHERE cacheKey = ?"),
            {key("oldPhoto")});

    // Bad rows end as ordinary misses in both the result and the counters, with no exception, so a
    // caller just computes the value again.
    EXPECT_TRUE(cache->partialHashes({QStringLiteral("old"), QStringLiteral("garbled")}).isEmpty());
    EXPECT_EQ(cache->statistics().partialMisses, 2);
    for (const char* name : {"noSignature", "shortHash", "textWidth", "oldPhoto"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(cache->photoFingerprint(QString::fromLatin1(name)), std::nullopt);
    }

    // The next store overwrites the outdated row.
    cache->storePartialHashes({{QStringLiteral("old"), QStringLiteral("fresh")}});
    // An outdated row does not block its key: the new store renews value and version together, and
    // the lookup hits again.
    EXPECT_EQ(cache->partialHashes({QStringLiteral("old")}).value(QStringLiteral("old")), QStringLiteral("fresh"));
}

TEST_F(ContentFingerprintDatabase, ATableReadWholeStillSkipsOutdatedAndGarbledRows)
{
    QHash<QString, QString> digests;
    // Enough rows that looking them all up reads the whole table, a different path from the
    // key-by-key search in the previous test.
    for (int i = 0; i < 2500; ++i)
        digests.insert(QStringLiteral("file-%1").arg(i), sha);
    cache->storePartialHashes(digests);
    cache->storeFullHashes({{QStringLiteral("file-7"), sha}});
    execute(QStringLiteral("UPDATE contentFingerprint SET partialAlgorithmVersion = 1 WHERE cacheKey = ?"),
            {fingerprintStoredKey(QStringLiteral("file-1"))});
    execute(QStringLiteral("UPDATE contentFingerprint SET partialSHA256 = x'07AA' WHERE cacheKey = ?"),
            {fingerprintStoredKey(QStringLiteral("file-2"))});

    const QHash<QString, QString> found = cache->partialHashes(digests.keys());
    // 2500 rows less the outdated and the garbled one. The healthy rows read in the same pass are
    // unaffected.
    EXPECT_EQ(found.size(), 2498);
    EXPECT_FALSE(found.contains(QStringLiteral("file-1")));
    EXPECT_FALSE(found.contains(QStringLiteral("file-2")));
    EXPECT_EQ(found.value(QStringLiteral("file-3")), sha.toLower());
    // The other kind of digest is a column of its own.
    EXPECT_EQ(cache->fullHashes(digests.keys()).keys(), QList{QStringLiteral("file-7")});

    // The hash hands out its keys in no fixed order, so the loop below finds the two spoiled rows
    // by name and not by position.
    const QStringList keys = digests.keys();
    const FingerprintDigestAnswers answers = cache->partialDigestBytes(
        std::size_t(keys.size()), [&keys](std::size_t index) { return keys[qsizetype(index)]; });
    for (qsizetype index = 0; index < keys.size(); ++index) {
        const bool skipped = keys[index] == QStringLiteral("file-1") || keys[index] == QStringLiteral("file-2");
        EXPECT_EQ(answers.bytes[std::size_t(index)].has_value(), !skipped) << keys[index].toStdString();
    }
}

TEST_F(ContentFingerprintDatabase, AveragesOutsideAByteAreClamped)
{
    cache->storePhotoFingerprints({{QStringLiteral("img"), samplePhoto()}});
    // There is no WHERE clause, as the table holds a single row. 300 must read back as 255 and -4
    // as 0, so this damage is corrected while other bad photo columns turn the row into a miss.
    execute(QStringLiteral("UPDATE contentFingerprint SET imageAverageRed = 300, imageAverageBlue = -4"));

    const std::optional<PhotoFingerprint> photo = cache->photoFingerprint(QStringLiteral("img"));
    ASSERT_TRUE(photo);
    EXPECT_EQ(photo->averageRed, 255);
    EXPECT_EQ(photo->averageBlue, 0);
}

TEST_F(ContentFingerprintDatabase, StoringPastTheRowLimitDropsTheOldestThenTheSmallerKey)
{
    ContentFingerprintCacheOptions options;
    // Three rows fit. The stores below make two, then three, and only the fourth goes over the
    // limit, so exactly one row must go.
    options.maximumEntryCount = 3;
    cache = open(options);
    // "a" and "b" share one verification time; the one with the smaller key digest goes first.
    cache->storePartialHashes({{QStringLiteral("a"), sha}, {QStringLiteral("b"), sha}});
    cache->storePartialHashes({{QStringLiteral("c"), sha}});
    cache->storePartialHashes({{QStringLiteral("d"), sha}});

    // Works out the loser from the stored keys, since the order of the derived keys does not
    // follow the order of the letters.
    const QString dropped = fingerprintStoredKey(QStringLiteral("a")) < fingerprintStoredKey(QStringLiteral("b"))
        ? QStringLiteral("a")
        : QStringLiteral("b");
    const QStringList all{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("d")};
    const QHash<QString, QString> found = cache->partialHashes(all);
    EXPECT_EQ(found.size(), 3);
    // The survivors include both later stores, so age decides first and the key only breaks the
    // tie between "a" and "b".
    EXPECT_FALSE(found.contains(dropped));
}

TEST_F(ContentFingerprintDatabase, TheEntryLimitIsAtLeastOne)
{
    ContentFingerprintCacheOptions options;
    // An entry limit of 0 is raised to 1, while the negative byte cap becomes 0. Only the byte cap
    // can therefore switch storing off.
    options.maximumEntryCount = 0;
    options.maximumPhysicalBytes = -1;
    cache = open(options);
    EXPECT_EQ(cache->maximumEntryCount(), 1);
    EXPECT_EQ(cache->maximumPhysicalBytes(), 0);
}

TEST_F(ContentFingerprintDatabase, ASchemaOnlyNewerCodeKnowsIsRefused)
{
    // Marks the file as having a migration this code does not list. The cache opened in SetUp has
    // already passed its check, so a second open is needed to trigger the refusal.
    execute(QStringLiteral("INSERT INTO schema_migrations (identifier) VALUES ('v2-from-the-future')"));
    try {
        open({});
        ADD_FAILURE() << "the cache opened";
    } catch (const DatabaseMigrationError& error) {
        EXPECT_EQ(error.reason(), DatabaseMigrationError::Reason::unknownMigrations);
        // The error names the unknown migration itself, so a caller can report why the file was
        // refused.
        EXPECT_EQ(error.identifiers(), QStringList{QStringLiteral("v2-from-the-future")});
    }
}

// In memory there are no verification times: any surplus keys go, from every table at once.
TEST(ContentFingerprintMemory, SurplusKeysAreRemovedFromEveryTable)
{
    auto cache = ContentFingerprintCache::inMemory(3);
    cache->storePhotoFingerprints({{QStringLiteral("a"), samplePhoto()}});
    // The same key now sits in two tables but counts once towards the limit of 3. With the four
    // keys stored next there are five distinct keys, so two must go.
    cache->storeFullHashes({{QStringLiteral("a"), sha}});
    cache->storePartialHashes({{QStringLiteral("b"), sha},
                               {QStringLiteral("c"), sha},
                               {QStringLiteral("d"), sha},
                               {QStringLiteral("e"), sha}});

    const QStringList keys{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("d"),
                           QStringLiteral("e")};
    QSet<QString> present;
    for (const QString& key : keys) {
        // A key counts as present if one of its parts is left. A key removed from some tables only
        // would still be counted here and push the total above 3.
        if (cache->partialHashes({key}).size() + cache->fullHashes({key}).size() > 0 || cache->photoFingerprint(key))
            present.insert(key);
    }
    EXPECT_EQ(present.size(), 3);
    // A removed key leaves no part of itself behind.
    if (!present.contains(QStringLiteral("a"))) {
        EXPECT_EQ(cache->photoFingerprint(QStringLiteral("a")), std::nullopt);
        EXPECT_TRUE(cache->fullHashes({QStringLiteral("a")}).isEmpty());
    }
}

TEST(ContentFingerprintMemory, PhotoStoresTrimBeforeMergingSoOneBatchMayOverflow)
{
    auto cache = ContentFingerprintCache::inMemory(2);
    // Trimming looks at what is held before the merge. The cache is empty at that point, so all
    // three entries go in despite the limit of 2.
    cache->storePhotoFingerprints({{QStringLiteral("a"), samplePhoto()},
                                   {QStringLiteral("b"), samplePhoto()},
                                   {QStringLiteral("c"), samplePhoto()}});
    int present = 0;
    for (const char* key : {"a", "b", "c"})
        present += cache->photoFingerprint(QString::fromLatin1(key)) ? 1 : 0;
    EXPECT_EQ(present, 3);

    // Now the three held entries are trimmed to two before "d" is added, which makes three again.
    // Which older key goes is left open, so only the total and "d" are checked.
    cache->storePhotoFingerprints({{QStringLiteral("d"), samplePhoto()}});
    present = 0;
    for (const char* key : {"a", "b", "c", "d"})
        present += cache->photoFingerprint(QString::fromLatin1(key)) ? 1 : 0;
    EXPECT_EQ(present, 3);
    EXPECT_TRUE(cache->photoFingerprint(QStringLiteral("d")));
}

TEST(ContentFingerprintMemory, StartsWithTheFixedLimits)
{
    // Called without a limit, unlike the two tests above, so the defaults apply. The byte cap is
    // 32 * 1024 * 1024, and it is reported even though no file exists.
    auto cache = ContentFingerprintCache::inMemory();
    EXPECT_FALSE(cache->usesDatabase());
    EXPECT_EQ(cache->maximumEntryCount(), 250000);
    EXPECT_EQ(cache->maximumPhysicalBytes(), 33554432);
}

} // namespace
