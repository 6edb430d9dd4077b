/*
 * Plays one of two squash timelines when its trigger changes. The motion and the trigger together
 * choose the timeline, so it is rebuilt whenever either changes. A play then runs from
 * setTrigger() to the clock and back through showFrame() until the animator stops.
 */
#include "ui/quick/FuzzleSquashAnimator.h"

#include "ui/quick/KeyframePlayClock.h"

namespace corvane {

FuzzleSquashAnimator::FuzzleSquashAnimator(QObject* parent)
    : QObject(parent)
    , animator_(FuzzleSquash{}, fuzzleStageBumpTimeline())
    , clock_(std::make_unique<KeyframePlayClock>([this](double seconds) { showFrame(seconds); }))
{
}

FuzzleSquashAnimator::~FuzzleSquashAnimator() = default;

KeyframeTimeline<FuzzleSquash> FuzzleSquashAnimator::timeline() const
{
    // A hop's targets follow the selection it plays for.
    return motion_ == Motion::Hop ? tileHopTimeline(trigger_ != 0) : fuzzleStageBumpTimeline();
}

void FuzzleSquashAnimator::setMotion(Motion motion)
{
    if (motion == motion_)
        return;
    motion_ = motion;
    animator_.setTimeline(timeline());
    Q_EMIT motionChanged();
}

void FuzzleSquashAnimator::setTrigger(qint64 trigger)
{
    if (trigger == trigger_)
        return;
    trigger_ = trigger;
    // Must follow the assignment to trigger_, which timeline() reads, and precede the animator's
    // setTrigger(), so that going from 0 to 1 plays the selected hop.
    animator_.setTimeline(timeline());
    const bool wasPlaying = animator_.isPlaying();
    if (shown_ && animator_.setTrigger(trigger)) {
        Q_EMIT poseChanged();
        if (!wasPlaying)
            Q_EMIT playingChanged();
        // The clock runs for as long as the timeline just installed.
        clock_->play(animator_.timeline().duration());
    }
    Q_EMIT triggerChanged();
}

void FuzzleSquashAnimator::componentComplete()
{
    shown_ = true;
    animator_.setTimeline(timeline());
    // Records the first trigger as the one to compare with; the clock is not started.
    animator_.setTrigger(trigger_);
}

void FuzzleSquashAnimator::showFrame(double seconds)
{
    const bool wasPlaying = animator_.isPlaying();
    animator_.advance(seconds);
    // A tick that arrives when nothing is playing emits no signals.
    if (!wasPlaying)
        return;
    Q_EMIT poseChanged();
    if (!animator_.isPlaying())
        Q_EMIT playingChanged();
}

} // namespace corvane
