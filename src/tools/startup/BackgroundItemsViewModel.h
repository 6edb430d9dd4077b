#pragma once

#include "tools/lifecycle/RemovedPaths.h"
#include "tools/maintenance/MaintenanceHelperStatus.h"
#include "tools/startup/BackgroundItemFilter.h"
#include "tools/startup/BackgroundItemRecord.h"
#include "tools/startup/BackgroundItemSort.h"
#include "tools/startup/BackgroundItemsViewState.h"
#include "tools/startup/StartupItemListViewModel.h"

#include <QFuture>
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>

#include <memory>
#include <stop_token>
#include <utility>

namespace corvane {

class BackgroundItemScanning;
class BackgroundItemRemoving;
class PrivilegedMaintenanceHelperManaging;

// The background-item half of the Startup Items page: the scanned launch agents, daemons and
// units in the scanner's order, the user's ticks, the maintenance helper's status and where the
// feature stands. The scan and the removal run on worker threads; at most one of them is the
// view model's task, and a task that was stopped or replaced changes nothing when it ends.
// Removal goes through the helper, one token per ticked record; only records the helper would
// take can be ticked. GUI thread.
// Completed carries the number of items the helper removed.
class BackgroundItemsViewModel : public StartupItemListViewModel {
    Q_OBJECT
    // The MaintenanceHelperStatus case name.
    Q_PROPERTY(QString helperStatus READ helperStatusName NOTIFY helperStatusChanged)
    // The BackgroundItemFilter and BackgroundItemSort stored values.
    Q_PROPERTY(QString selectedFilter READ selectedFilterName WRITE setSelectedFilterName NOTIFY selectedFilterChanged)
    Q_PROPERTY(QString sort READ sortName WRITE setSortName NOTIFY sortChanged)

public:
    // Asks the helper manager for its status once, here.
    BackgroundItemsViewModel(std::shared_ptr<const BackgroundItemScanning> scanner,
                             std::shared_ptr<const BackgroundItemRemoving> remover,
                             std::shared_ptr<const PrivilegedMaintenanceHelperManaging> helperManager,
                             QObject* parent = nullptr);
    ~BackgroundItemsViewModel() override;

    const QList<BackgroundItemRecord>& records() const { return records_; }
    int recordCount() const override { return static_cast<int>(records_.size()); }
    MaintenanceHelperStatus helperStatus() const { return helperStatus_; }
    QString helperStatusName() const { return toString(helperStatus_); }
    // The ticked records, in the order of records(); ticks of no record are ignored.
    QList<BackgroundItemRecord> selectedRecords() const { return tickedOf(records_); }
    BackgroundItemFilter selectedFilter() const { return selectedFilter_; }
    void setSelectedFilter(BackgroundItemFilter filter);
    QString selectedFilterName() const { return toString(selectedFilter_); }
    void setSelectedFilterName(const QString& name);
    BackgroundItemSort sort() const { return sort_; }
    void setSort(BackgroundItemSort sort);
    QString sortName() const { return toString(sort_); }
    void setSortName(const QString& name);

    // Each finishes once its outcome is published, or at once when it does nothing. A scan while
    // busy does nothing; a removal with nothing ticked, or with the helper not enabled, fails at
    // once, even while busy.
    QFuture<void> scan();
    QFuture<void> removeSelected();
    // Registers the helper and reads its status again, off this thread (an administrator may be
    // asked); when the status then needs approval it opens the approval, and a registration
    // error is not shown. Nothing while the helper is enabled or being turned on.
    QFuture<void> turnOnHelper();
    // Opens the helper's approval again, off this thread (an administrator may be asked), and
    // then reads its status; nothing while the helper is enabled or being turned on.
    QFuture<void> approveHelper();
    // Asks the helper manager for its status again, as when the user comes back from approving.
    Q_INVOKABLE void refreshHelperStatus();

    // Lets go of the records whose file (a property list, a unit) another tool removed, by the
    // file's path bytes or a folder that held it.
    void forgetRemoved(const RemovedPaths& removed) { forgetCovered(records_, removed); }

    // Ticks or unticks a record; nothing while busy or for a record the helper would refuse.
    void toggleSelection(const BackgroundItemRecord& record);
    // The same for the listed record of that id; nothing for an id of no record.
    Q_INVOKABLE void toggleSelectionOf(const QString& recordId);

Q_SIGNALS:
    void helperStatusChanged();
    void selectedFilterChanged();
    void sortChanged();
    // After a removal, failed ones too: the files of the items the helper said it removed.
    void removedFromDisk(const corvane::RemovedPaths& removed);

private:
    struct HelperTurnOn;

    void setRecords(QList<BackgroundItemRecord> records) { replaceRecords(records_, std::move(records)); }
    void clearRecords() override { setRecords({}); }
    void setHelperStatus(MaintenanceHelperStatus status);
    // Takes the records of these tokens out of the list and out of the ticks, and announces their
    // files as removed.
    void dropRecordsOf(const QSet<QString>& tokens);
    // After a scan: the first filter that shows something, when the chosen one shows nothing.
    void keepFilterShowingRecords();

    std::shared_ptr<const BackgroundItemScanning> scanner_;
    std::shared_ptr<const BackgroundItemRemoving> remover_;
    std::shared_ptr<const PrivilegedMaintenanceHelperManaging> helperManager_;
    QList<BackgroundItemRecord> records_;
    MaintenanceHelperStatus helperStatus_;
    BackgroundItemFilter selectedFilter_ = BackgroundItemFilter::all;
    BackgroundItemSort sort_ = BackgroundItemSort::name;
    bool turningOnHelper_ = false;
};

} // namespace corvane
