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
        // A folder a run made to gather items it moves aside there, all to be deleted. Never
        // put back: what it gathered is the run's removal, deleted by the next launch.
        gathering,
    };

    qint64 id = 0;
    Kind kind = Kind::trashMove;
    // trashMove: the Trash folder; staging, unlink: the folder that holds the item; gathering:
    // the folder that holds the gathering folder.
    std::string folder;
    // trashMove: the item's name in the Trash; staging: its staging name; unlink: its name;
    // gathering: the gathering folder's name.
    std::string entryName;
    // trashMove: the item's path before the move; staging, unlink: the item's own name;
    // gathering: the path of the place its items came from.
    std::string original;
    FileIdentity identity;
    // staging: the entry under the staging name was proven to be the item and its deletion
    // began. Before that the removal is not committed and the item goes back. gathering: every
    // item meant for the folder reached it; before that its bytes are what it holds when the
    // next launch deletes it.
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
