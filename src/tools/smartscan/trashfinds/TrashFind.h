#pragma once

#include "tools/smartscan/trashfinds/TrashFindGroup.h"

#include <QDateTime>
#include <QString>

#include <optional>

namespace corvane {

// One item that can go to the Trash without losing anything the user made. All the finds
// that share a rule identifier are the parts of one cleanup finding; `id` is the part key.
struct TrashFind {
    QString id; // the path relative to the home folder
    QString url; // absolute, standardized path
    TrashFindGroup group = TrashFindGroup::projectBuild;
    QString ruleIdentifier; // begins "trash."
    qint64 bytes = 0; // allocated on disk
    qint64 logicalSize = 0; // recorded by the installer finder only; 0 otherwise
    // With the identifiers and bytes: what the removal checks the item against.
    std::optional<QDateTime> modified;
    bool isFolder = false;
    QString volumeIdentifier; // device number, decimal
    QString fileIdentifier; // inode number, decimal
    std::optional<QString> projectMarker; // projectBuild only: the file that marks the project

    bool operator==(const TrashFind&) const = default;
};

} // namespace corvane
