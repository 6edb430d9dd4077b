#pragma once

#include "tools/lifecycle/TickSet.h"
#include "tools/lifecycle/ToolRunLifecycle.h"
#include "tools/startup/LoginItemRecord.h"
#include "tools/startup/LoginItemSortOption.h"
#include "tools/startup/LoginItemsViewState.h"

#include <QFuture>
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>

#include <functional>
#include <memory>
#include <stop_token>

namespace corvane {

class LoginItemScanning;
class LoginItemRemoving;

// The login-item half of the Startup Items page: the scanned records in the scanner's order,
// the user's ticks and where the feature stands. The scan and the removal run on worker threads;
// at most one of them is the view model's task. A task that was stopped or replaced changes
// nothing when it succeeds; its failure still shows once no other task has taken its place,
// since the work itself runs to its end. GUI thread.
class LoginItemsViewModel : public QObject {
    Q_OBJECT
    Q_PROPERTY(State state READ stateCase NOTIFY stateChanged)
    Q_PROPERTY(bool isBusy READ isBusy NOTIFY stateChanged)
    // completed: the number of apps taken off the list.
    Q_PROPERTY(int completedCount READ completedCount NOTIFY stateChanged)
    // failed: the sentence to show.
    Q_PROPERTY(QString failureMessage READ failureMessage NOTIFY stateChanged)
    Q_PROPERTY(int recordCount READ recordCount NOTIFY recordsChanged)
    Q_PROPERTY(QString searchText READ searchText WRITE setSearchText NOTIFY searchTextChanged)
    Q_PROPERTY(SortOption sortOption READ sortOptionCase WRITE setSortOptionCase NOTIFY sortOptionChanged)

public:
    // The cases of LoginItemsViewState, in its order.
    enum class State { Idle, Scanning, Ready, Removing, Completed, Failed };
    Q_ENUM(State)
    // The cases of LoginItemSortOption, in its order.
    enum class SortOption { Name, Location };
    Q_ENUM(SortOption)

    LoginItemsViewModel(std::shared_ptr<const LoginItemScanning> scanner,
                        std::shared_ptr<const LoginItemRemoving> remover, QObject* parent = nullptr);
    // The task is cancelled: a running scan is asked to stop, and nothing of either arrives.
    ~LoginItemsViewModel() override;

    const LoginItemsViewState& state() const { return state_; }
    State stateCase() const { return static_cast<State>(state_.current()); }
    bool isBusy() const;
    int completedCount() const { return state_.count(); }
    QString failureMessage() const { return state_.message(); }
    const QList<LoginItemRecord>& records() const { return records_; }
    int recordCount() const { return static_cast<int>(records_.size()); }
    const QSet<QString>& selectedRecordIDs() const { return ticks_.identifiers(); }
    // The ticked records, in the order of records(); ticks of no record are ignored.
    QList<LoginItemRecord> selectedRecords() const;
    const QString& searchText() const { return searchText_; }
    void setSearchText(const QString& text);
    LoginItemSortOption sortOption() const { return sortOption_; }
    void setSortOption(LoginItemSortOption option);
    SortOption sortOptionCase() const { return static_cast<SortOption>(sortOption_); }
    void setSortOptionCase(SortOption option) { setSortOption(static_cast<LoginItemSortOption>(option)); }
    bool hasTask() const { return tasks_.isRunning(); }

    // Each finishes once its outcome is published, or at once when it does nothing. A scan
    // while busy does nothing; a removal with nothing ticked fails at once, even while busy.
    QFuture<void> scan();
    QFuture<void> removeSelected();

    // Lets go of the task and empties the list; the ticks and search stay.
    Q_INVOKABLE void stop();
    // Back to the start, the ticks and search emptied; nothing while removing.
    Q_INVOKABLE void reset();
    // Ticks or unticks a record; nothing while busy.
    void toggleSelection(const LoginItemRecord& record);
    // The same for the listed record of that id; nothing for an id of no record.
    Q_INVOKABLE void toggleSelectionOf(const QString& recordId);
    // Leaves completed or failed.
    Q_INVOKABLE void dismissOutcome();

Q_SIGNALS:
    void stateChanged();
    void recordsChanged();
    void selectionChanged();
    void searchTextChanged();
    void sortOptionChanged();

private:
    struct Failure;

    // Runs `work` as the view model's task: its value reaches `done` while the task is current;
    // its failure reaches `failed` also once it was let go, until another task starts.
    template <typename T>
    QFuture<void> runTask(std::function<T()> work, std::function<void(T)> done,
                          std::function<void(const Failure&)> failed);
    void setState(LoginItemsViewState state);
    void setRecords(QList<LoginItemRecord> records);
    void clearTicks();
    // Takes the records of these paths out of the list and out of the ticks.
    void dropRecords(const QSet<QString>& ids);

    std::shared_ptr<const LoginItemScanning> scanner_;
    std::shared_ptr<const LoginItemRemoving> remover_;
    LoginItemsViewState state_;
    QList<LoginItemRecord> records_;
    TickSet ticks_;
    QString searchText_;
    LoginItemSortOption sortOption_ = LoginItemSortOption::name;
    // Stops a scan only when the view model goes: a task let go runs on.
    std::stop_source lifetime_;
    ToolRunLifecycle tasks_;
};

} // namespace corvane
