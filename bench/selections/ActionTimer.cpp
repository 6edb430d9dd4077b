#include "ActionTimer.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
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
};

// Waits, without handling events, until the pool is idle or a while has passed: work that waits
// for the GUI thread (a turn handed back there) gets it in the next pass.
void waitForPool()
{
    QElapsedTimer waited;
    waited.start();
    while (QThreadPool::globalInstance()->activeThreadCount() > 0 && waited.elapsed() < 20)
        QThread::usleep(100);
}

// Handles the pending events pass by pass and returns the nanoseconds the passes took, with what
// the GUI thread itself used in them; the time spent waiting for the pool between passes is not
// counted, nor are the frames a page would draw while it waits.
Passes handleEventsUntilSettled(const std::function<bool()>& settled)
{
    Passes passes;
    int quietRounds = 0;
    // Two quiet rounds in a row: an event handled may post another, a worker may be about to.
    while (quietRounds < 2) {
        waitForPool();
        const ThreadUse before = ThreadUse::now();
        QElapsedTimer timer;
        timer.start();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        passes.busy += timer.nsecsElapsed();
        passes.use += ThreadUse::now() - before;
        const bool poolIdle = QThreadPool::globalInstance()->activeThreadCount() == 0;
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

} // namespace

ActionTimer::ActionTimer(double limitMilliseconds)
    : limit_(limitMilliseconds)
{
}

double ActionTimer::time(const QString& tool, const QString& action, const std::function<void()>& run,
                         const std::function<bool()>& settled)
{
    const ThreadUse before = ThreadUse::now();
    QElapsedTimer timer;
    timer.start();
    run();
    const qint64 call = timer.nsecsElapsed();
    ThreadUse use = ThreadUse::now() - before;
    const Passes events = handleEventsUntilSettled(settled);
    use += events.use;
    const double milliseconds = double(call + events.busy) / 1e6;
    timings_.push_back({tool, action, milliseconds});

    std::printf("tool=%s action=%s gui_ms=%.1f cpu_ms=%.1f major_faults=%ld preempted=%ld waits=%ld%s\n",
                qPrintable(tool), qPrintable(action), milliseconds, double(use.cpuNanoseconds) / 1e6, use.majorFaults,
                use.preemptions, use.waits, milliseconds > limit_ ? " OVER" : "");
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
