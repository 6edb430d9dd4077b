/*
 * Builds the Space Map page's model and turns its scan state, map and folder listing into the
 * figures and names the page shows. The constructor fills in a standard part where the host gave
 * none, and the plain setters store a changed value before they signal it, so a slot reads the new
 * one. loadMap() takes a map from memory or has a worker read it, then installMap() resets the
 * browsing state and puts the map on screen. Removals reach noteLaterRemoval() through the model's
 * own removedFromDisk signal and are kept with their time, so that installMap() can take them off
 * a map whose scan began earlier.
 */
#include "tools/veviroduz/view/VevirOduzToolViewModel.h"

#include "access/FullDiskAccessChecking.h"
#include "access/FullDiskAccessSettingsOpener.h"
#include "access/HostFullDiskAccessChecker.h"
#include "cleanup/removal/UserSelectedFileTrashService.h"
#include "disk/DiskIndex.h"
#include "disk/FallbackDirectoryReader.h"
#include "disk/NativeTreeSizer.h"
#include "platform/apps/RunningApplicationProcess.h"
#include "platform/concurrency/BackgroundRelease.h"
#include "platform/concurrency/BackgroundWork.h"
#include "platform/concurrency/Clock.h"
#include "platform/foundation/AppError.h"
#include "platform/foundation/OptionalRecordField.h"
#include "platform/foundation/PathText.h"
#include "platform/foundation/SaturatingSum.h"
#include "platform/foundation/SystemLocations.h"
#include "storage/FileInventoryStore.h"
#include "storage/UnavailableFileInventoryStore.h"
#include "storage/owned/PerformanceCacheActivityCenter.h"
#include "tools/applications/ApplicationTrashMover.h"
#include "tools/uninstaller/AppUninstallerViewModel.h"
#include "tools/veviroduz/FastVevirOduzScanService.h"
#include "tools/veviroduz/MacStartupVolumeProvider.h"
#include "tools/veviroduz/SpaceMapChangeCheck.h"
#include "tools/veviroduz/VevirOduzScanning.h"
#include "tools/veviroduz/VevirOduzSnapshotStore.h"
#include "tools/veviroduz/VevirOduzTransientMapCache.h"
#include "tools/veviroduz/view/VevirOduzBreadcrumbListModel.h"
#include "tools/veviroduz/view/VevirOduzItemListModel.h"
#include "tools/veviroduz/view/VevirOduzStoredMap.h"

#include <QDir>

#include <algorithm>
#include <memory>
#include <utility>
#include <variant>

namespace corvane {

// The published enumerations are the engine's cases, in the same order.
static_assert(int(VevirOduzToolViewModel::State::failed) == int(VevirOduzState::Case::failed));
// stateCase() casts the engine's case by its number. Comparing the last cases stops the build when
// a case is added on one side alone; the order of the earlier ones has to be kept by hand.
static_assert(int(VevirOduzToolViewModel::State::cancelled) == int(VevirOduzState::Case::cancelled));
static_assert(int(VevirOduzToolViewModel::ProgressPhase::savingMap) == int(VevirOduzProgress::Phase::savingMap));
static_assert(int(VevirOduzToolViewModel::Persistence::failed) == int(VevirOduzPersistenceState::Case::failed));
static_assert(int(VevirOduzToolViewModel::Persistence::sessionOnly)
              == int(VevirOduzPersistenceState::Case::sessionOnly));

namespace {

// Used both for volumeName() and for the root name given to a stored map, so the two agree while
// no volume has been read.
QString unnamedStartupVolume()
{
    return QStringLiteral("Macintosh HD");
}

// A map read from its file or rebuilt from the stored folders, or the sentence of why not.
using ToolViewMapRead = std::variant<VevirOduzMapHandle, QString>;

// Returns a factory and builds no scanner yet. The inventory store and the reader are shared with
// the factory, but the snapshot store is held by reference and has to outlive it.
std::function<std::shared_ptr<VevirOduzScanning>()>
standardVevirOduzScanner(std::shared_ptr<FileInventoryStore> store, VevirOduzSnapshotStore& snapshotStore,
                         std::shared_ptr<const VevirOduzDirectoryReading> reader,
                         const VevirOduzToolEnvironment& environment)
{
    FastVevirOduzScanService::Environment scanEnvironment;
    scanEnvironment.diskWork = environment.diskWork;
    scanEnvironment.mapCache = environment.mapCache;
    scanEnvironment.homePath = environment.homeFolder;
    scanEnvironment.clock = environment.clock;
    // The environment is captured as a copy, so later changes to the caller's structure do not
    // reach scanners made from this factory.
    return [store = std::move(store), &snapshotStore, reader = std::move(reader), scanEnvironment] {
        return std::make_shared<FastVevirOduzScanService>(store, snapshotStore, vevirOduzMaximumDepth, reader,
                                                          vevirOduzMaximumConcurrentProcesses, DiskIndex::home(),
                                                          scanEnvironment);
    };
}

// Each ticked application gets an uninstaller of its own: this edition's standard folders, no
// list of its own to reload, moving to the user's Trash.
std::function<std::shared_ptr<AppUninstallerViewModel>()>
standardVevirOduzAppReview(DistributionEdition edition, const VevirOduzToolEnvironment& environment,
                           std::function<RunningApplicationInstances()> runningApplications)
{
    // The members set here are the resolved ones the constructor wrote back, so a review works
    // with the same home and clock as the page.
    AppUninstallerEnvironment review;
    review.home = environment.homeFolder;
    review.coordinator = environment.diskWork;
    review.clock = environment.clock;
    review.runningApplications = std::move(runningApplications);
    return [edition, recoveryStore = environment.recoveryStore, review] {
        return std::make_shared<AppUninstallerViewModel>(
            edition, std::nullopt, recoveryStore, ApplicationTrashMover::homeTrashMove(), ListReload::never, review);
    };
}

} // namespace

// Members are initialised in the order the header declares them, not the order written here.
// savedMapLowering_ and changeCheck_ read stores and readers set up before them, so moving those
// declarations would hand over members not yet built. The environment is moved from one member at
// a time; recoveryStore is copied because the standard app review reads it again below.
VevirOduzToolViewModel::VevirOduzToolViewModel(std::shared_ptr<FileInventoryStore> store, DistributionEdition edition,
                                               Environment environment, QObject* parent)
    : QObject(parent)
    , store_(store ? std::move(store)
                   : std::make_shared<UnavailableFileInventoryStore>(QStringLiteral("No inventory was given.")))
    , edition_(edition)
    , volumeProvider_(environment.volumeProvider ? std::move(environment.volumeProvider)
                                                 : std::make_shared<MacStartupVolumeProvider>())
    , directoryReader_(environment.directoryReader ? std::move(environment.directoryReader)
                                                   : makeStandardDirectoryReader())
    , fullDiskAccessChecker_(std::move(environment.fullDiskAccessChecker))
    , settingsOpener_(environment.settingsOpener ? std::move(environment.settingsOpener)
                                                 : std::make_shared<MacFullDiskAccessSettingsOpener>())
    , snapshotStore_(environment.snapshotStore ? *environment.snapshotStore : VevirOduzSnapshotStore::shared())
    , mapCache_(environment.mapCache ? *environment.mapCache : VevirOduzTransientMapCache::shared())
    , clock_(environment.clock ? *environment.clock : Clock::system())
    , homeFolder_(environment.homeFolder.isEmpty() ? QDir::homePath() : environment.homeFolder)
    , entryModel_(new VevirOduzItemListModel(this))
    , breadcrumbModel_(new VevirOduzBreadcrumbListModel(this))
    , scanTask_(environment.activityCenter ? *environment.activityCenter : PerformanceCacheActivityCenter::shared())
    , savedMapLowering_({&snapshotStore_, store_, volumeProvider_, directoryReader_, homeFolder_})
    , recoveryStore_(environment.recoveryStore)
    , trashService_(environment.trashService ? std::move(environment.trashService)
                                             : std::make_shared<UserSelectedFileTrashService>(
                                                 UserSelectedFileTrashService::hostMoveToTrash(),
                                                 UserSelectedFileTrashService::hostRemovePermanently(), true))
    , listRunningApplications_(environment.runningApplications ? std::move(environment.runningApplications)
                                                               : &listRunningApplicationProcesses)
    , changeCheck_(std::make_shared<SpaceMapChangeCheck>(directoryReader_, NativeTreeSizer(directoryReader_)))
    , selection_(edition)
{
    // The default checker is made in the body because homeFolder_ is declared after
    // fullDiskAccessChecker_ and has no value yet when that member is initialised.
    if (!fullDiskAccessChecker_) {
        fullDiskAccessChecker_ = std::make_shared<HostFullDiskAccessChecker>(
            QUrl::fromLocalFile(homeFolder_), QUrl::fromLocalFile(SystemLocations::production().library()));
    }
    // Written back before the factories are made, so that a standard scanner and the page use one
    // map cache, one clock and one home, also where the host left these empty.
    environment.mapCache = &mapCache_;
    environment.clock = &clock_;
    environment.homeFolder = homeFolder_;
    makeScanner_ = environment.makeScanner
        ? std::move(environment.makeScanner)
        : standardVevirOduzScanner(store_, snapshotStore_, directoryReader_, environment);
    makeAppReview_ = environment.makeAppReview
        ? std::move(environment.makeAppReview)
        : standardVevirOduzAppReview(edition_, environment, listRunningApplications_);
    updateBreadcrumbs();
    // Its own removals too: a map installed again later lost them as well.
    connect(this, &VevirOduzToolViewModel::removedFromDisk, this,
            [this](const RemovedPaths& removed) { noteLaterRemoval(removed); });
}

// The body runs while the members still exist, so whatever these calls set off can still reach
// them. Left to the members' own destructors, the work would stop in reverse order of declaration
// instead.
VevirOduzToolViewModel::~VevirOduzToolViewModel()
{
    scanTask_.cancel();
    cancelDirectoryTask();
    selection_.clear();
}

// What the state carries.

VevirOduzToolViewModel::ProgressPhase VevirOduzToolViewModel::progressPhase() const
{
    // Without progress the answer is waitingForDisk, which is then a mere default: read the phase
    // together with the state's case.
    const VevirOduzProgress* progress = state_.progress();
    return progress ? static_cast<ProgressPhase>(progress->phase) : ProgressPhase::waitingForDisk;
}

QString VevirOduzToolViewModel::currentLocation() const
{
    return fieldOf(state_.progress(), &VevirOduzProgress::currentLocation);
}

qint64 VevirOduzToolViewModel::scannedItemCount() const
{
    // Progress comes first and the result second, so one property serves the running count and the
    // final one across the change from scanning to completed.
    if (const VevirOduzProgress* progress = state_.progress())
        return progress->scannedItemCount;
    return fieldOf(state_.result(), &VevirOduzScanResult::scannedItemCount);
}

qint64 VevirOduzToolViewModel::inaccessibleItemCount() const
{
    if (const VevirOduzProgress* progress = state_.progress())
        return progress->inaccessibleItemCount;
    return fieldOf(state_.result(), &VevirOduzScanResult::inaccessibleItemCount);
}

qint64 VevirOduzToolViewModel::discoveredBytes() const
{
    if (const VevirOduzProgress* progress = state_.progress())
        return progress->discoveredBytes;
    return fieldOf(state_.result(), &VevirOduzScanResult::indexedBytes);
}

QString VevirOduzToolViewModel::failureMessage() const
{
    // Empty when the state carries no message, so an empty text does not by itself tell whether
    // the scan failed.
    const QString* message = state_.message();
    return message ? *message : QString();
}

QString VevirOduzToolViewModel::volumeName() const
{
    return volume_ ? volume_->displayName : unnamedStartupVolume();
}

qint64 VevirOduzToolViewModel::mappedTotalBytes() const
{
    return shownMap_.totalBytes();
}

qint64 VevirOduzToolViewModel::mappedFolderCount() const
{
    return shownMap_.folderCount();
}

// These are the rows as shown, with removed sizes already taken off, unlike entriesListed_, which
// holds the listing as it was read.
const QList<VevirOduzItem>& VevirOduzToolViewModel::entries() const
{
    return entryModel_->rows();
}

QList<VevirOduzBreadcrumb> VevirOduzToolViewModel::breadcrumbs() const
{
    return breadcrumbTrail(volumeName(), selectedDirectoryPath_);
}

std::optional<StorageDirectoryNode> VevirOduzToolViewModel::currentFolderNode() const
{
    return shownMap_.folderNode(selectedDirectoryID_, selectedDirectoryPath_);
}

QDateTime VevirOduzToolViewModel::now() const
{
    return clock_.now();
}

QString VevirOduzToolViewModel::currentFolderName() const
{
    const std::optional<StorageDirectoryNode> node = currentFolderNode();
    return node ? shownPathText(node->displayName) : QString();
}

qint64 VevirOduzToolViewModel::currentFolderBytes() const
{
    const qint64 mapped = shownMap_.folderBytes(selectedDirectoryID_, selectedDirectoryPath_);
    // A folder that is gone counts as nothing once its rows are gone too. While rows are still on
    // screen, the next test gives the map's figure instead.
    if (folderReading_ == VevirOduzFolderReading::gone && entries().isEmpty())
        return 0;
    // Before the disk has been read the rows may be the map's sub-folders alone, so their sum
    // would leave out the folder's own files.
    if (folderReading_ != VevirOduzFolderReading::read)
        return mapped;
    // The disk shows nothing in it: whatever the map said, it holds nothing now.
    if (entries().isEmpty())
        return 0;
    // Files written since the scan are on the rows but not in the map's figure.
    qint64 listed = 0;
    // The sum saturates, so huge sizes stop at the limit instead of wrapping round to a negative
    // figure.
    for (const VevirOduzItem& item : entries())
        listed = saturatingAdd(listed, item.allocatedSize);
    // With 500 bytes mapped and rows adding up to 620, the folder shows 620; with rows adding up
    // to 300 it keeps the mapped 500.
    return std::max(mapped, listed);
}

// Plain assignments, each announced only when it changes something.

void VevirOduzToolViewModel::setState(VevirOduzState state)
{
    if (state_ == state)
        return;
    state_ = std::move(state);
    Q_EMIT stateChanged();
}

void VevirOduzToolViewModel::setPersistenceState(VevirOduzPersistenceState state)
{
    if (persistenceState_ == state)
        return;
    persistenceState_ = std::move(state);
    Q_EMIT persistenceStateChanged();
}

void VevirOduzToolViewModel::setVolume(std::optional<VevirOduzVolume> volume)
{
    if (volume_ == volume)
        return;
    volume_ = std::move(volume);
    // The volume's name is part of the trail, so the trail is rebuilt before volumeChanged goes
    // out.
    updateBreadcrumbs();
    Q_EMIT volumeChanged();
}

void VevirOduzToolViewModel::setMap(std::optional<VevirOduzMapHandle> map)
{
    // Every installation is announced, even of a map of the same scan.
    if (!shownMap_.set(std::move(map)))
        return;
    Q_EMIT mapChanged();
    // The current folder's name, size and node are read from the map but are announced by this
    // signal. Without it they would stay those of the former map whenever the selected path is the
    // same in both.
    Q_EMIT selectedDirectoryChanged();
}

void VevirOduzToolViewModel::setSelectedDirectory(VevirOduzNodeID node, const QString& path)
{
    // Both parts are compared, as the same path can stand for another node once a different map is
    // installed.
    if (selectedDirectoryID_ == node && selectedDirectoryPath_ == path)
        return;
    selectedDirectoryID_ = node;
    selectedDirectoryPath_ = path;
    updateBreadcrumbs();
    Q_EMIT selectedDirectoryChanged();
}

// Works in three steps, from cheap to costly: the same listing at the same removal count changes
// the reading alone; a listing whose rows come out equal does too; anything else replaces the
// rows. A listing kept at removal count 3 is skipped when it comes again at 3, but at 4 its sizes
// are worked out anew.
void VevirOduzToolViewModel::setEntries(const QList<VevirOduzItem>& items, VevirOduzFolderReading reading)
{
    // A folder of thousands listed again as it was, after nothing more was removed, is neither
    // worked over nor compared row by row.
    const bool sameListing = entriesPath_ == selectedDirectoryPath_ && items.isSharedWith(entriesListed_)
        && entriesRemovalCount_ == shownMap_.removalCount();
    if (sameListing) {
        setFolderReading(reading);
        return;
    }
    // Listings are kept as read; what was removed since the map was made comes off as they show.
    const QList<VevirOduzItem> shown = shownMap_.lessRemoved(items);
    // Path, listing and removal count are noted even when the rows turn out equal below, so that
    // the next call compares with this listing and can take the short way.
    entriesPath_ = selectedDirectoryPath_;
    // The listing before may be the last hold on thousands of items, freed on a worker as the
    // rows it showed are.
    releaseInBackground(std::make_shared<QList<VevirOduzItem>>(std::exchange(entriesListed_, items)));
    entriesRemovalCount_ = shownMap_.removalCount();
    // Compares contents, for a listing read anew that holds the same items in another buffer.
    // Equal rows leave the model alone and send no entriesChanged.
    if (shown == entryModel_->rows()) {
        setFolderReading(reading);
        return;
    }
    const bool readingChanged = reading != folderReading_;
    // Set directly rather than through setFolderReading(), which would signal before the rows are
    // in. A slot on entriesChanged that asks for currentFolderBytes() thus finds the reading and
    // the rows in step.
    folderReading_ = reading;
    entryModel_->showRows(shown);
    Q_EMIT entriesChanged();
    if (readingChanged)
        Q_EMIT folderReadingChanged();
}

void VevirOduzToolViewModel::setFolderReading(VevirOduzFolderReading reading)
{
    if (folderReading_ == reading)
        return;
    folderReading_ = reading;
    Q_EMIT folderReadingChanged();
}

void VevirOduzToolViewModel::setLoadingDirectory(bool loading)
{
    if (isLoadingDirectory_ == loading)
        return;
    isLoadingDirectory_ = loading;
    Q_EMIT isLoadingDirectoryChanged();
}

void VevirOduzToolViewModel::clearHistory()
{
    if (history_.clear())
        Q_EMIT historyChanged();
}

void VevirOduzToolViewModel::setHasFullDiskAccess(bool granted)
{
    if (hasFullDiskAccess_ == granted)
        return;
    hasFullDiskAccess_ = granted;
    Q_EMIT hasFullDiskAccessChanged();
}

void VevirOduzToolViewModel::setPresentsGuide(bool presents)
{
    if (presentsFullDiskAccessGuide_ == presents)
        return;
    presentsFullDiskAccessGuide_ = presents;
    Q_EMIT presentsFullDiskAccessGuideChanged();
}

void VevirOduzToolViewModel::setOperationError(std::optional<QString> error)
{
    if (operationError_ == error)
        return;
    operationError_ = std::move(error);
    Q_EMIT operationErrorChanged();
}

void VevirOduzToolViewModel::setMappedAt(std::optional<QDateTime> date)
{
    if (mappedAt_ == date)
        return;
    mappedAt_ = std::move(date);
    Q_EMIT mappedAtChanged();
}

void VevirOduzToolViewModel::setLastMappedAt(std::optional<QDateTime> date)
{
    if (lastMappedAt_ == date)
        return;
    lastMappedAt_ = std::move(date);
    Q_EMIT lastMappedAtChanged();
}

void VevirOduzToolViewModel::updateBreadcrumbs()
{
    breadcrumbModel_->setRows(breadcrumbs());
}

// Full Disk Access.

void VevirOduzToolViewModel::refreshFullDiskAccess()
{
    const bool granted = fullDiskAccessChecker_->hasFullDiskAccess();
    setHasFullDiskAccess(granted);
    // Hides the guide without dismissing it: dismissFullDiskAccessGuide() would also drop the
    // waiting scan, which applicationBecameActive() looks for right after this call.
    if (granted)
        setPresentsGuide(false);
}

void VevirOduzToolViewModel::openFullDiskAccessSettings()
{
    // Remembers that a scan is wanted, whatever the opener answers; applicationBecameActive()
    // picks it up when the user comes back.
    shouldScanAfterAccessIsGranted_ = true;
    (void)settingsOpener_->openFullDiskAccessSettings();
}

void VevirOduzToolViewModel::dismissFullDiskAccessGuide()
{
    setPresentsGuide(false);
    // Closing the guide withdraws the wish to scan, so access granted later does not start one on
    // its own.
    shouldScanAfterAccessIsGranted_ = false;
}

void VevirOduzToolViewModel::setPresentsFullDiskAccessGuide(bool presents)
{
    // Showing the guide leaves a waiting scan as it is; hiding it through this setter takes the
    // dismissal's path and drops it.
    if (presents)
        setPresentsGuide(true);
    else
        dismissFullDiskAccessGuide();
}

void VevirOduzToolViewModel::applicationBecameActive()
{
    refreshFullDiskAccess();
    // When access is still missing the flag stays set, so the next activation tries again.
    if (!hasFullDiskAccess_ || !shouldScanAfterAccessIsGranted_)
        return;
    setPresentsGuide(false);
    // Cleared before the scan starts, so one visit to the settings leads to one scan and later
    // activations start none.
    shouldScanAfterAccessIsGranted_ = false;
    startScan();
}

// The map on screen.

void VevirOduzToolViewModel::loadMap(const QUuid& scanIdentifier, const QDateTime& startedAt,
                                     const std::optional<VevirOduzMapHandle>& preloadedMap, std::function<void()> done)
{
    // A map handed in wins over the session cache, and the cache over a read from the stores.
    std::optional<VevirOduzMapHandle> map = preloadedMap;
    if (!map)
        map = mapCache_.map(scanIdentifier);
    // With a map at hand, `done` runs before loadMap() returns, so a caller must have its own
    // state ready before the call.
    if (map) {
        installMap(*map, scanIdentifier, startedAt);
        done();
        return;
    }
    // Worked out here because volume_ belongs to the GUI thread; the worker gets its own copy of
    // the name.
    const QString rootName = volume_ ? volume_->displayName : unnamedStartupVolume();
    // The first function runs on the worker and uses its captures instead of the view model: a
    // shared hold on the inventory store and a reference to the snapshot store, which must live
    // until the read ends. The second one touches the members.
    runInBackground<ToolViewMapRead>(
        this, WorkPriority::userInitiated,
        [store = store_, &snapshotStore = snapshotStore_, scanIdentifier, rootName] {
            return readStoredVevirOduzMap(snapshotStore, *store, scanIdentifier, rootName);
        },
        [this, scanIdentifier, startedAt, done = std::move(done)](ToolViewMapRead read) {
            // A failed read puts its sentence in the operation error and leaves the map on screen
            // as it was.
            if (const auto* map = std::get_if<VevirOduzMapHandle>(&read))
                installMap(*map, scanIdentifier, startedAt);
            else
                setOperationError(std::get<QString>(read));
            // Runs after success and failure alike, so whoever waits for the load is not left
            // waiting by a map that could not be read.
            done();
        });
}

void VevirOduzToolViewModel::installMap(const VevirOduzMapHandle& map, const QUuid& scanIdentifier,
                                        const QDateTime& startedAt)
{
    // The scan's start and identifier are stored before setMap() signals, so a slot on mapChanged
    // reads those of the new map.
    mapStartedAt_ = startedAt;
    loadedScanIdentifier_ = scanIdentifier;
    // Cached listings and the history were gathered while browsing the former map, so they go
    // before the new one is shown.
    directoryCache_.clear();
    clearHistory();
    // Back to the root before the map changes, since a node ID from the former map must not be
    // looked up in the new one.
    setSelectedDirectory({}, QString());
    setMap(map);
    // What went since its scan began, as the map was held or not, comes off it at once, but for
    // what a saved map's sizes lack already.
    const RemovedPaths later = laterRemovals_.since(startedAt, map.removalsTakenOffThrough());
    // noteRemovedPaths() reads the folder again itself when something it was given lay in the map.
    // In the other cases, with no later removals, no volume or none of them in this map, the
    // folder still has to be listed here.
    if (later.isEmpty() || !volume_ || !noteRemovedPaths(later))
        reloadCurrentFolder();
    // Done even when no removed path lay in the map, because an item from elsewhere may have been
    // moved into a Trash folder that does.
    if (!later.isEmpty())
        readTrashAgain();
}

void VevirOduzToolViewModel::noteLaterRemoval(const RemovedPaths& removed)
{
    // Dated by the model's clock at the moment the removal is heard of; installMap() later sets
    // these times against the start of a map's scan.
    laterRemovals_.note(clock_.now(), removed);
    // Asked for after the note, so the removals handed over include this one along with the
    // earlier ones still kept.
    savedMapLowering_.request(laterRemovals_.removals());
    // It may have gone to the Trash: it is still on the disk, only elsewhere.
    readTrashAgain();
}

} // namespace corvane
