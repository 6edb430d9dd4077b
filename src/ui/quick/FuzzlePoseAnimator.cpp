#include "ui/quick/FuzzlePoseAnimator.h"

#include "ui/motion/FuzzleGrowMotion.h"

#include <QAbstractAnimation>

#include <cmath>

namespace corvane {

// Time for one play, from the animation clock every Qt Quick animation of the window runs on,
// so it moves with the frames and stops when the play is over.
class FuzzlePosePlayClock final : public QAbstractAnimation {
public:
    explicit FuzzlePosePlayClock(FuzzlePoseAnimator& owner)
        : owner_(owner)
    {
    }

    void play(double seconds)
    {
        stop();
        milliseconds_ = int(std::ceil(seconds * 1000));
        start();
    }

    int duration() const override { return milliseconds_; }

protected:
    void updateCurrentTime(int currentTime) override { owner_.showFrame(currentTime / 1000.0); }

private:
    FuzzlePoseAnimator& owner_;
    int milliseconds_ = 0;
};

FuzzlePoseAnimator::FuzzlePoseAnimator(QObject* parent)
    : QObject(parent)
    , animator_(FuzzlePose{}, fuzzleTrickTimeline(trick_))
    , clock_(std::make_unique<FuzzlePosePlayClock>(*this))
{
}

FuzzlePoseAnimator::~FuzzlePoseAnimator() = default;

void FuzzlePoseAnimator::setTrick(FuzzleTrick trick)
{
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
    animator_.setTrigger(trigger_);
}

void FuzzlePoseAnimator::showFrame(double seconds)
{
    const bool wasPlaying = animator_.isPlaying();
    animator_.advance(seconds);
    if (!wasPlaying)
        return;
    Q_EMIT poseChanged();
    if (!animator_.isPlaying())
        Q_EMIT playingChanged();
}

} // namespace corvane
