#include "platform/apps/ApplicationTerminationMonitor.h"

#include "platform/apps/NewApplicationProcesses.h"

namespace corvane {

ApplicationTerminationMonitor::ApplicationTerminationMonitor(QObject* parent)
    : ApplicationTerminationMonitor({}, 1000, parent)
{
    // Only new processes are opened: watched ones keep their handles, and reading every
    // process's records each second cost a few hundredths of a core at rest.
    auto listing = std::make_shared<NewApplicationProcesses>();
    lister_ = [listing] { return (*listing)(); };
    forgetListing_ = [listing] { listing->forget(); };
}

ApplicationTerminationMonitor::ApplicationTerminationMonitor(Lister lister, int intervalMilliseconds, QObject* parent)
    : QObject(parent)
    , lister_(std::move(lister))
{
    timer_.setInterval(intervalMilliseconds);
    connect(&timer_, &QTimer::timeout, this, &ApplicationTerminationMonitor::check);
}

void ApplicationTerminationMonitor::setActive(bool active)
{
    if (active == active_)
        return;
    active_ = active;
    if (!active) {
        timer_.stop();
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
    QStringList ended;
    for (auto it = watched_.begin(); it != watched_.end();) {
        if (it.value()->isTerminated()) {
            ended << it.value()->bundlePath().value_or(QString());
            it = watched_.erase(it);
        } else {
            ++it;
        }
    }
    // An instance already watched keeps its handle, so an ended one is never mistaken for a
    // new process that took over its number.
    for (const RunningApplicationInstancePtr& instance : lister_()) {
        if (instance && !instance->isTerminated() && !watched_.contains(instance->processIdentifier()))
            watched_.insert(instance->processIdentifier(), instance);
    }
    for (const QString& bundle : ended)
        Q_EMIT applicationTerminated(bundle);
}

} // namespace corvane
