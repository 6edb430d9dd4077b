#include "tools/veviroduz/view/SpaceMapSavedMapLowering.h"

#include "access/AuthorizedScanRootBuiltIns.h"
#include "platform/concurrency/BackgroundWork.h"
#include "storage/FileInventoryStore.h"
#include "tools/veviroduz/VevirOduzMapHandle.h"
#include "tools/veviroduz/VevirOduzSnapshotStore.h"
#include "tools/veviroduz/VevirOduzVolumeProviding.h"
#include "tools/veviroduz/view/SpaceMapFoldersReadAgain.h"
#include "tools/veviroduz/view/SpaceMapRemovedPlaces.h"
#include "tools/veviroduz/view/SpaceMapSelection.h"
#include "tools/veviroduz/view/SpaceMapTrashReadAgain.h"
#include "tools/veviroduz/view/VevirOduzLoweredMap.h"
#include "tools/veviroduz/view/VevirOduzSavedMap.h"
#include "tools/veviroduz/view/VevirOduzShownMap.h"

#include <QDateTime>
#include <QHash>
#include <QStringList>

#include <algorithm>
#include <mutex>
#include <utility>

namespace corvane {

// What the passes share with the worker that makes them.
struct SpaceMapSavedMapLowering::Queue {
    Sources sources;
    std::mutex mutex;
    bool running = false;
    std::optional<QList<SpaceMapLaterRemovals::Removal>> next;
};

SpaceMapSavedMapLowering::SpaceMapSavedMapLowering(Sources sources)
    : queue_(std::make_shared<Queue>())
{
    queue_->sources = std::move(sources);
}

void SpaceMapSavedMapLowering::request(QList<SpaceMapLaterRemovals::Removal> removals)
{
    if (removals.isEmpty())
        return;
    {
        // Two passes at once could each read the file before the other saved it, and the one
        // saved last would lack what the other took off: a later request waits for the worker.
        const std::lock_guard lock(queue_->mutex);
        queue_->next = std::move(removals);
        if (queue_->running)
            return;
        queue_->running = true;
    }
    startInBackground(WorkPriority::utility, [queue = queue_] {
        for (;;) {
            QList<SpaceMapLaterRemovals::Removal> removals;
            {
                const std::lock_guard lock(queue->mutex);
                if (!queue->next) {
                    queue->running = false;
                    return;
                }
                removals = *std::exchange(queue->next, std::nullopt);
            }
            try {
                (void)lower(queue->sources, removals);
            } catch (...) {
                // The saved map stays as it was; the next removal tries again.
            }
        }
    });
}

std::optional<VevirOduzSnapshotMetadata>
SpaceMapSavedMapLowering::lower(const Sources& sources, const QList<SpaceMapLaterRemovals::Removal>& removals)
{
    const std::optional<VevirOduzSavedMap> saved =
        VevirOduzSavedMap::newest(sources.inventory->sessions(), vevirOduzRootID);
    if (!saved)
        return std::nullopt;
    const auto madeAfterScanBegan = [&](const SpaceMapLaterRemovals::Removal& removal) {
        return !saved->startedAt.isValid() || removal.at >= saved->startedAt;
    };
    if (std::none_of(removals.cbegin(), removals.cend(), madeAfterScanBegan))
        return std::nullopt;

    VevirOduzSnapshotStore& snapshots = *sources.snapshots;
    const VevirOduzMapHandle map = snapshots.readSnapshot(snapshots.snapshotPath(saved->id), saved->id);
    const std::optional<QDateTime>& through = map.removalsTakenOffThrough();
    RemovedPaths gone;
    std::optional<QDateTime> latest;
    for (const SpaceMapLaterRemovals::Removal& removal : removals) {
        if (!madeAfterScanBegan(removal) || (through && removal.at <= *through))
            continue;
        gone.add(removal.removed);
        latest = removal.at;
    }
    if (!latest)
        return std::nullopt;

    const QUrl rootURL = sources.volumes->currentVolume().scanURL;
    const QStringList places = spaceMapRemovedPlaces(gone, rootURL.toLocalFile());
    QList<VevirOduzItem> items;
    items.reserve(places.size());
    for (const QString& relative : places) {
        VevirOduzItem item;
        item.relativePath = relative;
        item.id = relative;
        items.append(std::move(item));
    }
    VevirOduzShownMap lowered;
    lowered.set(map);
    // A folder of the map goes with the size the map gives it; a file it has no folder for is
    // found missing when its folder is read again.
    lowered.noteRemoved(items);
    QHash<QString, QString> reread;
    for (const QString& relative : lowered.unmapped(places)) {
        const QString parent = SpaceMapSelection::parentPath(relative);
        if (!reread.contains(parent) && map.nodeID(parent))
            reread.insert(parent, relative);
    }
    if (!reread.isEmpty())
        lowered.noteFoldersNow(spaceMapFoldersReadAgain(map, reread, rootURL, sources.reader, sources.home));

    VevirOduzMapHandle less = vevirOduzMapLessRemoved(map, lowered.removed());
    // What went to the Trash is saved under it, as the map on screen shows it.
    if (std::optional<SpaceMapTrashRead> trash =
            spaceMapWithTrashReadAgain(less, rootURL, sources.reader, sources.home))
        less = std::move(trash->map);
    less.setRemovalsTakenOffThrough(latest);
    const std::optional<VevirOduzSnapshotMetadata> metadata = snapshots.rewrite(less);
    // The record of the last saved map names the file as it is now.
    if (metadata)
        sources.inventory->saveVevirOduzSnapshot(*metadata);
    return metadata;
}

} // namespace corvane
