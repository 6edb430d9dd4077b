#pragma once

#include "platform/concurrency/Clock.h"
#include "tools/lifecycle/TickSet.h"
#include "tools/lifecycle/ToolRunLifecycle.h"
#include "tools/permissions/ApplicationPermissionKind.h"
#include "tools/permissions/ApplicationPermissionRecord.h"
#include "tools/permissions/ApplicationPermissionSort.h"
#include "tools/permissions/ApplicationPermissionsState.h"

#include <QFuture>
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>

#include <memory>
#include <optional>
#include <stop_token>

namespace corvane {

class ApplicationPermissionRevoking;
class ApplicationPermissionScanning;
class FullDiskAccessChecking;
class FullDiskAccessSettingsOpening;
class UserDefaults;

// The state behind the App Permissions page: the grants of the last read, the kind shown, the
// search, the order and the ticked grants. Full Disk Access is asked for before every read; a
// read runs on a worker and keeps the page scanning for at least the minimum moment, measured
// on the clock; a failure shows at once. Only the read is the view model's task: one that was
// stopped or replaced changes nothing when it ends, whatever its outcome. A take-back runs to its
// end; one that fails keeps the records and ticks as they were and says why. GUI thread.
class ApplicationPermissionsViewModel : public QObject {
    Q_OBJECT
    Q_PROPERTY(State state READ stateCase NOTIFY stateChanged)
    // completed: the number of grants taken back.
    Q_PROPERTY(int completedCount READ completedCount NOTIFY stateChanged)
    // failed and revokeFailed: the sentence to show.
    Q_PROPERTY(QString failureMessage READ failureMessage NOTIFY stateChanged)
    Q_PROPERTY(int recordCount READ recordCount NOTIFY recordsChanged)
    // The stored value of the kind whose apps are listed; a text of no kind is ignored.
    Q_PROPERTY(QString selectedKind READ selectedKindName WRITE setSelectedKindName NOTIFY selectedKindChanged)
    Q_PROPERTY(QString searchText READ searchText WRITE setSearchText NOTIFY searchTextChanged)
    Q_PROPERTY(Sort sort READ sortCase WRITE setSortCase NOTIFY sortChanged)
    // How many grants are ticked, of every kind.
    Q_PROPERTY(int selectedCount READ selectedCount NOTIFY selectionChanged)

public:
    // The cases of ApplicationPermissionsState, in its order.
    enum class State { Idle, Scanning, NeedsFullDiskAccess, Ready, Revoking, Completed, Failed, RevokeFailed };
    Q_ENUM(State)
    // The cases of ApplicationPermissionSort, in its order.
    enum class Sort { Name, RecentlyChanged };
    Q_ENUM(Sort)

    // `clock` paces the minimum scanning moment, dates the last read and must outlive the view
    // model; the last read is kept in `defaults` (none keeps nothing), which must outlive it too.
    ApplicationPermissionsViewModel(std::shared_ptr<const ApplicationPermissionScanning> scanner,
                                    std::shared_ptr<const ApplicationPermissionRevoking> revoker,
                                    std::shared_ptr<const FullDiskAccessChecking> fullDiskAccessChecker,
                                    std::shared_ptr<FullDiskAccessSettingsOpening> settingsOpener,
                                    Clock::Duration minimumScanMoment, Clock& clock, UserDefaults* defaults = nullptr,
                                    QObject* parent = nullptr);
    // The read task is cancelled; its outcome never arrives.
    ~ApplicationPermissionsViewModel() override;

    const ApplicationPermissionsState& state() const { return state_; }
    State stateCase() const { return static_cast<State>(state_.current()); }
    int completedCount() const { return state_.count(); }
    QString failureMessage() const { return state_.message(); }
    const QList<ApplicationPermissionRecord>& records() const { return records_; }
    // Where each read that lands leaves its date and how many apps it checked, for the start
    // page's tag; a read that needs Full Disk Access checked none and leaves nothing.
    static QString lastScanDateKey() { return QStringLiteral("appPermissions.lastScan.date"); }
    static QString lastScanAppsKey() { return QStringLiteral("appPermissions.lastScan.apps"); }
    // "never checked", or how many apps the last read checked and how long ago, as of now.
    QString lastScanSummary() const;
    int recordCount() const { return static_cast<int>(records_.size()); }
    ApplicationPermissionKind selectedKind() const { return selectedKind_; }
    void setSelectedKind(ApplicationPermissionKind kind);
    QString selectedKindName() const { return toString(selectedKind_); }
    void setSelectedKindName(const QString& name);
    const QSet<QString>& selectedRecordIDs() const { return ticks_.identifiers(); }
    int selectedCount() const { return ticks_.size(); }
    const QString& searchText() const { return searchText_; }
    void setSearchText(const QString& text);
    ApplicationPermissionSort sort() const { return sort_; }
    void setSort(ApplicationPermissionSort sort);
    Sort sortCase() const { return static_cast<Sort>(sort_); }
    void setSortCase(Sort sort) { setSort(static_cast<ApplicationPermissionSort>(sort)); }
    Clock::Duration minimumScanMoment() const { return minimumScanMoment_; }
    const FullDiskAccessChecking& fullDiskAccessChecker() const { return *fullDiskAccessChecker_; }
    // For asking off the GUI thread: the checker outlives the question.
    std::shared_ptr<const FullDiskAccessChecking> sharedFullDiskAccessChecker() const { return fullDiskAccessChecker_; }
    FullDiskAccessSettingsOpening& settingsOpener() const { return *settingsOpener_; }
    bool hasTask() const { return reads_.isRunning(); }

    // Each finishes once its outcome is published, or at once when it does nothing. A read while
    // scanning or revoking does nothing; without Full Disk Access it only shows that state.
    QFuture<void> startScan();
    // Takes the selected grants back; nothing without a selection or while revoking.
    QFuture<void> revokeSelected();

    // Lets go of the read task; back to idle with the records kept.
    Q_INVOKABLE void cancelScan();
    // Back to the start, the records, ticks and search emptied; nothing while revoking.
    Q_INVOKABLE void reset();
    // Ticks or unticks a record that can be reset; nothing for any other.
    void toggleSelection(const ApplicationPermissionRecord& record);

    // The page's ways in: startScan and revokeSelected without their futures, a tick by the
    // record's id (an id of no record does nothing), and the done card's closing, which returns
    // a completed or failed take-back to ready and does nothing in any other state.
    Q_INVOKABLE void requestScan();
    Q_INVOKABLE void requestRevoke();
    Q_INVOKABLE void toggleSelectionOf(const QString& recordID);
    Q_INVOKABLE void acknowledgeCompletion();

    // The records of the selected kind that match the search, in the chosen order.
    QList<ApplicationPermissionRecord> visibleRecords() const;
    // The ticked records, in the order of records(), of every kind.
    QList<ApplicationPermissionRecord> selectedRecords() const;

Q_SIGNALS:
    void stateChanged();
    void recordsChanged();
    void selectedKindChanged();
    void selectionChanged();
    void searchTextChanged();
    void sortChanged();
    void lastScanChanged();

private:
    // What a read gives: the records, or none when reading them needs Full Disk Access.
    using Read = std::optional<QList<ApplicationPermissionRecord>>;

    void finishRead(ToolRunEnd<Read> end);
    void setState(ApplicationPermissionsState state);
    void setRecords(QList<ApplicationPermissionRecord> records);
    // The apps the records are of, each counted once.
    static qint64 appCount(const QList<ApplicationPermissionRecord>& records);
    void clearTicks();

    std::shared_ptr<const ApplicationPermissionScanning> scanner_;
    std::shared_ptr<const ApplicationPermissionRevoking> revoker_;
    std::shared_ptr<const FullDiskAccessChecking> fullDiskAccessChecker_;
    std::shared_ptr<FullDiskAccessSettingsOpening> settingsOpener_;
    Clock::Duration minimumScanMoment_;
    Clock* clock_;
    UserDefaults* lastScanDefaults_;
    ApplicationPermissionsState state_;
    QList<ApplicationPermissionRecord> records_;
    ApplicationPermissionKind selectedKind_ = ApplicationPermissionKind::accessibility;
    TickSet ticks_;
    QString searchText_;
    ApplicationPermissionSort sort_ = ApplicationPermissionSort::name;
    // Stops a read only when the view model goes: one let go runs on.
    std::stop_source lifetime_;
    // Letting go of a read stops its wait for the minimum moment.
    ToolRunLifecycle reads_;
};

} // namespace corvane
