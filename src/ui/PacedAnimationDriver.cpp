/*
 * Drives Qt animations from a timer at a chosen frame interval, which can change while they run.
 * Each timer event advances the animations by one frame, and clock_ supplies their time.
 */
#include "ui/PacedAnimationDriver.h"

#include <QTimerEvent>

namespace corvane {

PacedAnimationDriver::PacedAnimationDriver(int frameIntervalMs, QObject* parent)
    : QAnimationDriver(parent)
    , intervalMs_(frameIntervalMs)
{
    clock_.start();
}

void PacedAnimationDriver::setFrameInterval(int milliseconds)
{
    // Restarting the timer for an unchanged interval would put off the next frame.
    if (milliseconds == intervalMs_)
        return;
    const bool faster = milliseconds < intervalMs_;
    intervalMs_ = milliseconds;
    if (timer_.isActive()) {
        timer_.start(intervalMs_, Qt::PreciseTimer, this);
        // Speeding up, the next frame comes now rather than a slow interval later.
        if (faster)
            advance();
    }
}

// Counts from construction; neither start() nor stop() resets it.
qint64 PacedAnimationDriver::elapsed() const
{
    return clock_.elapsed();
}

void PacedAnimationDriver::start()
{
    timer_.start(intervalMs_, Qt::PreciseTimer, this);
    QAnimationDriver::start();
}

void PacedAnimationDriver::stop()
{
    timer_.stop();
    QAnimationDriver::stop();
}

void PacedAnimationDriver::timerEvent(QTimerEvent* event)
{
    if (event->timerId() == timer_.timerId())
        advance();
    else
        QAnimationDriver::timerEvent(event);
}

} // namespace corvane
