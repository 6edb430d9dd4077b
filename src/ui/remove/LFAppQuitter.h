#pragma once

#include "ui/remove/LFHeldApp.h"
#include "ui/remove/LFQuitOutcome.h"

#include <QAbstractItemModel>
#include <QHash>
#include <QList>
#include <QObject>
#include <QUrl>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

namespace corvane {

class ValueRowsModel;

// Asks held apps to quit the ordinary way (never forcing them), watches until their instances
// are gone, marks one that takes long as waiting for the user, and remembers which bundles to
// open again. Lives on the GUI thread; the owner stops a run with cancelTask().
class LFAppQuitter : public QObject {
    Q_OBJECT
    Q_CLASSINFO("RegisterEnumClassesUnscoped", "false")
    // EntryRole per app of the run, in order.
    Q_PROPERTY(QAbstractItemModel* entries READ entriesModel CONSTANT)

public:
    enum class Status { Asking, Waiting, Closed };
    Q_ENUM(Status)
    // status is a Status.
    enum class EntryRole { appId = Qt::UserRole + 1, name, iconBundle, status, statusText };
    Q_ENUM(EntryRole)

    using Duration = std::chrono::milliseconds;
    // A monotonic clock.
    using Clock = std::function<Duration()>;
    // Runs wake once after delay, on this thread; tests run it by hand.
    using Scheduler = std::function<void(Duration delay, std::function<void()> wake)>;
    using Reopener = std::function<void(const QList<QUrl>&)>;

    explicit LFAppQuitter(QObject* parent = nullptr);
    ~LFAppQuitter() override;

    void setClock(Clock clock);
    void setScheduler(Scheduler scheduler);
    void setReopener(Reopener reopener);

    Duration pause() const { return pause_; }
    Duration waitingAfter() const { return waitingAfter_; }

    // Begins a run: asks every live instance of each app to quit once, then polls. When every
    // app is closed already, onAllClosed runs before this returns and no task is made.
    void start(const QList<LFHeldApp>& apps, std::function<void()> onAllClosed);

    bool hasTask() const { return task_ != nullptr; }
    // Stops the running poll; no callback follows.
    void cancelTask();

    const QList<LFHeldApp>& apps() const { return apps_; }
    std::optional<Status> status(const QString& id) const;
    QList<QUrl> reopenURLs(const QString& id) const { return reopenURLs_.value(id); }
    bool allClosed() const;
    QList<LFHeldApp> closedApps() const;
    LFQuitOutcome outcome() const;

    // Opens the given bundles again through this quitter's reopener.
    void reopen(const QList<QUrl>& urls) const;
    // Opens each bundle once, in the background; a failure is logged and otherwise ignored.
    static void reopenApplications(const QList<QUrl>& urls);

    static QString statusText(Status status);
    ValueRowsModel* entries() const { return entries_; }
    QAbstractItemModel* entriesModel() const;

Q_SIGNALS:
    void statusChanged();

private:
    struct PollTask;

    void refreshEntries();

    void scheduleNextPoll(std::shared_ptr<PollTask> task);
    void poll(const std::shared_ptr<PollTask>& task);

    Clock clock_;
    Scheduler scheduler_;
    Reopener reopener_;
    Duration pause_{250};
    Duration waitingAfter_{2000};

    QList<LFHeldApp> apps_;
    QHash<QString, Status> status_;
    QHash<QString, QList<QUrl>> reopenURLs_;
    QHash<QString, QUrl> iconBundles_;
    std::shared_ptr<PollTask> task_;
    ValueRowsModel* entries_ = nullptr;
};

} // namespace corvane
