#pragma once

#include "platform/foundation/DistributionEdition.h"
#include "tools/leftovers/AppLeftoversSort.h"
#include "tools/leftovers/AppLeftoversState.h"
#include "tools/leftovers/ApplicationLeftoverScanService.h"
#include "tools/lifecycle/RemovalProgressWatch.h"
#include "tools/lifecycle/RemovedPaths.h"
#include "tools/lifecycle/TickSet.h"
#include "tools/lifecycle/ToolRunLifecycle.h"

#include <QDateTime>
#include <QFuture>
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <stop_token>

namespace corvane {

class DiskWorkCoordinator;
class RecoveryVaultStore;
class UserDefaults;

// The leftover scan as App Leftovers calls it, off the GUI thread.
using AppLeftoversScan =
    std::function<AppLeftoverScanResult(const ApplicationLeftoverScanService& service,
                                        const AppLeftoverScanProgressHandler& progress, std::stop_token stop)>;

// The host behind App Leftovers' view model; fields left empty take the application's own.
struct AppLeftoversEnvironment {
    AppLeftoversScan scan; // the service's scan
    AppLeftoverRemover remove; // the leftover removal
    DiskWorkCoordinator* diskWork = nullptr; // the shared one
    UserDefaults* defaults = nullptr; // where the last scan is kept; none keeps nothing
    std::function<QDateTime()> now; // the wall clock; dates the last scan
};

// App Leftovers: runs the leftover scan in the disk-work turn, publishes its progress and
// findings, keeps the ticked items, and removes them to the Trash or for good through the
// leftover removal. Keeps only the date and size of its last scan. GUI thread; the engine runs on workers, and each of
// its progress reports is applied here before it goes on.
class AppLeftoversViewModel : public QObject {
    Q_OBJECT
    Q_PROPERTY(corvane::AppLeftoversState::Kind state READ stateKind NOTIFY stateChanged)
    // scanning: the stage of the latest progress.
    Q_PROPERTY(ScanStage stage READ stage NOTIFY stateChanged)
    Q_PROPERTY(int stageCompleted READ stageCompleted NOTIFY stateChanged)
    Q_PROPERTY(int stageTotal READ stageTotal NOTIFY stateChanged)
    Q_PROPERTY(bool hasStageCurrentName READ hasStageCurrentName NOTIFY stateChanged)
    Q_PROPERTY(QString stageCurrentName READ stageCurrentName NOTIFY stateChanged)
    Q_PROPERTY(QString stageDetail READ stageDetail NOTIFY stateChanged)
    Q_PROPERTY(bool hasStageFraction READ hasStageFraction NOTIFY stateChanged)
    Q_PROPERTY(double stageFraction READ stageFraction NOTIFY stateChanged)
    // completed
    Q_PROPERTY(int completedItemCount READ completedItemCount NOTIFY stateChanged)
    Q_PROPERTY(qint64 completedBytes READ completedBytes NOTIFY stateChanged)
    // failed
    Q_PROPERTY(QString failureMessage READ failureMessage NOTIFY stateChanged)
    Q_PROPERTY(bool hasCleanupErrorMessage READ hasCleanupErrorMessage NOTIFY cleanupErrorMessageChanged)
    Q_PROPERTY(QString cleanupErrorMessage READ cleanupErrorMessageText NOTIFY cleanupErrorMessageChanged)
    Q_PROPERTY(bool lastRemovalWasPermanent READ lastRemovalWasPermanent NOTIFY removalChanged)
    Q_PROPERTY(int itemsLeftInTrash READ itemsLeftInTrash NOTIFY removalChanged)
    Q_PROPERTY(int lastRemovalGoneCount READ lastRemovalGoneCount NOTIFY removalChanged)
    // How far the running removal is; empty until the remover took the places.
    Q_PROPERTY(QString removalProgressLine READ removalProgressLine NOTIFY removalProgressLineChanged)
    Q_PROPERTY(int leftoverCount READ leftoverCount NOTIFY leftoversChanged)
    Q_PROPERTY(qint64 totalBytes READ totalBytes NOTIFY leftoversChanged)
    Q_PROPERTY(qint64 selectedBytes READ selectedBytes NOTIFY selectionChanged)

public:
    // The stages of a scan as the page shows them; the engine's own cases.
    enum class ScanStage {
        discoveringSoftware,
        enumeratingLibraryRoots,
        classifying,
        measuring,
        waitingForDiskAccess,
        finishing
    };
    Q_ENUM(ScanStage)

    using Scan = AppLeftoversScan;
    using Environment = AppLeftoversEnvironment;

    // `libraryRoot` is kept standardized.
    AppLeftoversViewModel(DistributionEdition edition, std::shared_ptr<RecoveryVaultStore> recoveryStore,
                          ApplicationLeftoverScanService scanService, const QString& libraryRoot,
                          Environment environment = {}, QObject* parent = nullptr);
    // Stops a running scan.
    ~AppLeftoversViewModel() override;

    const AppLeftoversState& state() const { return state_; }
    AppLeftoversState::Kind stateKind() const { return state_.kind; }
    ScanStage stage() const;
    int stageCompleted() const { return state_.progress.stage.completed; }
    int stageTotal() const { return state_.progress.stage.total; }
    bool hasStageCurrentName() const { return state_.progress.stage.currentName.has_value(); }
    QString stageCurrentName() const { return state_.progress.stage.currentName.value_or(QString()); }
    QString stageDetail() const;
    bool hasStageFraction() const;
    double stageFraction() const;
    int completedItemCount() const { return state_.itemCount; }
    qint64 completedBytes() const { return state_.bytes; }
    QString failureMessage() const { return state_.message; }

    const QList<AppLeftoverFinding>& leftovers() const { return leftovers_; }
    int leftoverCount() const { return static_cast<int>(leftovers_.size()); }
    const QList<RoutedLeftoverFinding>& routedFindings() const { return routedFindings_; }
    const AppLeftoverScanCoverage& coverage() const { return coverage_; }
    const std::optional<QString>& cleanupErrorMessage() const { return cleanupErrorMessage_; }
    bool hasCleanupErrorMessage() const { return cleanupErrorMessage_.has_value(); }
    QString cleanupErrorMessageText() const { return cleanupErrorMessage_.value_or(QString()); }
    const QSet<QString>& selectedItemIdentifiers() const { return ticks_.identifiers(); }
    const QString& searchText() const { return searchText_; }
    void setSearchText(const QString& text);
    AppLeftoversSort sort() const { return sort_; }
    void setSort(AppLeftoversSort sort);
    bool lastRemovalWasPermanent() const { return lastRemovalWasPermanent_; }
    // The home volume's free space the page read right before the last removal, kept here so
    // the done page shows its before and after at every visit; none when it was not read.
    const std::optional<qint64>& freeSpaceBeforeLastRemoval() const { return freeSpaceBeforeLastRemoval_; }
    void setFreeSpaceBeforeLastRemoval(std::optional<qint64> bytes) { freeSpaceBeforeLastRemoval_ = bytes; }
    int itemsLeftInTrash() const { return itemsLeftInTrash_; }
    // Ticked places the last removal found already gone.
    int lastRemovalGoneCount() const { return lastRemovalGoneCount_; }
    // "Removing 3 of 12 places…" while the remover works; empty otherwise.
    const QString& removalProgressLine() const { return removalProgress_.line(); }
    DistributionEdition edition() const { return edition_; }
    const ApplicationLeftoverScanService& scanService() const { return scanService_; }
    const QString& libraryRoot() const { return libraryRoot_; }

    // Worked out afresh on every read.
    // `leftovers` whose name, identifier or an item's path holds the trimmed search text in any
    // letter case, in the order of `sort` (ties by name, then as listed).
    QList<AppLeftoverFinding> visibleLeftovers() const;
    // Every ticked item, findings and items in list order.
    QList<OwnedApplicationItem> selectedItems() const;
    // Worked out on the first read after the ticks or the leftovers change: the page reads them
    // several times over for every change.
    qint64 selectedBytes() const;
    qint64 totalBytes() const;
    // Where each scan that lands leaves its date and what it found, for the start page's tag.
    static QString lastScanDateKey() { return QStringLiteral("appLeftovers.lastScan.date"); }
    static QString lastScanBytesKey() { return QStringLiteral("appLeftovers.lastScan.bytes"); }
    // "never checked", or what the last scan found and how long ago, as of now.
    QString lastScanSummary() const;

    // Starts a scan, unless one or a removal runs. The results of the previous scan stay until
    // the new one ends; the ticks, the removal message, the routed findings and the coverage go.
    Q_INVOKABLE void startScan();
    // Abandons the running scan at once, in any state, and goes back to idle.
    Q_INVOKABLE void stopScan();
    // Back to an empty page, unless a removal runs.
    Q_INVOKABLE void startOver();
    // Unticks a ticked item; ticks an item of a finding that may be removed.
    Q_INVOKABLE void toggleItem(const QString& itemIdentifier);
    // Ticks every item of a finding that may be removed, or unticks them all when all are ticked.
    void toggleFinding(const AppLeftoverFinding& finding);
    // Removes the ticked items, unless nothing is ticked, a ticked item's finding may not be
    // removed, or a removal runs. Finishes once the outcome is published, or at once.
    QFuture<void> removeSelectedItems(bool permanently);
    // Another tool removed these: the places at or below them leave the findings (an app with
    // none left goes), the routed findings and the ticks, and the totals follow.
    void forgetRemoved(const RemovedPaths& removed);

    // What the page itself writes: back to the results from the outcome, and the removal
    // message dismissed.
    Q_INVOKABLE void reviewWhatsLeft();
    Q_INVOKABLE void dismissCleanupError();

    // Whether a change made in several steps (a scan's result, a removal's outcome, a start
    // over) is under way: each step's signal comes as it is made, and `changeSettled` follows
    // the last, so a listener that remakes everything from every signal may wait for that.
    bool isChanging() const { return changing_ > 0; }

Q_SIGNALS:
    void stateChanged();
    void leftoversChanged();
    void routedFindingsChanged();
    void coverageChanged();
    void cleanupErrorMessageChanged();
    void selectionChanged();
    void searchTextChanged();
    void sortChanged();
    void removalChanged();
    void removalProgressLineChanged();
    void lastScanChanged();
    // After a removal ends: the places it truly took off the disk, never one left in place.
    void removedFromDisk(const corvane::RemovedPaths& removed);
    // A change made in several steps is whole.
    void changeSettled();

private:
    // Marks the steps of one change from its making to the end of its scope.
    class ChangeInSteps;

    void setState(AppLeftoversState state);
    void setLeftovers(QList<AppLeftoverFinding> leftovers);
    void lowerLastScan();
    void setRoutedFindings(QList<RoutedLeftoverFinding> routed);
    void setCoverage(const AppLeftoverScanCoverage& coverage);
    void clearTicks();
    void announceSelection();
    void setCleanupErrorMessage(std::optional<QString> message);
    void applyProgress(const AppLeftoverScanProgress& progress);
    void finishScan(ToolRunEnd<AppLeftoverScanResult> end);

    DistributionEdition edition_; // kept, read by nothing here
    std::shared_ptr<RecoveryVaultStore> recoveryStore_; // kept, never called
    ApplicationLeftoverScanService scanService_;
    QString libraryRoot_;
    Scan scan_;
    AppLeftoverRemover remove_;
    DiskWorkCoordinator* diskWork_;
    UserDefaults* lastScanDefaults_;
    std::function<QDateTime()> now_;

    AppLeftoversState state_;
    QList<AppLeftoverFinding> leftovers_;
    QList<RoutedLeftoverFinding> routedFindings_;
    AppLeftoverScanCoverage coverage_;
    std::optional<QString> cleanupErrorMessage_;
    TickSet ticks_;
    mutable std::optional<qint64> selectedBytes_;
    mutable std::optional<qint64> totalBytes_;
    QString searchText_;
    AppLeftoversSort sort_ = AppLeftoversSort::size;
    bool lastRemovalWasPermanent_ = false;
    std::optional<qint64> freeSpaceBeforeLastRemoval_;
    int itemsLeftInTrash_ = 0;
    int lastRemovalGoneCount_ = 0;
    int changing_ = 0;
    ToolRunLifecycle scans_;
    // Before the removals, which may end as the view model goes.
    RemovalProgressWatch removalProgress_{QStringLiteral("place"), QStringLiteral("places"),
                                          [this] { Q_EMIT removalProgressLineChanged(); }};
    ToolRunLifecycle removals_;
};

} // namespace corvane
