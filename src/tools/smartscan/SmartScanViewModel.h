#pragma once

#include "access/AuthorizedRootStore.h"
#include "access/AuthorizedScanRoot.h"
#include "cleanup/removal/UserSelectedFileTrashResult.h"
#include "platform/foundation/AppPaths.h"
#include "platform/foundation/SystemLocations.h"
#include "tools/junk/JunkCleanupReceipt.h"
#include "tools/smartscan/SmartScanStateMachine.h"

#include <QDateTime>
#include <QFuture>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QUuid>

#include <functional>
#include <memory>
#include <optional>
#include <stop_token>

class QThreadPool;

namespace corvane {

class AuthorizedRootListModel;
class DiskWorkCoordinator;
class FileInventoryStore;
class JunkCleanupService;
class MacHealthModel;
class PermissionService;
class ScanService;

// The one view model behind the Smart Scan and Developer Files pages: the folders the app may
// scan, the start of every scan, the run of a developer scan by one service, and the state both
// pages show. Every change of state goes through its state machine. A scan is known by its
// generation: events of a scan that is no longer current change nothing. GUI thread.
class SmartScanViewModel : public QObject {
    Q_OBJECT
    Q_PROPERTY(State state READ stateCase NOTIFY stateChanged)
    Q_PROPERTY(corvane::AuthorizedRootListModel* authorizedRoots READ authorizedRootModel CONSTANT)
    // The display name of the folder the current or last scan looks at.
    Q_PROPERTY(QString scanOriginName READ scanOriginName NOTIFY scanOriginChanged)
    Q_PROPERTY(ScanKind scanKind READ scanKind NOTIFY scanKindChanged)

public:
    // The cases of the state, named and ordered as SmartScanState's.
    enum class State {
        idle,
        preparing,
        scanningAll,
        scanning,
        paused,
        scanComplete,
        reviewing,
        verifying,
        optimizationComplete,
        completed,
        completedLimited,
        cancelled,
        failed,
    };
    Q_ENUM(State)

    // Which page's kind of scan was started last.
    enum class ScanKind {
        developerCleanup,
        smartScan,
    };
    Q_ENUM(ScanKind)

    // What the current or last scan looks at: an authorized folder, by its display name.
    struct ScanOrigin {
        QString authorizedFolder;

        bool operator==(const ScanOrigin&) const = default;
    };

    // Totals of the leftover removal of the clean in progress.
    struct PendingLeftovers {
        qint64 bytes = 0;
        qint64 count = 0;

        bool operator==(const PendingLeftovers&) const = default;
    };

    // Runs a unified Smart Scan for the generation that runSmartScan has just begun with the
    // service.
    using UnifiedRun = std::function<void(SmartScanViewModel& viewModel, const std::shared_ptr<ScanService>& service,
                                          const QUuid& generation)>;

    // What the view model takes from its surroundings beyond its three services; every field
    // left empty takes the application's own.
    struct Environment {
        DiskWorkCoordinator* diskWork = nullptr; // the application's turn; must outlive the view model
        std::optional<AppPaths> paths; // where the home folder is
        std::optional<SystemLocations> system; // where the applications folder is
        std::function<QDateTime()> now; // when built-in roots are added
        std::shared_ptr<JunkCleanupService> junkService; // a service of its own with the default configuration
        // Until the unified run lands, a Smart Scan ends at once without a result.
        UnifiedRun unifiedRun;
    };

    static QString initialScanOriginName(); // "Your Mac"
    static constexpr qint64 minimumPersistedFileSize = 50'000'000; // of a developer scan of a chosen folder

    // Loads the stored roots and appends the built-in ones they lack; nothing is saved.
    SmartScanViewModel(std::shared_ptr<PermissionService> permissionService, AuthorizedRootStore rootStore,
                       std::shared_ptr<FileInventoryStore> inventoryStore, Environment environment,
                       QObject* parent = nullptr);
    // A running scan is cancelled.
    ~SmartScanViewModel() override;

    const SmartScanState& state() const { return state_; }
    State stateCase() const { return static_cast<State>(state_.current()); }
    const QList<AuthorizedScanRoot>& authorizedRoots() const { return authorizedRoots_; }
    AuthorizedRootListModel* authorizedRootModel() const { return authorizedRootModel_; }
    const ScanOrigin& scanOrigin() const { return scanOrigin_; }
    QString scanOriginName() const { return scanOrigin_.authorizedFolder; }
    ScanKind scanKind() const { return scanKind_; }

    const std::shared_ptr<PermissionService>& permissionService() const { return permissionService_; }
    const AuthorizedRootStore& rootStore() const { return rootStore_; }
    const std::shared_ptr<FileInventoryStore>& inventoryStore() const { return inventoryStore_; }
    const std::shared_ptr<ScanService>& activeService() const { return activeService_; }
    const std::optional<AuthorizedScanRoot>& activeRoot() const { return activeRoot_; }
    bool hasScanTask() const { return scanTask_.has_value(); }
    const std::optional<QUuid>& scanGeneration() const { return scanGeneration_; }
    const std::optional<JunkCleanupReceipt>& pendingJunkReceipt() const { return pendingJunkReceipt_; }
    qint64 pendingFolderFreedBytes() const { return pendingFolderFreedBytes_; }
    // The Smart Scan page's developer-cache step adds what it freed.
    void setPendingFolderFreedBytes(qint64 bytes) { pendingFolderFreedBytes_ = bytes; }
    const std::optional<UserSelectedFileTrashResult>& pendingTrashResult() const { return pendingTrashResult_; }
    const PendingLeftovers& pendingLeftovers() const { return pendingLeftovers_; }
    qsizetype liveModuleCount() const { return liveModules_.size(); }
    const QSet<QString>& leftOutCategories() const { return leftOutCategories_; }
    const std::shared_ptr<JunkCleanupService>& junkService() const { return junkService_; }
    MacHealthModel* macHealth() const;
    // Set by the root view once the application's model is at hand; only held here.
    void setMacHealth(MacHealthModel* model);

    // Shows the folder picker; finishes with the chosen root after adding it (a root with the
    // same bookmark is replaced, the list sorted by name and saved), with none when the user
    // cancelled, or with the picker's error, changing nothing.
    QFuture<std::optional<AuthorizedScanRoot>> chooseFolder();

    // The unified Smart Scan of the home folder.
    Q_INVOKABLE void startSmartScan();
    // The Developer Files scan of the home folder.
    Q_INVOKABLE void startHomeDeveloperScan();
    // The targeted scan for the home root, the full scan of any other folder.
    void startDeveloperScan(const AuthorizedScanRoot& root);
    // The last kind of scan again; before any, a developer scan of the home folder.
    Q_INVOKABLE void startScan();
    Q_INVOKABLE void pause();
    Q_INVOKABLE void resume();
    // Stops any scan without waiting for it and goes back to idle.
    Q_INVOKABLE void reset();

    // The common start of every scan: stops the one before, makes the service active, begins a
    // new generation and shows preparing. Returns the new generation.
    QUuid beginScan(const std::shared_ptr<ScanService>& service, const QString& rootName, ScanKind kind);
    // Begins a developer scan and runs it: it waits in line for the disk-work turn, then turns
    // each event of the service into an action, until the service closes its stream.
    void runDeveloperScan(const std::shared_ptr<ScanService>& service, const QString& rootName);
    // Begins a Smart Scan and hands it to the unified run.
    void runSmartScan(const std::shared_ptr<ScanService>& service, const QString& rootName);

Q_SIGNALS:
    void stateChanged();
    void authorizedRootsChanged();
    void scanOriginChanged();
    void scanKindChanged();

private:
    class DeveloperScanRun;

    // What a running unified scan knows of one module.
    struct LiveModule {
        QList<ScanFinding> findings;
        double fraction = 0;
        QString detail;
        bool isDone = false;
    };

    // Sends the action and publishes the state the machine then holds.
    void send(SmartScanStateMachine::Action action);
    bool isCurrent(const QUuid& generation) const;
    // Forgets the scan that just ended: its generation, task and service.
    void clearScan();
    void setScanOrigin(ScanOrigin origin);
    void setScanKind(ScanKind kind);
    void setAuthorizedRoots(QList<AuthorizedScanRoot> roots);
    void addRoot(const AuthorizedScanRoot& root);
    // The stored home root, or a fresh one that is neither listed nor saved.
    AuthorizedScanRoot homeRoot() const;
    AuthorizedScanRoot freshHomeRoot() const;
    AuthorizedScanRoot builtInApplicationsRoot() const;
    QDateTime now() const;
    void endUnifiedScanWithoutResult(const QUuid& generation);

    SmartScanState state_;
    QList<AuthorizedScanRoot> authorizedRoots_;
    AuthorizedRootListModel* authorizedRootModel_;
    ScanOrigin scanOrigin_{initialScanOriginName()};
    ScanKind scanKind_ = ScanKind::developerCleanup;
    SmartScanStateMachine machine_;
    std::shared_ptr<PermissionService> permissionService_;
    AuthorizedRootStore rootStore_;
    std::shared_ptr<FileInventoryStore> inventoryStore_;
    std::shared_ptr<ScanService> activeService_;
    std::optional<AuthorizedScanRoot> activeRoot_;
    std::optional<std::stop_source> scanTask_; // stopping it cancels the scan's run
    std::optional<QUuid> scanGeneration_;
    std::optional<JunkCleanupReceipt> pendingJunkReceipt_;
    qint64 pendingFolderFreedBytes_ = 0;
    std::optional<UserSelectedFileTrashResult> pendingTrashResult_;
    PendingLeftovers pendingLeftovers_;
    QHash<QString, LiveModule> liveModules_;
    QSet<QString> leftOutCategories_;
    std::shared_ptr<JunkCleanupService> junkService_;
    QPointer<MacHealthModel> macHealth_;

    DiskWorkCoordinator& diskWork_;
    Environment environment_;
    // Reads the events of developer scans; each run blocks one thread while it waits for its
    // next event, until its task is cancelled.
    std::unique_ptr<QThreadPool> eventReaders_;
};

} // namespace corvane
