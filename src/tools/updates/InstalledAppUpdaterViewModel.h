#pragma once

#include "tools/lifecycle/TickSet.h"
#include "tools/lifecycle/ToolRunLifecycle.h"
#include "tools/updates/InstalledAppUpdateScanProgress.h"
#include "tools/updates/InstalledAppUpdateScanResult.h"
#include "tools/updates/InstalledAppUpdaterSort.h"
#include "tools/updates/InstalledAppUpdaterState.h"

#include <QDateTime>
#include <QFuture>
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>

#include <memory>
#include <optional>

namespace corvane {

class ApplicationUpdateDestinationOpening;
class InstalledAppUpdateScanning;
class UserDefaults;

// The state behind the Updates page: the last successful scan, the progress of the running one,
// the search and order of the cards, and the hand-off of updates to the store or to each
// application's own updater. The scan runs on a worker and reports from there; each report is
// taken on the GUI thread only while its scan is the current one and still scanning, and never
// moves the progress back. At most one task, a scan or the opening of applications, is the view
// model's; one that was cancelled or replaced changes nothing when it ends, except that a
// cancelled scan's end returns an idle page to its earlier result. GUI thread.
class InstalledAppUpdaterViewModel : public QObject {
    Q_OBJECT
    Q_PROPERTY(State state READ stateCase NOTIFY stateChanged)
    Q_PROPERTY(bool isBusy READ isBusy NOTIFY stateChanged)
    // completed: how many applications were handed to the store or opened.
    Q_PROPERTY(int completedCount READ completedCount NOTIFY stateChanged)
    // failed: the sentence to show.
    Q_PROPERTY(QString failureMessage READ failureMessage NOTIFY stateChanged)
    Q_PROPERTY(bool hasResult READ hasResult NOTIFY resultChanged)
    Q_PROPERTY(qint64 totalDownloadSize READ totalDownloadSize NOTIFY resultChanged)
    Q_PROPERTY(bool hasScanProgress READ hasScanProgress NOTIFY scanProgressChanged)
    Q_PROPERTY(int scanChecked READ scanChecked NOTIFY scanProgressChanged)
    Q_PROPERTY(int scanTotal READ scanTotal NOTIFY scanProgressChanged)
    // Empty for none.
    Q_PROPERTY(QString selectedCandidateID READ selectedCandidateIDText NOTIFY selectedCandidateChanged)
    Q_PROPERTY(int selectedUpdaterCount READ selectedUpdaterCount NOTIFY selectedUpdatersChanged)
    Q_PROPERTY(QString searchText READ searchText WRITE setSearchText NOTIFY searchTextChanged)
    Q_PROPERTY(Sort sort READ sortCase WRITE setSortCase NOTIFY sortChanged)

public:
    // The cases of InstalledAppUpdaterState, in its order.
    enum class State { idle, scanning, ready, openingUpdaters, completed, failed };
    Q_ENUM(State)
    // The cases of InstalledAppUpdaterSort, in its order.
    enum class Sort { lastOpened, name, releaseDate, updateSize };
    Q_ENUM(Sort)

    // The last check is kept in `defaults` (none keeps it only while the view model lives), which
    // must outlive the view model.
    InstalledAppUpdaterViewModel(std::shared_ptr<const InstalledAppUpdateScanning> scanner,
                                 std::shared_ptr<const ApplicationUpdateDestinationOpening> destinationOpener,
                                 UserDefaults* defaults = nullptr, QObject* parent = nullptr);
    // The task is cancelled; nothing of it arrives.
    ~InstalledAppUpdaterViewModel() override;

    const InstalledAppUpdaterState& state() const { return state_; }
    State stateCase() const { return static_cast<State>(state_.kind); }
    // Scanning or opening updaters.
    bool isBusy() const;
    int completedCount() const { return state_.count; }
    QString failureMessage() const { return state_.message; }
    const std::optional<InstalledAppUpdateScanResult>& result() const { return result_; }
    bool hasResult() const { return result_.has_value(); }
    // When the installed apps were last checked for updates, here or by another tool (Smart
    // Scan's check); kept when the page starts over and in the settings. None: never.
    const std::optional<QDateTime>& lastCheckedAt() const { return lastCheckedAt_; }
    // A check made elsewhere; an older one than the last known changes nothing.
    void noteChecked(const QDateTime& at);
    static QString lastCheckDateKey() { return QStringLiteral("updates.lastScan.date"); }
    const std::optional<InstalledAppUpdateScanProgress>& scanProgress() const { return scanProgress_; }
    bool hasScanProgress() const { return scanProgress_.has_value(); }
    int scanChecked() const { return scanProgress_ ? scanProgress_->checked : 0; }
    int scanTotal() const { return scanProgress_ ? scanProgress_->total : 0; }
    const std::optional<QString>& selectedCandidateID() const { return selectedCandidateID_; }
    QString selectedCandidateIDText() const { return selectedCandidateID_.value_or(QString()); }
    const QSet<QString>& selectedUpdaterIDs() const { return updaterTicks_.identifiers(); }
    void setSelectedUpdaterIDs(QSet<QString> ids);
    int selectedUpdaterCount() const { return updaterTicks_.size(); }
    const QString& searchText() const { return searchText_; }
    void setSearchText(const QString& text);
    InstalledAppUpdaterSort sort() const { return sort_; }
    void setSort(InstalledAppUpdaterSort sort);
    Sort sortCase() const { return static_cast<Sort>(sort_); }
    void setSortCase(Sort sort) { setSort(static_cast<InstalledAppUpdaterSort>(sort)); }
    bool hasTask() const { return scans_.isRunning() || openings_.isRunning(); }

    // The result's candidates, none without a result.
    QList<InstalledAppUpdateCandidate> allCandidates() const;
    // Those whose name, bundle identifier or offered version holds the trimmed search text,
    // ignoring case, in the order of `sort`.
    QList<InstalledAppUpdateCandidate> visibleCandidates() const;
    QList<InstalledAppUpdateCandidate> appStoreCandidates() const;
    QList<InstalledAppUpdateCandidate> ownUpdaterCandidates() const;
    // The candidates' download sizes, a missing one counting 0.
    qint64 totalDownloadSize() const;

    // Each finishes once its outcome is published, or at once when it does nothing.
    // Starts a scan; nothing while busy. The earlier result stays until the new one arrives.
    QFuture<void> scan();
    // Hands every candidate off: the store's Updates page once for the App Store ones, then
    // each own-updater application in turn. Nothing while busy or without candidates.
    QFuture<void> updateAll();
    // One card's hand-off: its application opened, or its store page (the state unchanged).
    QFuture<void> update(const InstalledAppUpdateCandidate& candidate);
    // Opens the applications one after another, each once the system has reported on the one
    // before; ends completed with `handedOffCount` plus those that opened. Nothing while busy.
    QFuture<void> openOwnUpdaters(const QList<InstalledAppUpdateCandidate>& candidates, int handedOffCount);

    // Lets go of the task and returns to idle, whatever the state.
    Q_INVOKABLE void cancel();
    // Leaves completed or failed, back to the result when there is one.
    Q_INVOKABLE void acknowledge();
    // Forgets the result, the selections, the search and the progress; the order stays.
    // Nothing while busy.
    Q_INVOKABLE void startOver();

Q_SIGNALS:
    void stateChanged();
    void resultChanged();
    void lastCheckedAtChanged();
    void scanProgressChanged();
    void selectedCandidateChanged();
    void selectedUpdatersChanged();
    void searchTextChanged();
    void sortChanged();

private:
    void takeProgress(const InstalledAppUpdateScanProgress& progress);
    void finishScan(ToolRunEnd<InstalledAppUpdateScanResult> end);
    // The end of a scan that was let go, unless another has begun since.
    void settleCancelledScan();
    void cancelTasks();
    void setState(InstalledAppUpdaterState state);
    void setResult(std::optional<InstalledAppUpdateScanResult> result);
    void setScanProgress(std::optional<InstalledAppUpdateScanProgress> progress);
    void setSelectedCandidateID(std::optional<QString> id);

    std::shared_ptr<const InstalledAppUpdateScanning> scanner_;
    std::shared_ptr<const ApplicationUpdateDestinationOpening> destinationOpener_;
    InstalledAppUpdaterState state_;
    std::optional<InstalledAppUpdateScanResult> result_;
    UserDefaults* lastCheckDefaults_;
    std::optional<QDateTime> lastCheckedAt_;
    std::optional<InstalledAppUpdateScanProgress> scanProgress_;
    std::optional<QString> selectedCandidateID_;
    TickSet updaterTicks_;
    QString searchText_;
    InstalledAppUpdaterSort sort_ = InstalledAppUpdaterSort::lastOpened;
    // The view model's task is one of these at a time; a scan's stop ends its network loads.
    ToolRunLifecycle scans_;
    ToolRunLifecycle openings_;
};

} // namespace corvane
