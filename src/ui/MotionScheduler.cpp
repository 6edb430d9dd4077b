/*
 * Supplies the real timer and clock behind the MotionScheduler and MotionClock function types.
 * Each scheduled call gets its own timer, which deletes itself after firing or when cancelled.
 */
#include "ui/MotionScheduler.h"

#include <QDateTime>
#include <QPointer>
#include <QTimer>

#include <cmath>

namespace corvane {
namespace {

// 2001-01-01 00:00:00 UTC in Unix seconds.
constexpr double kReferenceDateUnixSeconds = 978307200.0;

} // namespace

MotionScheduler timerMotionScheduler(QObject* context)
{
    return [context](double seconds, std::function<void()> work) -> CancelDelayedWork {
        auto* timer = new QTimer(context);
        timer->setSingleShot(true);
        // A precise timer: coarse ones may fire up to 5 % late, which moves half-second ticks.
        timer->setTimerType(Qt::PreciseTimer);
        QObject::connect(timer, &QTimer::timeout, timer, [timer, work = std::move(work)] {
            timer->deleteLater();
            work();
        });
        // Rounds up so that work never gets a shorter delay than asked: 0.0001 s becomes 1 ms. A
        // negative delay counts as zero, and the work still waits for the event loop.
        timer->start(int(std::ceil(std::max(0.0, seconds) * 1000.0)));
        // Turns null once the timer is deleted, so a late cancel touches nothing.
        QPointer<QTimer> guard(timer);
        return [guard] {
            if (guard && guard->isActive()) {
                guard->stop();
                guard->deleteLater();
            }
        };
    };
}

MotionClock systemMotionClock()
{
    return [] { return double(QDateTime::currentMSecsSinceEpoch()) / 1000.0 - kReferenceDateUnixSeconds; };
}

} // namespace corvane
