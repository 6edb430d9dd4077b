#pragma once

#include "tools/duplicates/DuplicateCategory.h"

#include "disk/FileTimestamp.h"
#include "platform/fs/FileIdentity.h"

#include <QByteArray>
#include <QString>
#include <QUuid>

#include <optional>

namespace corvane {

// One file or package offered to the duplicate detector, grouped with the others of its logical
// size. Scans offer hundreds of thousands of these, so a candidate keeps one path and derives its
// name, relative path and identity texts from it when they are needed.
struct DuplicateCandidateFile {
    QByteArray url; // the absolute, standardized path, bytes as the file system gives them
    // Where the part below the authorized root begins in url (just after the root's "/").
    qsizetype relativePathStart = 0;
    QUuid authorizedRootIdentifier;
    qint64 logicalSize = 0; // for a package, the measured total of its contents
    qint64 allocatedSize = 0;
    std::optional<FileTimestamp> creationDate;
    std::optional<FileTimestamp> modificationDate; // part of the cache key
    DuplicateCategory duplicateCategory = DuplicateCategory::other;
    // Device and inode numbers; either is 0 where it is not known.
    FileIdentity identity;
    // The names the file had on its volume as listed, these and any elsewhere; 1 for a package.
    quint32 linkCount = 1;
    bool isPackage = false; // a folder shown as one file, fingerprinted over its contents

    // The path's last component.
    QString displayName() const;
    QString relativePath() const;
    // The stored text of duplicateCategory.
    QString category() const;
    // The device number in decimal; none when it is 0.
    std::optional<QString> volumeIdentifier() const;
    // The inode number in decimal; none when it is 0.
    std::optional<QString> fileResourceIdentifier() const;
    // Both numbers are known, so two paths to one file can be told apart from two files.
    bool hasIdentity() const { return identity.device != 0 && identity.inode != 0; }

    bool operator==(const DuplicateCandidateFile&) const = default;
};

} // namespace corvane
