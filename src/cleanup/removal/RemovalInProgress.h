#pragma once

#include "platform/fs/FileIdentity.h"

#include <QtGlobal>

#include <string>

namespace corvane {

// One act of this host's removal, written down before it began. Paths and names are the
// file system's bytes.
struct RemovalInProgress {
    enum class Kind {
        trashMove, // an item on its way into the Trash
        staging, // an item renamed aside under the staging name to be deleted for good
        // A plain file about to be unlinked in place, which nothing can leave half done: kept
        // only so that a run's file gone before the process ended is counted.
        unlink,
    };

    qint64 id = 0;
    Kind kind = Kind::trashMove;
    // trashMove: the Trash folder; staging, unlink: the folder that holds the item.
    std::string folder;
    // trashMove: the item's name in the Trash; staging: its staging name; unlink: its name.
    std::string entryName;
    // trashMove: the item's path before the move; staging, unlink: the item's own name.
    std::string original;
    FileIdentity identity;
    // staging: the entry under the staging name was proven to be the item and its deletion
    // began. Before that the removal is not committed and the item goes back.
    bool committed = false;
    // The removal run the act belongs to (0: none) and the bytes that run counts for its item.
    // A run's ended acts stay recorded until the run ends, so a killed run's can be told.
    qint64 run = 0;
    qint64 countedBytes = 0;

    // The tag of the move's temporary Trash record.
    std::string tag() const { return std::to_string(id); }

    bool operator==(const RemovalInProgress&) const = default;
};

} // namespace corvane
