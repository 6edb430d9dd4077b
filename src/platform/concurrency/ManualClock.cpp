/*
 * Keeps time as stored values that move only through advance(), or setNow() for the wall time. A
 * sleeper lists a pointer to its own stack record and waits; advance() marks and unlists those
 * that are due, then notifies. One mutex guards the times and the list, and one condition serves
 * both sleepers and waitForSleepers().
 */
#include "platform/concurrency/ManualClock.h"

#include <QDateTime>
#include <QTimeZone>

namespace corvane {

namespace {

QDateTime defaultStart()
{
    return QDateTime(QDate(2025, 1, 1), QTime(0, 0), QTimeZone::utc());
}

} // namespace

ManualClock::ManualClock()
    : ManualClock(defaultStart())
{
}

ManualClock::ManualClock(const QDateTime& start)
    : wallBaseMilliseconds_(start.toMSecsSinceEpoch())
{
}

QDateTime ManualClock::now() const
{
    std::lock_guard lock(mutex_);
    // Rounded only here, so fractions add up: two advances of 600 µs show as 1 ms, not 0.
    const auto advanced = std::chrono::duration_cast<std::chrono::milliseconds>(wallAdvanced_).count();
    return QDateTime::fromMSecsSinceEpoch(wallBaseMilliseconds_ + advanced, QTimeZone::utc());
}

Clock::TimePoint ManualClock::monotonicNow() const
{
    std::lock_guard lock(mutex_);
    return monotonic_;
}

bool ManualClock::sleepUntil(TimePoint deadline, std::stop_token stop)
{
    std::unique_lock lock(mutex_);
    if (stop.stop_requested())
        return false;
    if (deadline <= monotonic_)
        return true;

    Sleeper sleeper{deadline};
    sleepers_.push_back(&sleeper);
    changed_.notify_all();
    changed_.wait(lock, stop, [&] { return sleeper.woken; });
    // A wake wins over a stop that arrives with it: the deadline was reached, and advance() has
    // already unlisted the record.
    if (sleeper.woken)
        return true;
    // Stopped: advance() has not taken us off the list, so do it here.
    sleepers_.remove(&sleeper);
    changed_.notify_all();
    return false;
}

void ManualClock::advance(Duration duration)
{
    std::lock_guard lock(mutex_);
    monotonic_ += duration;
    wallAdvanced_ += duration;
    sleepers_.remove_if([this](Sleeper* sleeper) {
        if (sleeper->deadline > monotonic_)
            return false;
        sleeper->woken = true;
        return true;
    });
    changed_.notify_all();
}

void ManualClock::setNow(const QDateTime& now)
{
    std::lock_guard lock(mutex_);
    wallBaseMilliseconds_ = now.toMSecsSinceEpoch();
    // Cleared so that now() gives exactly the new time; monotonic time and sleepers stay as they
    // are.
    wallAdvanced_ = {};
}

int ManualClock::sleeperCount() const
{
    std::lock_guard lock(mutex_);
    return static_cast<int>(sleepers_.size());
}

bool ManualClock::waitForSleepers(int count, std::chrono::milliseconds limit) const
{
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, limit, [&] { return static_cast<int>(sleepers_.size()) >= count; });
}

} // namespace corvane
