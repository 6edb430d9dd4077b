#include "platform/apps/ApplicationTerminationMonitor.h"

#include "platform/apps/NewApplicationProcesses.h"
#include "platform/concurrency/BackgroundWork.h"

#include <memory>
#include <mutex>

namespace corvane {

ApplicationTerminationMonitor::ApplicationTerminationMonitor(QObject* parent)
    : ApplicationTerminationMonitor({}, 1000, parent)
{
    // Only new processes are opened: watched ones keep their handles, and reading every
    // process's records each second cost a few hundredths of a core at rest.
    auto listing = std::make_shared<NewApplicationProcesses>();
    auto guard = std::make_shared<std::mutex>();
    lister_ = [listing, guard] {
        const std::lock_guard<std::mutex> lock(*guard);
        return (*listing)();
    };
    forgetListing_ = [listing, guard] {
        const std::lock_guard<std::mutex> lock(*guard);
        listing->forget();
    };
}

ApplicationTerminationMonitor::ApplicationTerminationMonitor(Lister lister, int intervalMilliseconds, QObject* parent)
    : QObject(parent)
    , lister_(std::move(lister))
{
    timer_.setInterval(intervalMilliseconds);
    connect(&timer_, &QTimer::timeout, this, &ApplicationTerminationMonitor::lookInBackground);
}

void ApplicationTerminationMonitor::setActive(bool active)
{
    if (active == active_)
        return;
    active_ = active;
    if (!active) {
        timer_.stop();
        ++stops_;
        watched_.clear();
        if (forgetListing_)
            forgetListing_();
        return;
    }
    if (paused_)
        return;
    check();
    timer_.start();
}

void ApplicationTerminationMonitor::setPaused(bool paused)
{
    if (paused == paused_)
        return;
    paused_ = paused;
    if (!active_)
        return;
    if (paused) {
        timer_.stop();
        return;
    }
    check();
    timer_.start();
}

void ApplicationTerminationMonitor::check()
{
    take(lister_(), true);
}

void ApplicationTerminationMonitor::lookInBackground()
{
    // One at a time: a look that waits behind other work is not queued again.
    if (listing_)
        return;
    listing_ = true;
    runInBackground<RunningApplicationInstances>(
        this, WorkPriority::utility, [lister = lister_] { return lister(); },
        [this, stops = stops_](RunningApplicationInstances running) {
            listing_ = false;
            if (stops != stops_)
                return;
            // New instances are listed once, so they are watched even while paused; what ended
            // is told on resuming.
            take(running, !paused_);
        });
}

void ApplicationTerminationMonitor::take(const RunningApplicationInstances& running, bool reportsEnded)
{
    QStringList ended;
    for (auto it = watched_.begin(); reportsEnded && it != watched_.end();) {
        if (it.value()->isTerminated()) {
            ended << it.value()->bundlePath().value_or(QString());
            it = watched_.erase(it);
        } else {
            ++it;
        }
    }
    // An instance already watched keeps its handle, so an ended one is never mistaken for a
    // new process that took over its number.
    for (const RunningApplicationInstancePtr& instance : running) {
        if (instance && !instance->isTerminated() && !watched_.contains(instance->processIdentifier()))
            watched_.insert(instance->processIdentifier(), instance);
    }
    for (const QString& bundle : ended)
        Q_EMIT applicationTerminated(bundle);
}

} // namespace corvane
