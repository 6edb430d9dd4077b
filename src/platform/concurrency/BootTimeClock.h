#pragma once

#include "platform/concurrency/Clock.h"

namespace corvane {

// A clock whose monotonic time keeps counting while the machine sleeps and starts at boot, so
// a time point's distance from the epoch is the system's uptime. For measurements whose window
// may span a sleep of the machine.
class BootTimeClock final : public Clock {
public:
    QDateTime now() const override;
    TimePoint monotonicNow() const override;
    // The deadline is on this clock: a sleep of the machine brings it closer.
    bool sleepUntil(TimePoint deadline, std::stop_token stop) override;

    // The one instance of the process.
    static BootTimeClock& shared();
};

} // namespace corvane
