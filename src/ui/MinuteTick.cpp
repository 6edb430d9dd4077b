#include "ui/MinuteTick.h"

#include <QCoreApplication>
#include <QPointer>

namespace corvane {

MinuteTick& MinuteTick::shared()
{
    // Owned by the application, so its timer stops while the event loop still exists.
    static QPointer<MinuteTick> tick;
    if (!tick)
        tick = new MinuteTick(QCoreApplication::instance());
    return *tick;
}

MinuteTick::MinuteTick(QObject* parent)
    : QObject(parent)
{
    // A coarse timer: a phrase a few seconds late is still true, and the wakeups stay few.
    timer_.setTimerType(Qt::VeryCoarseTimer);
    timer_.setInterval(60 * 1000);
    connect(&timer_, &QTimer::timeout, this, &MinuteTick::minutePassed);
    timer_.start();
}

} // namespace corvane
