#pragma once

#include "tools/duplicates/DuplicateCategory.h"

#include "disk/FileTimestamp.h"

#include <QByteArray>
#include <QString>
#include <QUuid>

#include <optional>

namespace corvane {

// One copy of a duplicated file or package, as the detector found it. Ticks are not kept here:
// the view model holds the ids of the ticked copies.
struct DuplicateFileItem {
    QString id; // a fresh UUID text per copy and scan
    QByteArray url; // the absolute, standardized path, bytes as the file system gives them
    QString displayName;
    QString relativePath; // below its authorized root, components joined with "/"
    QUuid authorizedRootIdentifier;
    qint64 logicalSize = 0;
    qint64 allocatedSize = 0;
    std::optional<FileTimestamp> creationDate;
    std::optional<FileTimestamp> modificationDate;
    QString category; // the stored text of duplicateCategory
    DuplicateCategory duplicateCategory = DuplicateCategory::other;
    std::optional<QString> volumeIdentifier; // device number in decimal
    std::optional<QString> fileResourceIdentifier; // inode number in decimal
    bool isPackage = false;
    // The same file on disk as a copy met earlier in the group: removing it frees nothing.
    bool isHardLink = false;
    // The names the file had on its volume at the scan, in the scanned folders or not; 1 for a
    // package.
    quint32 linkCount = 1;
    // Bytes only this file holds, shared with no clone; none for packages, hard links and where
    // the file system cannot tell.
    std::optional<qint64> privateSize;

    // What removing this copy frees: the private size when known and below the allocated size,
    // else the allocated size.
    qint64 effectiveSize() const;

    bool operator==(const DuplicateFileItem&) const = default;
};

} // namespace corvane
