#pragma once

#include "tools/lifecycle/RemovedPaths.h"

#include <QDateTime>
#include <QList>

#include <utility>

namespace corvane {

// Every removal the Space Map heard of in this run, its own and the other tools', dated when it
// was heard: a map installed later, a saved one reopened most of all, holds what went after its
// scan began and loses it again as it is installed. GUI thread.
class SpaceMapLaterRemovals {
public:
    void note(const QDateTime& at, const RemovedPaths& removed);
    // Everything heard of at `since` or after, in one.
    RemovedPaths since(const QDateTime& since) const;

private:
    QList<std::pair<QDateTime, RemovedPaths>> removals_;
};

} // namespace corvane
