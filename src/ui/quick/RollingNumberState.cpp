/*
 * Feeds a number set from QML to a throttle while the view is on screen and turns what the
 * throttle shows into text. setValue() stores the newest value at once, but displayed(), text()
 * and showsStart() follow the throttle, whose handler signals each step it shows. Off screen new
 * values stay in value_ until appear() hands over the latest.
 */
#include "ui/quick/RollingNumberState.h"

#include "ui/RollingNumberText.h"
#include "ui/RollingNumberThrottle.h"

#include <QLocale>

namespace corvane {

RollingNumberState::RollingNumberState(QObject* parent)
    : QObject(parent)
    , throttle_(std::make_unique<RollingNumberThrottle>(systemMotionClock(), timerMotionScheduler(this)))
{
    // The shown number is ignored here because displayed() reads it back from the throttle.
    throttle_->setShownHandler([this](double, RollingNumberThrottle::Reveal how) {
        Reveal reveal = Instantly;
        switch (how) {
        case RollingNumberThrottle::Reveal::instantly:
            reveal = Instantly;
            break;
        case RollingNumberThrottle::Reveal::easedIn:
            reveal = EasedIn;
            break;
        case RollingNumberThrottle::Reveal::rolled:
            reveal = Rolled;
            break;
        }
        if (reveal != reveal_) {
            reveal_ = reveal;
            Q_EMIT revealChanged();
        }
        Q_EMIT displayChanged();
    });
}

// Defined here, where RollingNumberThrottle is complete, since the unique_ptr must be able to
// delete it.
RollingNumberState::~RollingNumberState() = default;

void RollingNumberState::setValue(double value)
{
    // NaN never equals itself, so setting it again announces again; harmless.
    if (value == value_)
        return;
    value_ = value;
    Q_EMIT valueChanged();
    // Off screen the throttle hears nothing, yet displayed() may be falling back to value_, so
    // readers are told directly.
    if (onScreen_)
        throttle_->valueChanged(value);
    else
        Q_EMIT displayChanged();
}

void RollingNumberState::setFormat(Format format)
{
    if (format == format_)
        return;
    format_ = format;
    Q_EMIT displayChanged();
}

void RollingNumberState::setHasStartText(bool hasStartText)
{
    if (hasStartText == hasStartText_)
        return;
    hasStartText_ = hasStartText;
    throttle_->setHasStartText(hasStartText);
    Q_EMIT displayChanged();
}

double RollingNumberState::displayed() const
{
    return throttle_->shown().value_or(value_);
}

QString RollingNumberState::text() const
{
    return rollingNumberText(displayed(), format_ == Bytes ? RollingNumberFormat::bytes : RollingNumberFormat::count,
                             QLocale());
}

bool RollingNumberState::showsStart() const
{
    // Tests the number on screen, not value_, so the start text stays until a nonzero number is
    // shown.
    return hasStartText_ && displayed() == 0;
}

void RollingNumberState::appear()
{
    onScreen_ = true;
    throttle_->appear(value_);
    Q_EMIT displayChanged();
}

void RollingNumberState::disappear()
{
    onScreen_ = false;
    throttle_->disappear();
}

} // namespace corvane
