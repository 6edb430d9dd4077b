#pragma once

#include "platform/foundation/AppError.h"
#include "tools/lifecycle/RemovedPaths.h"
#include "tools/lifecycle/TickSet.h"
#include "tools/lifecycle/ToolRunLifecycle.h"
#include "tools/startup/LoginItemsViewState.h"

#include <QFuture>
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>

#include <functional>
#include <stop_token>
#include <utility>

namespace corvane {

// What the login-item and background-item halves of the Startup Items page share: where the half
// stands, the ticks, the search and its one task, a scan or a removal, run one at a time. A task
// let go (by stop(), reset() or a new task) is asked to stop and, unless its half says otherwise,
// is not heard of again. Each half keeps its own records and how it scans and removes them. GUI
// thread.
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

    // The task is let go: nothing of it arrives, and it is asked to stop.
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
    // What is still heard of a task once it was let go.
    enum class LetGo {
        unheard,
        // Its failure, until another task starts: the work may have changed things before it
        // failed, and the page is to say so.
        failureHeard,
    };

    explicit StartupItemListViewModel(QObject* parent);

    // Runs `scan` as the task, with the stop it is asked on once let go. Its records go to `list`
    // and the half is ready; a failure shows its sentence, the records kept; a stop settles by
    // the records kept.
    template <typename Records>
    QFuture<void> runScan(std::function<Records(std::stop_token)> scan, std::function<void(Records)> list, LetGo letGo);
    // Shows removing and runs `removal` as the task; once begun it runs to its end, whatever
    // happens to the task. `takeOff` takes what it removed out of the list and says how many
    // went: completed, the ticks emptied. A failure shows its sentence once `takeOffBefore` took
    // out what went before it, so the failure is not read as nothing having happened. A stop
    // leaves the half ready.
    template <typename Removed>
    QFuture<void> runRemoval(std::function<Removed()> removal, std::function<int(const Removed&)> takeOff,
                             std::function<void()> takeOffBefore, LetGo letGo);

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

    // The record of that id in `records`, or none.
    template <typename Record>
    static const Record* recordOf(const QList<Record>& records, const QString& id)
    {
        for (const Record& record : records) {
            if (record.id() == id)
                return &record;
        }
        return nullptr;
    }
    // Takes out of `listed`, and out of the ticks, the records whose file another tool removed,
    // so the page neither lists nor counts what no longer starts; no rescan.
    template <typename Record>
    void forgetCovered(QList<Record>& listed, const RemovedPaths& removed)
    {
        if (removed.isEmpty())
            return;
        QList<Record> kept;
        QSet<QString> gone;
        for (const Record& record : std::as_const(listed)) {
            const QString id = record.id();
            if (removed.covers(id))
                gone.insert(id);
            else
                kept.append(record);
        }
        if (gone.isEmpty())
            return;
        replaceRecords(listed, std::move(kept));
        untick(gone);
    }
    // Puts `records` in place of the half's `listed`, announcing a change.
    template <typename Record>
    void replaceRecords(QList<Record>& listed, QList<Record> records)
    {
        if (records == listed)
            return;
        listed = std::move(records);
        Q_EMIT recordsChanged();
    }

    ToolRunLifecycle& tasks() { return tasks_; }

private:
    // Lets go of the task and runs `work` as the new one on a worker thread, with the stop it is
    // asked on once let go. `end` hears how the task ended while it is the task, and after that
    // as `letGo` says.
    template <typename Value>
    QFuture<void> runTask(std::function<Value(std::stop_token)> work, std::function<void(ToolRunEnd<Value>)> end,
                          LetGo letGo);

    LoginItemsViewState state_;
    TickSet ticks_;
    QString searchText_;
    ToolRunLifecycle tasks_;
};

template <typename Value>
QFuture<void> StartupItemListViewModel::runTask(std::function<Value(std::stop_token)> work,
                                                std::function<void(ToolRunEnd<Value>)> end, LetGo letGo)
{
    if (letGo == LetGo::unheard) {
        return tasks_.start<Value>(
            [work = std::move(work)](const ToolRunLifecycle::Run& run) { return work(run.stopToken()); },
            std::move(end));
    }
    // The failure is heard from the work, where it is still heard once the task is let go; the
    // task's own end then brings only its value or its stop.
    return tasks_.start<Value>(
        [work = std::move(work), end](const ToolRunLifecycle::Run& run) -> Value {
            try {
                return work(run.stopToken());
            } catch (const CancellationError&) {
                throw;
            } catch (...) {
                QString sentence = describeCurrentException();
                if (sentence.isEmpty())
                    sentence = unexpectedFailureSentence();
                run.reportUntilReplaced([end, sentence] { end(ToolRunEnd<Value>::failed(sentence)); });
                throw;
            }
        },
        [end](ToolRunEnd<Value> ended) {
            if (!ended.hasFailed())
                end(std::move(ended));
        });
}

template <typename Records>
QFuture<void> StartupItemListViewModel::runScan(std::function<Records(std::stop_token)> scan,
                                                std::function<void(Records)> list, LetGo letGo)
{
    return runTask<Records>(
        std::move(scan),
        [this, list = std::move(list)](ToolRunEnd<Records> end) {
            if (end.hasValue()) {
                list(std::move(end.value()));
                setState(LoginItemsViewState::ready());
            } else if (end.hasFailed()) {
                setState(LoginItemsViewState::failed(end.failure()));
            } else {
                setState(settledState());
            }
        },
        letGo);
}

template <typename Removed>
QFuture<void> StartupItemListViewModel::runRemoval(std::function<Removed()> removal,
                                                   std::function<int(const Removed&)> takeOff,
                                                   std::function<void()> takeOffBefore, LetGo letGo)
{
    setState(LoginItemsViewState::removing());
    return runTask<Removed>(
        [removal = std::move(removal)](std::stop_token) { return removal(); },
        [this, takeOff = std::move(takeOff), takeOffBefore = std::move(takeOffBefore)](ToolRunEnd<Removed> end) {
            if (end.hasValue()) {
                const int count = takeOff(end.value());
                clearTicks();
                setState(LoginItemsViewState::completed(count));
            } else if (end.hasFailed()) {
                takeOffBefore();
                setState(LoginItemsViewState::failed(end.failure(), LoginItemsViewState::Failure::removing));
            } else {
                setState(LoginItemsViewState::ready());
            }
        },
        letGo);
}

} // namespace corvane
