/*
 * Compares inventory records, decides which may be offered for cleanup, and converts them to and
 * from keyed JSON. Writing checks the values first and then emits the keys in a fixed order;
 * reading looks each key up by name. Equality, writing and reading each spell out the full list of
 * fields, so a new field has to be added to all three, under the same key in the last two.
 */
#include "storage/FileInventoryRecord.h"

#include "platform/foundation/JsonCoding.h"
#include "storage/CleanupRisk.h"
#include "storage/InventoryJsonReader.h"
#include "storage/InventoryTextComparison.h"

namespace corvane {

namespace {

const QString recordTypeName = QStringLiteral("FileInventoryRecord");

// A missing text and an empty one are different: none against none is equal, none against "" is
// not.
bool sameOptionalText(const std::optional<QString>& left, const std::optional<QString>& right)
{
    if (left.has_value() != right.has_value())
        return false;
    // Presence already matches here, so testing left alone is enough before both are dereferenced.
    return !left || canonicallyEqual(*left, *right);
}

// Undefined stands for an absent key, which is not the same as a JSON null. A text that is present
// but empty is still passed on as a string.
QJsonValue optionalText(const std::optional<QString>& text)
{
    return text ? QJsonValue(*text) : QJsonValue(QJsonValue::Undefined);
}

} // namespace

// Texts go through canonicallyEqual, so a name with "é" as one code point equals the same name
// with "e" and a combining accent. Identifiers of type QUuid, sizes, dates and the confidence use
// their own ==; a confidence that is NaN therefore makes a record unequal even to itself.
bool FileInventoryRecord::operator==(const FileInventoryRecord& other) const
{
    return canonicallyEqual(id, other.id) && scanIdentifier == other.scanIdentifier
        && sameOptionalText(volumeIdentifier, other.volumeIdentifier)
        && sameOptionalText(fileResourceIdentifier, other.fileResourceIdentifier)
        && canonicallyEqual(displayName, other.displayName)
        && authorizedRootIdentifier == other.authorizedRootIdentifier
        && canonicallyEqual(relativePath, other.relativePath) && logicalSize == other.logicalSize
        && allocatedSize == other.allocatedSize && creationDate == other.creationDate
        && modificationDate == other.modificationDate && lastAccessDate == other.lastAccessDate
        && sameOptionalText(contentType, other.contentType)
        && sameOptionalText(ownerBundleIdentifier, other.ownerBundleIdentifier)
        && canonicallyEqual(category, other.category) && canonicallyEqual(cloudState, other.cloudState)
        && canonicallyEqual(cleanupRisk, other.cleanupRisk) && cleanupConfidence == other.cleanupConfidence
        && canonicallyEqual(recoverability, other.recoverability)
        && sameOptionalText(cleanupRuleIdentifier, other.cleanupRuleIdentifier);
}

// The risk is compared exactly, unlike in operator==, so "low" qualifies and "Low" does not. A
// rule identifier only has to be present, whatever its text; confidence, recoverability and cloud
// state play no part.
bool FileInventoryRecord::isCleanupCandidate() const
{
    return cleanupRisk == toString(CleanupRisk::low) && cleanupRuleIdentifier.has_value();
}

QByteArray FileInventoryRecord::toJson() const
{
    // All checks run before the object is built, so a rejected record yields no partial output.
    // JSON has no notation for NaN or infinity, hence the check on the confidence.
    requireFiniteForJson(cleanupConfidence, recordTypeName, QStringLiteral("cleanupConfidence"));
    requireValidDateForJson(creationDate, recordTypeName, QStringLiteral("creationDate"));
    requireValidDateForJson(modificationDate, recordTypeName, QStringLiteral("modificationDate"));
    requireValidDateForJson(lastAccessDate, recordTypeName, QStringLiteral("lastAccessDate"));

    OrderedJsonObject object;
    // The order of these calls is the order of the keys in the output, so moving a line changes
    // the stored bytes even though fromJson would still read them.
    object.insert(QStringLiteral("id"), id)
        .insert(QStringLiteral("scanIdentifier"), encodeUuid(scanIdentifier))
        .insert(QStringLiteral("volumeIdentifier"), optionalText(volumeIdentifier))
        .insert(QStringLiteral("fileResourceIdentifier"), optionalText(fileResourceIdentifier))
        .insert(QStringLiteral("displayName"), displayName)
        .insert(QStringLiteral("authorizedRootIdentifier"), encodeUuid(authorizedRootIdentifier))
        .insert(QStringLiteral("relativePath"), relativePath)
        .insert(QStringLiteral("logicalSize"), logicalSize)
        .insert(QStringLiteral("allocatedSize"), allocatedSize)
        .insert(QStringLiteral("creationDate"), encodeDate(creationDate))
        .insert(QStringLiteral("modificationDate"), encodeDate(modificationDate))
        .insert(QStringLiteral("lastAccessDate"), encodeDate(lastAccessDate))
        .insert(QStringLiteral("contentType"), optionalText(contentType))
        .insert(QStringLiteral("ownerBundleIdentifier"), optionalText(ownerBundleIdentifier))
        .insert(QStringLiteral("category"), category)
        .insert(QStringLiteral("cloudState"), cloudState)
        .insert(QStringLiteral("cleanupRisk"), cleanupRisk)
        .insert(QStringLiteral("cleanupConfidence"), cleanupConfidence)
        .insert(QStringLiteral("recoverability"), recoverability)
        .insert(QStringLiteral("cleanupRuleIdentifier"), optionalText(cleanupRuleIdentifier));
    return object.toJson();
}

// The reader method chosen for each key decides whether it may be absent: the optional variants
// accept that, the others make it an error. These choices have to match the optional fields of the
// struct, or records written by toJson could not be read back.
FileInventoryRecord FileInventoryRecord::fromJson(const QByteArray& payload)
{
    const InventoryJsonReader reader(payload, recordTypeName);
    // Filled locally and returned only at the end, so an exception from any key leaves the caller
    // without a half-read record.
    FileInventoryRecord record;
    record.id = reader.string(QStringLiteral("id"));
    record.scanIdentifier = reader.uuid(QStringLiteral("scanIdentifier"));
    record.volumeIdentifier = reader.optionalString(QStringLiteral("volumeIdentifier"));
    record.fileResourceIdentifier = reader.optionalString(QStringLiteral("fileResourceIdentifier"));
    record.displayName = reader.string(QStringLiteral("displayName"));
    record.authorizedRootIdentifier = reader.uuid(QStringLiteral("authorizedRootIdentifier"));
    record.relativePath = reader.string(QStringLiteral("relativePath"));
    record.logicalSize = reader.int64(QStringLiteral("logicalSize"));
    record.allocatedSize = reader.int64(QStringLiteral("allocatedSize"));
    record.creationDate = reader.optionalDate(QStringLiteral("creationDate"));
    record.modificationDate = reader.optionalDate(QStringLiteral("modificationDate"));
    record.lastAccessDate = reader.optionalDate(QStringLiteral("lastAccessDate"));
    record.contentType = reader.optionalString(QStringLiteral("contentType"));
    record.ownerBundleIdentifier = reader.optionalString(QStringLiteral("ownerBundleIdentifier"));
    record.category = reader.string(QStringLiteral("category"));
    record.cloudState = reader.string(QStringLiteral("cloudState"));
    // Kept as text and not turned into a CleanupRisk, so a word outside the enum, say "severe",
    // survives reading and writing again. Such a record just isn't a cleanup candidate.
    record.cleanupRisk = reader.string(QStringLiteral("cleanupRisk"));
    record.cleanupConfidence = reader.number(QStringLiteral("cleanupConfidence"));
    record.recoverability = reader.string(QStringLiteral("recoverability"));
    record.cleanupRuleIdentifier = reader.optionalString(QStringLiteral("cleanupRuleIdentifier"));
    return record;
}

} // namespace corvane
