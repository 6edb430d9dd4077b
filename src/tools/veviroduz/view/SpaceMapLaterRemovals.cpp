/*
 * Keeps removals in the order they were noted, dating a late or repeated one just after its
 * predecessor, and merges those of a requested period into one RemovedPaths.
 */
#include "tools/veviroduz/view/SpaceMapLaterRemovals.h"

namespace corvane {

void SpaceMapLaterRemovals::note(const QDateTime& at, const RemovedPaths& removed)
{
    if (removed.isEmpty())
        return;
    QDateTime dated = at;
    // An invalid date, or one not after the last, becomes the last plus 1 ms: a second removal at
    // 10:00:00.000 is kept as 10:00:00.001.
    if (!removals_.isEmpty() && (!dated.isValid() || dated <= removals_.last().at))
        dated = removals_.last().at.addMSecs(1);
    removals_.append({dated, removed});
}

RemovedPaths SpaceMapLaterRemovals::since(const QDateTime& since, const std::optional<QDateTime>& takenOffThrough) const
{
    RemovedPaths gone;
    for (const Removal& removal : removals_) {
        // A map without a start date is older than anything heard of.
        if ((!since.isValid() || removal.at >= since) && (!takenOffThrough || removal.at > *takenOffThrough))
            gone.add(removal.removed);
    }
    return gone;
}

} // namespace corvane
