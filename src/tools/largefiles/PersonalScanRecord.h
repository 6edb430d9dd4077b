#pragma once

#include "storage/FileInventoryRecord.h"

#include <QDateTime>
#include <QString>
#include <QUuid>

#include <optional>

namespace corvane {

// The category of every record the personal scan writes, by which the tool finds them again.
QString largeOldCuratedCategory(); // "Large & Old Files · Curated v4"

// What either road of the personal scan knows of a file it keeps.
struct PersonalScanFile {
    QString name;
    QString relativePath; // below the folder of the file's root
    quint64 deviceIdentifier = 0;
    quint64 fileIdentifier = 0;
    qint64 logicalSize = 0;
    qint64 allocatedSize = 0;
    std::optional<QDateTime> creationDate;
    std::optional<QDateTime> modificationDate;
    std::optional<QDateTime> lastAccessDate;
    std::optional<QString> contentType;
    bool isUbiquitousItem = false;
};

// Where a file's root lies.
struct PersonalScanRootIdentity {
    QUuid identifier;
    std::optional<quint64> folderDevice; // none when the folder could not be read
};

// The record of a kept file. Its id is the root's identifier, ":" and the file identifier, or
// the relative path when there is none; a file on another device than its root's folder also
// names the device, so two files that share an inode number on two devices stay apart.
FileInventoryRecord personalScanRecord(const PersonalScanFile& file, const QUuid& session,
                                       const PersonalScanRootIdentity& root);

} // namespace corvane
