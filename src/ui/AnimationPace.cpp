/*
 * Switches the animation frame interval between an in-use and an at-rest value, using at most one
 * delayed wait. Activity stamps lastActivity_ and restores the full rate; when the wait ends, the
 * quiet time since that stamp decides between resting and waiting for the remainder. While busy no
 * wait is pending, so rest cannot begin until setBusy(false) starts one.
 */
#include "ui/AnimationPace.h"

#include <QCoreApplication>
#include <QEvent>

namespace corvane {

AnimationPace::AnimationPace(MotionClock clock, MotionScheduler scheduler, QObject* parent)
    : QObject(parent)
    , clock_(clock ? std::move(clock) : systemMotionClock())
    , scheduler_(scheduler ? std::move(scheduler) : timerMotionScheduler(this))
    , lastActivity_(clock_())
{
    scheduleRest(kRestDelaySeconds);
}

AnimationPace::~AnimationPace()
{
    if (pending_)
        pending_();
}

void AnimationPace::watchApplicationInput()
{
    if (QCoreApplication* app = QCoreApplication::instance())
        app->installEventFilter(this);
}

bool AnimationPace::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::HoverMove:
    case QEvent::Wheel:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
        noteActivity();
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

void AnimationPace::noteActivity()
{
    lastActivity_ = clock_();
    setAtRest(false);
    // One wait at a time: a stream of pointer moves only moves the mark the wait checks.
    if (!pending_ && !busy_)
        scheduleRest(kRestDelaySeconds);
}

void AnimationPace::setBusy(bool busy)
{
    if (busy == busy_)
        return;
    busy_ = busy;
    if (busy && pending_) {
        CancelDelayedWork cancel = std::move(pending_);
        // Moving out of pending_ need not leave it empty, and noteActivity() starts a new wait
        // only when it is.
        pending_ = nullptr;
        cancel();
    }
    noteActivity();
}

void AnimationPace::scheduleRest(double seconds)
{
    pending_ = scheduler_(seconds, [this] {
        // Cleared before the check, which may store the handle of a follow-up wait here.
        pending_ = nullptr;
        restIfQuiet();
    });
}

void AnimationPace::restIfQuiet()
{
    if (busy_)
        return;
    const double quiet = clock_() - lastActivity_;
    // With activity at 10.0 and 11.5, the wait ending at 12.0 finds 0.5 s of quiet and schedules
    // 1.5 s more. The small tolerance keeps rounding from adding a tiny extra wait.
    if (quiet + 1e-9 >= kRestDelaySeconds)
        setAtRest(true);
    else
        scheduleRest(kRestDelaySeconds - quiet);
}

void AnimationPace::setAtRest(bool atRest)
{
    if (atRest == atRest_)
        return;
    // Stored before the signal, since frameIntervalMs() reads it.
    atRest_ = atRest;
    Q_EMIT frameIntervalChanged(frameIntervalMs());
}

} // namespace corvane
