#include "ActionTimer.h"

#include "platform/concurrency/BackgroundPool.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QPointer>
#include <QQuickWindow>
#include <QThread>
#include <QThreadPool>

#include <cstdio>
#include <time.h>

#if defined(__linux__)
#include <sys/resource.h>
#endif

namespace corvane::bench {

namespace {

// What the GUI thread itself spent and went through, beside the wall-clock time: the CPU time
// it ran, and (where the system counts them per thread) the page faults that read from disk and
// the times another thread took its core, and the times it blocked (on a lock, a file's write, a
// worker) and gave its core up.
struct ThreadUse {
    qint64 cpuNanoseconds = 0;
    long majorFaults = 0;
    long preemptions = 0;
    long waits = 0;

    static ThreadUse now()
    {
        ThreadUse use;
        timespec cpu{};
        if (clock_gettime(CLOCK_THREAD_CPUTIME_ID, &cpu) == 0)
            use.cpuNanoseconds = qint64(cpu.tv_sec) * 1'000'000'000 + cpu.tv_nsec;
#if defined(__linux__)
        rusage usage{};
        if (getrusage(RUSAGE_THREAD, &usage) == 0) {
            use.majorFaults = usage.ru_majflt;
            use.preemptions = usage.ru_nivcsw;
            use.waits = usage.ru_nvcsw;
        }
#endif
        return use;
    }

    ThreadUse operator-(const ThreadUse& earlier) const
    {
        return {cpuNanoseconds - earlier.cpuNanoseconds, majorFaults - earlier.majorFaults,
                preemptions - earlier.preemptions, waits - earlier.waits};
    }
    ThreadUse& operator+=(const ThreadUse& more)
    {
        cpuNanoseconds += more.cpuNanoseconds;
        majorFaults += more.majorFaults;
        preemptions += more.preemptions;
        waits += more.waits;
        return *this;
    }
};

struct Passes {
    qint64 busy = 0;
    ThreadUse use;

    Passes& operator+=(const Passes& more)
    {
        busy += more.busy;
        use += more.use;
        return *this;
    }
};

QPointer<QQuickWindow>& shownWindow()
{
    static QPointer<QQuickWindow> window;
    return window;
}

// One pass over the pending events, timed.
Passes handlePendingEvents()
{
    Passes pass;
    const ThreadUse before = ThreadUse::now();
    QElapsedTimer timer;
    timer.start();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    pass.busy = timer.nsecsElapsed();
    pass.use = ThreadUse::now() - before;
    return pass;
}

// Whether no background work runs, nor a piece of Qt's own on its global pool.
bool poolsIdle()
{
    return backgroundPool().activeThreadCount() == 0 && QThreadPool::globalInstance()->activeThreadCount() == 0;
}

// Waits, without handling events, until the pools are idle or a while has passed: work that waits
// for the GUI thread (a turn handed back there) gets it in the next pass.
void waitForPool()
{
    QElapsedTimer waited;
    waited.start();
    while (!poolsIdle() && waited.elapsed() < 20)
        QThread::usleep(100);
}

// Handles the pending events pass by pass and returns the nanoseconds the passes took, with what
// the GUI thread itself used in them, frames the shown window drew in them included; the time
// spent waiting for the pool between passes is not counted.
Passes handleEventsUntilSettled(const std::function<bool()>& settled)
{
    Passes passes;
    int quietRounds = 0;
    // Two quiet rounds in a row: an event handled may post another, a worker may be about to.
    while (quietRounds < 2) {
        waitForPool();
        passes += handlePendingEvents();
        const bool poolIdle = poolsIdle();
        if (poolIdle && (!settled || settled())) {
            ++quietRounds;
        } else {
            quietRounds = 0;
            // Work on a thread of its own (a pool of a view model's, a scan's thread) leaves the
            // shared pool idle: a pass straight after another would count the wait for it.
            if (poolIdle)
                QThread::usleep(100);
        }
    }
    return passes;
}

// Asks the shown window for a frame and handles events until it has been drawn: the polish
// (layouts, lists filling the room they were given), the scene graph's sync and the drawing, as a
// shown window does after each change. Only the passes count, not the wait for the frame's turn.
Passes drawShownWindow()
{
    QQuickWindow* const window = shownWindow();
    if (window == nullptr || !window->isExposed())
        return {};
    int framesDrawn = 0;
    const QMetaObject::Connection counting =
        QObject::connect(window, &QQuickWindow::frameSwapped, [&framesDrawn] { ++framesDrawn; });
    window->update();
    Passes passes;
    QElapsedTimer waited;
    waited.start();
    while (framesDrawn == 0 && waited.elapsed() < 2000) {
        passes += handlePendingEvents();
        if (framesDrawn == 0)
            QThread::usleep(200);
    }
    QObject::disconnect(counting);
    if (framesDrawn == 0)
        std::fprintf(stderr, "the shown window drew no frame\n");
    return passes;
}

// The action's events, then its frame; the frame may post more (a list's delegates asking for
// data), handled before the next action.
Passes handleEventsAndDraw(const std::function<bool()>& settled)
{
    Passes passes = handleEventsUntilSettled(settled);
    if (shownWindow() != nullptr) {
        passes += drawShownWindow();
        passes += handleEventsUntilSettled(settled);
    }
    return passes;
}

} // namespace

ActionTimer::ActionTimer(double limitMilliseconds)
    : limit_(limitMilliseconds)
{
}

double ActionTimer::time(const QString& tool, const QString& action, const std::function<void()>& run,
                         const std::function<bool()>& settled)
{
    // The frames drawn in the action: one at its end, more when its work waits on a worker while
    // the page moves (a busy indicator) or posts its changes in turns.
    int frames = 0;
    QMetaObject::Connection counting;
    if (QQuickWindow* const window = shownWindow())
        counting = QObject::connect(window, &QQuickWindow::frameSwapped, [&frames] { ++frames; });
    const ThreadUse before = ThreadUse::now();
    QElapsedTimer timer;
    timer.start();
    run();
    const qint64 call = timer.nsecsElapsed();
    ThreadUse use = ThreadUse::now() - before;
    const Passes events = handleEventsAndDraw(settled);
    use += events.use;
    QObject::disconnect(counting);
    const double milliseconds = double(call + events.busy) / 1e6;
    timings_.push_back({tool, action, milliseconds});

    std::printf("tool=%s action=%s gui_ms=%.1f cpu_ms=%.1f major_faults=%ld preempted=%ld waits=%ld frames=%d%s\n",
                qPrintable(tool), qPrintable(action), milliseconds, double(use.cpuNanoseconds) / 1e6, use.majorFaults,
                use.preemptions, use.waits, frames, milliseconds > limit_ ? " OVER" : "");
    std::fflush(stdout);
    return milliseconds;
}

void ActionTimer::settle(const std::function<bool()>& settled)
{
    handleEventsAndDraw(settled);
}

void ActionTimer::setShownWindow(QQuickWindow* window)
{
    shownWindow() = window;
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
