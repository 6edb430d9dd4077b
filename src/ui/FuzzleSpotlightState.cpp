/*
 * Turns picks and strip drags into the state the picker draws, with delayed work ending what they
 * set off. A pick goes through setStyle or setSize, which update the value, cheer while shown and
 * then notify, so the handler sees it all at once. A drag runs from dragChanged to dragEnded, and
 * both return a target offset for the caller to apply; the stored offset moves when reportStrip is
 * called.
 */
#include "ui/FuzzleSpotlightState.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace corvane {

FuzzleSpotlightState::FuzzleSpotlightState(MotionScheduler scheduler)
    : scheduler_(std::move(scheduler))
{
}

FuzzleSpotlightState::~FuzzleSpotlightState()
{
    // The delayed callbacks capture this, so none may outlive the object.
    if (cheerWait_)
        cheerWait_();
    for (auto& [id, cancel] : releaseWaits_)
        cancel();
}

void FuzzleSpotlightState::show(FuzzleStyle style, FuzzleSize size)
{
    style_ = style;
    size_ = size;
    shown_ = true;
    changed();
}

void FuzzleSpotlightState::hide()
{
    shown_ = false;
    if (cheerWait_) {
        cheerWait_();
        cheerWait_ = {};
    }
}

void FuzzleSpotlightState::setStyle(FuzzleStyle style)
{
    if (style == style_)
        return;
    style_ = style;
    if (shown_)
        cheer();
    changed();
}

void FuzzleSpotlightState::setSize(FuzzleSize size)
{
    if (size == size_)
        return;
    size_ = size;
    if (shown_)
        cheer();
    changed();
}

// Every pick cheers and restarts the wait that ends the cheer, with motion reduced too (else the
// stage would keep its happy eyes for good); only the bump is left out then.
void FuzzleSpotlightState::cheer()
{
    cheering_ = true;
    ++picks_;
    if (!reduceMotion_)
        ++bumps_;
    // Without this an earlier pick's wait would end the new cheer too soon.
    if (cheerWait_)
        cheerWait_();
    cheerWait_ = scheduler_(kCheerSeconds, [this] {
        cheerWait_ = {};
        cheering_ = false;
        changed();
    });
}

void FuzzleSpotlightState::reportStrip(double offset, double maxOffset)
{
    maxOffset = std::max(0.0, maxOffset);
    if (offset == stripOffset_ && maxOffset == stripMaxOffset_)
        return;
    stripOffset_ = offset;
    stripMaxOffset_ = maxOffset;
    changed();
}

double FuzzleSpotlightState::clampedOffset(double offset) const
{
    if (std::isnan(offset))
        return 0;
    return std::clamp(offset, 0.0, std::max(0.0, stripMaxOffset_));
}

double FuzzleSpotlightState::dragChanged(double translation)
{
    // The first call of a drag fixes the start; later ones reuse it, since the reported offset
    // moves along with the strip. From 100, translations of 30 and then 40 give 70 and 60.
    const double start = dragStartOffset_.value_or(stripOffset_);
    dragStartOffset_ = start;
    draggingStrip_ = true;
    changed();
    return clampedOffset(start - translation);
}

double FuzzleSpotlightState::predictedTranslation(double translation, double velocity)
{
    return translation + velocity * kFlingCoastSeconds;
}

double FuzzleSpotlightState::dragEnded(double translation, double velocity)
{
    const double start = dragStartOffset_.value_or(stripOffset_);
    dragStartOffset_.reset();
    // Several releases can be waiting at once, so each gets its own id.
    const long id = nextReleaseWait_++;
    // Not keyed to the drag: it clears the flag even when another drag has begun since.
    releaseWaits_[id] = scheduler_(kDragSettleSeconds, [this, id] {
        releaseWaits_.erase(id);
        draggingStrip_ = false;
        changed();
    });
    changed();
    // From 100, a translation of -20 at -400 points per second predicts -219.6 and so a target of
    // 319.6, cut to the strip's maximum.
    return clampedOffset(start - predictedTranslation(translation, velocity));
}

double FuzzleSpotlightState::stageScale(FuzzleSize size)
{
    switch (size) {
    case FuzzleSize::Small:
        return 0.82;
    case FuzzleSize::Medium:
        return 0.92;
    case FuzzleSize::Large:
        return 1.02;
    case FuzzleSize::ExtraLarge:
        return 1.12;
    }
    return 0.82;
}

void FuzzleSpotlightState::changed()
{
    if (onChange_)
        onChange_();
}

} // namespace corvane
