#pragma once

#include "tools/lifecycle/RemovedPaths.h"

#include <QDateTime>
#include <QList>

#include <optional>

namespace corvane {

// Every removal the Space Map heard of in this run, its own and the other tools', dated when it
// was heard: a map installed later, a saved one reopened most of all, holds what went after its
// scan began and loses it again as it is installed. GUI thread.
class SpaceMapLaterRemovals {
public:
    struct Removal {
        QDateTime at;
        RemovedPaths removed;
    };

    // Dated `at`, or just after the one before when the clock gives no later instant: each
    // removal has a date of its own, so a saved map's mark tells the ones it holds from the next.
    void note(const QDateTime& at, const RemovedPaths& removed);
    // Everything heard of at `since` or after, and after `takenOffThrough` when a saved map's
    // sizes already lack what was heard of until then, in one.
    RemovedPaths since(const QDateTime& since, const std::optional<QDateTime>& takenOffThrough = std::nullopt) const;
    // Oldest first.
    const QList<Removal>& removals() const { return removals_; }

private:
    QList<Removal> removals_;
};

} // namespace corvane
