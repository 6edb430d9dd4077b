#pragma once

#include "platform/apps/RunningApplicationInstance.h"
#include "tools/junk/JunkCleanupReceipt.h"
#include "tools/junk/JunkCleanupScanResult.h"
#include "tools/junk/JunkCleanupSelectionSnapshot.h"
#include "tools/junk/JunkCleanupService.h"
#include "tools/junk/JunkCleanupState.h"
#include "tools/junk/JunkScannedResult.h"
#include "tools/lifecycle/RemovedPaths.h"
#include "tools/lifecycle/TickSet.h"
#include "tools/lifecycle/ToolRunLifecycle.h"
#include "ui/remove/LFHeldApp.h"

#include <QDateTime>
#include <QFuture>
#include <QHash>
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>
#include <QUrl>

#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <stop_token>
#include <utility>

namespace corvane {

class DiskWorkCoordinator;
class JunkCategoryListModel;
class JunkGroupListModel;
class UserDefaults;

// The one model behind the System Junk page. It scans through the junk engine inside the
// disk-work turn, keeps the last result and the user's ticks (a set of item identifiers from which
// the selection snapshot is rebuilt whole), cleans what was ticked, and tracks the groups that
// running applications hold so that the page can offer to quit those applications and clean what
// they held. It remembers the size and date of the last completed scan. Its background work holds
// it weakly: what arrives after it is gone is dropped. It never touches the disk itself. GUI thread.
class JunkCleanupViewModel : public QObject {
    Q_OBJECT
    Q_MOC_INCLUDE("tools/junk/JunkCategoryListModel.h")
    Q_MOC_INCLUDE("tools/junk/JunkGroupListModel.h")
    Q_PROPERTY(State state READ stateCase NOTIFY stateChanged)
    // scanning: the latest report.
    Q_PROPERTY(double scanFraction READ scanFraction NOTIFY stateChanged)
    Q_PROPERTY(QString currentLocation READ currentLocation NOTIFY stateChanged)
    Q_PROPERTY(qint64 inspectedItemCount READ inspectedItemCount NOTIFY stateChanged)
    Q_PROPERTY(qint64 foundBytes READ foundBytes NOTIFY stateChanged)
    // cleaning: the latest report, and the bytes handed to the clean.
    Q_PROPERTY(qint64 completedItemCount READ completedItemCount NOTIFY stateChanged)
    Q_PROPERTY(qint64 totalItemCount READ totalItemCount NOTIFY stateChanged)
    Q_PROPERTY(QString currentItemName READ currentItemName NOTIFY stateChanged)
    Q_PROPERTY(qint64 cleanedBytes READ cleanedBytes NOTIFY stateChanged)
    Q_PROPERTY(qint64 cleaningTotalBytes READ cleaningTotalBytes NOTIFY stateChanged)
    // completed: the receipt. The free space figures are shown only when both were read.
    Q_PROPERTY(qint64 freedBytes READ freedBytes NOTIFY stateChanged)
    Q_PROPERTY(qint64 deletedCount READ deletedCount NOTIFY stateChanged)
    Q_PROPERTY(qint64 skippedCount READ skippedCount NOTIFY stateChanged)
    Q_PROPERTY(qint64 failedCount READ failedCount NOTIFY stateChanged)
    Q_PROPERTY(bool knowsFreeSpace READ knowsFreeSpace NOTIFY stateChanged)
    Q_PROPERTY(qint64 freeBefore READ freeBefore NOTIFY stateChanged)
    Q_PROPERTY(qint64 freeAfter READ freeAfter NOTIFY stateChanged)
    // failed: the sentence for the user.
    Q_PROPERTY(QString failureMessage READ failureMessage NOTIFY stateChanged)

    // The result and what is ticked of it.
    Q_PROPERTY(bool hasResult READ hasResult NOTIFY resultChanged)
    Q_PROPERTY(qint64 resultItemCount READ resultItemCount NOTIFY resultChanged)
    Q_PROPERTY(qint64 resultBytes READ resultBytes NOTIFY resultChanged)
    Q_PROPERTY(corvane::JunkCategoryListModel* categories READ categoryModel CONSTANT)
    Q_PROPERTY(corvane::JunkGroupListModel* groups READ groupModel CONSTANT)
    Q_PROPERTY(qint64 selectedBytes READ selectedBytes NOTIFY selectionChanged)
    Q_PROPERTY(int selectedItemCount READ selectedItemCount NOTIFY selectionChanged)
    Q_PROPERTY(int tickedCategoryCount READ tickedCategoryCount NOTIFY selectionChanged)
    Q_PROPERTY(qint64 quitTickedBytes READ quitTickedBytes NOTIFY selectionChanged)
    Q_PROPERTY(qint64 openApplicationBytes READ openApplicationBytes NOTIFY selectionChanged)
    Q_PROPERTY(qint64 lookOnlyBytes READ lookOnlyBytes NOTIFY selectionChanged)
    Q_PROPERTY(bool selectionWasEdited READ selectionWasEdited NOTIFY selectionChanged)
    // A folder handed over by another tool; the results view sets it back once it opened it.
    Q_PROPERTY(QUrl pendingFocus READ pendingFocus WRITE setPendingFocus NOTIFY pendingFocusChanged)

public:
    // The cases of JunkCleanupState, in its order.
    enum class State { idle, ready, scanning, cleaning, completed, failed };
    Q_ENUM(State)
    // How much of a category or group is ticked: an unticked, mixed or ticked box.
    enum class SelectionState { none, some, all };
    Q_ENUM(SelectionState)
    // JunkCleanupCategory's cases, in its order.
    enum class Category {
        applicationCaches,
        browserCaches,
        developerCaches,
        systemCaches,
        oldLogs,
        systemLogs,
        crashReports,
        brokenLoginItems,
        languageFiles,
        universalBinaries,
        trash,
        xcodeSimulatorRuntimes,
        xcodeArchives,
        xcodeDeviceSupport,
        xcodeDerivedData,
        xcodeCaches,
    };
    Q_ENUM(Category)

    // A held group's owner is pre-ticked for quitting when it holds at least this much in the
    // categories that rebuild themselves.
    static constexpr qint64 preTickedHeldBytes = 50'000'000;

    // The engine's two operations, run on a background thread; each may be replaced in tests.
    using RunScan = std::function<JunkCleanupScanResult(const std::optional<QString>& onlyOwner,
                                                        const JunkCleanupService::ScanProgressHandler& progress,
                                                        std::stop_token stop)>;
    using RunClean = std::function<JunkCleanupReceipt(const QList<JunkCleanupItem>& items,
                                                      const JunkCleanupService::CleanProgressHandler& progress,
                                                      std::stop_token stop)>;

    // What the view model is built with; every field left empty takes the application's own.
    struct Environment {
        std::shared_ptr<const JunkCleanupService> service; // one with every default
        UserDefaults* defaults = nullptr; // UserDefaults::standard(); must outlive the view model
        DiskWorkCoordinator* diskWork = nullptr; // DiskWorkCoordinator::shared()
        RunScan scan; // the service's scan
        RunClean clean; // the service's clean, which takes the disk-work turn itself
        std::function<RunningApplicationInstances()> runningApplications; // this user's, in process order
        std::function<void(const QList<QUrl>&)> reopenApplications; // LFAppQuitter's
        std::function<QDateTime()> now;
        std::optional<QString> ownBundleIdentifier; // this application's
    };

    JunkCleanupViewModel(); // the application's own
    explicit JunkCleanupViewModel(Environment environment, QObject* parent = nullptr);
    // Both tasks are stopped; nothing of them arrives afterwards.
    ~JunkCleanupViewModel() override;

    // Where the last completed scan is remembered.
    static QString lastScanBytesKey() { return QStringLiteral("junk.lastScan.bytes"); }
    static QString lastScanDateKey() { return QStringLiteral("junk.lastScan.date"); }
    // The start page's tag: "2.5 GB · just now", or "never checked".
    static QString lastScanSummary(const QDateTime& now, const UserDefaults& defaults);
    // The same from this view model's defaults, now.
    Q_INVOKABLE QString lastScanSummary() const;
    // The same scan made elsewhere (Smart Scan's junk module) at `at`, which found `found`;
    // one no later than the remembered scan changes nothing. What later leaves the disk of it
    // lowers the tag as this model's own result does.
    void noteScanned(const JunkCleanupScanResult& found, const QDateTime& at);

    const JunkCleanupState& state() const { return state_; }
    State stateCase() const { return static_cast<State>(state_.current()); }
    bool isBusy() const;
    const std::optional<JunkCleanupScanResult>& result() const { return result_; }
    const JunkCleanupSelectionSnapshot& selectionSnapshot() const { return snapshot_; }
    const QSet<QString>& selectedItemIdentifiers() const { return selected_.identifiers(); }
    const QHash<QString, QString>& runningBlockers() const { return runningBlockers_; }
    const QSet<QString>& quitGroupIDs() const { return quitGroupIDs_; }
    const QList<QUrl>& reopenAfterCleaning() const { return reopenAfterCleaning_; }
    const JunkCleanupService& service() const { return *service_; }
    UserDefaults& defaults() const { return defaults_; }

    double scanFraction() const;
    QString currentLocation() const;
    qint64 inspectedItemCount() const;
    qint64 foundBytes() const;
    qint64 completedItemCount() const;
    qint64 totalItemCount() const;
    QString currentItemName() const;
    qint64 cleanedBytes() const;
    qint64 cleaningTotalBytes() const { return cleaningTotalBytes_; }
    qint64 freedBytes() const;
    qint64 deletedCount() const;
    qint64 skippedCount() const;
    qint64 failedCount() const;
    bool knowsFreeSpace() const;
    qint64 freeBefore() const;
    qint64 freeAfter() const;
    QString failureMessage() const;
    bool hasResult() const { return result_.has_value(); }
    qint64 resultItemCount() const { return result_ ? result_->itemCount : 0; }
    qint64 resultBytes() const { return result_ ? result_->reclaimableBytes : 0; }
    JunkCategoryListModel* categoryModel() const { return categoryModel_; }
    JunkGroupListModel* groupModel() const { return groupModel_; }
    qint64 selectedBytes() const { return snapshot_.totalBytes; }
    int selectedItemCount() const { return static_cast<int>(snapshot_.items.size()); }
    qint64 openApplicationBytes() const { return openApplicationBytes_; }
    qint64 lookOnlyBytes() const { return lookOnlyBytes_; }
    bool selectionWasEdited() const { return selectionWasEdited_; }
    const QUrl& pendingFocus() const { return pendingFocus_; }
    void setPendingFocus(const QUrl& url);

    // The lifecycle.

    // A new scan from any state: whatever ran is stopped and every tick forgotten.
    Q_INVOKABLE void startScan();
    // Stops the scan (back to idle at once) or the clean (which still ends in its receipt).
    Q_INVOKABLE void cancel();
    // Back to the start page, forgetting the result; not while scanning or cleaning.
    Q_INVOKABLE void startOver();
    Q_INVOKABLE void returnToResults();
    // As startOver() when a result is kept and nothing runs, keeping whether ticks were edited.
    Q_INVOKABLE void releaseResults();
    // A folder handed over by another tool: shown in the results, scanning first when needed.
    Q_INVOKABLE void focusOn(const QUrl& folder);

    // The ticks; none of them works while scanning or cleaning.

    Q_INVOKABLE void setCategory(corvane::JunkCleanupViewModel::Category category, bool selected);
    void setCategory(JunkCleanupCategory category, bool selected);
    Q_INVOKABLE void toggleGroup(const QString& groupId);
    void toggleGroup(const JunkCleanupGroup& group);
    Q_INVOKABLE void toggleItem(const QString& itemId);
    void toggleItem(const JunkCleanupItem& item);
    SelectionState selectionState(JunkCleanupCategory category) const;
    SelectionState selectionState(const QList<JunkCleanupItem>& items) const;

    // The clean. Only items still ticked, cleanable and identical in the result are removed,
    // each once; nothing happens when none is left.
    void clean(const QList<JunkCleanupItem>& items);

    // Held applications.

    QSet<QString> blockedGroupIDs() const;
    // The groups of the category result whose identifier is in `blocked`, in order.
    static QList<JunkCleanupGroup> heldGroups(const JunkCleanupCategoryResult& category, const QSet<QString>& blocked);
    // The owner of the group's first held item's files: the group's owner, else that item's.
    static std::optional<QString> heldOwner(const JunkCleanupGroup& group);
    // The running instances, in the given order, that are another application than this one,
    // have not ended and match the owner.
    static RunningApplicationInstances runningApplications(const QString& owner,
                                                           const RunningApplicationInstances& running,
                                                           const std::optional<QString>& ownBundleIdentifier);
    RunningApplicationInstances runningApplications(const QString& owner) const;
    bool isQuitTicked(const JunkCleanupGroup& group) const;
    Q_INVOKABLE bool isQuitTicked(const QString& groupId) const;
    // Flips a held group's tick for quitting its application and cleaning it.
    Q_INVOKABLE void toggleQuit(const QString& groupId);
    void toggleQuit(const JunkCleanupGroup& group);
    QList<JunkCleanupGroup> quitTickedGroups() const;
    qint64 quitTickedBytes() const;
    qint64 quitTickedBytes(JunkCleanupCategory category) const;
    int tickedCategoryCount() const;
    // One per owner of the quit-ticked groups, in the order first met, all ticked.
    QList<LFHeldApp> heldApps() const;
    // After the remove dialog asked the held applications to quit: rescans what the closed
    // ones left, ticking all of it, then cleans the refreshed selection.
    void clean(const QList<JunkCleanupItem>& items, const QList<LFHeldApp>& closedApps, const QList<QUrl>& reopenURLs);
    // Any application quit: the findings of held groups whose application is gone are scanned
    // again and come back cleanable.
    Q_INVOKABLE void handleApplicationTermination();
    // Scans one owner's junk again and puts it in place of what the result held of it. The
    // future fails with CancellationError or the scan's error, leaving everything as it was.
    QFuture<void> rescanOwner(const QString& owner, bool tickingAll);

    // Another tool removed these: the result lets go of every item at or below them, with its
    // ticks and counts. Not while a scan runs, whose result is not in yet.
    void forgetRemoved(const RemovedPaths& removed);

Q_SIGNALS:
    void stateChanged();
    void resultChanged();
    // The ticks, the quit ticks, the held state or anything counted from them.
    void selectionChanged();
    void pendingFocusChanged();
    // A scan, here or elsewhere, was remembered.
    void lastScanChanged();
    // A clean ended: what it truly took off the disk, for the other tools' results.
    void removedFromDisk(const corvane::RemovedPaths& removed);

private:
    void setState(JunkCleanupState state);
    // Rebuilds the snapshot and the rows and announces the changes together.
    void publishSelection(bool resultChanged);
    // The same for a snapshot already built from the result and the ticks.
    void publishBuiltSelection(bool resultChanged);
    void refreshModels();

    // Stops the clean after quitting, whose end then changes nothing.
    void stopCleanAfterQuitting();
    void stopRescans();

    void applyScanProgress(const JunkCleanupScanProgress& progress);
    void finishScan(ToolRunEnd<JunkScannedResult> end);
    void rememberScan(const JunkCleanupScanResult& result);
    void lowerRememberedScan(const JunkCleanupScanResult& left);
    void forgetRemovedFromNotedScan(const RemovedPaths& removed);
    void applyCleanProgress(const JunkCleanupProgress& progress);
    void finishClean(const JunkCleanupReceipt& receipt);
    void finishCleanAfterQuitting(bool wasStopped);
    void reopenNow();
    void forgetResult();
    // Empties the result, its ticks and their snapshot, freeing them on the thread pool.
    void letGoOfResult();
    // `done` gets the error of a rescan that changed nothing, or null.
    void rescanOwnerFor(const QString& owner, bool tickingAll, std::stop_token stop,
                        std::function<void(std::exception_ptr)> done);
    // The rescans of (owner, ticking all) one after the other; a failed one is passed over.
    void rescanEach(QList<std::pair<QString, bool>> owners, std::stop_token stop, std::function<void()> done);
    void applyRescan(const QString& owner, const JunkCleanupScanResult& fresh, bool tickingAll);

    void refreshHeldState();
    void preTickLargeHeldGroups();
    const JunkCleanupGroup* findGroup(const QString& groupId) const;
    const JunkCleanupItem* findItem(const QString& itemId) const;

    JunkCleanupState state_;
    std::optional<JunkCleanupScanResult> result_;
    JunkCleanupSelectionSnapshot snapshot_;
    QHash<QString, QString> runningBlockers_; // group id to the holding application's name
    qint64 openApplicationBytes_ = 0;
    qint64 lookOnlyBytes_ = 0;
    QSet<QString> quitGroupIDs_;
    QUrl pendingFocus_;
    QList<QUrl> reopenAfterCleaning_;
    TickSet selected_;
    bool selectionWasEdited_ = false;
    qint64 cleaningTotalBytes_ = 0;

    std::shared_ptr<const JunkCleanupService> service_;
    UserDefaults& defaults_;
    DiskWorkCoordinator& diskWork_;
    RunScan scan_;
    RunClean clean_;
    std::function<RunningApplicationInstances()> listRunningApplications_;
    std::function<void(const QList<QUrl>&)> reopenApplications_;
    std::function<QDateTime()> now_;
    // The tag stands for the kept result while that is the scan it remembers; a scan made
    // elsewhere is kept here, as much of it as is still there, until this model scans again.
    bool tagFollowsResult_ = false;
    std::optional<JunkCleanupScanResult> notedScan_;
    std::optional<QString> ownBundleIdentifier_;

    // The scan or the clean: a new one stops the one before, whose results are dropped.
    ToolRunLifecycle operations_;
    // The rescans of what the closed applications left, then the clean; Stop reaches them.
    std::stop_source cleanAfterQuittingStop_;
    quint64 cleanAfterQuittingSerial_ = 0;
    // Shared by every rescan of applications that quit on their own.
    std::stop_source quitStop_;

    JunkCategoryListModel* categoryModel_;
    JunkGroupListModel* groupModel_;
};

using JunkSelectionState = JunkCleanupViewModel::SelectionState;

} // namespace corvane
