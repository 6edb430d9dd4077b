#pragma once

#include "platform/concurrency/Clock.h"

#include <condition_variable>
#include <cstdint>
#include <list>
#include <mutex>

namespace corvane {

// A clock that moves only when told to, for tests. Sleepers wake when advance()
// carries the monotonic time past their deadline, or when they are stopped.
class ManualClock final : public Clock {
public:
    // Starts at the given wall-clock time (UTC); the default is 2025-01-01 00:00:00 UTC.
    ManualClock();
    explicit ManualClock(const QDateTime& start);

    QDateTime now() const override;
    TimePoint monotonicNow() const override;
    bool sleepUntil(TimePoint deadline, std::stop_token stop) override;

    // Moves wall-clock and monotonic time together and wakes every sleeper whose
    // deadline has been reached before returning, so sleeperCount() is exact afterwards.
    void advance(Duration duration);

    // Sets the wall clock only, as when the user changes the date; monotonic time stays.
    void setNow(const QDateTime& now);

    int sleeperCount() const;

    // Waits until at least `count` threads sleep on this clock; false if that did not
    // happen within `limit` (a guard against a hung test, not a timing check).
    bool waitForSleepers(int count, std::chrono::milliseconds limit = std::chrono::seconds(30)) const;

private:
    struct Sleeper {
        TimePoint deadline;
        bool woken = false;
    };

    mutable std::mutex mutex_;
    mutable std::condition_variable_any changed_;
    // Wall time is kept as a base plus the duration advanced since, so that many
    // small steps add up exactly.
    std::int64_t wallBaseMilliseconds_ = 0;
    Duration wallAdvanced_{};
    TimePoint monotonic_{};
    std::list<Sleeper*> sleepers_;
};

} // namespace corvane
