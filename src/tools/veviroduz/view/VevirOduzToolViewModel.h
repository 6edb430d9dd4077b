#pragma once

#include "platform/apps/RunningApplicationInstance.h"
#include "platform/foundation/DistributionEdition.h"
#include "storage/StorageDirectoryNode.h"
#include "tools/lifecycle/RemovalProgressWatch.h"
#include "tools/lifecycle/RemovedPaths.h"
#include "tools/lifecycle/ToolRunLifecycle.h"
#include "tools/veviroduz/VevirOduzBreadcrumb.h"
#include "tools/veviroduz/VevirOduzItem.h"
#include "tools/veviroduz/VevirOduzMapHandle.h"
#include "tools/veviroduz/VevirOduzMoveReceipt.h"
#include "tools/veviroduz/VevirOduzPersistenceState.h"
#include "tools/veviroduz/VevirOduzState.h"
#include "tools/veviroduz/VevirOduzVolume.h"
#include "tools/veviroduz/view/SpaceMapLaterRemovals.h"
#include "tools/veviroduz/view/SpaceMapSavedMapLowering.h"
#include "tools/veviroduz/view/SpaceMapSelection.h"
#include "tools/veviroduz/view/VevirOduzDirectoryCache.h"
#include "tools/veviroduz/view/VevirOduzFolderHistory.h"
#include "tools/veviroduz/view/VevirOduzFolderReading.h"
#include "tools/veviroduz/view/VevirOduzMapReopen.h"
#include "tools/veviroduz/view/VevirOduzSavedMap.h"
#include "tools/veviroduz/view/VevirOduzScanTask.h"
#include "tools/veviroduz/view/VevirOduzShownMap.h"
#include "ui/remove/LFHeldApp.h"

#include <QDateTime>
#include <QFuture>
#include <QHash>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QUuid>

#include <functional>
#include <memory>
#include <optional>
#include <stop_token>

namespace corvane {

class AppUninstallerViewModel;
class Clock;
class DiskWorkCoordinator;
class FileInventoryStore;
class FullDiskAccessChecking;
class FullDiskAccessSettingsOpening;
class PerformanceCacheActivityCenter;
class RecoveryVaultStore;
class SpaceMapAppRemovalRun;
class SpaceMapChangeCheck;
class UserSelectedFileTrashService;
class VevirOduzBreadcrumbListModel;
class VevirOduzDirectoryReading;
class VevirOduzItemListModel;
class VevirOduzScanEvent;
class VevirOduzScanning;
class VevirOduzSnapshotStore;
class VevirOduzTransientMapCache;
class VevirOduzVolumeProviding;

// The host behind the Space Map; members left empty take the application's own.
struct VevirOduzToolEnvironment {
    // Made on the first scan: the fast scan over the inventory and snapshot stores, the
    // directory reader, the disk-work turn below and the home's disk index.
    std::function<std::shared_ptr<VevirOduzScanning>()> makeScanner;
    std::shared_ptr<const VevirOduzVolumeProviding> volumeProvider; // the startup volume
    std::shared_ptr<const VevirOduzDirectoryReading> directoryReader; // the standard reader
    std::shared_ptr<const FullDiskAccessChecking> fullDiskAccessChecker; // the host's checker
    std::shared_ptr<FullDiskAccessSettingsOpening> settingsOpener; // the desktop's
    VevirOduzSnapshotStore* snapshotStore = nullptr; // the shared store
    VevirOduzTransientMapCache* mapCache = nullptr; // the shared cache
    PerformanceCacheActivityCenter* activityCenter = nullptr; // the shared center
    DiskWorkCoordinator* diskWork = nullptr; // the shared turn, for the scanner made here
    Clock* clock = nullptr; // the system clock; dates and the reopen's pace
    QString homeFolder; // whose files may be ticked; the process's home
    std::shared_ptr<RecoveryVaultStore> recoveryStore; // the shared one; none when it could not be opened
    // Removes ticked files and folders: the host's, through opened folders, to the user's Trash.
    std::shared_ptr<UserSelectedFileTrashService> trashService;
    // The running applications; the process table's.
    std::function<RunningApplicationInstances()> runningApplications;
    // Builds the review of one ticked application; empty: an uninstaller of this edition over its
    // standard application folders, with the recovery store above, the running applications above,
    // the disk-work turn above, moving to the user's Trash and never listing applications again.
    std::function<std::shared_ptr<AppUninstallerViewModel>()> makeAppReview;
};

// The Space Map page's state: the Full Disk Access gate, mapping the startup volume through the
// engine's events, reopening the saved map of the last day, and browsing the map folder by
// folder, each folder listed first from the map and then from the disk, ticking and removing.
// The scan task, the map on screen with what was removed from it, the Back and Forward history,
// the ticks and a removal's applications are parts of their own it holds. GUI thread; the disk
// and the stores are read on workers, and an answer that is no longer current changes nothing.
class VevirOduzToolViewModel : public QObject {
    Q_OBJECT
    Q_MOC_INCLUDE("tools/veviroduz/view/VevirOduzItemListModel.h")
    Q_MOC_INCLUDE("tools/veviroduz/view/VevirOduzBreadcrumbListModel.h")
    Q_PROPERTY(State state READ stateCase NOTIFY stateChanged)
    Q_PROPERTY(QString statusMessage READ statusMessage NOTIFY stateChanged)
    // scanning: its progress.
    Q_PROPERTY(ProgressPhase progressPhase READ progressPhase NOTIFY stateChanged)
    Q_PROPERTY(QString currentLocation READ currentLocation NOTIFY stateChanged)
    // scanning: the progress's figures; completed: the result's, its indexed bytes as discovered.
    Q_PROPERTY(qint64 scannedItemCount READ scannedItemCount NOTIFY stateChanged)
    Q_PROPERTY(qint64 inaccessibleItemCount READ inaccessibleItemCount NOTIFY stateChanged)
    Q_PROPERTY(qint64 discoveredBytes READ discoveredBytes NOTIFY stateChanged)
    // failed: its sentence.
    Q_PROPERTY(QString failureMessage READ failureMessage NOTIFY stateChanged)
    Q_PROPERTY(Persistence persistence READ persistenceCase NOTIFY persistenceStateChanged)
    Q_PROPERTY(QString persistenceFailureMessage READ persistenceFailureMessage NOTIFY persistenceStateChanged)
    Q_PROPERTY(bool hasVolume READ hasVolume NOTIFY volumeChanged)
    // "Macintosh HD" until the volume is read.
    Q_PROPERTY(QString volumeName READ volumeName NOTIFY volumeChanged)
    Q_PROPERTY(bool hasMap READ hasMap NOTIFY mapChanged)
    Q_PROPERTY(qint64 mappedTotalBytes READ mappedTotalBytes NOTIFY mapChanged)
    Q_PROPERTY(qint64 mappedFolderCount READ mappedFolderCount NOTIFY mapChanged)
    Q_PROPERTY(corvane::VevirOduzItemListModel* entries READ entryModel CONSTANT)
    Q_PROPERTY(corvane::VevirOduzBreadcrumbListModel* breadcrumbs READ breadcrumbModel CONSTANT)
    Q_PROPERTY(QString selectedDirectoryPath READ selectedDirectoryPath NOTIFY selectedDirectoryChanged)
    // The folder on screen as the map knows it; without one the map's total stands in.
    Q_PROPERTY(bool hasCurrentFolderNode READ hasCurrentFolderNode NOTIFY selectedDirectoryChanged)
    Q_PROPERTY(QString currentFolderName READ currentFolderName NOTIFY selectedDirectoryChanged)
    Q_PROPERTY(qint64 currentFolderBytes READ currentFolderBytes NOTIFY selectedDirectoryChanged)
    Q_PROPERTY(bool isLoadingDirectory READ isLoadingDirectory NOTIFY isLoadingDirectoryChanged)
    Q_PROPERTY(QStringList backPaths READ backPaths NOTIFY historyChanged)
    Q_PROPERTY(QStringList forwardPaths READ forwardPaths NOTIFY historyChanged)
    Q_PROPERTY(bool hasFullDiskAccess READ hasFullDiskAccess NOTIFY hasFullDiskAccessChanged)
    Q_PROPERTY(bool presentsFullDiskAccessGuide READ presentsFullDiskAccessGuide WRITE setPresentsFullDiskAccessGuide
                   NOTIFY presentsFullDiskAccessGuideChanged)
    Q_PROPERTY(bool hasOperationError READ hasOperationError NOTIFY operationErrorChanged)
    Q_PROPERTY(QString operationError READ operationErrorText NOTIFY operationErrorChanged)
    // The ticks, in the order they were made; every change of a tick or of an app check.
    Q_PROPERTY(QStringList selectedItemIDs READ selectedItemIDs NOTIFY selectionChanged)
    Q_PROPERTY(int selectedCount READ selectedCount NOTIFY selectionChanged)
    Q_PROPERTY(qint64 selectedBytes READ selectedBytes NOTIFY selectionChanged)
    Q_PROPERTY(bool isCheckingSelectedApps READ isCheckingSelectedApps NOTIFY selectionChanged)
    Q_PROPERTY(bool isMovingItems READ isMovingItems NOTIFY isMovingItemsChanged)
    // How far the file and folder step of a removal is; empty until the remover took them.
    Q_PROPERTY(QString removalProgressLine READ removalProgressLine NOTIFY removalProgressLineChanged)
    Q_PROPERTY(bool hasMoveReceipt READ hasMoveReceipt NOTIFY moveReceiptChanged)
    // Invalid when there is none.
    Q_PROPERTY(QDateTime mappedAt READ mappedAtValue NOTIFY mappedAtChanged)
    Q_PROPERTY(QDateTime lastMappedAt READ lastMappedAtValue NOTIFY lastMappedAtChanged)

public:
    enum class State { idle, preparing, scanning, completed, cancelled, failed };
    Q_ENUM(State)
    enum class ProgressPhase { waitingForDisk, scanning, savingMap };
    Q_ENUM(ProgressPhase)
    enum class Persistence { none, saving, saved, sessionOnly, failed };
    Q_ENUM(Persistence)

    using Environment = VevirOduzToolEnvironment;

    // A saved map younger than this is reopened rather than scanned afresh.
    static constexpr qint64 savedMapReopenSeconds = 86400;

    // A null store stands for one that could not be opened.
    VevirOduzToolViewModel(std::shared_ptr<FileInventoryStore> store, DistributionEdition edition,
                           Environment environment = {}, QObject* parent = nullptr);
    // Stops the scan (the engine's too), the reopen and the folder load.
    ~VevirOduzToolViewModel() override;

    const VevirOduzState& state() const { return state_; }
    State stateCase() const { return static_cast<State>(state_.current()); }
    QString statusMessage() const { return state_.statusText(); }
    ProgressPhase progressPhase() const;
    QString currentLocation() const;
    qint64 scannedItemCount() const;
    qint64 inaccessibleItemCount() const;
    qint64 discoveredBytes() const;
    QString failureMessage() const;

    const VevirOduzPersistenceState& persistenceState() const { return persistenceState_; }
    Persistence persistenceCase() const { return static_cast<Persistence>(persistenceState_.current); }
    QString persistenceFailureMessage() const { return persistenceState_.failureMessage.value_or(QString()); }

    const std::optional<VevirOduzVolume>& volume() const { return volume_; }
    bool hasVolume() const { return volume_.has_value(); }
    QString volumeName() const;
    DistributionEdition edition() const { return edition_; }

    const std::optional<VevirOduzMapHandle>& map() const { return shownMap_.handle(); }
    bool hasMap() const { return shownMap_.hasMap(); }
    // The root's allocated bytes; 0 without a map.
    qint64 mappedTotalBytes() const;
    // The map's folders, the root not counted.
    qint64 mappedFolderCount() const;
    const std::optional<QUuid>& loadedScanIdentifier() const { return loadedScanIdentifier_; }
    const std::optional<QDateTime>& mapStartedAt() const { return mapStartedAt_; }
    const std::optional<VevirOduzSavedMap>& savedMap() const { return savedMap_; }
    bool isReopeningSavedMap() const { return scanTask_.isReopening(); }

    VevirOduzItemListModel* entryModel() const { return entryModel_; }
    VevirOduzBreadcrumbListModel* breadcrumbModel() const { return breadcrumbModel_; }
    const QList<VevirOduzItem>& entries() const;
    QList<VevirOduzBreadcrumb> breadcrumbs() const;
    const QString& selectedDirectoryPath() const { return selectedDirectoryPath_; }
    // The folder on screen as a folder roll-up; none without a map or a record for it.
    std::optional<StorageDirectoryNode> currentFolderNode() const;
    bool hasCurrentFolderNode() const { return currentFolderNode().has_value(); }
    QString currentFolderName() const;
    // The folder's mapped size less what was removed from inside it since the map was made; once
    // the folder was read from the disk, never less than its rows add up to, and nothing when
    // the disk shows it empty or gone.
    qint64 currentFolderBytes() const;
    // What the disk said of the folder on screen; announced on its own, and with the entries
    // when they changed with it.
    VevirOduzFolderReading folderReading() const { return folderReading_; }
    bool isLoadingDirectory() const { return isLoadingDirectory_; }
    const QStringList& backPaths() const { return history_.backPaths(); }
    const QStringList& forwardPaths() const { return history_.forwardPaths(); }
    const VevirOduzDirectoryCache& directoryCache() const { return directoryCache_; }

    bool hasFullDiskAccess() const { return hasFullDiskAccess_; }
    bool presentsFullDiskAccessGuide() const { return presentsFullDiskAccessGuide_; }
    // Setting false is the guide's dismissal.
    void setPresentsFullDiskAccessGuide(bool presents);
    bool shouldScanAfterAccessIsGranted() const { return shouldScanAfterAccessIsGranted_; }

    const std::optional<QString>& operationError() const { return operationError_; }
    bool hasOperationError() const { return operationError_.has_value(); }
    QString operationErrorText() const { return operationError_.value_or(QString()); }
    const std::optional<QDateTime>& mappedAt() const { return mappedAt_; }
    QDateTime mappedAtValue() const { return mappedAt_.value_or(QDateTime()); }
    const std::optional<QDateTime>& lastMappedAt() const { return lastMappedAt_; }
    QDateTime lastMappedAtValue() const { return lastMappedAt_.value_or(QDateTime()); }
    // The model's clock, which dates the maps; the page words their age against it.
    QDateTime now() const;

    // Each time the page is shown: access read again, the volume read once, and, with no map
    // and no scan, the saved map looked up.
    Q_INVOKABLE void handleAppear();
    // The scan button: nothing while a scan or reopen runs; without Full Disk Access the guide
    // and a scan that waits for access; with no map, a saved map of the last day reopened;
    // otherwise a fresh scan.
    Q_INVOKABLE void requestScan();
    // Scans afresh; a map on screen stays browsable until the new one is there.
    Q_INVOKABLE void startScan();
    // A reopen stops at once; a scan is asked to stop and ends with the engine's answer.
    Q_INVOKABLE void cancelScan();
    Q_INVOKABLE void refreshFullDiskAccess();
    Q_INVOKABLE void openFullDiskAccessSettings();
    Q_INVOKABLE void dismissFullDiskAccessGuide();
    // The application became active: a scan waiting for access starts once access is there.
    Q_INVOKABLE void applicationBecameActive();
    // Looks up the newest saved map in the scan history; finishes once it is published.
    QFuture<void> restoreSavedMapInfo();

    // Opens the mapped folder at the path, remembering where it came from; a path the map lacks
    // (a file, a link, a folder made since the scan) does nothing.
    Q_INVOKABLE void openDirectory(const QString& relativePath);
    Q_INVOKABLE void goBack();
    Q_INVOKABLE void goForward();
    // Shows the folder of the map at the path without touching the history.
    bool showDirectory(const QString& relativePath);
    // Lists the folder on screen again: from the cache, or from the map and then the disk.
    Q_INVOKABLE void reloadCurrentFolder();
    // Another tool removed these: what the map holds at them comes off every size shown, their
    // ticks go and the folder shown is read again; a file the map and the listings at hand give
    // no size for has its folder read again. Not while items are moving. Kept in any case: a map
    // installed later whose scan began before they went loses them too.
    void forgetRemoved(const RemovedPaths& removed);
    // Back to the empty page, unless a scan or a removal runs.
    Q_INVOKABLE void startOver();

    // Ticking. The user's own files and folders can be ticked, and applications, which are
    // reviewed at once by an uninstaller of their own to find what goes with them.
    bool canSelect(const VevirOduzItem& item) const;
    // Ticks the item, or unticks it when it is ticked; nothing for an item that cannot be ticked.
    void toggleSelection(const VevirOduzItem& item);
    // Unticks everything and stops every application's review.
    Q_INVOKABLE void clearSelection();
    const SpaceMapSelection& selection() const { return selection_; }
    QStringList selectedItemIDs() const { return selection_.ids(); }
    int selectedCount() const { return static_cast<int>(selection_.items().size()); }
    // Largest first.
    const QList<VevirOduzItem>& selectedItems() const { return selection_.items(); }
    const QList<VevirOduzItem>& selectedApps() const { return selection_.applications(); }
    const QList<VevirOduzItem>& selectedFilesAndFolders() const { return selection_.filesAndFolders(); }
    // A ticked application with a ready review counts what goes with it; anything else its size.
    qint64 bytes(const VevirOduzItem& item) const { return selection_.bytes(item); }
    qint64 selectedBytes() const { return selection_.totalBytes(); }
    bool isCheckingSelectedApps() const { return selection_.isCheckingApplications(); }
    // The ticked applications, reviewed, that run now; each asks the process table again.
    QList<LFHeldApp> heldApps() const;
    RunningApplicationInstances runningApplications(const QSet<QString>& bundleIdentifiers) const;

    // The same for QML, by id: an item of the folder on screen, or one ticked before.
    Q_INVOKABLE bool canSelectItem(const QString& id) const;
    Q_INVOKABLE bool isItemSelected(const QString& id) const { return selection_.contains(id); }
    Q_INVOKABLE void toggleItem(const QString& id);
    // The review's short text, empty for an item without one.
    Q_INVOKABLE QString appCheckNote(const QString& id) const;
    Q_INVOKABLE bool isCheckingApp(const QString& id) const;

    // Removes what is ticked: applications one after another through their uninstallers, then
    // the files and folders through the trash service, each checked again on disk first; deleted
    // for good when `permanently`. `skippingOpenApps`: the applications that run now are left
    // alone. Publishes one receipt, or the error. Nothing while a removal runs. The future
    // finishes once the outcome is published.
    QFuture<void> moveSelectedItems(bool permanently, bool skippingOpenApps);
    Q_INVOKABLE void moveSelected(bool permanently, bool skippingOpenApps)
    {
        (void)moveSelectedItems(permanently, skippingOpenApps);
    }
    bool isMovingItems() const { return isMovingItems_; }
    // "Removing 120 of 4,210 items…" while the remover takes the ticked files and folders.
    const QString& removalProgressLine() const { return removalProgress_.line(); }
    const std::optional<VevirOduzMoveReceipt>& moveReceipt() const { return moveReceipt_; }
    bool hasMoveReceipt() const { return moveReceipt_.has_value(); }
    // The receipt of the latest removal that took something, kept when its notice is dismissed,
    // with its number, which grows with each such removal.
    quint64 removalSerial() const { return removalSerial_; }
    const VevirOduzMoveReceipt& lastRemoval() const { return lastRemoval_; }
    // Clears the receipt and the error together.
    Q_INVOKABLE void dismissNotice();

Q_SIGNALS:
    // A removal ended: what it truly took off the disk, for the other tools' results.
    void removedFromDisk(const corvane::RemovedPaths& removed);
    void stateChanged();
    void persistenceStateChanged();
    void volumeChanged();
    void mapChanged();
    void selectedDirectoryChanged();
    void isLoadingDirectoryChanged();
    void historyChanged();
    void hasFullDiskAccessChanged();
    void presentsFullDiskAccessGuideChanged();
    void operationErrorChanged();
    void mappedAtChanged();
    void lastMappedAtChanged();
    void selectionChanged();
    // Once for each listing that changed the folder's items, however many rows it changed.
    void entriesChanged();
    void folderReadingChanged();
    void isMovingItemsChanged();
    void removalProgressLineChanged();
    void moveReceiptChanged();
    void removalNoted();

private:
    void setState(VevirOduzState state);
    void setPersistenceState(VevirOduzPersistenceState state);
    void setVolume(std::optional<VevirOduzVolume> volume);
    void setMap(std::optional<VevirOduzMapHandle> map);
    void setSelectedDirectory(VevirOduzNodeID node, const QString& path);
    // The rows and what the disk said of their folder, announced once.
    void setEntries(const QList<VevirOduzItem>& items, VevirOduzFolderReading reading);
    // A listing that failed: the rows stay.
    void setFolderReading(VevirOduzFolderReading reading);
    void setLoadingDirectory(bool loading);
    void clearHistory();
    void setHasFullDiskAccess(bool granted);
    void setPresentsGuide(bool presents);
    void setOperationError(std::optional<QString> error);
    void setMappedAt(std::optional<QDateTime> date);
    void setLastMappedAt(std::optional<QDateTime> date);
    void updateBreadcrumbs();
    void noteRemovedFromMap(const QList<VevirOduzItem>& items) { shownMap_.noteRemoved(items); }
    // What went comes off the map on screen, its ticks go and the folder shown is read again;
    // false, with nothing done, when none of it lay in the map.
    bool noteRemovedPaths(const RemovedPaths& removed);
    // Reads each folder of the map again, by relative path with a place inside it that went,
    // and notes there what the folder lost since the map was made.
    void readFoldersAgain(const QHash<QString, QString>& folders);
    // Reads the Trash folders inside the map again: what a removal moved there shows under them,
    // and the folders above hold it again. Only the newest read is installed.
    void readTrashAgain();

    // False, with the failed state shown, when the volume cannot be read.
    bool readVolume();
    VevirOduzScanning& scanner();
    void cancelDirectoryTask();
    // One event of the scan; `done` runs once it is handled, later when its map has to be read.
    void handle(const VevirOduzScanEvent& event, const QDateTime& startedAt, std::function<void()> done);

    void openSavedMap(const VevirOduzSavedMap& saved);
    VevirOduzMapReopen::Callbacks reopenCallbacks(const VevirOduzSavedMap& saved);
    // Installs the given map, else the one in the session cache, else the saved file, else one
    // rebuilt from the session's stored folders; or reports why none could be had. `done` runs
    // once either is done, at once when no read was needed.
    void loadMap(const QUuid& scanIdentifier, const QDateTime& startedAt,
                 const std::optional<VevirOduzMapHandle>& preloadedMap, std::function<void()> done);
    void installMap(const VevirOduzMapHandle& map, const QUuid& scanIdentifier, const QDateTime& startedAt);
    // Notes the removal as heard of now and has the saved map's file lose it too.
    void noteLaterRemoval(const RemovedPaths& removed);

    std::optional<VevirOduzItem> itemForID(const QString& id) const;
    void startAppCheck(const VevirOduzItem& item);
    void forgetAppCheck(const QString& id);
    void setMovingItems(bool moving);
    void setMoveReceipt(std::optional<VevirOduzMoveReceipt> receipt);
    // The applications one after another, then the files and folders; `done` runs once all ended.
    void removeNextApp(const std::shared_ptr<SpaceMapAppRemovalRun>& run, std::function<void()> done);
    void finishAppRemoval(const std::shared_ptr<SpaceMapAppRemovalRun>& run, std::function<void()> done);
    // The file and folder step; `done` runs once it has ended, at once when it had nothing to do.
    void moveSelectedFilesAndFolders(bool permanently, std::function<void()> done);

    std::shared_ptr<FileInventoryStore> store_;
    DistributionEdition edition_;
    std::function<std::shared_ptr<VevirOduzScanning>()> makeScanner_;
    std::shared_ptr<VevirOduzScanning> scanner_;
    std::shared_ptr<const VevirOduzVolumeProviding> volumeProvider_;
    std::shared_ptr<const VevirOduzDirectoryReading> directoryReader_;
    std::shared_ptr<const FullDiskAccessChecking> fullDiskAccessChecker_;
    std::shared_ptr<FullDiskAccessSettingsOpening> settingsOpener_;
    VevirOduzSnapshotStore& snapshotStore_;
    VevirOduzTransientMapCache& mapCache_;
    Clock& clock_;
    QString homeFolder_;

    VevirOduzState state_;
    std::optional<VevirOduzVolume> volume_;
    VevirOduzShownMap shownMap_;
    VevirOduzPersistenceState persistenceState_;
    VevirOduzItemListModel* entryModel_;
    VevirOduzBreadcrumbListModel* breadcrumbModel_;
    QString selectedDirectoryPath_;
    VevirOduzNodeID selectedDirectoryID_;
    bool hasFullDiskAccess_ = false;
    bool presentsFullDiskAccessGuide_ = false;
    bool isLoadingDirectory_ = false;
    // `read`: the rows are the folder as read from the disk, not the map's sub-folders alone.
    VevirOduzFolderReading folderReading_ = VevirOduzFolderReading::pending;
    // The folder the rows shown were listed for.
    QString entriesPath_;
    // The rows shown as they were listed, before what was removed came off their sizes, and the
    // shown map's count of removals they were shown at: the same listing at the same count
    // shows the same rows.
    QList<VevirOduzItem> entriesListed_;
    quint64 entriesRemovalCount_ = 0;
    std::optional<QString> operationError_;
    std::optional<QDateTime> mappedAt_;
    std::optional<QDateTime> lastMappedAt_;
    VevirOduzFolderHistory history_;

    std::optional<QDateTime> mapStartedAt_;
    VevirOduzScanTask scanTask_;
    std::stop_source directoryTask_;
    bool shouldScanAfterAccessIsGranted_ = false;
    VevirOduzDirectoryCache directoryCache_;
    std::optional<QUuid> loadedScanIdentifier_;
    SpaceMapLaterRemovals laterRemovals_;
    quint64 trashReads_ = 0;
    SpaceMapSavedMapLowering savedMapLowering_;
    std::optional<VevirOduzSavedMap> savedMap_;

    std::shared_ptr<RecoveryVaultStore> recoveryStore_;
    std::shared_ptr<UserSelectedFileTrashService> trashService_;
    std::function<RunningApplicationInstances()> listRunningApplications_;
    std::function<std::shared_ptr<AppUninstallerViewModel>()> makeAppReview_;
    std::shared_ptr<const SpaceMapChangeCheck> changeCheck_;
    SpaceMapSelection selection_;
    // Before the file removals, which may end as the view model goes.
    RemovalProgressWatch removalProgress_{QStringLiteral("item"), QStringLiteral("items"),
                                          [this] { Q_EMIT removalProgressLineChanged(); }};
    // The file and folder step of a removal; applications go through their uninstallers.
    ToolRunLifecycle fileRemovals_;
    bool isMovingItems_ = false;
    std::optional<VevirOduzMoveReceipt> moveReceipt_;
    quint64 receiptsMade_ = 0; // a removal that made none published nothing new
    quint64 removalSerial_ = 0;
    VevirOduzMoveReceipt lastRemoval_;
};

} // namespace corvane
