/*
 * Passes the monitor's termination signal on to QML and switches the monitor from two properties.
 * The active state reaches it through apply, which also waits for componentComplete, while the
 * paused state is forwarded at once.
 */
#include "ui/quick/LFApplicationTerminationWatcher.h"

#include "platform/apps/ApplicationTerminationMonitor.h"

namespace corvane {

LFApplicationTerminationWatcher::LFApplicationTerminationWatcher(QObject* parent)
    : QObject(parent)
    , monitor_(new ApplicationTerminationMonitor(this))
{
    connect(monitor_, &ApplicationTerminationMonitor::applicationTerminated, this,
            &LFApplicationTerminationWatcher::applicationTerminated);
}

LFApplicationTerminationWatcher::~LFApplicationTerminationWatcher() = default;

void LFApplicationTerminationWatcher::setActive(bool active)
{
    if (active == active_)
        return;
    active_ = active;
    apply();
    Q_EMIT activeChanged();
}

void LFApplicationTerminationWatcher::setPaused(bool paused)
{
    if (paused == paused_)
        return;
    paused_ = paused;
    monitor_->setPaused(paused);
    Q_EMIT pausedChanged();
}

void LFApplicationTerminationWatcher::componentComplete()
{
    complete_ = true;
    // Applies whatever active was set to while the component was being built; a page declaring
    // active: false therefore never starts the monitor here.
    apply();
}

void LFApplicationTerminationWatcher::apply()
{
    // Nothing is watched until the page that declares it is fully built.
    monitor_->setActive(active_ && complete_);
}

} // namespace corvane
