#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace corvane {

// One folder whose copies stay and one whose copies of the same files could go: the ids of
// those removable copies in the order they were met, their effective sizes summed, and the
// lower-cased extension of each that has one (repeats kept).
struct DuplicateFolderPair {
    QByteArray keepFolder; // standardized path
    QByteArray removeFolder; // standardized path
    QStringList removableItemIDs;
    qint64 bytes = 0;
    QStringList extensions;

    // The keep folder's path, "→", the remove folder's path.
    QString id() const;

    bool operator==(const DuplicateFolderPair&) const = default;
};

} // namespace corvane
