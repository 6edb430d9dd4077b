/*
 * Turns the callbacks of a blink schedule into QML change signals. The constructor builds the
 * schedule, but only componentComplete() shows it, once QML has set the first property values. Its
 * change handler then calls update(), which compares the present breaths and eyes with the last
 * ones announced. A new happy value takes the same path, because the eyes depend on both it and
 * the blink.
 */
#include "ui/quick/BlinkingFuzzleState.h"

#include "ui/FuzzleBlinkSchedule.h"
#include "ui/quick/FuzzlePickerSources.h"

namespace corvane {

BlinkingFuzzleState::BlinkingFuzzleState(QObject* parent)
    : QObject(parent)
{
    FuzzlePickerSources sources = FuzzlePickerSources::forObject(this);
    schedule_ = std::make_unique<FuzzleBlinkSchedule>(std::move(sources.scheduler), std::move(sources.random));
    schedule_->setChangeHandler([this] { update(); });
}

BlinkingFuzzleState::~BlinkingFuzzleState()
{
    // Cleared before the members go, so nothing the schedule reports while being destroyed can
    // call back into this object.
    schedule_->setChangeHandler({});
}

void BlinkingFuzzleState::setHappy(bool happy)
{
    if (happy == happy_)
        return;
    happy_ = happy;
    Q_EMIT happyChanged();
    update();
}

bool BlinkingFuzzleState::reduceMotion() const
{
    return schedule_->isShown() ? schedule_->reduceMotion() : initialReduceMotion_;
}

void BlinkingFuzzleState::setReduceMotion(bool reduceMotion)
{
    // Compares with the value in force, wherever it is held, so setting it again does not reach
    // the schedule.
    if (reduceMotion == this->reduceMotion())
        return;
    if (schedule_->isShown())
        schedule_->setReduceMotion(reduceMotion);
    else
        initialReduceMotion_ = reduceMotion;
    Q_EMIT reduceMotionChanged();
}

bool BlinkingFuzzleState::blinking() const
{
    return schedule_->isBlinking();
}

CorvaneFigure::Eyes BlinkingFuzzleState::eyes() const
{
    return blinkingFuzzleEyes(happy_, schedule_->isBlinking());
}

int BlinkingFuzzleState::breaths() const
{
    return schedule_->breaths();
}

void BlinkingFuzzleState::componentComplete()
{
    schedule_->show(initialReduceMotion_);
}

void BlinkingFuzzleState::update()
{
    Q_EMIT stateChanged();
    if (breaths() != shownBreaths_) {
        // Stored before the signal, so a slot that leads back into update() does not announce the
        // same count twice.
        shownBreaths_ = breaths();
        Q_EMIT breathsChanged();
    }
    if (eyes() != shownEyes_) {
        shownEyes_ = eyes();
        Q_EMIT eyesChanged();
    }
}

} // namespace corvane
