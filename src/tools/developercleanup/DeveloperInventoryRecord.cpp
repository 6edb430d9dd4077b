/*
 * Turns one listed directory entry into the record the inventory stores. The caller has already
 * settled category, owner and relative path; what is decided here is the record's key, which
 * optional values are filled, and the cleanup fields that go with having a category or none.
 */
#include "tools/developercleanup/DeveloperInventoryRecord.h"

#include "disk/VevirOduzDirectoryEntry.h"
#include "platform/foundation/UniformTypes.h"
#include "platform/foundation/UuidText.h"
#include "tools/developercleanup/DeveloperCleanupFindings.h"

#include <QStringBuilder>

namespace corvane {

namespace {

std::optional<QDateTime> dateOf(const std::optional<FileTimestamp>& timestamp)
{
    if (!timestamp)
        return std::nullopt;
    return timestamp->toDateTime();
}

// Zero stands for an identifier that could not be told and leaves the field unset instead of
// storing "0".
std::optional<QString> identifierText(quint64 value)
{
    if (value == 0)
        return std::nullopt;
    return QString::number(value);
}

} // namespace

FileInventoryRecord developerInventoryRecord(const QUuid& rootIdentifier, const QUuid& session,
                                             const QString& relativePath, const VevirOduzDirectoryEntry& entry,
                                             const std::optional<DeveloperCleanupCategory>& category,
                                             const std::optional<QString>& ownerBundleIdentifier,
                                             RecordedFileValues recordedValues)
{
    FileInventoryRecord record;
    const QString rootText = uuidText(rootIdentifier);
    record.volumeIdentifier = identifierText(entry.deviceIdentifier);
    record.fileResourceIdentifier = identifierText(entry.fileIdentifier);
    // For root text R, device 16 and inode 42 the id is "R:16:42"; with an unknown device it is
    // "R:0:42"; with inode 0 it falls back to the path, as in "R:logs/a.txt".
    if (entry.fileIdentifier != 0)
        record.id = rootText % u':' % record.volumeIdentifier.value_or(QStringLiteral("0")) % u':'
            % *record.fileResourceIdentifier;
    else
        record.id = rootText % u':' % relativePath;
    record.scanIdentifier = session;
    record.displayName = entry.name.toString();
    record.authorizedRootIdentifier = rootIdentifier;
    record.relativePath = relativePath;
    // A negative size counts as 0, so it cannot lower a sum made from the records.
    record.logicalSize = std::max<qint64>(entry.logicalSize, 0);
    record.allocatedSize = std::max<qint64>(entry.allocatedSize, 0);
    record.creationDate = dateOf(entry.creationDate);
    record.modificationDate = dateOf(entry.modificationDate);
    if (recordedValues == RecordedFileValues::withAccessDateAndType) {
        record.lastAccessDate = dateOf(entry.accessDate);
        const QString type = contentTypeOfFileName(record.displayName);
        // A name without a known type leaves the field unset, which stays distinct from an empty
        // type.
        if (!type.isEmpty())
            record.contentType = type;
    }
    // No cloud storage on this host: every file lies here.
    record.cloudState = QStringLiteral("local");
    // The owner is taken over only together with a category; without one the argument is ignored
    // and the risk is unknown with confidence 0.
    if (category) {
        record.ownerBundleIdentifier = ownerBundleIdentifier;
        record.category = developerCleanupGroup(*category);
        record.cleanupRisk = toString(developerCleanupRisk(*category));
        record.cleanupConfidence = 1.0;
        record.recoverability = QStringLiteral("planned");
        record.cleanupRuleIdentifier = ruleIdentifier(*category);
    } else {
        record.category = QStringLiteral("Other files");
        record.cleanupRisk = toString(CleanupRisk::unknown);
        record.cleanupConfidence = 0;
        record.recoverability = QStringLiteral("notApplicable");
    }
    return record;
}

} // namespace corvane
