/*
 * Decides whether a clean visibly changed the free space, and measures again while the figure has
 * not yet risen. `start` measures at once, and `settle` then either finishes or schedules a wait
 * that leads back to it through `measureAgain`. The renewal limit ends that loop. `leave` cuts a
 * wait short with a last measurement.
 */
#include "ui/FreeSpaceAfterClean.h"

#include "platform/foundation/ByteCountFormatter.h"
#include "platform/system/VolumeCapacity.h"

#include <QDir>
#include <QUrl>

#include <utility>

namespace corvane {
namespace {

QString formatted(qint64 bytes)
{
    return formatByteCount(bytes);
}

} // namespace

std::optional<FreeSpaceChange> freeSpaceChange(std::optional<qint64> freeBefore, std::optional<qint64> freeAfter,
                                               std::optional<qint64> measuredAfter)
{
    if (!freeBefore)
        return std::nullopt;
    const std::optional<qint64> after = freeAfter ? freeAfter : measuredAfter;
    if (!after)
        return std::nullopt;
    FreeSpaceChange change{formatted(*freeBefore), formatted(*after)};
    // Compared as shown text, so a change too small to alter the formatted figure counts as none.
    if (change.before == change.after)
        return std::nullopt;
    return change;
}

FreeSpaceAfterClean::FreeSpaceAfterClean(Measure measure, MotionScheduler scheduler)
    : measure_(std::move(measure))
    , scheduler_(std::move(scheduler))
{
}

FreeSpaceAfterClean::~FreeSpaceAfterClean()
{
    // The waiting callback holds `this`, so it must be cancelled here; `done` is not called.
    if (cancelWait_)
        std::exchange(cancelWait_, {})();
}

void FreeSpaceAfterClean::start(qint64 freedBytes, std::optional<qint64> freeBefore, std::optional<qint64> freeAfter,
                                Done done)
{
    if (started_)
        return;
    started_ = true;
    // With no earlier figure, or a later one already known, `done` is never called.
    if (!freeBefore || freeAfter)
        return;
    done_ = std::move(done);
    freeBefore_ = freeBefore;
    freedBytes_ = freedBytes;
    settle(measure_());
}

// A failed measurement ends the wait at once and is passed on as none. With 100 free before, a
// reading of 100 waits and 101 finishes.
void FreeSpaceAfterClean::settle(std::optional<qint64> measured)
{
    // Nothing was freed: the first figure stands. Otherwise wait while it has not risen.
    const bool waits = freedBytes_ > 0 && measured && *measured <= *freeBefore_ && renewals_ < kMaxRenewals;
    if (!waits) {
        finish(measured);
        return;
    }
    cancelWait_ = scheduler_(kWaitSeconds, [this] {
        // Cleared first, so that `leave` sees no wait unless `settle` starts another.
        cancelWait_ = {};
        measureAgain();
    });
}

void FreeSpaceAfterClean::measureAgain()
{
    ++renewals_;
    settle(measure_());
}

void FreeSpaceAfterClean::leave()
{
    if (!cancelWait_)
        return;
    std::exchange(cancelWait_, {})();
    finish(measure_());
}

void FreeSpaceAfterClean::finish(std::optional<qint64> measured)
{
    // Emptied before the call, so the result is handed over once at most.
    if (Done done = std::exchange(done_, {}))
        done(measured);
}

FreeSpaceAfterClean::Measure FreeSpaceAfterClean::homeVolume()
{
    return [] { return volumeAvailableCapacity(QUrl::fromLocalFile(QDir::homePath())); };
}

} // namespace corvane
