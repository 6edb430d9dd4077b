#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QUuid>

#include <optional>

namespace corvane {

// One folder of a scan with the totals of its whole subtree.
struct StorageDirectoryNode {
    QUuid scanIdentifier;
    QString relativePath; // empty for the scan root
    std::optional<QString> parentRelativePath; // absent for the root, empty for a folder in the root
    QString displayName; // the root's display name for the root
    qint64 logicalSize = 0;
    qint64 allocatedSize = 0;
    qint64 fileCount = 0;
    qint64 directoryCount = 0; // folders below, the folder itself not counted
    std::optional<QDateTime> latestModificationDate;

    // "<scan UUID>:<relativePath>"; the root's ends with the colon.
    QString id() const;

    bool operator==(const StorageDirectoryNode& other) const;

    QByteArray toJson() const;
    // Throws InventoryCodingError.
    static StorageDirectoryNode fromJson(const QByteArray& payload);
};

} // namespace corvane
