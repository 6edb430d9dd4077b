/*
 * Implements the equality and the JSON form of a folder's totals. toJson and fromJson are tied
 * together by their key strings, so a key renamed in one must be renamed in the other or stored
 * payloads stop reading back. The difference between an absent and an empty parent path runs
 * through equality and both JSON directions, because it separates the scan root from a folder
 * lying directly in it.
 */
#include "storage/StorageDirectoryNode.h"

#include "platform/foundation/JsonCoding.h"
#include "platform/foundation/UuidText.h"
#include "storage/InventoryJsonReader.h"
#include "storage/InventoryTextComparison.h"

namespace corvane {

namespace {

const QString nodeTypeName = QStringLiteral("StorageDirectoryNode");

} // namespace

QString StorageDirectoryNode::id() const
{
    return uuidText(scanIdentifier) + QLatin1Char(':') + relativePath;
}

bool StorageDirectoryNode::operator==(const StorageDirectoryNode& other) const
{
    // Presence is compared before content, so both optionals agree by the time they are
    // dereferenced: absent against absent matches, absent against an empty string does not.
    const bool sameParent = parentRelativePath.has_value() == other.parentRelativePath.has_value()
        && (!parentRelativePath || canonicallyEqual(*parentRelativePath, *other.parentRelativePath));
    return scanIdentifier == other.scanIdentifier && canonicallyEqual(relativePath, other.relativePath) && sameParent
        && canonicallyEqual(displayName, other.displayName) && logicalSize == other.logicalSize
        && allocatedSize == other.allocatedSize && fileCount == other.fileCount
        && directoryCount == other.directoryCount && latestModificationDate == other.latestModificationDate;
}

QByteArray StorageDirectoryNode::toJson() const
{
    // Checked ahead of encoding, with the type and field names passed along so that a rejected
    // date can be traced to its source.
    requireValidDateForJson(latestModificationDate, nodeTypeName, QStringLiteral("latestModificationDate"));

    OrderedJsonObject object;
    object.insert(QStringLiteral("scanIdentifier"), encodeUuid(scanIdentifier))
        .insert(QStringLiteral("relativePath"), relativePath)
        .insert(QStringLiteral("parentRelativePath"),
                parentRelativePath ? QJsonValue(*parentRelativePath) : QJsonValue(QJsonValue::Undefined))
        .insert(QStringLiteral("displayName"), displayName)
        .insert(QStringLiteral("logicalSize"), logicalSize)
        .insert(QStringLiteral("allocatedSize"), allocatedSize)
        .insert(QStringLiteral("fileCount"), fileCount)
        .insert(QStringLiteral("directoryCount"), directoryCount)
        .insert(QStringLiteral("latestModificationDate"), encodeDate(latestModificationDate));
    return object.toJson();
}

StorageDirectoryNode StorageDirectoryNode::fromJson(const QByteArray& payload)
{
    const InventoryJsonReader reader(payload, nodeTypeName);
    StorageDirectoryNode node;
    node.scanIdentifier = reader.uuid(QStringLiteral("scanIdentifier"));
    node.relativePath = reader.string(QStringLiteral("relativePath"));
    // Goes through the optional reader since the root has no parent; a folder in the root carries
    // an empty string here instead.
    node.parentRelativePath = reader.optionalString(QStringLiteral("parentRelativePath"));
    node.displayName = reader.string(QStringLiteral("displayName"));
    node.logicalSize = reader.int64(QStringLiteral("logicalSize"));
    node.allocatedSize = reader.int64(QStringLiteral("allocatedSize"));
    node.fileCount = reader.int64(QStringLiteral("fileCount"));
    node.directoryCount = reader.int64(QStringLiteral("directoryCount"));
    node.latestModificationDate = reader.optionalDate(QStringLiteral("latestModificationDate"));
    return node;
}

} // namespace corvane
