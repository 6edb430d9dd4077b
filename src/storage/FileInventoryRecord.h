#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QUuid>

#include <optional>

namespace corvane {

// One file a scan found. Fields in their stored order; nothing is validated or defaulted.
struct FileInventoryRecord {
    QString id; // "<scan UUID>:<resource identifier or relative path>", unique within the scan
    QUuid scanIdentifier;
    std::optional<QString> volumeIdentifier;
    std::optional<QString> fileResourceIdentifier;
    QString displayName;
    QUuid authorizedRootIdentifier;
    QString relativePath; // below the authorized root, no leading or trailing "/"
    qint64 logicalSize = 0;
    qint64 allocatedSize = 0;
    std::optional<QDateTime> creationDate;
    std::optional<QDateTime> modificationDate;
    std::optional<QDateTime> lastAccessDate;
    std::optional<QString> contentType;
    std::optional<QString> ownerBundleIdentifier;
    QString category;
    QString cloudState; // "local", "downloaded" or "cloud"
    QString cleanupRisk; // the text of a CleanupRisk
    double cleanupConfidence = 0;
    QString recoverability; // "planned" or "notApplicable"
    std::optional<QString> cleanupRuleIdentifier;

    // Every field counts; texts compare as Unicode (canonically equivalent spellings are equal).
    bool operator==(const FileInventoryRecord& other) const;

    // Only a file of low risk that a cleanup rule covers may be offered for removal.
    bool isCleanupCandidate() const;

    // The keyed JSON form, keys in field order, absent optionals left out. A confidence that
    // is not finite throws InventoryCodingError.
    QByteArray toJson() const;
    // Throws InventoryCodingError for a missing required key or a value of the wrong type.
    static FileInventoryRecord fromJson(const QByteArray& payload);
};

} // namespace corvane
