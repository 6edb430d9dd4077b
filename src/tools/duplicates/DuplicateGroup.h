#pragma once

#include "tools/duplicates/DuplicateFileItem.h"

#include <QString>

#include <optional>
#include <vector>

namespace corvane {

// Copies whose contents are byte-identical. Every byte count below is a signed 64-bit sum that
// stops at the limits instead of wrapping.
struct DuplicateGroup {
    QString id; // the size in decimal, ":", then the full content digest
    QString fullHash; // the same text as id: the group's content identity
    qint64 fileSize = 0;
    std::vector<DuplicateFileItem> items;

    // Effective sizes of all copies, hard links counting 0.
    qint64 totalBytes() const;
    // What keeping a single copy would free: over the copies that are not hard links, the sum of
    // their effective sizes less the smallest one; 0 with fewer than two such copies.
    qint64 wastedBytes() const;
    // For each copy in order, whether the group holds another name of its file (a hard link of
    // it, or the copy it is a hard link of). Removing one of a file's names frees nothing while
    // another stays, so such copies are never ticked; a group made only of names of one file has
    // nothing to tick.
    std::vector<bool> copiesSharingAFile() const;
    std::optional<FileTimestamp> newestModificationDate() const;
    // The first copy's name, or "Duplicate item" for a group without copies.
    QString displayName() const;

    bool operator==(const DuplicateGroup&) const = default;
};

} // namespace corvane
