#pragma once

#include "tools/lifecycle/TickSet.h"
#include "tools/lifecycle/ToolRunLifecycle.h"
#include "tools/startup/LoginItemsViewState.h"

#include <QList>
#include <QObject>
#include <QSet>
#include <QString>

#include <stop_token>

namespace corvane {

// What the login-item and background-item halves of the Startup Items page share: where the half
// stands, the ticks, the search and its one task, a scan or a removal, run one at a time. Each
// half keeps its own records and how it scans and removes them. GUI thread.
class StartupItemListViewModel : public QObject {
    Q_OBJECT
    Q_PROPERTY(State state READ stateCase NOTIFY stateChanged)
    Q_PROPERTY(bool isBusy READ isBusy NOTIFY stateChanged)
    // completed: the number of items taken off.
    Q_PROPERTY(int completedCount READ completedCount NOTIFY stateChanged)
    // failed: the sentence to show.
    Q_PROPERTY(QString failureMessage READ failureMessage NOTIFY stateChanged)
    Q_PROPERTY(int recordCount READ recordCount NOTIFY recordsChanged)
    Q_PROPERTY(QString searchText READ searchText WRITE setSearchText NOTIFY searchTextChanged)

public:
    // The cases of LoginItemsViewState, in its order.
    enum class State { Idle, Scanning, Ready, Removing, Completed, Failed };
    Q_ENUM(State)

    // The task is let go: nothing of it arrives, and a running scan is asked to stop.
    ~StartupItemListViewModel() override;

    const LoginItemsViewState& state() const { return state_; }
    State stateCase() const { return static_cast<State>(state_.current()); }
    // Scanning or removing.
    bool isBusy() const;
    int completedCount() const { return state_.count(); }
    QString failureMessage() const { return state_.message(); }
    virtual int recordCount() const = 0;
    const QSet<QString>& selectedRecordIDs() const { return ticks_.identifiers(); }
    const QString& searchText() const { return searchText_; }
    void setSearchText(const QString& text);
    bool hasTask() const { return tasks_.isRunning(); }

    // Lets go of the task and empties the list; the ticks and search stay.
    Q_INVOKABLE void stop();
    // Back to the start, the ticks and search emptied; nothing while removing.
    Q_INVOKABLE void reset();
    // Leaves completed or failed.
    Q_INVOKABLE void dismissOutcome();

Q_SIGNALS:
    void stateChanged();
    void recordsChanged();
    void selectionChanged();
    void searchTextChanged();

protected:
    explicit StartupItemListViewModel(QObject* parent);

    virtual void clearRecords() = 0;
    void setState(LoginItemsViewState state);
    // Where the half settles once nothing runs and no outcome is shown.
    LoginItemsViewState settledState() const;
    // Each announces a change of the ticks.
    void toggleTick(const QString& id);
    void clearTicks();
    void untick(const QSet<QString>& ids);
    // The ticked ones of `records`, in their order; ticks of no record are ignored.
    template <typename Record>
    QList<Record> tickedOf(const QList<Record>& records) const
    {
        QList<Record> ticked;
        for (const Record& record : records) {
            if (ticks_.contains(record.id()))
                ticked.append(record);
        }
        return ticked;
    }

    ToolRunLifecycle& tasks() { return tasks_; }
    // Stops a scan only when the view model goes: a task let go runs on.
    std::stop_token lifetime() const { return lifetime_.get_token(); }

private:
    LoginItemsViewState state_;
    TickSet ticks_;
    QString searchText_;
    std::stop_source lifetime_;
    ToolRunLifecycle tasks_;
};

} // namespace corvane
