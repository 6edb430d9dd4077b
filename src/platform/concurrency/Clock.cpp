#include "platform/concurrency/Clock.h"

#include <QDateTime>

#include <condition_variable>
#include <mutex>

namespace corvane {

bool Clock::sleepFor(Duration duration, std::stop_token stop)
{
    return sleepUntil(monotonicNow() + duration, std::move(stop));
}

Clock& Clock::system()
{
    // Never destroyed: worker threads may still ask for the time during exit.
    static auto* clock = new SystemClock;
    return *clock;
}

QDateTime SystemClock::now() const
{
    return QDateTime::currentDateTimeUtc();
}

Clock::TimePoint SystemClock::monotonicNow() const
{
    return std::chrono::steady_clock::now();
}

bool SystemClock::sleepUntil(TimePoint deadline, std::stop_token stop)
{
    // A private condition that nobody notifies: only the deadline or the stop
    // request (through the token's callback) ends the wait.
    std::mutex mutex;
    std::condition_variable_any condition;
    std::unique_lock lock(mutex);
    condition.wait_until(lock, stop, deadline, [] { return false; });
    return !stop.stop_requested();
}

} // namespace corvane
