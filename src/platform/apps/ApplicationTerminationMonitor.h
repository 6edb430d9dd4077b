#pragma once

#include "platform/apps/RunningApplicationInstance.h"

#include <QHash>
#include <QObject>
#include <QTimer>

#include <functional>

namespace corvane {

// Tells when a running application ends, by looking at the running instances now and then:
// each instance seen on one look and found ended on a later one is reported once. The looks due
// now and then list the processes in the background, so the GUI thread never reads them; a look
// asked for (check(), a start, a resume) lists them at once.
class ApplicationTerminationMonitor : public QObject {
    Q_OBJECT

public:
    using Lister = std::function<RunningApplicationInstances()>;

    // Watches this user's application processes, looking once a second while active.
    explicit ApplicationTerminationMonitor(QObject* parent = nullptr);
    ApplicationTerminationMonitor(Lister lister, int intervalMilliseconds, QObject* parent = nullptr);

    bool isActive() const { return active_; }
    // Starting takes a first look at once, so that what runs now is watched from the start.
    void setActive(bool active);
    // While paused an active monitor takes no looks but keeps what it watches; resuming looks
    // at once, so an instance that ended meanwhile is still reported, once.
    bool isPaused() const { return paused_; }
    void setPaused(bool paused);
    // Whether a look is due again later: active and not paused.
    bool isLooking() const { return timer_.isActive(); }

    // One look: reports each watched instance that has ended, then watches what runs now.
    void check();
    // Whether a look due is listing the processes in the background now.
    bool isListing() const { return listing_; }

Q_SIGNALS:
    void applicationTerminated(const QString& bundlePath);

private:
    void lookInBackground();
    // Reports the watched instances that have ended (when `reportsEnded`), then watches the
    // new ones of `running`.
    void take(const RunningApplicationInstances& running, bool reportsEnded);

    // Called from one thread at a time: a look in the background and one asked for may overlap.
    Lister lister_;
    // Makes the next look report everything that runs, for a start after a stop.
    std::function<void()> forgetListing_;
    QTimer timer_;
    bool listing_ = false;
    // Counts the stops: a listing begun before one is dropped, as everything it saw was forgotten.
    quint64 stops_ = 0;
    bool active_ = false;
    bool paused_ = false;
    QHash<qint64, RunningApplicationInstancePtr> watched_;
};

} // namespace corvane
