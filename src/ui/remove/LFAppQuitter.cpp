/*
 * Runs one round of quitting: start() records each app's icon and bundles, asks its instances to
 * quit and, unless all are closed already, begins a poll that reschedules itself. Each poll moves
 * apps from Asking to Waiting or Closed and signals if anything changed; the signal also rebuilds
 * the rows for the view. When all are closed the task is dropped and the callback runs. The closed
 * apps' recorded bundles can then be taken from outcome() and passed to reopen().
 */
#include "ui/remove/LFAppQuitter.h"

#include "platform/apps/ApplicationLauncher.h"
#include "platform/foundation/Logging.h"
#include "platform/foundation/ValueRowsModel.h"

#include <QPointer>
#include <QSet>
#include <QTimer>

namespace corvane {
namespace {

CORVANE_LOGGING_CATEGORY(lcAppQuitter, "AppQuitter")

} // namespace

// One run's poll, shared by the quitter and the pending wake. The flag is needed because dropping
// task_ alone would not stop a wake that holds its own reference.
struct LFAppQuitter::PollTask {
    bool cancelled = false;
    Duration start{0};
    std::function<void()> onAllClosed;
};

LFAppQuitter::LFAppQuitter(QObject* parent)
    : QObject(parent)
    , clock_([] { return std::chrono::duration_cast<Duration>(std::chrono::steady_clock::now().time_since_epoch()); })
    , scheduler_([this](Duration delay, std::function<void()> wake) {
        // Tied to this object: a quitter that is gone never wakes its poll again.
        QTimer::singleShot(delay, Qt::PreciseTimer, this, std::move(wake));
    })
    , reopener_(&LFAppQuitter::reopenApplications)
    , entries_(ValueRowsModel::forRoles<EntryRole>(this))
{
    // Connected before anyone outside can connect, so with direct connections the rows are up to
    // date when other listeners hear the signal.
    connect(this, &LFAppQuitter::statusChanged, this, &LFAppQuitter::refreshEntries);
}

LFAppQuitter::~LFAppQuitter()
{
    // Releasing the quitter ends its poll at the next wake without a callback.
    if (task_)
        task_->cancelled = true;
}

void LFAppQuitter::setClock(Clock clock)
{
    clock_ = std::move(clock);
}

void LFAppQuitter::setScheduler(Scheduler scheduler)
{
    scheduler_ = std::move(scheduler);
}

void LFAppQuitter::setReopener(Reopener reopener)
{
    reopener_ = std::move(reopener);
}

void LFAppQuitter::start(const QList<LFHeldApp>& apps, std::function<void()> onAllClosed)
{
    // Ends any earlier run first, so its pending wake cannot poll the new run's apps.
    cancelTask();
    apps_ = apps;
    status_.clear();
    reopenURLs_.clear();
    iconBundles_.clear();

    for (const LFHeldApp& app : apps_) {
        // Looked up before asking to quit, because the icon is found through running instances and
        // would be lost once they are gone.
        iconBundles_.insert(app.id, app.iconBundleUrl());
        // One snapshot serves the bundles, the requests and the first status, so all three speak
        // of the same instances.
        const RunningApplicationInstances live = app.liveApplications();
        // Accessory instances are reopened too: the rows promise every app it closes comes back.
        QList<QUrl> urls;
        for (const RunningApplicationInstancePtr& instance : live) {
            if (const std::optional<QString> bundle = instance->bundlePath())
                urls.append(QUrl::fromLocalFile(*bundle));
        }
        reopenURLs_.insert(app.id, urls);
        for (const RunningApplicationInstancePtr& instance : live) {
            if (!instance->terminate())
                qCInfo(lcAppQuitter) << "Could not ask" << instance->localizedName() << "to quit";
        }
        // A refused request still counts as Asking; the polls decide from whether the instance is
        // still there.
        status_.insert(app.id, live.isEmpty() ? Status::Closed : Status::Asking);
    }
    Q_EMIT statusChanged();

    if (allClosed()) {
        if (onAllClosed)
            onAllClosed();
        return;
    }
    task_ = std::make_shared<PollTask>();
    task_->start = clock_();
    task_->onAllClosed = std::move(onAllClosed);
    scheduleNextPoll(task_);
}

void LFAppQuitter::cancelTask()
{
    if (task_) {
        task_->cancelled = true;
        task_.reset();
    }
}

void LFAppQuitter::scheduleNextPoll(std::shared_ptr<PollTask> task)
{
    // A scheduler set from outside need not be tied to this object's life, so the wake checks for
    // itself that the quitter still exists.
    QPointer<LFAppQuitter> self(this);
    scheduler_(pause_, [self, task = std::move(task)] {
        if (!self || task->cancelled)
            return;
        self->poll(task);
    });
}

void LFAppQuitter::poll(const std::shared_ptr<PollTask>& task)
{
    // With a 250 ms pause and a 2000 ms limit, polls at 250 to 1750 ms are early; one at exactly
    // 2000 ms is not, and marks the remaining apps Waiting.
    const bool early = clock_() - task->start < waitingAfter_;
    bool changed = false;
    for (const LFHeldApp& app : apps_) {
        const Status current = status_.value(app.id, Status::Asking);
        // Closed is final for the run: an app the user opens again meanwhile does not go back to
        // Asking.
        if (current == Status::Closed)
            continue;
        Status next = current;
        if (app.liveApplications().isEmpty())
            next = Status::Closed;
        else if (!early)
            next = Status::Waiting;
        if (next != current || !status_.contains(app.id)) {
            status_.insert(app.id, next);
            changed = true;
        }
    }
    if (changed)
        Q_EMIT statusChanged();

    if (allClosed()) {
        // Dropped before the callback, so hasTask() is already false there and a run started from
        // it keeps its own task.
        if (task_ == task)
            task_.reset();
        if (task->onAllClosed)
            task->onAllClosed();
        return;
    }
    // A listener to statusChanged may have cancelled this task during the poll.
    if (!task->cancelled)
        scheduleNextPoll(task);
}

std::optional<LFAppQuitter::Status> LFAppQuitter::status(const QString& id) const
{
    const auto found = status_.constFind(id);
    if (found == status_.constEnd())
        return std::nullopt;
    return *found;
}

bool LFAppQuitter::allClosed() const
{
    // An empty run does not count as closed, so start() with no apps does not call back at once.
    if (apps_.isEmpty())
        return false;
    for (const LFHeldApp& app : apps_) {
        if (status(app.id) != Status::Closed)
            return false;
    }
    return true;
}

QList<LFHeldApp> LFAppQuitter::closedApps() const
{
    QList<LFHeldApp> closed;
    for (const LFHeldApp& app : apps_) {
        if (status(app.id) == Status::Closed)
            closed.append(app);
    }
    return closed;
}

LFQuitOutcome LFAppQuitter::outcome() const
{
    LFQuitOutcome result;
    result.closed = closedApps();
    for (const LFHeldApp& app : result.closed)
        result.reopenURLs.append(reopenURLs_.value(app.id));
    // Two instances of one bundle list it twice; reopenApplications() removes the repeats.
    return result;
}

void LFAppQuitter::reopen(const QList<QUrl>& urls) const
{
    if (reopener_)
        reopener_(urls);
}

void LFAppQuitter::reopenApplications(const QList<QUrl>& urls)
{
    // The set opens each bundle once but does not keep the order of the list.
    const QSet<QUrl> unique(urls.cbegin(), urls.cend());
    for (const QUrl& url : unique) {
        if (!url.isLocalFile())
            continue;
        if (const std::optional<QString> error = launchApplicationBundle(url.toLocalFile()))
            qCInfo(lcAppQuitter) << "Could not open again:" << *error;
    }
}

QString LFAppQuitter::statusText(Status status)
{
    switch (status) {
    case Status::Waiting:
        return QStringLiteral("Waiting for you to save…");
    case Status::Closed:
        return QStringLiteral("Closed");
    case Status::Asking:
        break;
    }
    return QStringLiteral("Quitting…");
}

QAbstractItemModel* LFAppQuitter::entriesModel() const
{
    return entries_;
}

void LFAppQuitter::refreshEntries()
{
    QList<ValueRowsModel::Row> rows;
    for (const LFHeldApp& app : apps_) {
        const Status current = status(app.id).value_or(Status::Asking);
        // The values stand in the order of EntryRole; a new role needs its value at the same place
        // here.
        rows.append({app.id, app.name, iconBundles_.value(app.id), QVariant::fromValue(current), statusText(current)});
    }
    entries_->setRows(std::move(rows));
}

} // namespace corvane
