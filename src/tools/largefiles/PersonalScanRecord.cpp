/*
 * Turns a file kept by the scan into the inventory record that is stored for it. The id is built
 * from the root and the best identity known for the file, and the other fields are copied or set
 * to fixed values, since the scan itself passes no judgement on cleanup.
 */
#include "tools/largefiles/PersonalScanRecord.h"

#include "platform/foundation/UuidText.h"
#include "storage/CleanupRisk.h"

#include <QStringBuilder>

namespace corvane {

namespace {

// Zero stands for an unknown identifier and is stored as absent.
std::optional<QString> personalScanIdentifierText(quint64 value)
{
    if (value == 0)
        return std::nullopt;
    return QString::number(value);
}

} // namespace

QString largeOldCuratedCategory()
{
    // Stored records are found by this exact text, so changing it would cut off those already
    // written.
    return QStringLiteral("Large & Old Files · Curated v4");
}

FileInventoryRecord personalScanRecord(const PersonalScanFile& file, const QUuid& session,
                                       const PersonalScanRootIdentity& root)
{
    FileInventoryRecord record;
    const QString rootText = uuidText(root.identifier);
    // File 42 on the root's own device gets "root:42", and on another device 7 "root:7:42". If
    // either device is unknown, the short form is used.
    if (file.fileIdentifier == 0)
        record.id = rootText % u':' % file.relativePath;
    else if (root.folderDevice && file.deviceIdentifier != 0 && file.deviceIdentifier != *root.folderDevice)
        record.id =
            rootText % u':' % QString::number(file.deviceIdentifier) % u':' % QString::number(file.fileIdentifier);
    else
        record.id = rootText % u':' % QString::number(file.fileIdentifier);
    record.scanIdentifier = session;
    record.volumeIdentifier = personalScanIdentifierText(file.deviceIdentifier);
    record.fileResourceIdentifier = personalScanIdentifierText(file.fileIdentifier);
    record.displayName = file.name;
    record.authorizedRootIdentifier = root.identifier;
    record.relativePath = file.relativePath;
    record.logicalSize = file.logicalSize;
    record.allocatedSize = file.allocatedSize;
    record.creationDate = file.creationDate;
    record.modificationDate = file.modificationDate;
    record.lastAccessDate = file.lastAccessDate;
    record.contentType = file.contentType;
    record.category = largeOldCuratedCategory();
    record.cloudState = file.isUbiquitousItem ? QStringLiteral("downloaded") : QStringLiteral("local");
    record.cleanupRisk = toString(CleanupRisk::unknown);
    record.cleanupConfidence = 0;
    record.recoverability = QStringLiteral("notApplicable");
    return record;
}

} // namespace corvane
