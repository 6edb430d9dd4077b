/*
 * Walks a set of units on a bounded group of workers while a planner works out further units, and
 * turns the shared tally into progress reports. A walk parks its output under its unit's index; a
 * second step takes it out, adds it to the tally and files it in the results under the same index.
 * The tally is the only link to the reporting functions, which read snapshots of it and never
 * touch the walks themselves.
 */
#include "tools/junk/JunkCleanupService.h"

#include "platform/concurrency/BoundedTaskGroup.h"
#include "platform/concurrency/Clock.h"
#include "tools/junk/JunkCleanupScanProgress.h"
#include "tools/junk/JunkWalk.h"
#include "tools/junk/WalkTally.h"

#include <chrono>
#include <mutex>
#include <unordered_map>

namespace corvane {

using junk::WalkOutput;
using junk::WalkTally;
using junk::WalkUnit;

namespace {

constexpr std::chrono::milliseconds progressInterval(150);

} // namespace

// On a normal return, a key in `results` is a position in `units`, because the later units are
// appended in the order in which they were indexed.
void JunkCleanupService::runWalkUnits(QList<WalkUnit>& units, const junk::WalkContext& context, WalkTally& tally,
                                      const LaterWalkPlanner& planLater, std::map<qsizetype, WalkOutput>& results,
                                      std::stop_token stop) const
{
    // The first units stay as they are while walks read them; the later ones are set once, by
    // the planner, before any walk of theirs starts.
    const QList<WalkUnit> first = units;
    // Indexes run on from the first units into these: with 3 first units, index 4 is
    // `later.at(1)`.
    QList<WalkUnit> later;
    const auto unitAt = [&first, &later](std::size_t index) -> const WalkUnit& {
        const auto position = static_cast<qsizetype>(index);
        return position < first.size() ? first.at(position) : later.at(position - first.size());
    };

    // Walks end on different workers, so `finished` is touched only under this mutex.
    std::mutex finishedMutex;
    std::unordered_map<std::size_t, WalkOutput> finished;

    const BoundedTaskGroup group(maximumConcurrentWalks, workerPool_.get(), BoundedTaskGroup::PoolUse::reserved);
    group.run(
        static_cast<std::size_t>(first.size()),
        [&]() -> std::size_t {
            junk::LaterWalkPlan plan = planLater();
            later = std::move(plan.units);
            tally.update([&](WalkTally::State& state) {
                state.total = first.size() + later.size();
                // A location already set by a finished walk is kept; the planner only fills an
                // empty one.
                if (state.location.isEmpty() && !later.isEmpty())
                    state.location = later.constFirst().location;
                state.inspected += plan.inspected;
                state.bytes += plan.bytes;
            });
            return static_cast<std::size_t>(later.size());
        },
        [&](std::size_t index, std::stop_token walkStop) {
            WalkOutput output = walk(unitAt(index), context, &tally, std::move(walkStop));
            std::lock_guard lock(finishedMutex);
            finished.insert_or_assign(index, std::move(output));
        },
        [&](std::size_t index) {
            WalkOutput output;
            {
                // The output is moved out and erased under the lock, while the tally is updated
                // after it, so workers storing their outputs do not wait for that.
                std::lock_guard lock(finishedMutex);
                auto found = finished.find(index);
                output = std::move(found->second);
                finished.erase(found);
            }
            tally.update([&](WalkTally::State& state) {
                ++state.finished;
                state.inspected += output.inspected;
                state.location = unitAt(index).location;
                for (auto category = output.cleanableByCategory.cbegin(); category != output.cleanableByCategory.cend();
                     ++category)
                    state.cleanable[category.key()] += category.value();
            });
            results.insert_or_assign(static_cast<qsizetype>(index), std::move(output));
        },
        std::move(stop));
    // Reached only when the group returns normally; an exception leaves `units` without the later
    // ones.
    units.append(later);
}

void JunkCleanupService::reportWalkProgress(const WalkTally& tally, double scale, const ScanProgressHandler& progress)
{
    const WalkTally::State state = tally.snapshot();
    JunkCleanupScanProgress report;
    // An unknown or zero total gives 0 instead of a division; 5 of 20 units at a scale of 0.8 give
    // 0.2.
    report.fraction = state.total && *state.total != 0
        ? static_cast<double>(state.finished) / static_cast<double>(*state.total) * scale
        : 0;
    report.currentLocation = state.location;
    report.inspectedItemCount = state.inspected;
    report.reclaimableBytes = state.bytes;
    report.cleanableBytesByCategory = state.cleanable;
    if (progress)
        progress(report);
}

void JunkCleanupService::reportProgressPeriodically(const std::function<void()>& report, Clock& clock,
                                                    std::stop_token stop)
{
    // The first report goes out at once, and none starts after the stop has been noticed.
    while (!stop.stop_requested()) {
        report();
        clock.sleepUntil(clock.monotonicNow() + progressInterval, stop);
    }
}

} // namespace corvane
