/*
 * Limits how often a number changes on screen: valueChanged() shows a value directly or schedules
 * one tick, and cancelTick_ both cancels that tick and marks it as pending.
 */
#include "ui/RollingNumberThrottle.h"

#include <cmath>

namespace corvane {

RollingNumberThrottle::RollingNumberThrottle(MotionClock clock, MotionScheduler scheduler)
    : clock_(std::move(clock))
    , scheduler_(std::move(scheduler))
{
}

RollingNumberThrottle::~RollingNumberThrottle()
{
    disappear();
}

void RollingNumberThrottle::appear(double value)
{
    if (!shown_)
        shown_ = value;
}

void RollingNumberThrottle::valueChanged(double value)
{
    latest_ = value;
    // The pending tick will read latest_, so storing the value is enough.
    if (cancelTick_)
        return;
    if (shown_ && *shown_ != 0) {
        // At 10.2 s the next tick is at 10.5, a delay of 0.3.
        const double now = clock_();
        // The next half-second tick; none to wait for when now lies on one.
        const double delay = std::ceil(now / kTickSeconds) * kTickSeconds - now;
        cancelTick_ = scheduler_(delay, [this] { tick(); });
        return;
    }
    show(value, hasStartText_ ? Reveal::easedIn : Reveal::instantly);
}

void RollingNumberThrottle::disappear()
{
    if (cancelTick_) {
        CancelDelayedWork cancel = std::move(cancelTick_);
        cancelTick_ = nullptr;
        cancel();
    }
}

void RollingNumberThrottle::tick()
{
    // Cleared before showing, so a handler that calls valueChanged() can schedule the next tick.
    cancelTick_ = nullptr;
    show(latest_, Reveal::rolled);
}

void RollingNumberThrottle::show(double value, Reveal how)
{
    shown_ = value;
    if (onShown_)
        onShown_(value, how);
}

} // namespace corvane
