#pragma once

#include <QtGlobal>

#include <memory>
#include <string>
#include <vector>

namespace corvane {

class RemovalJournal;

// Finishes the Trash moves and staged deletions that earlier processes began and did not see
// end, touching only what the journal says they started; other programs' Trash records and
// files are left alone. Run once at launch, off the GUI thread, after the recovery store is
// open. Never throws; what it does is logged.
//
// A Trash move: its temporary record goes; its record goes too when the item never reached
// the Trash. A staged deletion: the staged entry, proven by its recorded identity, is deleted
// when the deletion was committed, or put back under its own name when it was not (or when
// the deletion cannot be finished); the Trash record of an item deleted from the Trash goes
// with it. An item a run moved to the Trash and was deleting from there counts once: as moved
// when it went back under its name in the Trash, as deleted otherwise. A plain file about to
// be unlinked is only looked for: removed when its identity is no longer under its name. A
// folder a run gathered items in to delete them is deleted with what it holds, whether or not
// all of them had arrived, and counted once as the removal of the place they came from. An
// act whose folder cannot be reached now stays recorded for a later launch. The items that
// removal runs which never ended had removed are counted, each once.
class InterruptedRemovalSweep {
public:
    // What runs killed before they could report had removed, with the bytes each run counted;
    // an act that was undone counts nothing.
    struct CutShortRemovals {
        int movedToTrash = 0;
        qint64 movedToTrashBytes = 0;
        int deleted = 0;
        qint64 deletedBytes = 0;

        bool operator==(const CutShortRemovals&) const = default;
    };

    // A path an item had before it went, as bytes, with the bytes its run counted for it.
    struct CutShortPath {
        std::string path;
        qint64 bytes = 0;

        bool operator==(const CutShortPath&) const = default;
    };

    struct Tally {
        int recordsRemoved = 0; // Trash records of items that never moved
        int temporaryRecordsRemoved = 0;
        int deletionsFinished = 0;
        int putBack = 0;
        int leftAlone = 0; // no longer the item that was acted on, or its name is taken
        int waiting = 0; // kept for a later launch
        CutShortRemovals cutShort;
        // The paths those items had before they went, as bytes, so every tool lets go of them.
        std::vector<CutShortPath> cutShortPaths;

        bool operator==(const Tally&) const = default;
    };

    static Tally sweep(const std::shared_ptr<RemovalJournal>& journal);
};

} // namespace corvane
