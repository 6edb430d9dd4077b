#include "platform/concurrency/BootTimeClock.h"

#include "platform/foundation/UniqueDescriptor.h"

#include <QDateTime>

#include <poll.h>
#include <sys/eventfd.h>
#include <sys/timerfd.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <condition_variable>
#include <cstdint>
#include <mutex>

namespace corvane {

namespace {

timespec bootTimeSpecOf(Clock::TimePoint point)
{
    const auto since = point.time_since_epoch();
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(since);
    const auto nanoseconds = std::chrono::duration_cast<std::chrono::nanoseconds>(since - seconds);
    // An all-zero value disarms a timer; the earliest instant that still fires at once is 1 ns.
    if (seconds.count() <= 0 && nanoseconds.count() <= 0)
        return timespec{0, 1};
    return timespec{time_t(seconds.count()), long(nanoseconds.count())};
}

// Without a timer the wait runs on the steady clock, which stands still while the machine
// sleeps: it ends later than asked, never earlier.
bool bootTimeSleepWithoutTimer(Clock::Duration remaining, const std::stop_token& stop)
{
    std::mutex mutex;
    std::condition_variable_any condition;
    std::unique_lock lock(mutex);
    condition.wait_for(lock, stop, remaining, [] { return false; });
    return !stop.stop_requested();
}

} // namespace

QDateTime BootTimeClock::now() const
{
    return QDateTime::currentDateTimeUtc();
}

Clock::TimePoint BootTimeClock::monotonicNow() const
{
    timespec now{};
    ::clock_gettime(CLOCK_BOOTTIME, &now);
    return TimePoint(
        std::chrono::duration_cast<Duration>(std::chrono::seconds(now.tv_sec) + std::chrono::nanoseconds(now.tv_nsec)));
}

bool BootTimeClock::sleepUntil(TimePoint deadline, std::stop_token stop)
{
    if (stop.stop_requested())
        return false;
    const UniqueDescriptor timer(::timerfd_create(CLOCK_BOOTTIME, TFD_CLOEXEC));
    const UniqueDescriptor wake(::eventfd(0, EFD_CLOEXEC));
    itimerspec when{};
    when.it_value = bootTimeSpecOf(deadline);
    if (!timer.isOpen() || !wake.isOpen() || ::timerfd_settime(timer.get(), TFD_TIMER_ABSTIME, &when, nullptr) != 0)
        return bootTimeSleepWithoutTimer(deadline - monotonicNow(), stop);

    const std::stop_callback wakeOnStop(stop, [descriptor = wake.get()] {
        const std::uint64_t one = 1;
        [[maybe_unused]] const ssize_t written = ::write(descriptor, &one, sizeof one);
    });
    pollfd waits[2] = {{timer.get(), POLLIN, 0}, {wake.get(), POLLIN, 0}};
    int ready = 0;
    do {
        ready = ::poll(waits, 2, -1);
    } while (ready < 0 && errno == EINTR);
    return !stop.stop_requested();
}

BootTimeClock& BootTimeClock::shared()
{
    // Never destroyed: worker threads may still ask for the time during exit.
    static auto* clock = new BootTimeClock;
    return *clock;
}

} // namespace corvane
