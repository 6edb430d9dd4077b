/*
 * Counts down by chaining single delayed steps: each step that leaves time over schedules the
 * next. cancelStep_ holds the way to stop the pending step and doubles as the running flag, so it
 * has to be cleared before runningChanged is sent.
 */
#include "menubar/view/NudgeCountdown.h"

#include <algorithm>

namespace corvane {
namespace {

MotionScheduler& nudgeCountdownSharedScheduler()
{
    static MotionScheduler scheduler;
    return scheduler;
}

} // namespace

NudgeCountdown::NudgeCountdown(QObject* parent)
    : NudgeCountdown(nudgeCountdownSharedScheduler(), parent)
{
}

NudgeCountdown::NudgeCountdown(MotionScheduler scheduler, QObject* parent)
    : QObject(parent)
    , scheduler_(std::move(scheduler))
{
    if (!scheduler_)
        scheduler_ = timerMotionScheduler(this);
}

NudgeCountdown::~NudgeCountdown()
{
    // The scheduler may outlive the card; its pending step must not reach a dead countdown.
    if (cancelStep_)
        cancelStep_();
}

void NudgeCountdown::setSharedScheduler(MotionScheduler scheduler)
{
    // Each countdown copies the scheduler when it is made, so existing ones keep theirs.
    nudgeCountdownSharedScheduler() = std::move(scheduler);
}

void NudgeCountdown::setFloating(bool floating)
{
    if (floating == floating_)
        return;
    floating_ = floating;
    if (!floating_)
        cancel();
    Q_EMIT floatingChanged();
}

void NudgeCountdown::setKey(const QString& key)
{
    if (key == key_)
        return;
    key_ = key;
    Q_EMIT keyChanged();
    // started_ stays set after an end or a cancel, so a new key also restarts a countdown that has
    // stopped, provided it is floating.
    if (started_)
        start();
}

void NudgeCountdown::setHovered(bool hovered)
{
    if (hovered == hovered_)
        return;
    hovered_ = hovered;
    Q_EMIT hoveredChanged();
}

void NudgeCountdown::start()
{
    cancel();
    if (!floating_)
        return;
    started_ = true;
    if (!hasAppeared_) {
        hasAppeared_ = true;
        Q_EMIT hasAppearedChanged();
    }
    setRemaining(1);
    scheduleStep();
    Q_EMIT runningChanged();
}

void NudgeCountdown::cancel()
{
    if (!cancelStep_)
        return;
    // Moved out and cleared first, so a nested cancel() returns at once.
    CancelDelayedWork cancelStep = std::move(cancelStep_);
    cancelStep_ = nullptr;
    cancelStep();
    Q_EMIT runningChanged();
}

void NudgeCountdown::scheduleStep()
{
    cancelStep_ = scheduler_(stepSeconds, [this] { step(); });
}

void NudgeCountdown::step()
{
    // Hovering holds the value but steps go on, so counting resumes within 0.1 s of the pointer
    // leaving. The max stops a rounding remainder from taking the value below 0.
    if (!hovered_)
        setRemaining(std::max(0.0, remaining_ - stepSeconds / lengthSeconds));
    if (remaining_ > 0) {
        scheduleStep();
        return;
    }
    cancelStep_ = nullptr;
    Q_EMIT runningChanged();
    Q_EMIT finished();
}

void NudgeCountdown::setRemaining(double remaining)
{
    if (remaining == remaining_)
        return;
    remaining_ = remaining;
    Q_EMIT remainingChanged();
}

} // namespace corvane
