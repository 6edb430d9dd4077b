#pragma once

#include "storage/VevirOduzSnapshotMetadata.h"
#include "tools/veviroduz/view/SpaceMapLaterRemovals.h"

#include <QList>
#include <QString>

#include <memory>
#include <optional>

namespace corvane {

class FileInventoryStore;
class VevirOduzDirectoryReading;
class VevirOduzSnapshotStore;
class VevirOduzVolumeProviding;

// Takes what was removed in this run off the saved map's file, so that the map reopened after a
// relaunch lacks it too: the newest finished map of the Space Map's root is read, what went after
// its scan began and after its file's mark comes off its folders, a file the map has no folder
// for through its folder read again, its Trash folders read again to hold what went there, and it
// is saved over itself with the new mark, its scan and its dates unchanged. One pass at a time, on
// a worker; asked again while one runs, the same worker makes one more pass afterwards with the
// removals as they are then. A pass under way ends even once its owner is gone, so a quit right
// after a removal still saves it. Asked on the GUI thread.
class SpaceMapSavedMapLowering {
public:
    struct Sources {
        VevirOduzSnapshotStore* snapshots = nullptr; // outlives every pass
        std::shared_ptr<FileInventoryStore> inventory;
        std::shared_ptr<const VevirOduzVolumeProviding> volumes; // the map's root
        std::shared_ptr<const VevirOduzDirectoryReading> reader;
        QString home;
    };

    explicit SpaceMapSavedMapLowering(Sources sources);

    // Every removal heard of in this run, oldest first.
    void request(QList<SpaceMapLaterRemovals::Removal> removals);

    // One pass. What it saved; none when the saved map lacked everything already or its file went
    // meanwhile. Throws when a store or the map's file cannot be read or written; the earlier file
    // then stays whole. Blocks on the stores and the disk.
    static std::optional<VevirOduzSnapshotMetadata> lower(const Sources& sources,
                                                          const QList<SpaceMapLaterRemovals::Removal>& removals);

private:
    struct Queue;

    std::shared_ptr<Queue> queue_;
};

} // namespace corvane
