#pragma once

#include "access/AuthorizedRootStore.h"
#include "access/AuthorizedScanRoot.h"
#include "cleanup/removal/UserSelectedFileTrashResult.h"
#include "platform/apps/RunningApplicationInstance.h"
#include "platform/foundation/AppPaths.h"
#include "platform/foundation/SystemLocations.h"
#include "tools/junk/JunkCleanupReceipt.h"
#include "tools/leftovers/ApplicationLeftoverScanService.h"
#include "tools/lifecycle/RemovedPaths.h"
#include "tools/lifecycle/ToolRunLifecycle.h"
#include "tools/smartscan/SmartCleanFixOutcome.h"
#include "tools/smartscan/SmartScanStateMachine.h"
#include "tools/smartscan/chatmedia/ChatMediaCleaner.h"
#include "tools/smartscan/trashfinds/TrashFindsScanner.h"
#include "tools/updates/InstalledAppUpdateCheck.h"
#include "ui/remove/LFRemovalMethod.h"

#include <QDateTime>
#include <QFuture>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QUuid>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <stop_token>

class QThreadPool;

namespace corvane {

class AuthorizedRootListModel;
class Clock;
class DiskWorkCoordinator;
class DiskWorkTurn;
class FileInventoryStore;
class JunkCleanupService;
class MacHealthModel;
class OptionalTools;
class PermissionService;
class ScanService;
class SerialQueue;
class UserDefaults;
struct JunkCleanupScanProgress;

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
    // From the first cleaning step of a Smart Scan clean to its completion.
    Q_PROPERTY(bool isCleaning READ isCleaning NOTIFY isCleaningChanged)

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
        qint64 goneCount = 0; // ticked places found already gone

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
        // The bundle of the installed application with the identifier; by default the one the
        // application folders of `system` and of the home folder hold.
        std::function<std::optional<QString>(const QString& bundleIdentifier)> applicationBundlePath;
        // The current user's running application instances; this machine's by default.
        std::function<RunningApplicationInstances()> runningApplications;
        AppLeftoverScan leftoverScan; // the App leftovers engine's by default
        AppLeftoverRemover leftoverRemover; // the App leftovers engine's by default
        // The cleaning steps' engines, each the production one by default. They block and run
        // off the GUI thread.
        // The junk engine's scan of one owner's items.
        std::function<JunkCleanupScanResult(const QString& owner, std::stop_token stop)> junkRescan;
        // The junk engine's clean, which takes its own disk-work turn.
        std::function<JunkCleanupReceipt(const QList<JunkCleanupItem>& items)> junkClean;
        // Telegram's media of the ages, listed afresh under the home folder now.
        std::function<ChatMediaCleaner::Receipt(const QSet<ChatMediaAge>& ages, ChatMediaCleaner::Blocking blocking)>
            chatMediaClean;
        std::function<std::optional<UserSelectedFileTrashResult>(const QList<TrashFind>& finds, LFRemovalMethod method)>
            trashFindRemover;
        // The unified Smart Scan's module engines, each the production one by default. They
        // block and run side by side on workers of the view model's own.
        // The full junk scan of the view model's junk service, reporting as it goes.
        std::function<JunkCleanupScanResult(const std::function<void(const JunkCleanupScanProgress&)>& progress,
                                            std::stop_token stop)>
            junkScan;
        std::function<TrashFindsScanner::Output(const QString& home, const QDateTime& now)> trashFindsScan;
        std::function<QList<ScanFinding>(const QString& home, const QDateTime& now)> chatMediaScan;
        InstalledAppUpdateCheck updateCheck;
        Clock* clock =
            nullptr; // times the update check's race; the system clock by default; must outlive the view model
        // Where a completed Smart Scan leaves its size and date for the nudges; none keeps them nowhere.
        UserDefaults* defaults = nullptr;
    };

    // The installed application that an owner identifier belongs to.
    struct InstalledApplication {
        QString bundleIdentifier;
        QString name;

        bool operator==(const InstalledApplication&) const = default;
    };

    static QString initialScanOriginName(); // "Your Mac"
    static constexpr qint64 minimumPersistedFileSize = 50'000'000; // of a developer scan of a chosen folder
    // A chat app or an open app must hold more than this for a finding of its own.
    static constexpr qint64 appFindingFloor = 999'999;
    // An open app holding less than this is not ticked by default: its quit costs the user more.
    static constexpr qint64 heldAppTickFloor = 50'000'000;
    static QString liveExplanation(); // "Still looking…"
    // The modules of a unified Smart Scan that keep a live record, in the order their details
    // and findings are shown.
    static const QStringList& liveModuleKeys();
    // The places a Smart Scan leaves out while the Developer Files tool is hidden.
    static const QSet<QString>& developerOnlyCategories();
    // The longest the update check may take before the scan goes on without it.
    static constexpr std::chrono::seconds updateCheckLimit{5};
    // Mac Health is checked again when its last check is older than this.
    static constexpr double healthCheckMaximumAgeSeconds = 900;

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
    bool isCleaning() const { return isCleaning_; }
    // The home folder the scans look at; the results desk shows paths inside it from "~".
    QString homePath() const { return paths().home(); }

    const std::shared_ptr<PermissionService>& permissionService() const { return permissionService_; }
    const AuthorizedRootStore& rootStore() const { return rootStore_; }
    const std::shared_ptr<FileInventoryStore>& inventoryStore() const { return inventoryStore_; }
    const std::shared_ptr<ScanService>& activeService() const { return activeService_; }
    const std::optional<AuthorizedScanRoot>& activeRoot() const { return activeRoot_; }
    bool hasScanTask() const { return scans_.isRunning(); }
    const std::optional<QUuid>& scanGeneration() const { return scanGeneration_; }
    const std::optional<JunkCleanupReceipt>& pendingJunkReceipt() const { return pendingJunkReceipt_; }
    qint64 pendingFolderFreedBytes() const { return pendingFolderFreedBytes_; }
    // The Smart Scan page's developer-cache step adds what it freed.
    void setPendingFolderFreedBytes(qint64 bytes) { pendingFolderFreedBytes_ = bytes; }
    // A Developer Files clean of cache folders cleaned these places and freed these bytes; the
    // latest one is kept with its number, which grows with each. Its verified cleanup is
    // reported on its own.
    void noteDeveloperFolderClean(int cleanedPlaces, qint64 freedBytes);
    quint64 developerFolderCleanSerial() const { return developerFolderCleanSerial_; }
    int developerFolderCleanPlaces() const { return developerFolderCleanPlaces_; }
    qint64 developerFolderCleanBytes() const { return developerFolderCleanBytes_; }
    // Changes whenever a clean's totals are forgotten; a step that ends under another one
    // counts nowhere.
    quint64 cleanGeneration() const { return cleanGeneration_; }
    const std::optional<UserSelectedFileTrashResult>& pendingTrashResult() const { return pendingTrashResult_; }
    const PendingLeftovers& pendingLeftovers() const { return pendingLeftovers_; }
    qsizetype liveModuleCount() const { return liveModules_.size(); }
    const QSet<QString>& leftOutCategories() const { return leftOutCategories_; }
    const std::shared_ptr<JunkCleanupService>& junkService() const { return junkService_; }
    MacHealthModel* macHealth() const;
    // Set by the root view once the application's model is at hand; only held here.
    void setMacHealth(MacHealthModel* model);
    // Decides whether a Smart Scan leaves the developer places out; without it nothing is left out.
    void setOptionalTools(OptionalTools* tools);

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
    // Takes what a clean removed, named by its places below the scan root, out of the result
    // shown, so no page offers it again, and announces them.
    // Folders emptied of everything leave the result as the removed do, announced as emptied.
    void forgetRemovedParts(const QSet<QString>& removedPrefixes, const QSet<QString>& emptiedPrefixes = {});
    // What a clean this scan's pages ran truly took off the disk, announced to every other tool.
    void announceRemoved(const RemovedPaths& removed);
    // Another tool removed these: the report or result shown lets go of every finding and part
    // at or below them, with their bytes, counts and ticks. Not while a clean reads the plan.
    void forgetRemoved(const RemovedPaths& removed);
    // What the report would be without them; none when it holds nothing of them. `goneParts` gets
    // the keys of the parts that went.
    std::optional<SmartScanReport> reportWithout(const SmartScanReport& report, const RemovedPaths& removed,
                                                 QSet<QString>& goneParts) const;
    // The report of the unified run of the generation; dropped once that scan is not current.
    void completeUnifiedScan(const QUuid& generation, SmartScanReport report);

    // The review of a finished Smart Scan and its clean. Each acts only while reviewing, but
    // beginReview, which acts only on a finished report; otherwise each does nothing and gives
    // its empty result. Steps of a clean that a reset or a new review overtook count nowhere.

    // Opens the review with the low-risk findings that open no other tool ticked.
    Q_INVOKABLE void beginReview();
    // Ticks or unticks a finding whole; an identifier no finding carries, or whose finding
    // opens another tool, changes nothing and publishes nothing.
    Q_INVOKABLE void toggle(const QString& identifier);
    void togglePart(const QString& partKey, const QString& identifier, const SmartScanPlan::PartBytes& parts);
    // Ticks or unticks the tickable identifiers of a folder whole; publishes the plan even when
    // none of them is tickable.
    void setSelection(const QSet<QString>& identifiers, bool selected);

    // The cleaning steps, called one after the other; each result arrives on the GUI thread.
    // The junk of the ticked categories and chat apps, with the junk of the held apps that
    // quit for this clean, each scanned again in its own disk-work turn; none when nothing
    // was picked.
    QFuture<std::optional<JunkCleanupReceipt>> cleanJunk(const QStringList& quitApplications);
    // The ticked ages of Telegram's media; blocked while Telegram runs. None when no age is
    // ticked.
    QFuture<std::optional<ChatMediaCleaner::Receipt>> cleanChatMedia();
    // The ticked trash finds; the bytes moved or deleted. A later call replaces the result.
    QFuture<qint64> removeTrashFinds(bool permanently);
    // The ticked leftover items; the bytes removed, 0 when the removal failed.
    QFuture<qint64> removeLeftovers(bool permanently);
    // Verifies and completes the clean with what the steps gathered and what each planned quick
    // fix came to, then forgets it.
    void completeOptimization(const std::optional<CleanupExecutionResult>& cleanup,
                              const std::optional<QString>& cleanupFailure,
                              const QList<SmartCleanFixOutcome>& quickFixes = {});

    // The common start of every scan: stops the one before, makes the service active, begins a
    // new generation and shows preparing. Returns the new generation.
    QUuid beginScan(const std::shared_ptr<ScanService>& service, const QString& rootName, ScanKind kind);
    // Begins a developer scan and runs it: it waits in line for the disk-work turn, then turns
    // each event of the service into an action, until the service closes its stream.
    void runDeveloperScan(const std::shared_ptr<ScanService>& service, const QString& rootName);
    // Begins a Smart Scan and hands it to the unified run: one disk-work turn for seven modules
    // side by side, live progress as they report, and the report once the last has ended.
    void runSmartScan(const std::shared_ptr<ScanService>& service, const QString& rootName);

    // The live records of a unified run; each acts only while the generation is current.
    // Publishes the progress of every live record together.
    void publishUnifiedProgress(const QUuid& generation);
    // Marks the module done with its final findings.
    void finishLiveModule(const QString& key, QList<ScanFinding> findings, const QUuid& generation);
    void applyDeveloperProgress(const ScanProgress& progress, const QUuid& generation);
    void applyJunkProgress(const JunkCleanupScanProgress& progress, const QUuid& generation);
    // The App Leftovers findings a Smart Scan keeps: the data of apps that are gone, well
    // evidenced, not shared and of low or medium risk.
    static bool keepsLeftover(const AppLeftoverFinding& finding);

    // The findings Smart Scan makes of its modules' results. None keeps state or fails.

    // The junk module's findings: one per Smart Scan junk category that holds bytes beyond its
    // chat apps' items, in category order, then the chat-app findings, then the held-app ones.
    QList<ScanFinding> junkFindings(const JunkCleanupScanResult& result) const;
    // One finding per chat app whose cleanable junk takes a million bytes or more, largest first.
    static QList<ScanFinding> chatAppFindings(const JunkCleanupScanResult& result);
    static ScanFinding chatAppFinding(const QString& bundleIdentifier, qint64 bytes, qint64 itemCount);
    // The leftovers of one app that is gone.
    static ScanFinding leftoverFinding(const AppLeftoverFinding& finding);
    // The placeholder of a module that is still running; it never reaches a report.
    static ScanFinding liveFinding(const QString& title, qint64 bytes);
    // The developer places System Junk reports too.
    static const QSet<QString>& junkOverlapCategories();
    // The findings without those placed where System Junk reports, order kept.
    static QList<ScanFinding> removingJunkOverlap(const QList<ScanFinding>& findings);

    // Held apps: junk that cannot go while the app that owns it is open.

    // One finding per app whose blocked junk takes a million bytes or more, largest first; the
    // owners that resolve to one installed app add up into its finding.
    QList<ScanFinding> heldAppFindings(const JunkCleanupScanResult& result) const;
    // The installed app with the owner's identifier or the longest dotted prefix of it that has
    // two parts or more; none when no such prefix is installed.
    std::optional<InstalledApplication> installedApplication(const QString& owner) const;
    // The running instances that belong to the app, in process order, without ended ones and
    // without this program itself.
    RunningApplicationInstances runningApplications(const QString& owning) const;

    // The App leftovers engine's scan and removal, as the view model was given them.
    const AppLeftoverScan& leftoverScan() const { return environment_.leftoverScan; }
    const AppLeftoverRemover& leftoverRemover() const { return environment_.leftoverRemover; }

Q_SIGNALS:
    void stateChanged();
    void authorizedRootsChanged();
    void scanOriginChanged();
    void scanKindChanged();
    void isCleaningChanged();
    // A clean step ended: what it truly took off the disk, for the other tools' results.
    void removedFromDisk(const corvane::RemovedPaths& removed);
    void developerFolderCleanNoted();

private:
    class DeveloperScanRun;
    class UnifiedScanRun;
    struct ModuleOutcome;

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
    AppPaths paths() const;
    SystemLocations system() const;
    QDateTime now() const;
    // The production unified run of the generation just begun.
    void startUnifiedRun(const std::shared_ptr<ScanService>& service, const QUuid& generation);
    const SmartScanPlan* reviewedPlan() const;
    void publishPlan(SmartScanPlan plan);
    void setCleaning(bool cleaning);
    // Forgets what earlier cleaning steps gathered; their late results count nowhere.
    void forgetClean();
    // Runs `work` on a cleaning worker, then `onGuiThread` with its result on the GUI thread
    // while the view model lives.
    template <typename T>
    QFuture<T> runCleaningStep(std::function<T(std::stop_token)> work, std::function<T(T)> onGuiThread);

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
    std::optional<QUuid> scanGeneration_;
    std::optional<JunkCleanupReceipt> pendingJunkReceipt_;
    qint64 pendingFolderFreedBytes_ = 0;
    quint64 developerFolderCleanSerial_ = 0;
    int developerFolderCleanPlaces_ = 0;
    qint64 developerFolderCleanBytes_ = 0;
    std::optional<UserSelectedFileTrashResult> pendingTrashResult_;
    PendingLeftovers pendingLeftovers_;
    QHash<QString, LiveModule> liveModules_;
    QSet<QString> leftOutCategories_;
    std::shared_ptr<JunkCleanupService> junkService_;
    QPointer<MacHealthModel> macHealth_;
    QPointer<OptionalTools> optionalTools_;
    bool isCleaning_ = false;
    quint64 cleanGeneration_ = 0; // a step's result counts only while this is unchanged
    std::stop_source cleaningStop_; // stopped when the view model goes

    DiskWorkCoordinator& diskWork_;
    Environment environment_;
    std::unique_ptr<QThreadPool> cleaningWorkers_;
    // Runs the blocking modules of unified scans, all of a run at once.
    std::unique_ptr<QThreadPool> moduleWorkers_;
    // Times the update check's race on the clock.
    std::unique_ptr<SerialQueue> moduleDelays_;
    // The runs of developer and Smart Scans, each in its own disk-work turn; gone first, so a
    // run still going is stopped before the modules' workers are waited for.
    ToolRunLifecycle scans_;
};

} // namespace corvane
