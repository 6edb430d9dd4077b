#include "tools/veviroduz/view/SpaceMapLaterRemovals.h"

namespace corvane {

void SpaceMapLaterRemovals::note(const QDateTime& at, const RemovedPaths& removed)
{
    if (!removed.isEmpty())
        removals_.append({at, removed});
}

RemovedPaths SpaceMapLaterRemovals::since(const QDateTime& since) const
{
    RemovedPaths gone;
    for (const auto& [at, removed] : removals_) {
        // A map without a start date is older than anything heard of.
        if (!since.isValid() || at >= since)
            gone.add(removed);
    }
    return gone;
}

} // namespace corvane
