/*
 * Runs one delayed callback through the scheduler and keeps its cancel function for the
 * destructor.
 */
#include "SupportSentCountdown.h"

#include "SupportSheetSources.h"

namespace corvane {

SupportSentCountdown::SupportSentCountdown(QObject* parent)
    : QObject(parent)
{
}

SupportSentCountdown::~SupportSentCountdown()
{
    if (cancel_)
        cancel_();
}

void SupportSentCountdown::setSeconds(double seconds)
{
    if (seconds_ == seconds)
        return;
    seconds_ = seconds;
    Q_EMIT secondsChanged();
}

// QML has assigned its initial seconds by now; changing them later does not move the wait already
// running.
void SupportSentCountdown::componentComplete()
{
    const MotionScheduler scheduler = SupportSheetSources::forObject(this).scheduler;
    cancel_ = scheduler(seconds_, [this] {
        cancel_ = nullptr;
        hasElapsed_ = true;
        Q_EMIT elapsed();
    });
}

} // namespace corvane
