/*
 * Pins down the JSON form and the equality of the inventory's records, sessions and directory
 * nodes. Most tests start from a valid value, change one thing and check that the change survives
 * a round trip, is refused with InventoryCodingError or breaks equality. Two distinctions run
 * through them: an absent optional is not an empty one, and texts such as status and risk are
 * matched exactly. The helpers below supply a fully filled record and a parsed view of the JSON.
 */
#include "InventoryTestSupport.h"

#include "storage/FileInventoryRecord.h"
#include "storage/InventoryCodingError.h"
#include "storage/InventoryScanSession.h"
#include "storage/InventoryScanStatus.h"
#include "storage/StorageDirectoryNode.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <functional>
#include <limits>

using namespace corvane;
using corvane::test::at;

namespace {

// Fixed so that tests can compare against its text form, which is written in upper case and
// without braces.
const QUuid scan(QStringLiteral("{6F1C2A3B-4D5E-4F60-8172-93A4B5C6D7E8}"));

// A record with its optional fields set, so that resetting one is a real change. Two calls must
// give equal records, because tests compare the result of one call with that of another; nothing
// random may be added here.
FileInventoryRecord fullRecord()
{
    FileInventoryRecord record = test::record(scan, QStringLiteral("Library/Caches/a.bin"), 4096);
    record.volumeIdentifier = QStringLiteral("16777220");
    record.fileResourceIdentifier = QStringLiteral("8812");
    record.logicalSize = 4000;
    record.creationDate = at(1'700'000'000);
    // The extra 250 ms show whether a date keeps its fraction of a second when written and read
    // back.
    record.modificationDate = QDateTime::fromMSecsSinceEpoch(1'700'000'100'250, Qt::UTC);
    record.lastAccessDate = at(1'700'000'200);
    record.contentType = QStringLiteral("public.data");
    record.ownerBundleIdentifier = QStringLiteral("com.example.App");
    return test::candidate(record);
}

// Bytes that do not parse, or whose top level is not an object, give an empty object here rather
// than an error.
QJsonObject objectOf(const QByteArray& json)
{
    return QJsonDocument::fromJson(json).object();
}

} // namespace

TEST(InventoryScanStatus, TextFormIsExactAndCaseSensitive)
{
    const struct {
        const char* text;
        std::optional<InventoryScanStatus> status;
    } cases[] = {
        {"scanning", InventoryScanStatus::scanning},
        {"completed", InventoryScanStatus::completed},
        {"limited", InventoryScanStatus::limited},
        {"partial", InventoryScanStatus::partial},
        {"Completed", std::nullopt},
        {"completed ", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& testCase : cases) {
        EXPECT_EQ(inventoryScanStatusFromString(QString::fromUtf8(testCase.text)), testCase.status) << testCase.text;
        // The rejected spellings have no status, so only the four known ones are also converted
        // back to text.
        if (testCase.status) {
            EXPECT_EQ(toString(*testCase.status), QString::fromUtf8(testCase.text));
        }
    }
}

TEST(FileInventoryRecord, WritesKeysInFieldOrderAndLeavesAbsentOptionalsOut)
{
    FileInventoryRecord record = test::record(scan, QStringLiteral("a.txt"), 10);
    record.ownerBundleIdentifier = QString(); // present but empty: not the same as absent

    const QByteArray json = record.toJson();
    // Key order is checked on the raw bytes because QJsonObject sorts its keys; in the parsed
    // object allocatedSize would come before id.
    EXPECT_TRUE(json.startsWith("{\"id\":"));
    EXPECT_LT(json.indexOf("\"scanIdentifier\""), json.indexOf("\"displayName\""));
    EXPECT_LT(json.indexOf("\"cleanupRisk\""), json.indexOf("\"recoverability\""));
    const QJsonObject object = objectOf(json);
    for (const char* absent : {"modificationDate", "contentType", "cleanupRuleIdentifier", "volumeIdentifier"})
        EXPECT_FALSE(object.contains(QLatin1String(absent))) << absent;
    // The default "absent" would come back if the key were missing, so an empty result proves it
    // was written as an empty text.
    EXPECT_EQ(object.value(QStringLiteral("ownerBundleIdentifier")).toString(QStringLiteral("absent")), QString());
    EXPECT_EQ(object.value(QStringLiteral("scanIdentifier")).toString(),
              QStringLiteral("6F1C2A3B-4D5E-4F60-8172-93A4B5C6D7E8"));

    const FileInventoryRecord decoded = FileInventoryRecord::fromJson(json);
    EXPECT_EQ(decoded, record);
    // Checked apart from the equality above: the field must come back as present and empty, not as
    // missing.
    ASSERT_TRUE(decoded.ownerBundleIdentifier.has_value());
    EXPECT_TRUE(decoded.ownerBundleIdentifier->isEmpty());
}

TEST(FileInventoryRecord, RoundTripsEveryFieldIncludingDatesAndLargeSizes)
{
    FileInventoryRecord record = fullRecord();
    // The largest 64-bit value, 9,223,372,036,854,775,807, cannot be held by a double, which would
    // round it up by one. It survives only if sizes are written and read as integers.
    record.allocatedSize = std::numeric_limits<qint64>::max();
    // A negative size is carried through unchanged; the JSON form does no range check on it.
    record.logicalSize = -1;
    const FileInventoryRecord decoded = FileInventoryRecord::fromJson(record.toJson());
    EXPECT_EQ(decoded, record);
    EXPECT_EQ(decoded.allocatedSize, std::numeric_limits<qint64>::max());
    EXPECT_EQ(decoded.modificationDate->toMSecsSinceEpoch(), 1'700'000'100'250);
    // Dates are seconds since 2001-01-01: 1,700,000,000 seconds after 1970 is 721,692,800 after 2001.
    EXPECT_DOUBLE_EQ(objectOf(record.toJson()).value(QStringLiteral("creationDate")).toDouble(), 721'692'800.0);
}

TEST(FileInventoryRecord, DecodingRefusesMissingOrMistypedRequiredValues)
{
    // Each case spoils one value of a record that is otherwise valid, so a refusal can only come
    // from that value. Being optional excuses a missing value but not one of the wrong type, as
    // the last two cases show.
    const QByteArray valid = fullRecord().toJson();
    const struct {
        const char* name;
        std::function<void(QJsonObject&)> change;
    } cases[] = {
        {"category missing", [](QJsonObject& o) { o.remove(QStringLiteral("category")); }},
        {"category null", [](QJsonObject& o) { o.insert(QStringLiteral("category"), QJsonValue::Null); }},
        {"size as text", [](QJsonObject& o) { o.insert(QStringLiteral("allocatedSize"), QStringLiteral("12")); }},
        {"size with a fraction", [](QJsonObject& o) { o.insert(QStringLiteral("logicalSize"), 1.5); }},
        {"scan identifier not a UUID",
         [](QJsonObject& o) { o.insert(QStringLiteral("scanIdentifier"), QStringLiteral("not-a-uuid")); }},
        {"date as text", [](QJsonObject& o) { o.insert(QStringLiteral("creationDate"), QStringLiteral("today")); }},
        {"optional text as number", [](QJsonObject& o) { o.insert(QStringLiteral("contentType"), 3); }},
    };
    for (const auto& testCase : cases) {
        // A fresh copy for each case, so that changes do not add up.
        QJsonObject object = objectOf(valid);
        testCase.change(object);
        const QByteArray json = QJsonDocument(object).toJson(QJsonDocument::Compact);
        EXPECT_THROW(FileInventoryRecord::fromJson(json), InventoryCodingError) << testCase.name;
    }
    // Well-formed JSON whose top level is an array, then JSON that breaks off in the middle: both
    // raise the same error as a bad field.
    EXPECT_THROW(FileInventoryRecord::fromJson("[1]"), InventoryCodingError);
    EXPECT_THROW(FileInventoryRecord::fromJson("{\"id\":"), InventoryCodingError);
}

TEST(FileInventoryRecord, DecodingIgnoresUnknownKeysAndReadsNullOptionalsAsAbsent)
{
    QJsonObject object = objectOf(fullRecord().toJson());
    // A key the decoder does not know must not make the record unreadable.
    object.insert(QStringLiteral("addedByANewerVersion"), true);
    object.insert(QStringLiteral("contentType"), QJsonValue::Null);
    // QJsonDocument writes the keys sorted, so this also shows that decoding does not depend on
    // the field order that toJson() uses.
    const FileInventoryRecord decoded =
        FileInventoryRecord::fromJson(QJsonDocument(object).toJson(QJsonDocument::Compact));
    FileInventoryRecord expected = fullRecord();
    // Null and a missing key mean the same for an optional field, whereas null in a required one
    // is refused.
    expected.contentType.reset();
    EXPECT_EQ(decoded, expected);
}

TEST(FileInventoryRecord, ANonFiniteConfidenceCannotBeWritten)
{
    // JSON has no number for NaN or infinity, so the error is raised on writing instead of leaving
    // a record that cannot be read back faithfully.
    for (double confidence : {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()}) {
        FileInventoryRecord record = fullRecord();
        record.cleanupConfidence = confidence;
        EXPECT_THROW(record.toJson(), InventoryCodingError) << confidence;
    }
}

TEST(FileInventoryRecord, EqualityCoversEveryField)
{
    // One change per field, each to a value that differs from fullRecord(). A field added to the
    // record needs a line here, or leaving it out of the comparison would go unnoticed. Small
    // differences count too: one millisecond on a date, one byte on a size.
    const struct {
        const char* field;
        std::function<void(FileInventoryRecord&)> change;
    } cases[] = {
        {"id", [](FileInventoryRecord& r) { r.id += QLatin1Char('x'); }},
        {"scanIdentifier", [](FileInventoryRecord& r) { r.scanIdentifier = QUuid::createUuid(); }},
        {"volumeIdentifier", [](FileInventoryRecord& r) { r.volumeIdentifier.reset(); }},
        {"fileResourceIdentifier", [](FileInventoryRecord& r) { r.fileResourceIdentifier = QStringLiteral("1"); }},
        {"displayName", [](FileInventoryRecord& r) { r.displayName = QStringLiteral("b.bin"); }},
        {"authorizedRootIdentifier", [](FileInventoryRecord& r) { r.authorizedRootIdentifier = QUuid::createUuid(); }},
        {"relativePath", [](FileInventoryRecord& r) { r.relativePath = QStringLiteral("b.bin"); }},
        {"logicalSize", [](FileInventoryRecord& r) { r.logicalSize += 1; }},
        {"allocatedSize", [](FileInventoryRecord& r) { r.allocatedSize += 1; }},
        {"creationDate", [](FileInventoryRecord& r) { r.creationDate.reset(); }},
        {"modificationDate", [](FileInventoryRecord& r) { r.modificationDate = r.modificationDate->addMSecs(1); }},
        {"lastAccessDate", [](FileInventoryRecord& r) { r.lastAccessDate = at(1); }},
        {"contentType", [](FileInventoryRecord& r) { r.contentType = QString(); }},
        {"ownerBundleIdentifier", [](FileInventoryRecord& r) { r.ownerBundleIdentifier.reset(); }},
        {"category", [](FileInventoryRecord& r) { r.category = QStringLiteral("other files"); }},
        {"cloudState", [](FileInventoryRecord& r) { r.cloudState = QStringLiteral("cloud"); }},
        {"cleanupRisk", [](FileInventoryRecord& r) { r.cleanupRisk = QStringLiteral("high"); }},
        {"cleanupConfidence", [](FileInventoryRecord& r) { r.cleanupConfidence = 0; }},
        {"recoverability", [](FileInventoryRecord& r) { r.recoverability = QStringLiteral("notApplicable"); }},
        {"cleanupRuleIdentifier", [](FileInventoryRecord& r) { r.cleanupRuleIdentifier.reset(); }},
    };
    for (const auto& testCase : cases) {
        FileInventoryRecord changed = fullRecord();
        testCase.change(changed);
        EXPECT_FALSE(changed == fullRecord()) << testCase.field;
    }
}

TEST(FileInventoryRecord, CanonicallyEquivalentTextsAreEqual)
{
    FileInventoryRecord composed = fullRecord();
    // The same visible name in two encodings: é as the single character U+00E9, then as a plain e
    // followed by the combining accent U+0301. QString's own comparison goes by code units and
    // would call them different, so record equality has to treat canonically equivalent texts as
    // one.
    composed.displayName = QString::fromUtf8("caf\u00e9.txt");
    FileInventoryRecord decomposed = composed;
    decomposed.displayName = QString::fromUtf8("cafe\u0301.txt");
    EXPECT_EQ(composed, decomposed);
}

TEST(FileInventoryRecord, OnlyExactlyLowRiskWithARuleIsACleanupCandidate)
{
    // Both conditions are needed: the risk text is exactly "low" and a rule is named. The risk is
    // kept as text, so "Low" and "low " can occur in a record, and they do not qualify.
    const struct {
        const char* risk;
        bool hasRule;
        bool candidate;
    } cases[] = {
        {"low", true, true},       {"low", false, false}, {"Low", true, false},
        {"moderate", true, false}, {"low ", true, false},
    };
    for (const auto& testCase : cases) {
        FileInventoryRecord record = test::record(scan, QStringLiteral("a"), 1);
        record.cleanupRisk = QString::fromUtf8(testCase.risk);
        if (testCase.hasRule)
            record.cleanupRuleIdentifier = QStringLiteral("rule");
        EXPECT_EQ(record.isCleanupCandidate(), testCase.candidate) << testCase.risk << " rule " << testCase.hasRule;
    }
}

TEST(InventoryScanSession, RoundTripsAndRefusesAnUnknownStatus)
{
    const InventoryScanSession session{scan,
                                       QUuid::createUuid(),
                                       QStringLiteral("Developer"),
                                       at(1'700'000'000),
                                       at(1'700'000'060),
                                       InventoryScanStatus::limited,
                                       1200,
                                       3};
    const QByteArray json = session.toJson();
    // The status is stored by its text rather than a number, so these spellings are part of the
    // format.
    EXPECT_EQ(objectOf(json).value(QStringLiteral("status")).toString(), QStringLiteral("limited"));
    EXPECT_EQ(InventoryScanSession::fromJson(json), session);

    InventoryScanSession running = session;
    // A session that has not ended has no completion date; its key is left out, and reading the
    // result gives no date again.
    running.completedAt.reset();
    EXPECT_FALSE(objectOf(running.toJson()).contains(QStringLiteral("completedAt")));
    EXPECT_EQ(InventoryScanSession::fromJson(running.toJson()), running);

    QJsonObject object = objectOf(json);
    // Differs from a valid status only in its capital letter; an unknown status is an error and is
    // not replaced by a default.
    object.insert(QStringLiteral("status"), QStringLiteral("Completed"));
    EXPECT_THROW(InventoryScanSession::fromJson(QJsonDocument(object).toJson()), InventoryCodingError);
}

TEST(StorageDirectoryNode, IdsAndParentsOfRootAndFirstLevel)
{
    const StorageDirectoryNode root = test::node(scan, QString());
    // An id is the scan identifier, a colon and the relative path. The root's path is empty, so
    // its id ends in the colon.
    EXPECT_EQ(root.id(), QStringLiteral("6F1C2A3B-4D5E-4F60-8172-93A4B5C6D7E8:"));
    // The root has no parent at all, and its JSON has no such key. A first-level folder such as
    // Projects does have one, whose path is the empty text of the root. If the two were confused,
    // that folder would look like a second root.
    EXPECT_FALSE(root.parentRelativePath.has_value());
    EXPECT_FALSE(objectOf(root.toJson()).contains(QStringLiteral("parentRelativePath")));
    EXPECT_EQ(StorageDirectoryNode::fromJson(root.toJson()), root);

    StorageDirectoryNode child = test::node(scan, QStringLiteral("Projects"), 10);
    child.latestModificationDate = at(1'600'000'000);
    ASSERT_TRUE(child.parentRelativePath.has_value());
    EXPECT_TRUE(child.parentRelativePath->isEmpty());
    EXPECT_EQ(child.id(), QStringLiteral("6F1C2A3B-4D5E-4F60-8172-93A4B5C6D7E8:Projects"));
    const StorageDirectoryNode decoded = StorageDirectoryNode::fromJson(child.toJson());
    EXPECT_EQ(decoded, child);
    // The empty parent path must still be present after the trip through JSON, not turned into an
    // absent one.
    EXPECT_TRUE(decoded.parentRelativePath.has_value());
}
