// The scanning side of the Space Map's view model: the volume, the scan and its events, the saved
// map reopened instead of a scan, and starting over.

#include "tools/veviroduz/view/VevirOduzToolViewModel.h"

#include "access/AuthorizedScanRootBuiltIns.h"
#include "platform/concurrency/BackgroundWork.h"
#include "platform/concurrency/Clock.h"
#include "platform/foundation/AppError.h"
#include "storage/FileInventoryStore.h"
#include "tools/veviroduz/VevirOduzScanEvent.h"
#include "tools/veviroduz/VevirOduzScanning.h"
#include "tools/veviroduz/VevirOduzSnapshotStore.h"
#include "tools/veviroduz/VevirOduzVolumeProviding.h"

#include <QUuid>

namespace corvane {

namespace {

// Reopening a saved map goes through these same two states, so true does not by itself mean that
// the engine is scanning; cancelScan tells the two apart with isReopening.
bool isScanUnderway(const VevirOduzState& state)
{
    return state.current() == VevirOduzState::Case::preparing || state.current() == VevirOduzState::Case::scanning;
}

} // namespace

// Scanning.

bool VevirOduzToolViewModel::readVolume()
{
    try {
        // When currentVolume throws, setVolume is never reached: volume_ keeps what it held, the
        // state turns to failed, and false tells the caller to stop.
        setVolume(volumeProvider_->currentVolume());
        return true;
    } catch (...) {
        setState(VevirOduzState::failed(describeCurrentException()));
        return false;
    }
}

VevirOduzScanning& VevirOduzToolViewModel::scanner()
{
    // Made on first use and then kept, so cancelScan reaches the same engine that startScan set
    // going.
    if (!scanner_)
        scanner_ = makeScanner_();
    return *scanner_;
}

void VevirOduzToolViewModel::handleAppear()
{
    refreshFullDiskAccess();
    if (!volume_ && !readVolume())
        return;
    // The saved map is looked up only while no map is shown and none is on its way. The returned
    // future is dropped because the lookup stores its own result in savedMap_.
    if (!hasMap() && !isScanUnderway(state_))
        (void)restoreSavedMapInfo();
}

void VevirOduzToolViewModel::requestScan()
{
    if (isScanUnderway(state_))
        return;
    refreshFullDiskAccess();
    if (!hasFullDiskAccess_) {
        // Without access nothing is scanned or reopened; the request is kept in this flag while
        // the guide is shown.
        shouldScanAfterAccessIsGranted_ = true;
        setPresentsGuide(true);
        return;
    }
    // A saved map dated in the future counts as recent too.
    if (!hasMap() && savedMap_ && savedMap_->date.msecsTo(clock_.now()) < savedMapReopenSeconds * 1000) {
        // The age is in milliseconds, hence the limit times 1000: a map dated a minute ago gives
        // 60000, one dated a minute ahead gives -60000 and so passes too.
        openSavedMap(*savedMap_);
        return;
    }
    startScan();
}

void VevirOduzToolViewModel::startScan()
{
    // Whatever ran before, a reopening included, is ended first, so the new scan starts with no
    // task left over.
    scanTask_.cancel();
    scanTask_.reopenEnded();
    // The folder on screen stays as it is, done loading: a map on screen stays browsable.
    cancelDirectoryTask();
    setLoadingDirectory(false);
    setPersistenceState({});
    // With no map there is nothing to browse, so rows, folder and cache are emptied. With one,
    // they stay in use until the new scan's map is loaded.
    if (!hasMap()) {
        setEntries({}, VevirOduzFolderReading::pending);
        setSelectedDirectory({}, QString());
        loadedScanIdentifier_.reset();
        directoryCache_.clear();
    }
    clearSelection();
    setOperationError(std::nullopt);
    setMoveReceipt(std::nullopt);
    if (!readVolume())
        return;

    // Taken before the scan begins, so that anything removed while it runs counts as later than
    // the map and can be taken off it.
    const QDateTime startedAt = clock_.now();
    setState(VevirOduzState::preparing());
    scanTask_.startScan(scanner().scan(*volume_), this,
                        [this, startedAt](const VevirOduzScanEvent& event, std::function<void()> done) {
                            handle(event, startedAt, std::move(done));
                        });
}

void VevirOduzToolViewModel::cancelScan()
{
    if (!isScanUnderway(state_))
        return;
    // A reopening has no engine event to wait for, so its state is reset here. For a scan the
    // state stays as it is until the cancelled event reaches handle.
    if (scanTask_.isReopening()) {
        scanTask_.cancel();
        scanTask_.reopenEnded();
        setState(VevirOduzState());
        return;
    }
    // The engine answers with its cancelled event.
    scanner().cancel();
}

void VevirOduzToolViewModel::handle(const VevirOduzScanEvent& event, const QDateTime& startedAt,
                                    std::function<void()> done)
{
    // Every path must pass done on exactly once: cases that break call it at the end, while those
    // that load a map hand it to loadMap and return.
    switch (event.current()) {
    case VevirOduzScanEvent::Case::progress:
        setState(VevirOduzState::scanning(*event.progressValue()));
        break;
    case VevirOduzScanEvent::Case::snapshot: {
        setPersistenceState({VevirOduzPersistenceState::Case::saving, std::nullopt});
        const QUuid identifier = *event.scanIdentifier();
        // Both this event and completed can ask for the map; the identifier keeps one already
        // loaded from being loaded a second time.
        if (loadedScanIdentifier_ != identifier) {
            loadMap(identifier, startedAt, std::nullopt, std::move(done));
            return;
        }
        break;
    }
    case VevirOduzScanEvent::Case::persistenceFailed:
        // Only the saving failed, so state_ is left alone and the scan's later events are still
        // handled as usual.
        setPersistenceState(VevirOduzPersistenceState::failed(*event.message()));
        setOperationError(*event.message());
        break;
    case VevirOduzScanEvent::Case::persistenceSkipped:
        setPersistenceState({VevirOduzPersistenceState::Case::sessionOnly, std::nullopt});
        break;
    case VevirOduzScanEvent::Case::completed: {
        const VevirOduzScanResult& result = *event.result();
        setState(VevirOduzState::completed(result));
        const QDateTime now = clock_.now();
        setMappedAt(now);
        setLastMappedAt(now);
        // An earlier failed or sessionOnly outlives completion. For example, saving followed by
        // completed becomes saved, but saving, then persistenceSkipped, then completed stays
        // sessionOnly.
        const VevirOduzPersistenceState::Case persistence = persistenceState_.current;
        if (persistence != VevirOduzPersistenceState::Case::failed
            && persistence != VevirOduzPersistenceState::Case::sessionOnly)
            setPersistenceState({VevirOduzPersistenceState::Case::saved, std::nullopt});
        scanTask_.scanEnded();
        // The file was written from the map as the scan left it: what went while it ran is
        // taken off it too.
        if (!laterRemovals_.since(startedAt).isEmpty())
            savedMapLowering_.request(laterRemovals_.removals());
        if (loadedScanIdentifier_ != result.scanIdentifier) {
            loadMap(result.scanIdentifier, startedAt, std::nullopt, std::move(done));
            return;
        }
        break;
    }
    case VevirOduzScanEvent::Case::cancelled:
        // The state must be reset before startOver, which returns at once while a scan counts as
        // underway.
        setState(VevirOduzState());
        scanTask_.scanEnded();
        startOver();
        break;
    case VevirOduzScanEvent::Case::failed:
        // Unlike a cancelled scan, a failed one does not start over, so a map already on screen
        // stays.
        setState(VevirOduzState::failed(*event.message()));
        setOperationError(*event.message());
        scanTask_.scanEnded();
        break;
    }
    done();
}

// Saved maps.

QFuture<void> VevirOduzToolViewModel::restoreSavedMapInfo()
{
    return runInBackgroundTracked<std::optional<VevirOduzSavedMap>>(
        this, WorkPriority::userInitiated,
        [store = store_, &snapshotStore = snapshotStore_] {
            try {
                snapshotStore.removeTemporaryFiles();
            } catch (...) {
                // Leftovers are tried again next time.
            }
            QList<InventoryScanSession> sessions;
            try {
                sessions = store->sessions();
            } catch (...) {
                // No history: the page scans on request.
            }
            return VevirOduzSavedMap::newest(sessions, vevirOduzRootID);
        },
        [this](std::optional<VevirOduzSavedMap> saved) {
            // The date is read before the next line moves saved away.
            setLastMappedAt(saved ? std::optional<QDateTime>(saved->date) : std::nullopt);
            savedMap_ = std::move(saved);
        });
}

void VevirOduzToolViewModel::openSavedMap(const VevirOduzSavedMap& saved)
{
    scanTask_.startReopen([this, &saved] {
        setOperationError(std::nullopt);
        setMoveReceipt(std::nullopt);
        // Set before the reopening starts, so another requestScan meanwhile is turned away.
        setState(VevirOduzState::preparing());
        return VevirOduzMapReopen::start(this, snapshotStore_, clock_, saved, reopenCallbacks(saved));
    });
}

VevirOduzMapReopen::Callbacks VevirOduzToolViewModel::reopenCallbacks(const VevirOduzSavedMap& saved)
{
    VevirOduzMapReopen::Callbacks callbacks;
    callbacks.unreadable = [this] {
        // An unreadable map gives way to a fresh scan, without a word.
        scanTask_.reopenEnded();
        // Forgotten so that a later request does not pick the same map again; startScan is called
        // directly, past the check for a recent map.
        savedMap_.reset();
        setState(VevirOduzState());
        startScan();
    };
    callbacks.frame = [this](VevirOduzProgress progress) { setState(VevirOduzState::scanning(std::move(progress))); };
    // Holds its own copy of saved, because the one passed in can be savedMap_ itself, which
    // startOver resets.
    callbacks.opened = [this, saved](const VevirOduzMapHandle& map) {
        scanTask_.reopenEnded();
        // The reopening state ends only once the map is loaded. The map is loaded with the time
        // its scan started, while the date shown is the one it was saved with.
        loadMap(saved.id, saved.startedAt, map, [this, saved] {
            setPersistenceState({VevirOduzPersistenceState::Case::saved, std::nullopt});
            setMappedAt(saved.date);
            setState(VevirOduzState());
        });
    };
    return callbacks;
}

void VevirOduzToolViewModel::startOver()
{
    // A removal still needs the folders it will drop from the cache and reload.
    if (isScanUnderway(state_) || isMovingItems_)
        return;
    // Cancelled before the rows and cache are emptied, so a listing still being read does not fill
    // them again.
    cancelDirectoryTask();
    mapStartedAt_.reset();
    // With no saved map at hand, the next request scans afresh, unless handleAppear has looked one
    // up again by then.
    savedMap_.reset();
    setEntries({}, VevirOduzFolderReading::pending);
    directoryCache_.clear();
    loadedScanIdentifier_.reset();
    setSelectedDirectory({}, QString());
    clearHistory();
    setMap(std::nullopt);
    clearSelection();
    setMoveReceipt(std::nullopt);
    setOperationError(std::nullopt);
    setLoadingDirectory(false);
    setMappedAt(std::nullopt);
    setState(VevirOduzState());
}

} // namespace corvane
