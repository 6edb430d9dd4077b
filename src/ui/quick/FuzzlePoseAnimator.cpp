/*
 * Plays keyframe timelines by letting a clock drive an animator. A changed trigger starts the
 * animator and runs the clock for the timeline's duration; each tick comes back through
 * showFrame(), which advances the pose and signals it. The clock starts only from setTrigger(),
 * once componentComplete() has run.
 */
#include "ui/quick/FuzzlePoseAnimator.h"

#include "ui/motion/FuzzleGrowMotion.h"
#include "ui/quick/KeyframePlayClock.h"

namespace corvane {

FuzzlePoseAnimator::FuzzlePoseAnimator(QObject* parent)
    : QObject(parent)
    , animator_(FuzzlePose{}, fuzzleTrickTimeline(trick_))
    , clock_(std::make_unique<KeyframePlayClock>([this](double seconds) { showFrame(seconds); }))
{
}

// Defined here, where KeyframePlayClock is a complete type, as the unique_ptr needs to delete it.
FuzzlePoseAnimator::~FuzzlePoseAnimator() = default;

void FuzzlePoseAnimator::setTrick(FuzzleTrick trick)
{
    // Set even when the trick is unchanged, because setGrow() may have replaced the timeline
    // since. With Wave kept, setting a grow and then Wave again must bring the wave back.
    animator_.setTimeline(fuzzleTrickTimeline(trick));
    if (trick == trick_)
        return;
    trick_ = trick;
    Q_EMIT trickChanged();
}

void FuzzlePoseAnimator::setGrow(FuzzleGrow grow)
{
    animator_.setTimeline(FuzzleGrowMotion::timeline(grow));
    if (grow == grow_)
        return;
    grow_ = grow;
    Q_EMIT growChanged();
}

QList<QColor> FuzzlePoseAnimator::vivuvarPalette()
{
    const auto& palette = FuzzleGrowMotion::vivuvarPalette();
    return {palette.begin(), palette.end()};
}

void FuzzlePoseAnimator::setTrigger(qint64 trigger)
{
    if (trigger == trigger_)
        return;
    trigger_ = trigger;
    // Before the item is first shown the value is only kept: the first one never plays.
    const bool wasPlaying = animator_.isPlaying();
    if (shown_ && animator_.setTrigger(trigger)) {
        Q_EMIT poseChanged();
        if (!wasPlaying)
            Q_EMIT playingChanged();
        clock_->play(animator_.timeline().duration());
    }
    Q_EMIT triggerChanged();
}

void FuzzlePoseAnimator::componentComplete()
{
    shown_ = true;
    // Gives the animator its starting trigger without running the clock, so later triggers are
    // compared with this one.
    animator_.setTrigger(trigger_);
}

void FuzzlePoseAnimator::showFrame(double seconds)
{
    // Read before advancing, so the frame that ends a play still announces its pose and then the
    // end of playing.
    const bool wasPlaying = animator_.isPlaying();
    animator_.advance(seconds);
    if (!wasPlaying)
        return;
    Q_EMIT poseChanged();
    if (!animator_.isPlaying())
        Q_EMIT playingChanged();
}

} // namespace corvane
