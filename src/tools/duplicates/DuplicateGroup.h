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
    // What removal could free while the group keeps a copy: the effective sizes of the copies
    // that free their file (copiesFreeingTheirFile), less the smallest of them when every copy
    // does, since one stays; 0 when no copy frees anything.
    qint64 wastedBytes() const;
    // How many copies wastedBytes counts.
    qint64 freeingCopyCount() const;
    // For each copy in order, whether the group holds another name of its file (a hard link of
    // it, or the copy it is a hard link of). Removing one of a file's names frees nothing while
    // another stays, so such copies are never ticked; a group made only of names of one file has
    // nothing to tick.
    std::vector<bool> copiesSharingAFile() const;
    // For each copy in order, whether removing it frees its file's bytes: it is its file's only
    // name in the group, and by the link count the scan read the file has no name elsewhere
    // either. A name outside the scanned folders is never ticked, so such a file stays whole.
    std::vector<bool> copiesFreeingTheirFile() const;
    // Every copy is a name of one and the same file (hard links of each other): nothing in the
    // group is a duplicate of anything. False for fewer than two copies.
    bool isNamesOfOneFile() const;
    std::optional<FileTimestamp> newestModificationDate() const;
    // The first copy's name, or "Duplicate item" for a group without copies.
    QString displayName() const;

    bool operator==(const DuplicateGroup&) const = default;
};

} // namespace corvane
