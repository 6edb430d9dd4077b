/*
 * Adds up measured bytes under a mutex and turns the running total into progress snapshots. The
 * callback runs after the lock is released, so it can read the tally again without deadlocking.
 */
#include "tools/aiclutter/AIClutterSizeTally.h"

#include <limits>

namespace corvane {

AIClutterSizeTally::AIClutterSizeTally(Progress progress, const Clock& clock)
    : progress_(std::move(progress))
    , clock_(clock)
{
}

void AIClutterSizeTally::begin(const QString& tool, double fraction)
{
    AIClutterScanProgress report;
    {
        std::lock_guard lock(mutex_);
        state_.tool = tool;
        state_.fraction = fraction;
        state_.lastReport = clock_.monotonicNow();
        report = {fraction, tool, state_.bytes};
    }
    if (progress_)
        progress_(report);
}

void AIClutterSizeTally::add(qint64 bytes)
{
    if (bytes <= 0)
        return;
    std::optional<AIClutterScanProgress> report;
    {
        std::lock_guard lock(mutex_);
        const qint64 before = state_.bytes;
        // Saturates rather than overflows, as signed overflow is undefined: the headroom is
        // compared first. With before at max - 10, adding 25 gives max.
        state_.bytes =
            bytes > std::numeric_limits<qint64>::max() - before ? std::numeric_limits<qint64>::max() : before + bytes;
        const Clock::TimePoint now = clock_.monotonicNow();
        // A total still at 0 skips the interval check, so the first bytes are reported even right
        // after begin() has set lastReport.
        const bool throttled = before != 0 && state_.lastReport && now - *state_.lastReport < reportInterval;
        if (!throttled) {
            state_.lastReport = now;
            report = AIClutterScanProgress{state_.fraction, state_.tool, state_.bytes};
        }
    }
    if (report && progress_)
        progress_(*report);
}

AIClutterSizeTally::State AIClutterSizeTally::state() const
{
    std::lock_guard lock(mutex_);
    return state_;
}

} // namespace corvane
