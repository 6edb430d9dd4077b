/*
 * Pins down the byte and text formats the fingerprint cache relies on: stored digests, hashed
 * keys, difference hashes and the summary lines for a scan. Where a format has a decoder, both
 * directions are checked, since a value written by one function must be readable by the other. The
 * conversions differ in strictness: digest encoding keeps text that is not plain hexadecimal as it
 * is, while fingerprintDigestBytes and the difference hash parsers refuse what does not fit and
 * return no value.
 */
#include "storage/fingerprints/ContentFingerprintCache.h"
#include "storage/fingerprints/FingerprintCacheKey.h"
#include "storage/fingerprints/FingerprintCacheStatistics.h"
#include "storage/fingerprints/FingerprintDigestEncoding.h"
#include "storage/fingerprints/LegacyFingerprintImport.h"
#include "storage/fingerprints/PhotoFingerprintBytes.h"

#include <gtest/gtest.h>

#include <optional>

using namespace corvane;

namespace {

const QString upperDigest = QStringLiteral("BA7816BF8F01CFEA414140DE5DAE2223B00361A396177A9CB410FF61F20015AD");

TEST(FingerprintDigestEncoding, HexadecimalIsCompactedAndOtherTextKeptAsIs)
{
    // A leading byte 01 marks packed hexadecimal and 00 marks UTF-8 text. For example, aB0f is
    // stored as 01 ab 0f and reads back as ab0f, so its case is lost, while abc has an odd number
    // of digits and is stored as 00 61 62 63.
    const struct {
        const char* name;
        QString digest;
        QByteArray stored;
        QString readBack;
    } cases[] = {
        {"upper-case SHA-256", upperDigest, QByteArray(1, '\x01') + QByteArray::fromHex(upperDigest.toLatin1()),
         upperDigest.toLower()},
        {"mixed case", QStringLiteral("aB0f"), QByteArray::fromHex("01ab0f"), QStringLiteral("ab0f")},
        {"odd length", QStringLiteral("abc"), QByteArray(1, '\0') + "abc", QStringLiteral("abc")},
        {"empty", QString(), QByteArray(1, '\0'), QString()},
        {"outside the hex set", QStringLiteral("abcg"), QByteArray(1, '\0') + "abcg", QStringLiteral("abcg")},
        {"prefixed", QStringLiteral("0xab"), QByteArray(1, '\0') + "0xab", QStringLiteral("0xab")},
        {"non-ASCII", QStringLiteral("é1"), QByteArray(1, '\0') + QStringLiteral("é1").toUtf8(), QStringLiteral("é1")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray stored = encodeFingerprintDigest(c.digest);
        EXPECT_EQ(stored.toHex(), c.stored.toHex());
        EXPECT_EQ(decodeFingerprintDigest(stored), std::optional<QString>(c.readBack));
    }
    // One marker byte plus 32 digest bytes, against 64 characters as text.
    EXPECT_EQ(encodeFingerprintDigest(upperDigest).size(), 33);
}

TEST(FingerprintDigestEncoding, UnreadableValuesAreAbsent)
{
    // An empty value has no marker at all, unlike an encoded empty digest, which is a single 00
    // byte. In 00c328 the byte c3 starts a two-byte UTF-8 sequence that 28 cannot continue.
    const struct {
        const char* name;
        QByteArray stored;
    } cases[] = {
        {"empty value", QByteArray()},
        {"unknown marker", QByteArray::fromHex("02abcd")},
        {"text marker with invalid UTF-8", QByteArray::fromHex("00c328")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(decodeFingerprintDigest(c.stored), std::nullopt);
    }
}

// The digests a scan keeps as bytes are only those that write out as the same text again.
TEST(FingerprintDigestBytes, OnlyLowerCaseSha256TextsAreTakenAsBytes)
{
    const QString lower = upperDigest.toLower();
    const std::optional<FingerprintDigestBytes> bytes = fingerprintDigestBytes(lower);
    ASSERT_TRUE(bytes);
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(bytes->data()), qsizetype(bytes->size())).toHex(),
              lower.toLatin1());
    EXPECT_EQ(fingerprintDigestHex(*bytes), lower);

    QString nonHex = lower;
    nonHex[63] = QLatin1Char('g');
    // An upper-case B has the same value as b, but the bytes would be written out as b and the
    // text would change.
    QString oneUpper = lower;
    oneUpper[0] = QLatin1Char('B');
    // The last entry has 64 characters, so a length check alone would let it through; U+0660 is a
    // digit in Unicode but not a hexadecimal one.
    const struct {
        const char* name;
        QString digest;
    } refused[] = {
        {"upper case", upperDigest},
        {"one upper-case digit", oneUpper},
        {"a letter outside the hex set", nonHex},
        {"one digit short", lower.left(63)},
        {"one digit more", lower + QLatin1Char('0')},
        {"empty", QString()},
        {"a non-ASCII digit", lower.left(63) + QStringLiteral("\u0660")},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(fingerprintDigestBytes(c.digest), std::nullopt);
    }
}

TEST(FingerprintCacheKey, IsTheSha256OfTheUtf8Text)
{
    EXPECT_EQ(fingerprintStoredKey(QStringLiteral("abc")).toHex(),
              QByteArray("ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"));
    // An empty key is hashed like other text and not refused.
    EXPECT_EQ(fingerprintStoredKey(QString()).toHex(),
              QByteArray("e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"));
    // "é" as UTF-8 (c3 a9), not Latin-1.
    EXPECT_EQ(fingerprintStoredKey(QStringLiteral("é")), fingerprintStoredKey(QString::fromUtf8("\xc3\xa9")));
}

TEST(DifferenceHashBytes, AreEightBytesMostSignificantFirst)
{
    EXPECT_EQ(differenceHashBytes(0x0102030405060708ULL).toHex(), QByteArray("0102030405060708"));
    EXPECT_EQ(differenceHashFromBytes(QByteArray::fromHex("ffeeddccbbaa9988")), 0xffeeddccbbaa9988ULL);
    // Seven and nine bytes are refused, neither padded nor cut.
    EXPECT_EQ(differenceHashFromBytes(QByteArray::fromHex("01020304050607")), std::nullopt);
    EXPECT_EQ(differenceHashFromBytes(QByteArray::fromHex("010203040506070809")), std::nullopt);
}

TEST(LegacyDifferenceHash, ParsesBase16Only)
{
    // The limit is on the value, not the length: sixteen zeros and a 1 parse as 1, while a 1 and
    // sixteen zeros is 2^64 and does not fit in quint64. Prefixes, signs and trailing spaces are
    // refused.
    const struct {
        const char* text;
        std::optional<quint64> value;
    } cases[] = {
        {"0", 0},
        {"ff", 255},
        {"FfFfFfFfFfFfFfFf", 0xffffffffffffffffULL},
        {"00000000000000001", 1},
        {"10000000000000000", std::nullopt}, // one bit too many
        {"", std::nullopt},
        {"0x1f", std::nullopt},
        {"-1", std::nullopt},
        {"12 ", std::nullopt},
        {"g", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(parseLegacyDifferenceHash(QString::fromLatin1(c.text)), c.value);
    }
}

TEST(FingerprintCacheStatistics, SummariesUseGroupedNumbersAndAreAbsentWhenNothingWasChecked)
{
    // A fixed locale keeps the comma in 1,239 independent of the machine's settings.
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    const FingerprintCacheStatistics busy{
        .partialHits = 1000, .partialMisses = 2, .fullHits = 234, .fullMisses = 3, .photoHits = 0, .photoMisses = 7};
    // Partial and full lookups are added together: 1000 + 234 = 1,234 reused and 2 + 3 = 5 newly
    // analyzed.
    EXPECT_EQ(busy.fingerprintSummary(english),
              QStringLiteral("1,239 fingerprints checked · 1,234 reused · 5 newly analyzed"));
    EXPECT_EQ(busy.photoSummary(english), QStringLiteral("7 photos checked · 0 reused · 7 newly analyzed"));

    const FingerprintCacheStatistics idle;
    EXPECT_EQ(idle.fingerprintSummary(english), std::nullopt);
    EXPECT_EQ(idle.photoSummary(english), std::nullopt);

    // A screen summarises one scan: the difference of the readings before and after it.
    const FingerprintCacheStatistics before{
        .partialHits = 10, .partialMisses = 1, .fullHits = 234, .fullMisses = 0, .photoHits = 0, .photoMisses = 7};
    // Subtraction works field by field. Both readings hold 7 photo misses, so the scan itself
    // checked no photos and has no photo summary.
    const FingerprintCacheStatistics scan = busy - before;
    EXPECT_EQ(
        scan,
        (FingerprintCacheStatistics{
            .partialHits = 990, .partialMisses = 1, .fullHits = 0, .fullMisses = 3, .photoHits = 0, .photoMisses = 0}));
    EXPECT_EQ(scan.fingerprintSummary(english),
              QStringLiteral("994 fingerprints checked · 990 reused · 4 newly analyzed"));
    EXPECT_EQ(scan.photoSummary(english), std::nullopt);
}

} // namespace
