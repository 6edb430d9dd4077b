/*
 * Carries one scan from the wait for the disk to the saved map and reports it through events on a
 * shared queue. operator()() takes the disk turn, and runHoldingTurn() opens an inventory session,
 * walks the partitions, assembles and publishes one map and leaves the rest to save(). session_
 * holds a value just while that session is open, and completeSession() empties it, so an exit path
 * may call it without knowing whether the session is already closed. The last event of a run is
 * cancelled, failed or completed.
 */
#include "tools/veviroduz/FastVevirOduzScanRun.h"

#include "access/AuthorizedScanRootBuiltIns.h"
#include "disk/DiskWorkCoordinator.h"
#include "disk/DiskWorkRelease.h"
#include "platform/concurrency/Clock.h"
#include "platform/foundation/AppError.h"
#include "platform/foundation/AppSignposts.h"
#include "platform/foundation/Logging.h"
#include "platform/foundation/PathText.h"
#include "storage/FileInventoryStore.h"
#include "storage/VevirOduzSnapshotMetadata.h"
#include "tools/veviroduz/VevirOduzFolderRules.h"
#include "tools/veviroduz/VevirOduzMapAssembly.h"
#include "tools/veviroduz/VevirOduzPartitionWalk.h"
#include "tools/veviroduz/VevirOduzScanEventQueue.h"
#include "tools/veviroduz/VevirOduzSnapshotStore.h"

#include <QDateTime>

#include <utility>

namespace corvane {

// The clock is dereferenced here, so the service's environment must hold one before a run is made.
FastVevirOduzScanService::Run::Run(FastVevirOduzScanService& service, VevirOduzVolume volume,
                                   std::shared_ptr<VevirOduzScanEventQueue> events, std::stop_token stop)
    : service_(service)
    , volume_(std::move(volume))
    , events_(std::move(events))
    , stop_(std::move(stop))
    , clock_(*service.environment_.clock)
{
}

void FastVevirOduzScanService::Run::operator()()
{
    IntervalLogger scanInterval(scanSignposter(), QStringLiteral("Fast Vevir Oduz Scan"));
    sendProgress(VevirOduzProgress::Phase::waitingForDisk, 0, 0, 0, {});
    // An optional, because the turn is taken inside the try block but has to outlive it until it
    // is moved out at the end.
    std::optional<DiskWorkTurn> turn;
    try {
        turn.emplace(*service_.environment_.diskWork, stop_);
    } catch (const CancellationError&) {
        // No session exists yet, so the event carries no identifier and there is nothing to close.
        send(VevirOduzScanEvent::cancelled(std::nullopt));
        return;
    }
    try {
        runHoldingTurn();
    } catch (...) {
        // Nothing in it is meant to throw; should anything, the scan still ends, and its session too.
        const QString message = describeCurrentException();
        // Does nothing when the exception came before a session was opened or after it was closed.
        completeSession(InventoryScanStatus::limited, 0, 1);
        send(VevirOduzScanEvent::failed(message));
    }
    // After the closing event, from the GUI thread, so the next waiter never starts inside this scan.
    releaseDiskWorkOnMainActor(std::move(*turn));
}

void FastVevirOduzScanService::Run::runHoldingTurn()
{
    // A stop may arrive just as the turn is granted; leaving here avoids opening a session that
    // would only have to be closed again.
    if (isCancelled()) {
        send(VevirOduzScanEvent::cancelled(std::nullopt));
        return;
    }
    const QString rootPath = volume_.scanURL.toLocalFile();
    const AuthorizedScanRoot root = makeVevirOduzRoot(volume_.displayName, rootPath, clock_.now());
    QUuid scanIdentifier;
    try {
        scanIdentifier = service_.inventoryStore_->beginSession(root.id, root.displayName, clock_.now());
    } catch (...) {
        send(VevirOduzScanEvent::failed(describeCurrentException()));
        return;
    }
    // From here on, each way out has to close the session. A failed beginSession() above leaves
    // session_ empty and so has nothing to close.
    session_ = scanIdentifier;

    sendProgress(VevirOduzProgress::Phase::scanning, 0, 0, 0, QStringLiteral("Reading allocated folder sizes"));
    IntervalLogger walkInterval(scanSignposter(), QStringLiteral("Vevir Oduz Disk Walk and Parse"));
    const VevirOduzFolderRules rules(pathBytes(rootPath), pathBytes(service_.environment_.homePath));
    const VevirOduzPartitionWalk walk{service_.directoryReader_.get(),
                                      service_.index_.get(),
                                      service_.maximumDepth_,
                                      service_.maximumConcurrentProcesses_,
                                      service_.environment_.runDiskUsage,
                                      service_.jobPool_.get()};
    VevirOduzWalkResult walked;
    try {
        walked = mapVevirOduzPartitions(
            walk, rules, scanIdentifier,
            [this](qint64 count, qint64 bytes, const QString& location) {
                // The inaccessible count stays 0 during the walk, as it is worked out from the
                // termination status afterwards.
                sendProgress(VevirOduzProgress::Phase::scanning, count, 0, bytes, location);
            },
            stop_);
    } catch (...) {
        const QString message = describeCurrentException();
        walkInterval.end();
        completeSession(InventoryScanStatus::limited, 0, 1);
        // A stop can surface as an exception of any type, so the token and not the type decides
        // between cancelled and failed.
        if (isCancelled())
            send(VevirOduzScanEvent::cancelled(scanIdentifier));
        else
            send(VevirOduzScanEvent::failed(QStringLiteral("Vevir Oduz could not read the startup disk. ") + message));
        return;
    }
    walkInterval.end();
    // The walk may also return normally after a stop. What it found may then be incomplete, so it
    // is dropped and the session is closed as partial with counts of 0.
    if (isCancelled()) {
        completeSession(InventoryScanStatus::partial, 0, 0);
        send(VevirOduzScanEvent::cancelled(scanIdentifier));
        return;
    }

    // Any status but 0 counts as one inaccessible item, so 1 and 2 both give 1. save() turns that
    // 1 into a limited outcome.
    const qint64 inaccessible = walked.terminationStatus != 0 ? 1 : 0;
    sendProgress(VevirOduzProgress::Phase::savingMap, walked.mappedFolderCount, inaccessible, walked.discoveredBytes,
                 {});
    IntervalLogger assemblyInterval(scanSignposter(), QStringLiteral("Vevir Oduz Map Assembly"));
    FastVevirOduzDirectoryMap assembled;
    try {
        assembled =
            assembleVevirOduzMap(volume_.displayName, walked.partitions, walked.looseBytes, scanIdentifier, stop_);
    } catch (const CancellationError&) {
        assemblyInterval.end();
        completeSession(InventoryScanStatus::partial, walked.mappedFolderCount, 0);
        send(VevirOduzScanEvent::cancelled(scanIdentifier));
        return;
    }
    assemblyInterval.end();
    // The partition maps are in the assembled one now; they need not stay for the save.
    walked.partitions.clear();
    // The node count is tested rather than directoryCount, which is 0 both for an empty map and
    // for a root without folders.
    if (assembled.map.nodeCount() < 1) {
        completeSession(InventoryScanStatus::limited, 0, 1);
        send(VevirOduzScanEvent::failed(QStringLiteral("Vevir Oduz did not receive a usable directory map.")));
        return;
    }

    const VevirOduzScanResult result{scanIdentifier,           volume_,     assembled.directoryCount, inaccessible,
                                     assembled.allocatedBytes, clock_.now()};
    // The map is published under its identifier before the snapshot event names it, and both come
    // before the save, so a slow or failing write does not hold the map back.
    events_->publishMap(*service_.environment_.mapCache, scanIdentifier, assembled.map);
    send(VevirOduzScanEvent::snapshot(scanIdentifier));
    save(assembled, result);
}

void FastVevirOduzScanService::Run::save(const FastVevirOduzDirectoryMap& assembled, const VevirOduzScanResult& result)
{
    const InventoryScanStatus outcome =
        result.inaccessibleItemCount == 1 ? InventoryScanStatus::limited : InventoryScanStatus::completed;
    if (service_.environment_.cacheMode() == PerformanceCacheMode::minimal) {
        // No map file is kept in this mode, not even an earlier one.
        try {
            // The list names the snapshots to keep, so an empty one removes them all. An error is
            // dropped, since the map has already been handed out and the scan can still complete.
            service_.snapshotStore_.removeSnapshots({});
        } catch (...) {
        }
        completeSession(outcome, result.scannedItemCount, result.inaccessibleItemCount);
        send(VevirOduzScanEvent::persistenceSkipped());
        send(VevirOduzScanEvent::completed(result));
        return;
    }

    IntervalLogger writeInterval(persistenceSignposter(), QStringLiteral("Vevir Oduz Snapshot Write"));
    try {
        // The file is written first, then recorded, and the session is completed last, so neither
        // the record nor the session speaks of a map that was not written.
        const VevirOduzSnapshotMetadata metadata = service_.snapshotStore_.write(assembled.map, stop_);
        service_.inventoryStore_->saveVevirOduzSnapshot(metadata);
        // Calls the store directly because completeSession() of this class swallows errors, and
        // here one must reach the handler. session_ is emptied only afterwards, so if this call
        // throws, the handler can still close the session as partial.
        service_.inventoryStore_->completeSession(result.scanIdentifier, outcome, result.scannedItemCount,
                                                  result.inaccessibleItemCount, clock_.now());
        session_.reset();
    } catch (...) {
        const QString message = describeCurrentException();
        writeInterval.end();
        completeSession(InventoryScanStatus::partial, result.scannedItemCount, result.inaccessibleItemCount);
        if (isCancelled()) {
            send(VevirOduzScanEvent::cancelled(result.scanIdentifier));
            return;
        }
        // A failed save does not fail the scan: this event tells of the loss, and completed still
        // follows with the full result.
        send(VevirOduzScanEvent::persistenceFailed(
            QStringLiteral("The map is ready, but it could not be saved for the next launch. ") + message));
        send(VevirOduzScanEvent::completed(result));
        return;
    }
    try {
        // Earlier snapshots go only once the new one is written and recorded; a failed save
        // returns before this and leaves them in place.
        service_.snapshotStore_.removeSnapshots({result.scanIdentifier});
    } catch (...) {
    }
    writeInterval.end();
    send(VevirOduzScanEvent::completed(result));
}

void FastVevirOduzScanService::Run::send(VevirOduzScanEvent event) const
{
    events_->send(std::move(event));
}

void FastVevirOduzScanService::Run::sendProgress(VevirOduzProgress::Phase phase, qint64 count, qint64 inaccessible,
                                                 qint64 bytes, const QString& location) const
{
    send(VevirOduzScanEvent::progress(VevirOduzProgress{phase, count, inaccessible, bytes, location}));
}

void FastVevirOduzScanService::Run::completeSession(InventoryScanStatus status, qint64 scanned, qint64 inaccessible)
{
    if (!session_)
        return;
    // session_ is emptied before the store is called, so a later call does nothing even when this
    // one fails.
    const QUuid session = *std::exchange(session_, std::nullopt);
    // An error ends here, so that the caller still gets to send its closing event.
    try {
        service_.inventoryStore_->completeSession(session, status, scanned, inaccessible, clock_.now());
    } catch (...) {
    }
}

} // namespace corvane
