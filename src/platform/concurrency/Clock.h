#pragma once

#include <QtCore/qtconfigmacros.h>

#include <chrono>
#include <stop_token>

QT_FORWARD_DECLARE_CLASS(QDateTime)

namespace corvane {

// Time as the application sees it. Engines take a Clock so that tests can move
// time by hand instead of waiting for it.
class Clock {
public:
    using Duration = std::chrono::steady_clock::duration;
    using TimePoint = std::chrono::steady_clock::time_point;

    virtual ~Clock() = default;

    // Wall-clock time in UTC, for dates that are stored or shown.
    virtual QDateTime now() const = 0;

    // Monotonic time, for delays and elapsed time; never jumps with the wall clock.
    virtual TimePoint monotonicNow() const = 0;

    // Blocks until the monotonic clock reaches the deadline. Returns false when the
    // stop was requested first (or already), true when the deadline was reached.
    virtual bool sleepUntil(TimePoint deadline, std::stop_token stop) = 0;

    bool sleepFor(Duration duration, std::stop_token stop);

    // The process-wide real clock.
    static Clock& system();
};

class SystemClock final : public Clock {
public:
    QDateTime now() const override;
    TimePoint monotonicNow() const override;
    bool sleepUntil(TimePoint deadline, std::stop_token stop) override;
};

} // namespace corvane
