#include "ActionTimer.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QThread>
#include <QThreadPool>

#include <cstdio>

namespace corvane::bench {

namespace {

// Waits, without handling events, until the pool is idle or a while has passed: work that waits
// for the GUI thread (a turn handed back there) gets it in the next pass.
void waitForPool()
{
    QElapsedTimer waited;
    waited.start();
    while (QThreadPool::globalInstance()->activeThreadCount() > 0 && waited.elapsed() < 20)
        QThread::usleep(100);
}

// Handles the pending events pass by pass and returns the nanoseconds the passes took; the time
// spent waiting for the pool between passes is not counted, nor are the frames a page would
// draw while it waits.
qint64 handleEventsUntilSettled(const std::function<bool()>& settled)
{
    qint64 busy = 0;
    int quietRounds = 0;
    // Two quiet rounds in a row: an event handled may post another, a worker may be about to.
    while (quietRounds < 2) {
        waitForPool();
        QElapsedTimer timer;
        timer.start();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        busy += timer.nsecsElapsed();
        const bool poolIdle = QThreadPool::globalInstance()->activeThreadCount() == 0;
        if (poolIdle && (!settled || settled()))
            ++quietRounds;
        else
            quietRounds = 0;
    }
    return busy;
}

} // namespace

ActionTimer::ActionTimer(double limitMilliseconds)
    : limit_(limitMilliseconds)
{
}

double ActionTimer::time(const QString& tool, const QString& action, const std::function<void()>& run,
                         const std::function<bool()>& settled)
{
    QElapsedTimer timer;
    timer.start();
    run();
    const qint64 call = timer.nsecsElapsed();
    const qint64 events = handleEventsUntilSettled(settled);
    const double milliseconds = double(call + events) / 1e6;
    timings_.push_back({tool, action, milliseconds});
    std::printf("tool=%s action=%s gui_ms=%.1f%s\n", qPrintable(tool), qPrintable(action), milliseconds,
                milliseconds > limit_ ? " OVER" : "");
    std::fflush(stdout);
    return milliseconds;
}

void ActionTimer::settle(const std::function<bool()>& settled)
{
    handleEventsUntilSettled(settled);
}

std::vector<ActionTimer::Timing> ActionTimer::overLimit() const
{
    std::vector<Timing> over;
    for (const Timing& timing : timings_) {
        if (timing.milliseconds > limit_)
            over.push_back(timing);
    }
    return over;
}

} // namespace corvane::bench
