/*
 * Times named pieces of work against a monotonic clock and logs their start and end through a Qt
 * logging category. The constructor takes the start reading, end() logs the difference once, and
 * the destructor calls end() for an interval left open.
 */
#include "platform/foundation/Logging.h"

#include <QElapsedTimer>

namespace corvane {

CORVANE_LOGGING_CATEGORY(lcFoundation, "Foundation")

namespace {

qint64 monotonicNanoseconds()
{
    // One process-wide timer so every interval reads the same monotonic clock.
    static const QElapsedTimer timer = [] {
        QElapsedTimer started;
        started.start();
        return started;
    }();
    return timer.nsecsElapsed();
}

} // namespace

// clock_ must be initialised before startNanoseconds_, which calls it; an empty clock falls back
// to the process-wide timer.
IntervalLogger::IntervalLogger(const QLoggingCategory& category, QString name, Clock clock)
    : category_(category)
    , name_(std::move(name))
    , clock_(clock ? std::move(clock) : Clock(monotonicNanoseconds))
    , startNanoseconds_(clock_())
{
    qCDebug(category_).noquote() << name_ << "began";
}

IntervalLogger::~IntervalLogger()
{
    end();
}

void IntervalLogger::end()
{
    if (ended_)
        return;
    // Set before the level check, so an interval ended while info is off stays ended and logs
    // nothing later.
    ended_ = true;
    if (!category_.isInfoEnabled())
        return;
    const double milliseconds = static_cast<double>(elapsedNanoseconds()) / 1e6;
    qCInfo(category_).noquote()
        << QStringLiteral("%1 ended after %2 ms").arg(name_, QString::number(milliseconds, 'f', 3));
}

qint64 IntervalLogger::elapsedNanoseconds() const
{
    return clock_() - startNanoseconds_;
}

void endSignpostInterval(IntervalLogger& interval)
{
    if (!interval.category().isInfoEnabled())
        return;
    if (!interval.isEnded()) {
        interval.end();
        return;
    }
    qCInfo(interval.category()).noquote()
        << QStringLiteral("%1 ended: [Error] Interval already ended").arg(interval.name());
}

} // namespace corvane
